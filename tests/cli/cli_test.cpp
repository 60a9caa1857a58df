// The command-line host: options, its own errors, one analysis and many
// inputs in one process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/test_support.hpp"
#include "support/wall_builder.hpp"

namespace tolven {
namespace {

using Outcome = testing::HostOutcome;

Outcome Host(const std::string& arguments) { return testing::RunHost(arguments); }

TEST(Host, OptionsAndUsageErrors) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: tolven [OPTIONS] INPUT..."},
      {"--help", 0, "3  the analysis was stopped with a stop code"},
      {"-h", 0, "NAME.plot"},
      {"--version", 0, "tolven "},
      {"", 2, "no input file given"},
      {"--frobnicate x.dat", 2, "unknown option '--frobnicate'"},
      {"/nonexistent/wall.dat", 2, "cannot read the input file: there is no such file"},
      {"/tmp", 2, "/tmp: cannot read the input file: it is a folder; give the input data file in it"},
      {"design /tmp", 2, "/tmp: cannot read the input file: it is a folder"},
      {"convert /tmp", 2, "/tmp: cannot read the input file: it is a folder"},
      {"/nonexistent/a.dat /nonexistent/b.dat", 2, "tolven: 2 inputs: 0 solved, 2 with file errors"},
      {"-o", 2, "option -o needs a folder"},
      {"-j 0 x.dat", 2, "option -j needs a number of 1 or more"},
      {"-jx x.dat", 2, "option -j needs a number of 1 or more"},
      {"-j", 2, "option -j needs a number"},
      {"--check --json x.dat", 2, "--check writes no files"},
      {"--help", 0, "5  the analysis of an input was cancelled at its time limit (--timeout)"},
      {"--timeout x.dat", 2, "option --timeout needs a number of seconds above 0"},
      {"--timeout 0 x.dat", 2, "option --timeout needs a number of seconds above 0"},
      {"--timeout nan x.dat", 2, "option --timeout needs a number of seconds above 0"},
      {"--timeout", 2, "option --timeout needs a number of seconds above 0"},
      {"--units metric x.dat", 2, "option --units needs one of input, english, si, engine"},
      {"--fy -3 x.dat", 2, "option --fy has a wrong value '-3'"},
      {"--section-props 100 x.dat", 2, "option --section-props has a wrong value '100'"},
      {"--tieback-capacity", 2, "option --tieback-capacity needs a value"},
  };
  for (const Case& c : cases) {
    const Outcome o = Host(c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.arguments << "\n" << o.out;
  }
}

TEST(Host, AnalysesAnInputIntoAFolder) {
  const auto folder = testing::MakeTempFolder("host");
  std::ofstream(folder / "wall.dat") << "HOST RUN\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12 1 0.001 0 1 120 0 0 0\n1\n";
  const auto run_folder = folder / "results";
  const Outcome o = Host("-o '" + run_folder.string() + "' '" + (folder / "wall.dat").string() + "'");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find((run_folder / "wall.out").string()), std::string::npos) << o.out;
  EXPECT_NE(o.out.find((run_folder / "wall.out").string() + " .plot .iter\n"), std::string::npos);
  const std::string report = testing::ReadFile(run_folder / "wall.out");
  EXPECT_NE(report.find("HOST RUN"), std::string::npos);
  EXPECT_NE(report.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_NE(testing::ReadFile(run_folder / "NAMES.dat").find("wall.out\nwall.plot\nwall.iter\n"),
            std::string::npos);
  std::filesystem::remove_all(folder);
}

// Input names that a line of NAMES.dat cannot carry as they are: refused
// with the reason, before NAMES.dat is written.
TEST(Host, InputNamesThatNamesDatCannotHold) {
  struct Case {
    const char* name;
    const char* says;
  };
  const Case cases[] = {
      {"wall.dat ", "the input file name ends in a blank"},
      {"wall.dat\t", "the input file name ends in a blank"},
      {"a\nb.dat", "the input file name holds a line end"},
      {"a\rb.dat", "the input file name holds a line end"},
  };
  for (const Case& c : cases) {
    const auto folder = testing::MakeTempFolder("host-names");
    std::ofstream(folder / c.name) << "HOST RUN\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12 1 0.001 0 1 120 0 0 0\n1\n";
    const Outcome o = Host("-q '" + (folder / c.name).string() + "'");
    EXPECT_EQ(o.status, 2) << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << o.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "NAMES.dat")) << o.out;
    std::filesystem::remove_all(folder);
  }
}

