// Closing block of the plot output file: full and short forms, station and
// tie-back lines from the stores kept across problems.
#include "report/plot_file.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

class ClosingBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<tolven::Run>(std::filesystem::path(), err);
    run->files.plot.OpenInMemory();
    run->control.units = 1;
  }

  // Stores a successful solution of two stations and one tie-back.
  void StoreResults() {
    run->results.stations.rows = 2;
    run->results.stations.row[1] = StationResultRow{0.0, 0.01, 0.0, -250.5, 0.0, 1.0e9, 0.0};
    run->results.stations.row[2] = StationResultRow{6.0, -0.5, 12345.678, 3.0, -4.0, 2.5e9, -17.25};
    TieBack& t = run->records.tie_back[1];
    t.depth = 10.0;
    t.area = 1.5;
    t.modulus = 29e6;
    t.unbonded = 20.0;
    t.angle = 15.0;
    t.spacing = 8.0;
    t.prestress = 50000.0;
    t.station = 20;
    run->results.tie_back[1].HF = -6000.0;
    run->results.tie_back[1].FS = -6211.7;
    run->results.tie_back[1].FT = -49693.6;
  }

  const std::string& plot() const { return run->files.plot.contents(); }

  std::ostringstream err;
  std::unique_ptr<tolven::Run> run;
};

const char* kStationLines =
    "    0.0000E+00    1.0000E-02    0.0000E+00   -2.5050E+02    0.0000E+00    1.0000E+09    0.0000E+00\n"
    "    6.0000E+00   -5.0000E-01    1.2346E+04    3.0000E+00   -4.0000E+00    2.5000E+09   -1.7250E+01\n";

TEST_F(ClosingBlockTest, BlockByFailureFlagAndTieBacks) {
  struct Case {
    const char* name;
    int failure, tie_backs, read, units, plot_code;  // tie-backs of the control record, and read
    std::string expected;
  };
  const std::string tie_back_line =
      "     1     20     1.000E+01       8.0000E+00       1.5000E+00       1.5000E+01      -6.0000E+03"
      "      -6.2117E+03      -4.9694E+04       5.0000E+04\n";
  const std::vector<Case> cases = {
      {"full block without tie-backs", 0, 0, 0, 1, 3, std::string(" 3 2 1\n") + kStationLines + " 0\n"},
      {"full block with a tie-back", 0, 1, 1, 2, 1,
       std::string(" 1 2 2\n") + kStationLines + " 1\n" + tie_back_line},
      // A problem without wall sections reads no tie-back records.
      {"tie-back counted but not read", 0, 1, 0, 2, 1, std::string(" 1 2 2\n") + kStationLines + " 0\n"},
      {"short block after a failed solution", 1, 1, 1, 1, 3, " 0 2 1\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    StoreResults();
    run->control.tie_backs = c.tie_backs;
    run->records.tie_back_count = c.read;
    run->control.units = c.units;
    WriteClosingBlock(run->sink(), *run, run->results, c.plot_code, c.failure != 0);
    EXPECT_EQ(plot(), c.expected) << c.name;
  }
}

TEST_F(ClosingBlockTest, BeforeAnySolutionTheBlockHasNoRows) {
  WriteClosingBlock(run->sink(), *run, run->results, 1, false);
  EXPECT_EQ(plot(), " 1 0 1\n 0\n");
}

// A simply supported wall of 10 increments of 12 in under a point load, in
// English units; the control record fields are given.
std::string Problem(const std::string& control, double max_deflection = 10.0,
                    const std::string& loads = "1\n1 5 5 1000 0 0\n", const std::string& curves = "") {
  return "PLOT FILE\n" + control + "\n10 12.0 " + std::to_string(max_deflection) +
         " 0.0001 60.0 12.0 120.0 20 0 0\n"
         "0.0 10.0 1\n"
         "0 0 6 0\n'PZ27'\n0 0 18 12 0 0 0.375 0.375\n0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n0 0 0.0 0 "
         "0\n'PZ27'\n0 0\n" +
         loads + "2\n0 0 1 1.0E6 0\n10 10 1 1.0E6 0\n" + curves;
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(PlotFileOrder, PressureAndPyBlocksOpenEveryProblem) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> first_lines;
  };
  const std::vector<Case> cases = {
      {"earth pressure option 0, p-y option 0, no user curves",
       Problem("1 0 1 1 0 0 0 0 1 0 0 0") + "1\n",
       {" 0", " 1 0", " 1 11 1"}},
      {"negative earth pressure option writes no pressure block",
       Problem("1 0 1 1 0 -1 0 0 1 0 0 0") + "1\n",
       {" 1 0", " 1 11 1"}},
      {"p-y option 1 without curves has no p-y block",
       Problem("1 0 1 1 0 0 1 0 1 0 0 0") + "1\n",
       {" 0", " 1 11 1"}},
      {"no wall section: the problem starts with the p-y block",
       "NO SECTIONS\n1 0 0 0 0 0 0 0 1 0 0 0\n10 12.0 10.0 0.0001 60.0 12.0 120.0 0 0 0\n1\n",
       {" 1 0"}},
      {"user curves follow their count line",
       Problem("1 0 1 1 0 0 0 1 1 0 0 0", 10.0, "1\n1 5 5 1000 0 0\n", "8 2 2.0 0.5\n0 0\n1 -3\n") + "1\n",
       {" 0", " 1 1", " 8 2", " 0 0", " 0.5 -6", " 1 11 1"}},
  };
  for (const Case& c : cases) {
    const auto got = tolven::testing::RunInput(c.input);
    const std::vector<std::string> lines = Lines(got.plot);
    ASSERT_GE(lines.size(), c.first_lines.size()) << c.name << "\n" << got.plot;
    for (std::size_t i = 0; i < c.first_lines.size(); ++i) EXPECT_EQ(lines[i], c.first_lines[i]) << c.name;
  }
}

