// The host and the JSON input model: tolven convert, and a .json input
// analysed as its input data file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// The report without the line that names the input file.
std::string WithoutInputName(const std::string& report) {
  std::string masked = testing::MaskHeader(report);
  const std::size_t at = masked.find("Name of input data file");
  if (at != std::string::npos) masked.erase(at, masked.find('\n', at) - at);
  return masked;
}

TEST(HostConvert, AJsonInputAnalysesAsItsInputDataFile) {
  const fs::path folder = testing::MakeTempFolder("convert");
  const fs::path dat = fs::path(TOLVEN_SOURCE_DIR) / "examples/soldier_pile_two_tiebacks_si.dat";
  fs::create_directories(folder / "json");
  const fs::path json = folder / "json" / "soldier_pile_two_tiebacks_si.json";
  ASSERT_EQ(testing::RunHost("convert " + Quoted(dat) + " -o " + Quoted(json)).status, 0);
  const testing::HostOutcome back = testing::RunHost("convert " + Quoted(json));
  ASSERT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(back.out.rfind("SOLDIER-PILE AND LAGGING WALL", 0), 0u) << back.out;

  ASSERT_EQ(testing::RunHost("-q -o " + Quoted(folder / "dat") + " " + Quoted(dat)).status, 0);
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

TEST(HostConvert, FaultsAreLocatedAndUsageIsChecked) {
  const fs::path folder = testing::MakeTempFolder("convert-faults");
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
