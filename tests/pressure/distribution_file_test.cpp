// Pressure distribution file: the count line and the fine grid, the
// columns of a grid line, the small-value stand-ins, the water on both sides
// and the apparent-pressure diagrams of earth pressure options 3 and 5.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pressure/pressure_fixture.hpp"

namespace tolven {
namespace {

constexpr double kKA30 = 0.3333330555659103;
constexpr double kGW = 0.035999998450279236;

// Builds the expected value for grid point j from j times 1e-12 in float, then widens it, so exact
// comparisons match a value computed in single precision.
double Tiny(int j) { return static_cast<double>(static_cast<float>(j) * 1.0e-12f); }

class DistributionTest : public PressureFixture {
 protected:
  // Column c of the grid point at depth z.
  double At(double z, int c) const {
    // PointAt gives 0 when no grid point lies at depth z; the failure is recorded and the column
    // is still read.
    const int j = PointAt(z);
    EXPECT_NE(j, 0) << "no grid point at " << z;
    return Column(j, c);
  }
};

// In these cases the count line np follows the wall rather than the profile: N·h over the step,
// plus one. For example, 80·6 = 480 at 1 in steps gives 481, and 40·0.25 = 10 m at 0.05 m steps
// gives 201. The number of grid points follows the profile instead, after it is extended to the
// wall bottom.
TEST_F(DistributionTest, CountLineAndGridPoints) {
  struct Case {
    const char* name;
    int units;
    int N;
    double h, H;
    std::vector<double> bottoms;
    long long np;
    int points;
    double last_depth;
  };
  const std::vector<Case> cases = {
      {"profile deeper than the wall", 1, 80, 6.0, 120.0, {600.0}, 481, 601, 600.0},
      {"profile ending above the wall bottom is extended to it", 1, 80, 6.0, 120.0, {400.0}, 481, 481, 480.0},
      {"a layer of 0.4 in has no grid point but is counted",
       1,
       80,
       6.0,
       120.0,
       {60.0, 60.4, 480.0},
       481,
       481,
       480.0},
      {"SI steps of 0.05 m", 2, 40, 0.25, 5.0, {3.0, 12.0}, 201, 241, 12.0},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh run, so settings from the previous case do not carry over.
    NewRun();
    SetUnits(c.units);
    SetWall(c.N, c.h);
    SetWallInfo(c.H, 1000.0, 1000.0);
    for (double bottom : c.bottoms) AddLayer(4, bottom, 0.072, 0.0, 30.0);
    ASSERT_TRUE(Generate()) << c.name;
    EXPECT_EQ(grid().count(), c.points) << c.name;
    EXPECT_NEAR(grid().point(grid().count()).depth, c.last_depth, 1.0e-9) << c.name;
    const std::vector<std::string> lines = Lines(pressure_file());
    // The file holds the count line first, then one line per grid point.
    ASSERT_EQ(static_cast<int>(lines.size()), c.points + 1) << c.name;
    EXPECT_EQ(lines[0], " " + std::to_string(c.np)) << c.name;
  }
  // The grid points of the thin layer's neighbours.
  NewRun();
  for (double bottom : {60.0, 60.4, 480.0}) AddLayer(4, bottom, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate());
  EXPECT_DOUBLE_EQ(grid().point(61).depth, 60.0);
  EXPECT_NEAR(grid().point(62).depth, 60.4 + 59.6 / 60.0, 1.0e-12);
}

// A 25000 in profile needs more grid points than the grid can hold, so generation fails, prints
// the storage message and writes no pressure file.
TEST_F(DistributionTest, GridDeeperThanItsCapacityIsRefused) {
  AddLayer(4, 25000.0, 0.072, 0.0, 30.0);
  EXPECT_FALSE(Generate());
  EXPECT_NE(out().find("     TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
  EXPECT_EQ(pressure_file(), "");
}

// Dry sand with a 1 psi surcharge. Down to the excavation point JH, the total active column 2 is
// the active part (3) plus the surcharge part (9). It also equals column 12, which is column 7
// plus column 9. Column 9 stays at KA·QS everywhere.
TEST_F(DistributionTest, DrySandColumnsAddUp) {
  run->records.uniform.QS = 1.0;
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate());
  const double QA = kKA30 * 1.0;
  const double expected_top[] = {0.0, 0.0, QA, 0.0, QA, 2.9999950001900317, 0.0, 0.0, 0.0, QA, 0.0, 0.0, QA};
  for (int c = 1; c <= 12; ++c)
    EXPECT_NEAR(Column(1, c), expected_top[c], 1.0e-12) << "top line column " << c;
  // The excavation level of 120 in at 1 in steps falls on point 121.
  ASSERT_EQ(grid().JH, 121);
  for (int j = 2; j <= grid().JH; ++j) {
    const auto p = [&](int c) { return Column(j, c); };
    EXPECT_NEAR(p(2), p(3) + p(9), 1.0e-12) << "point " << j;
    EXPECT_NEAR(p(12), p(7) + p(9), 1.0e-12) << "point " << j;
    EXPECT_NEAR(p(12), p(2), 1.0e-12) << "point " << j;
    EXPECT_DOUBLE_EQ(p(9), QA) << "point " << j;
  }
  // Active pressure at 60 in: KA (QS + 60 GAM); passive and at-rest grow
  // with KP and K0.
  EXPECT_NEAR(At(60.0, 2), kKA30 * (1.0 + 0.072 * 60.0), 1.0e-12);
  // Passive (column 5) uses KP and at-rest (column 6) uses K0, both on the same vertical stress QS
  // + GAM·z.
  EXPECT_NEAR(At(60.0, 5), 2.9999950001900317 * (1.0 + 0.072 * 60.0), 1.0e-9);
  EXPECT_NEAR(At(60.0, 6), 0.5000001562442324 * (1.0 + 0.072 * 60.0), 1.0e-9);
  // Below the excavation level the active pressure stays at its value there.
  EXPECT_NEAR(At(300.0, 2), kKA30 * (1.0 + 0.072 * 120.0), 1.0e-12);
  const std::vector<std::string> lines = Lines(pressure_file());
  // lines[1] is the first grid point, because lines[0] is the count line; the values print in
  // three-digit E format.
  EXPECT_EQ(
      lines[1],
      "  0.000E+00  0.333E+00  0.000E+00  0.333E+00  0.300E+01  0.000E+00  0.000E+00  0.000E+00  0.333E+00 "
      " 0.000E+00  0.000E+00  0.333E+00");
}

// For clay with S = 2 and no friction, the net pressure just below the surface is negative.
// Columns 2, 3, 7 and 12 of those points then carry the small value Tiny(j), compared exactly.
TEST_F(DistributionTest, NegativeNetPressureAtTheTopOfACohesiveLayer) {
  AddLayer(1, 480.0, 0.07, 2.0, 0.0);
  ASSERT_TRUE(Generate());
  for (int j : {2, 3, 4}) {
    for (int c : {2, 3, 7, 12}) EXPECT_EQ(Column(j, c), Tiny(j)) << "point " << j << " column " << c;
  }
  EXPECT_GT(At(119.0, 2), 1.0e-5) << "positive below the tension zone";
}

// The water table is at the surface, and the third wall value puts the excavation-side water at
// 100 in. The active pressure grows at KA·(GAM − GW) + GW per inch. From 100 in down it loses (z −
// 100)·GW of excavation-side water. At 120 in the deduction is still 19·GW, taken from the point
// above. Below 120 in the active part stays frozen at its excavation-level value, with a deduction
// of 20·GW.
TEST_F(DistributionTest, ExcavationSideWaterAtTheExcavationLevelTakesThePointAbove) {
  SetWallInfo(120.0, 0.0, 100.0);
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate());
  // Active with the backfill water, less the excavation-side water of the
  // submerged layers; that water at 120 in is the one of 119 in.
  const double rate = kKA30 * (0.072 - kGW) + kGW;
  const double at_excavation = kKA30 * (0.072 * 120.0 - 120.0 * kGW) + 120.0 * kGW;
  struct Case {
    double z;
    double active;
  };
  const Case cases[] = {{100.0, 100.0 * rate},
                        {119.0, 119.0 * rate - 19.0 * kGW},
                        {120.0, 120.0 * rate - 19.0 * kGW},
                        {121.0, at_excavation - 20.0 * kGW},
                        {150.0, at_excavation - 20.0 * kGW}};
  for (const Case& c : cases) {
    EXPECT_NEAR(At(c.z, 3), c.active, 1.0e-12) << "at " << c.z;
    EXPECT_NEAR(At(c.z, 2), c.active, 1.0e-12) << "at " << c.z;
  }
  // The net water pressure: backfill less excavation side.
  EXPECT_NEAR(At(200.0, 8), 200.0 * kGW - 100.0 * kGW, 1.0e-12);
}

// The fourth wall value 0 turns the water flag off. Runs with the water table at 180 in and with
// no water must then agree for the drained sand to 240 in, in every listed column. The undrained
// clay below still gets water.
TEST_F(DistributionTest, WithoutTheWaterFlagDrainedLayersCarryNoWater) {
  struct Column {
    int c;
    const char* name;
  };
  const Column columns[] = {{2, "total active"}, {3, "active"}, {5, "passive"}, {6, "at rest"}, {8, "water"}};
  // Sand to 240 in with a boundary at 180 in, clay below; the water table
  // at 180 in, below the excavation level, or none.
  const auto profile = [&](double ZWB) {
    NewRun();
    SetWallInfo(120.0, ZWB, 1000.0, 0);
    AddLayer(4, 180.0, 0.072, 0.0, 30.0);
    AddLayer(4, 240.0, 0.072, 0.0, 30.0);
    AddLayer(3, 480.0, 0.07, 3.0, 0.0);
    EXPECT_TRUE(Generate());
    // Point j, column c at [j][c] (index 0 unused).
    std::vector<std::array<double, 13>> points(static_cast<std::size_t>(grid().count()) + 1);
    for (int j = 1; j <= grid().count(); ++j) {
      for (int c = 1; c <= 12; ++c)
        points[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] = this->Column(j, c);
    }
    return points;
  };
  const auto dry = profile(1000.0);
  const auto wet = profile(180.0);
  ASSERT_EQ(dry.size(), wet.size());
  for (std::size_t j = 1; j < dry.size(); ++j) {
    // Column 1 of each point is its depth.
    const double z = dry[j][1];
    for (const Column& col : columns) {
      if (z <= 240.0) {
        EXPECT_DOUBLE_EQ(wet[j][col.c], dry[j][col.c]) << col.name << " at " << z;
      }
    }
  }
  // Point 301 lies at 300 in at 1 in steps; the water there is (300 − 180)·GW.
  EXPECT_NEAR(wet.at(301)[8], (300.0 - 180.0) * kGW, 1.0e-12) << "the undrained clay still carries water";
}

class ApparentPressureTest : public DistributionTest {
 protected:
  // Dry sand, H = 120 in: active pressure 0.024 z, force above the
  // excavation level 0.024 * 120^2 / 2.
  void SandWithSupports(int option, int supports, double H1, double HN) {
    NewRun();
    run->control.earth_pressure_option = option;
    run->records.NSUP = supports;
    run->records.H1 = H1;
    run->records.HN = HN;
    AddLayer(4, 480.0, 0.072, 0.0, 30.0);
    ASSERT_TRUE(Generate());
  }
  // The active force above the excavation level, KA·GAM·H²/2, which FA must reproduce.
  static constexpr double kForce = kKA30 * 0.072 * 120.0 * 120.0 / 2.0;
};

// The trapezoid rises to full intensity at 2·H1/3 and falls to zero over 2·(H − HN)/3. Its area
// equals 1.3·FA, so the intensity is 1.3·FA / (H − H1/3 − (H − HN)/3). With one support at 60 in
// that gives 1.3·FA/80 = 3.9·FA/240. With supports at 30 and 90 in it gives 1.3·FA/100. With no
// support the intensity is zero.
TEST_F(ApparentPressureTest, OptionThreeTrapezoidFromTheActiveForce) {
  struct Case {
    const char* name;
    int supports;
    double H1, HN;
    double intensity;
    std::vector<std::pair<double, double>> shape;  // depth, fraction of the intensity
  };
  const std::vector<Case> cases = {
      {"no support", 0, 60.0, 60.0, 0.0, {{20.0, 0.0}, {60.0, 0.0}, {110.0, 0.0}}},
      {"one support at 60 in",
       1,
       60.0,
       60.0,
       3.9 * kForce / 240.0,
       {{20.0, 0.5}, {40.0, 1.0}, {80.0, 1.0}, {100.0, 0.5}, {120.0, 0.0}}},
      {"two supports at 30 and 90 in",
       2,
       30.0,
       90.0,
       1.3 * kForce / 100.0,
       {{10.0, 0.5}, {20.0, 1.0}, {100.0, 1.0}, {110.0, 0.5}}},
  };
  for (const Case& c : cases) {
    SandWithSupports(3, c.supports, c.H1, c.HN);
    EXPECT_NEAR(grid().FA, kForce, 1.0e-9) << c.name;
    for (const auto& [z, fraction] : c.shape) {
      EXPECT_NEAR(At(z, 2), fraction * c.intensity, 1.0e-9) << c.name << " at " << z;
      EXPECT_NEAR(At(z, 11), fraction * c.intensity, 1.0e-9) << c.name << " at " << z;
      // Column 12 adds the apparent pressure (11), column 10 and the water (8).
      EXPECT_NEAR(At(z, 12), At(z, 11) + At(z, 10) + At(z, 8), 1.0e-12) << c.name << " at " << z;
    }
    // At 240 in, below the diagram, column 2 falls back to the generated active pressure frozen at
    // 120 in, and column 11 is zero.
    EXPECT_NEAR(At(240.0, 2), kKA30 * 0.072 * 120.0, 1.0e-12) << c.name << ": below, the generated pressure";
    EXPECT_EQ(At(240.0, 11), 0.0) << c.name;
  }
}

// Option 5 takes its peak from the optional coefficient K6 times the vertical stress at the
// excavation level: 0.4·(1 + 0.072·120). The water table at 180 in lies below the diagram.
TEST_F(ApparentPressureTest, OptionFiveTrapezoidFromThePressureAtTheExcavationLevel) {
  // Sand with K6 = 0.4 and 1 psi on the surface; one support at 60 in.
  NewRun();
  run->control.earth_pressure_option = 5;
  run->records.NSUP = 1;
  run->records.H1 = 60.0;
  run->records.uniform.QS = 1.0;
  SetWallInfo(120.0, 180.0, 1000.0);
  AddLayer(4, 480.0, 0.072, 0.0, 30.0, 0.4);
  ASSERT_TRUE(Generate());
  const double PA5 = 0.4 * (1.0 + 0.072 * 120.0);
  // The top point gets no uniform-surcharge part under option 5.
  EXPECT_EQ(Column(1, 9), 0.0) << "no uniform-surcharge part at the top";
  const std::pair<double, double> shape[] = {{20.0, 0.5}, {60.0, 1.0}, {100.0, 0.5}};
  for (const auto& [z, fraction] : shape) {
    const double e = fraction * PA5;
    EXPECT_NEAR(At(z, 11), e, 1.0e-12) << "at " << z;
    // The surcharge part K6·QS = 0.4 scales with the diagram fraction, and column 7 takes the
    // rest.
    EXPECT_NEAR(At(z, 9), 0.4 * e / PA5, 1.0e-12) << "at " << z;
    EXPECT_NEAR(At(z, 7), e - 0.4 * e / PA5, 1.0e-12) << "at " << z;
    EXPECT_EQ(At(z, 8), 0.0) << "at " << z;
    EXPECT_NEAR(At(z, 12), e + At(z, 10), 1.0e-12) << "at " << z;
  }
  // Below: the water goes into the effective column.
  const double w = 20.0 * kGW;
  // At 200 in the water 20·GW is added to column 7 on top of PA5 less the 0.4 surcharge part,
  // while column 8 stays zero.
  EXPECT_NEAR(At(200.0, 7), PA5 - 0.4 + w, 1.0e-12);
  EXPECT_EQ(At(200.0, 8), 0.0);
  EXPECT_EQ(At(200.0, 11), 0.0);
  EXPECT_NEAR(At(200.0, 12), PA5 + w, 1.0e-12);
}

// On soft clay with K6 = 0.5 the peak is 0.5·0.07·120 = 4.2. The diagram reaches it at H/4 = 30 in
// and keeps it down to the excavation level at 120 in, without a lower taper.
TEST_F(ApparentPressureTest, OptionFiveOnSoftClayRisesOverTheTopQuarter) {
  NewRun();
  run->control.earth_pressure_option = 5;
  run->records.NSUP = 2;
  run->records.H1 = 24.0;
  run->records.HN = 96.0;
  AddLayer(1, 480.0, 0.07, 1.0, 0.0, 0.5);
  ASSERT_TRUE(Generate());
  const double PA5 = 0.5 * 0.07 * 120.0;
  const std::pair<double, double> shape[] = {{15.0, 0.5}, {30.0, 1.0}, {90.0, 1.0}, {120.0, 1.0}};
  for (const auto& [z, fraction] : shape) EXPECT_NEAR(At(z, 11), fraction * PA5, 1.0e-12) << "at " << z;
}

}  // namespace
}  // namespace tolven