TEST(PlotFileOrder, ClosingBlocksAcrossProblems) {
  // Three stages: the first exceeds the allowable deflection (short block),
  // the second closes with the plot code of its continuation, the third ends
  // the analysis.
  const std::string stages = Problem("1 0 1 1 0 0 0 0 3 0 0 0", 1.0e-5) + "1\n" +
                             Problem("1 0 1 1 0 0 0 0 3 0 0 0") + "2\n" + Problem("1 0 1 1 0 0 0 0 3 0 0 0") +
                             "3\n";
  const std::vector<std::string> lines = Lines(tolven::testing::RunInput(stages).plot);
  ASSERT_EQ(lines.size(), 3u + (2u + 1u + 11u + 1u) * 2u);
  EXPECT_EQ(lines[2], " 0 0 1");
  EXPECT_EQ(lines[5], " 3 11 1");
  EXPECT_EQ(lines[17], " 0");
  EXPECT_EQ(lines[20], " 3 11 1");
  EXPECT_EQ(lines[7].substr(0, 14), "    1.2000E+01");  // X of station 1 in inches

  // An error stop in the second problem closes with the rows kept from the
  // first one.
  const std::string error = Problem("1 0 1 1 0 0 0 0 2 0 0 0") + "1\n" +
                            Problem("1 0 1 1 0 0 0 0 2 0 0 0", 10.0, "1\n2 5 5 1000 0 0\n");
  const auto got = tolven::testing::RunInput(error);
  EXPECT_NE(got.out.find("ERROR -- RANGE LEFT OPEN AT THE LAST LOAD RECORD"), std::string::npos);
  const std::vector<std::string> rows = Lines(got.plot);
  // The second problem stops before its pressure block.
  ASSERT_EQ(rows.size(), (2u + 1u + 11u + 1u) + (1u + 11u + 1u));
  EXPECT_EQ(rows[2], " 2 11 1");
  EXPECT_EQ(rows[15], " 2 11 1");
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.begin() + 14),
            std::vector<std::string>(rows.begin() + 16, rows.begin() + 27));
}

TEST(PlotFileExamples, TiedBackWallsRunToTheirResults) {
  struct Case {
    const char* file;
    const char* closing;  // first line of the closing block
  };
  const Case cases[] = {{"tieback_wall_english.dat", " 1 81 1"}, {"tieback_wall_si.dat", " 1 81 2"}};
  for (const Case& c : cases) {
    const std::string input =
        tolven::testing::ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples" / c.file);
    ASSERT_FALSE(input.empty()) << c.file;
    const auto got = tolven::testing::RunInput(input);
    EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << c.file;
    EXPECT_NE(got.out.find("TIE BACK RESULTS"), std::string::npos) << c.file;
    const std::vector<std::string> lines = Lines(got.plot);
    // Pressure block, p-y block of five curves of 15 points, closing block
    // with 81 stations and two tie-backs.
    ASSERT_EQ(lines.size(), 1u + 1u + 5u * 16u + 1u + 81u + 1u + 2u) << c.file;
    EXPECT_EQ(lines[82], c.closing) << c.file;
    EXPECT_EQ(lines[164], " 2") << c.file;
  }
}

}  // namespace
}  // namespace tolven
