// The host and the JSON input model: tolven convert, and a .json input
// analysed as its input data file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

// Wraps the path in single quotes, the way the other host tests quote paths in their argument
// strings.
std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// The report without the line that names the input file.
std::string WithoutInputName(const std::string& report) {
  // Erases from the label to the end of its line and keeps the line end; if the label is absent,
  // only the masked report is returned.
  std::string masked = testing::MaskHeader(report);
  const std::size_t at = masked.find("Name of input data file");
  if (at != std::string::npos) masked.erase(at, masked.find('\n', at) - at);
  return masked;
}

// Round trip: the SI example is converted to JSON and back, then both inputs are run and each
// output file is compared.
TEST(HostConvert, AJsonInputAnalysesAsItsInputDataFile) {
  const fs::path folder = testing::MakeTempFolder("convert");
  const fs::path dat = fs::path(TOLVEN_SOURCE_DIR) / "examples/soldier_pile_two_tiebacks_si.dat";
  fs::create_directories(folder / "json");
  const fs::path json = folder / "json" / "soldier_pile_two_tiebacks_si.json";
  // With -o the model is written to the given .json path, inside the folder the JSON run will
  // later write into.
  ASSERT_EQ(testing::RunHost("convert " + Quoted(dat) + " -o " + Quoted(json)).status, 0);
  // Without -o, convert prints the input data file, so its text must start with the example's
  // title.
  const testing::HostOutcome back = testing::RunHost("convert " + Quoted(json));
  ASSERT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(back.out.rfind("SOLDIER-PILE AND LAGGING WALL", 0), 0u) << back.out;

  // The .dat run writes into its own folder; the files share names with the JSON run's, so only
  // the input-name line can differ.
  ASSERT_EQ(testing::RunHost("-q -o " + Quoted(folder / "dat") + " " + Quoted(dat)).status, 0);
  // No -q here, so the output shows the CLOSED status checked next.
  const testing::HostOutcome run = testing::RunHost("-o " + Quoted(folder / "json") + " " + Quoted(json));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("CLOSED"), std::string::npos) << run.out;
  for (const char* extension : {".out", ".plot", ".iter", ".pycurves", ".pressure"}) {
    const std::string name = std::string("soldier_pile_two_tiebacks_si") + extension;
    EXPECT_EQ(WithoutInputName(testing::ReadFile(folder / "json" / name)),
              WithoutInputName(testing::ReadFile(folder / "dat" / name)))
        << name;
  }
  fs::remove_all(folder);
}

// A model's design block checks the wall as the options would; options on
// the command line take its place; an input data file cannot hold it.
TEST(HostConvert, TheModelsDesignChecksTheWall) {
  const fs::path folder = testing::MakeTempFolder("convert-design");
  const fs::path dat = fs::path(TOLVEN_SOURCE_DIR) / "examples/soldier_pile_two_tiebacks_si.dat";
  ASSERT_EQ(testing::RunHost("convert " + Quoted(dat) + " -o " + Quoted(folder / "plain.json")).status, 0);
  const std::string model = testing::ReadFile(folder / "plain.json");
  const auto with_design = [&](const std::string& name, const std::string& design) {
    // Splices the design block in as the model's first member: the text after the model's first
    // '{' follows it, so {"problems": …} becomes {"design": {…}, "problems": …}.
    std::ofstream(folder / name) << "{\"design\": " << design << "," << model.substr(model.find('{') + 1);
    return Quoted(folder / name);
  };
  const std::string good = with_design("good.json", R"({"grade": "S355", "tieback_capacities": [400, 450]})");
  // A negative section modulus; the shear area alongside makes the pair complete, so only the sign
  // is at fault.
  const std::string bad = with_design("bad.json", R"({"section_modulus": -1, "shear_area": 2})");
  // Only one of a pair that must come together.
  const std::string half = with_design("half.json", R"({"section_modulus": 2e5})");
  // A misspelt field name, refused as not part of the model.
  const std::string typo = with_design("typo.json", R"({"grades": "S355"})");
  const std::string out = "-o " + Quoted(folder / "out") + " ";
  // Each case gives text the output must hold and text it must never hold, such as CLOSED for a
  // model refused before any run.
  const struct {
    std::string arguments;
    int status;
    const char* says;
    const char* never;
  } cases[] = {
      {out + good, 0, "largest utilisation 0.792 (tie-back 2 in problem 1", "Fy = 250"},
      {out + "--fy 250 " + good, 0, "Fy = 250 MPa", "S355"},
      {out + bad, 1, "/design/section_modulus: must be a positive number", "CLOSED"},
      {out + half, 1, "/design: section_modulus and shear_area go together", "CLOSED"},
      {out + typo, 1, "/design/grades: is not a field of the model", "CLOSED"},
      {"convert " + good, 0, "the model's design (section, steel grade, tie-back capacities) has no record",
       "CLOSED"},
  };
  for (const auto& c : cases) {
    const testing::HostOutcome o = testing::RunHost(c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.arguments << "\n" << o.out;
    // The never text must be absent.
    EXPECT_EQ(o.out.find(c.never), std::string::npos) << c.arguments << "\n" << o.out;
  }
  fs::remove_all(folder);
}

TEST(HostConvert, FaultsAreLocatedAndUsageIsChecked) {
  const fs::path folder = testing::MakeTempFolder("convert-faults");
  // A number field given as a string, to see the JSON pointer of the fault in the message.
  std::ofstream(folder / "bad.json") << R"({"problems": [{"tiebacks": [{"depth": "deep"}]}]})";
  std::ofstream(folder / "bad.dat") << "T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 ABC\n";
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {Quoted(folder / "bad.json"), 1, "bad.json: error: /problems/0/tiebacks/0/depth: must be a number"},
      {"convert " + Quoted(folder / "bad.json"), 1, "/problems/0/tiebacks/0/depth: must be a number"},
      {"convert " + Quoted(folder / "bad.dat"), 1,
       "bad.dat:3: error: WALL RECORD, field 2 (INCREMENT LENGTH)"},
      {"convert", 2, "no input file given"},
      {"convert a.dat b.dat", 2, "unexpected argument 'b.dat'"},
      {"convert /nonexistent/wall.dat", 2, "cannot read the input file"},
      {"convert --help", 0, "Usage: tolven convert INPUT [-o OUTPUT]"},
  };
  for (const auto& c : cases) {
    const testing::HostOutcome o = testing::RunHost(c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments << "\n" << o.out;
    EXPECT_NE(o.out.find(c.says), std::string::npos) << c.arguments << "\n" << o.out;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolven
