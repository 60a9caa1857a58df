// The command-line host: options, its own errors and one analysis.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr
};

Outcome Host(const std::string& arguments) {
  Outcome o;
  const std::string command = std::string("'") + TOLVEN_CLI_PATH + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) o.output.append(buffer, n);
  const int raw = pclose(pipe);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

TEST(Host, OptionsAndUsageErrors) {
  struct Case {
    const char* arguments;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: tolven [-o DIR] INPUT"},
      {"-h", 0, "NAME.plot"},
      {"--version", 0, "tolven "},
      {"", 2, "no input file given"},
      {"--frobnicate x.dat", 2, "unknown option '--frobnicate'"},
      {"/nonexistent/wall.dat", 2, "cannot read input file"},
      {"a.dat b.dat", 2, "only one input file"},
      {"-o", 2, "option -o needs a folder"},
  };
  for (const Case& c : cases) {
    const Outcome o = Host(c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments << "\n" << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.arguments << "\n" << o.output;
  }
}

TEST(Host, AnalysesAnInputIntoAFolder) {
  const auto folder = testing::MakeTempFolder("host");
  std::ofstream(folder / "wall.dat") << "HOST RUN\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12 1 0.001 0 1 120 0 0 0\n1\n";
  const auto run_folder = folder / "results";
  const Outcome o = Host("-o '" + run_folder.string() + "' '" + (folder / "wall.dat").string() + "'");
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find((run_folder / "wall.out").string()), std::string::npos) << o.output;
  EXPECT_NE(o.output.find((run_folder / "wall.plot").string()), std::string::npos);
  const std::string report = testing::ReadFile(run_folder / "wall.out");
  EXPECT_NE(report.find("HOST RUN"), std::string::npos);
  EXPECT_NE(report.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_NE(testing::ReadFile(run_folder / "NAMES.dat").find("wall.out\nwall.plot\nwall.iter\n"),
            std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tolven