// A small wall that closes, and one whose soil profile ends above the
// excavation level, which stops the run with stop code 1.
constexpr const char* kGoodWall = "HOST RUN\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12 1 0.001 0 1 120 0 0 0\n1\n";
// A cantilever whose soil ends above the excavation level.
const std::string kStoppingWall = testing::WallBuilder()
                                      .Title("SOIL ENDS ABOVE THE EXCAVATION")
                                      .Cantilever()
                                      .Excavation(120.0)
                                      .Surcharges({})
                                      .Layers({testing::Sand(60.0)})
                                      .Text();

TEST(Host, ManyInputsInOneProcess) {
  const auto folder = testing::MakeTempFolder("host-batch");
  for (const char* name : {"a.dat", "b.dat", "c.dat"}) std::ofstream(folder / name) << kGoodWall;
  const auto run_folder = folder / "results";
  std::string f = "'";
  f += folder.string() + "/";
  Outcome o = Host("-j 2 -o '" + run_folder.string() + "' " + f + "a.dat' " + f + "b.dat' " + f + "c.dat'");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("tolven: 3 inputs: 3 solved"), std::string::npos) << o.out;
  // Reports in input order, each complete.
  const std::size_t a = o.out.find("a.out"), b = o.out.find("b.out"), c = o.out.find("c.out");
  EXPECT_TRUE(a < b && b < c) << o.out;
  for (const char* name : {"a.out", "b.out", "c.out"}) {
    EXPECT_NE(testing::ReadFile(run_folder / name).find("END OF ANALYSIS"), std::string::npos) << name;
  }
  // NAMES.dat of the folder lists its last input, whichever run ends last.
  EXPECT_NE(testing::ReadFile(run_folder / "NAMES.dat").find("c.out\nc.plot\nc.iter\n"), std::string::npos);

  // Again into the same folder over files of an earlier run: those the runs
  // write are replaced, those they do not write (no p-y curves are
  // generated) are gone.
  for (const char* name : {"a.out", "b.pycurves", "c.pressure"})
    std::ofstream(run_folder / name) << "EARLIER RUN\n";
  o = Host("-j 3 -o '" + run_folder.string() + "' " + f + "a.dat' " + f + "b.dat' " + f + "c.dat'");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(testing::ReadFile(run_folder / "a.out").find("EARLIER RUN"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run_folder / "b.pycurves"));
  EXPECT_FALSE(std::filesystem::exists(run_folder / "c.pressure"));

  // Next to each input: a stopped input and a missing one do not stop the
  // good one; the exit status is the worst (file error over stop).
  std::ofstream(folder / "stops.dat") << kStoppingWall;
  std::filesystem::remove(folder / "a.out");
  o = Host(f + "stops.dat' " + f + "missing.dat' " + f + "a.dat'");
  EXPECT_EQ(o.status, 2) << o.out;
  EXPECT_NE(
      o.out.find("stops.dat: error: the analysis was stopped with stop code 1: no soil layer starts at the "
                 "excavation level"),
      std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("missing.dat: cannot read the input file"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("tolven: 3 inputs: 1 solved, 1 stopped, 1 with file errors"), std::string::npos)
      << o.out;
  EXPECT_NE(testing::ReadFile(folder / "a.out").find("END OF ANALYSIS"), std::string::npos);
  o = Host(f + "stops.dat' " + f + "a.dat'");
  EXPECT_EQ(o.status, 3) << o.out;

  // Two inputs whose files would have the same names in one folder: refused
  // before anything runs.
  std::filesystem::create_directories(folder / "other");
  std::ofstream(folder / "other" / "a.dat") << kGoodWall;
  std::filesystem::remove_all(run_folder);
  o = Host("-o '" + run_folder.string() + "' " + f + "a.dat' " + f + "other/a.dat'");
  EXPECT_EQ(o.status, 2) << o.out;
  EXPECT_NE(o.out.find("would both write a.out"), std::string::npos) << o.out;
  EXPECT_FALSE(std::filesystem::exists(run_folder / "a.out"));
  // Without -o they go to their own folders and run.
  o = Host(f + "a.dat' " + f + "other/a.dat'");
  EXPECT_EQ(o.status, 0) << o.out;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tolven
