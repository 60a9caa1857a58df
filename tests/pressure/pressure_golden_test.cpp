// End-to-end runs of the earth pressure (the golden cases pressure_*.dat
// in tests/data run with the others): the stop when the soil profile does
// not reach the excavation level; and the spring curves of option 4 handed
// to the p-y generation; options above 5.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/test_support.hpp"

namespace tolven::testing {
namespace {

TEST(PressureStop, SoilProfileEndingAboveTheExcavationLevelStopsTheRun) {
  const CaseOutput got = RunInput(
      "PRESSURE: SHORT SOIL PROFILE\n"
      "1 0 1 1 0 2 0 0 1 0 0 0\n"
      "20 6.0 10.0 0.0001 60.0 12.0 120.0 100 0 0\n"
      "0.0 10.0 1\n"
      "0 0 6 0\n"
      "'PZ27'\n"
      "0.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
      "0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n"
      "0 0 0.0 0 0\n"
      "'PZ27'\n"
      "0 0\n"
      "0\n"
      "0\n"
      "60.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n"
      "0 0 0 0 0 0\n"
      "0\n"
      "1 1 0\n"
      "4 48.0\n"
      "0.0694 0.0 32.0 0 25 0.0\n"
      "0.0694 0.0 32.0 0 25 0.0\n"
      "1\n");
  EXPECT_EQ(got.result, RunResult::kStopped);
  EXPECT_EQ(got.err, "1\n");
  EXPECT_NE(got.out.find("*                SOIL INFORMATION                *"), std::string::npos);
  EXPECT_EQ(got.out.find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
  EXPECT_EQ(got.out.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_EQ(got.monitor.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_EQ(got.plot, "");
  EXPECT_EQ(got.pressure, "");
}

// Earth pressure option 4 with generated p-y curves: the stations above the
// excavation level (20 ft, h = 6 in) get six-point spring curves, which lead
// the generated p-y curve file as its user curves.
TEST(PressureSprings, SpringCurvesLeadTheGeneratedCurveFile) {
  std::string input =
      ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests/data/pressure_generated_english.dat");
  input.replace(input.find("1 0 1 1 0 2 0 3 1 0 1 0"), 23, "1 0 1 1 0 4 2 0 1 0 1 0");
  input.erase(input.find("40 7 1.0 1.0"));
  input += "1\n";
  const CaseOutput got = RunInput(input);
  ASSERT_EQ(got.result, RunResult::kDone) << got.err;
  std::istringstream file(got.curves);
  int total = 0;
  file >> total;
  EXPECT_EQ(total, 40 + 5) << "40 spring curves and five generated curves of the clay layer";
  for (int s = 1; s <= 40; ++s) {
    int station = 0, points = 0;
    file >> station >> points;
    ASSERT_EQ(station, s);
    ASSERT_EQ(points, 6);
    double y[7] = {}, p[7] = {};
    for (int v = 1; v <= 6; ++v) {
      int index = 0;
      file >> index >> p[v] >> y[v];
      ASSERT_EQ(index, v);
    }
    EXPECT_EQ(y[1], -40.0);
    EXPECT_EQ(y[4], 0.0);
    EXPECT_EQ(y[6], 40.0);
    EXPECT_EQ(p[1], p[2]) << "passive beyond the passive movement";
    EXPECT_EQ(p[5], p[6]) << "active beyond the active movement";
    EXPECT_GE(p[2], p[4]) << "station " << s;
  }
}

// Earth pressure options above 5 generate the pressures as option 2 does:
// every file is the same (the report echoes only that the pressure is
// generated).
TEST(PressureOptions, OptionsAboveFiveGenerateAsOptionTwo) {
  const std::string input =
      ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests/data/pressure_generated_english.dat");
  const CaseOutput option_two = RunInput(input);
  ASSERT_EQ(option_two.result, RunResult::kDone) << option_two.err;
  ASSERT_NE(option_two.pressure, "");
  for (const char* option : {"6", "9"}) {
    std::string changed = input;
    changed.replace(changed.find("1 0 1 1 0 2 0 3 1 0 1 0"), 23,
                    std::string("1 0 1 1 0 ") + option + " 0 3 1 0 1 0");
    const CaseOutput got = RunInput(changed);
    EXPECT_EQ(got.result, option_two.result) << option;
    EXPECT_EQ(MaskHeader(got.out), MaskHeader(option_two.out)) << option;
    EXPECT_EQ(got.plot, option_two.plot) << option;
    EXPECT_EQ(got.monitor, option_two.monitor) << option;
    EXPECT_EQ(got.pressure, option_two.pressure) << option;
    EXPECT_EQ(got.err, option_two.err) << option;
  }
}

}  // namespace
}  // namespace tolven::testing
