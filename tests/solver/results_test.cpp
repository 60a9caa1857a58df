// Station results against statics, couple corrections, restraint and
// tie-back forces.
#include "solver/results.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "solver/iteration.hpp"
#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

class ResultsTest : public WallFixture {
 protected:
  const StationResultRow& Row(int s) const { return run->results.stations.row[s + 1]; }

  // A couple T at station k of a load record (its force pair T/(2h)).
  void AddCouple(int k, double T) {
    run->stations.T[k] += T;
    InputTables& records = run->records;
    ++records.load_count;
    records.couple[records.load_count] = Couple{k, T / run->wall.two_h()};
  }
};

// Simply supported span under a couple T at station k: the shear is T/L
// everywhere, the moment jumps by T across k, and no station carries a net
// force but the supports.
TEST_F(ResultsTest, CoupleAloneAtAStation) {
  const int n = 20, k = 8;
  const double h = 0.5, couple = 60.0, length = n * h;
  MakeWall(n, h, 1.0e4);
  SetSpecifiedPoint(run->sink(), run->specified, 0, 1, 0.0, 0.0);
  SetSpecifiedPoint(run->sink(), run->specified, n, 1, 0.0, 0.0);
  // A load record without couple changes nothing, whatever its slot held.
  run->records.load_count = 1;
  run->records.couple[1] = Couple{k + 1, 0.0};
  AddCouple(k, couple);
  RunSolution(run->sink(), *run, run->curves, run->stations);
  run->results.stations = ComputeStationResults(*run, run->stations);
  const double shear = Row(1).shear;
  EXPECT_NEAR(std::abs(shear), couple / length, 1e-9 * couple / length);
  for (int s = 1; s < n; ++s) {
    EXPECT_NEAR(Row(s).shear, shear, 1e-9 * std::abs(shear)) << "station " << s;
    EXPECT_NEAR(Row(s).net_force, 0.0, 1e-9 * couple / h) << "station " << s;
  }
  EXPECT_NEAR(Row(0).net_force, -Row(n).net_force, 1e-9 * couple);
  EXPECT_NEAR(std::abs(Row(0).net_force), couple / length, 1e-9 * couple / length);
  EXPECT_NEAR(std::abs(Row(k + 1).moment - Row(k - 1).moment - 2.0 * h * shear), couple, 1e-9 * couple);
}

// A wall on nonlinear soil with loads, springs and a couple: once closed,
// every station balances: net force = load - spring force + soil reaction
// (within the closure tolerance times the soil stiffness), and the net
// forces and spring forces together carry the applied loads.
TEST_F(ResultsTest, StaticsOfAClosedSolution) {
  const int n = 30;
  const double h = 0.5;
  MakeWall(n, h, 2.0e4);
  run->wall.max_iterations = 100;
  run->wall.tolerance = 1e-9;
  StationTables& st = run->stations;
  Spread(st.Q, 0, 12, 60.0, 0.0);
  st.Q[3] += 25.0;
  Spread(st.S, 4, 4, 900.0, 900.0);
  AddCouple(10, 40.0);
  for (int s = 12; s <= n; s += 6) {
    AddCurve(s, 1, {{-0.05, 300.0}, {-0.01, 200.0}, {0.0, 0.0}, {0.01, -200.0}, {0.05, -300.0}});
  }
  run->curves.curve[run->curves.count].flag = 0;
  const SolutionOutcome outcome = RunSolution(run->sink(), *run, run->curves, run->stations);
  ASSERT_EQ(outcome.state, EndState::CLOSED);
  run->results.stations = ComputeStationResults(*run, run->stations);
  double applied = 0.0, carried = 0.0;
  for (int s = 0; s <= n; ++s) {
    const double spring = st.S[s] * st.Y[s];
    const double soil = st.SOILR[s] * h;
    EXPECT_NEAR(Row(s).net_force, st.Q[s] - spring + soil, 1e-6) << "station " << s;
    applied += st.Q[s];
    carried += Row(s).net_force + spring - soil;
  }
  EXPECT_NEAR(carried, applied, 1e-5);
  EXPECT_GT(st.Y[0], 0.0);
  EXPECT_EQ(run->results.stations.rows, n + 1);
  EXPECT_EQ(Row(n).x, n * h);
  EXPECT_EQ(Row(7).EI, 2.0e4);
  EXPECT_EQ(Row(7).deflection, st.Y[7]);
}

TEST_F(ResultsTest, RestraintForcesUseTheRecordsOwnStiffness) {
  MakeWall(10, 1.0, 0.0);
  StationTables& st = run->stations;
  for (int s = -1; s <= 11; ++s) st.Y[s] = 0.1 * s * s;
  run->results.stations = ComputeStationResults(*run, run->stations);
  const RestraintRecord record{5, 7, 1, 200.0, 30.0};
  for (int s = 5; s <= 7; ++s) {
    const RestraintResult r = ComputeRestraintResult(run->stations, record, s);
    EXPECT_DOUBLE_EQ(r.force, 200.0 * 0.1 * s * s);
    EXPECT_DOUBLE_EQ(r.moment, 30.0 * 0.2 * s);  // slope 0.2 s
  }
}

// HF = Q - S Y at the tie-back station; FS along the tendon; FT per tie-back
// by the units: 12 s / W (English, spacing in feet), s / W (SI), FS else.
TEST_F(ResultsTest, TieBackForces) {
  struct Case {
    int units;
    double angle, spacing, width;
    double fs, ft;
  };
  const double hf = -100.0 - 400.0 * 0.05;  // prestress pulls: tension is negative
  const double cos30 = std::cos(30.0 * static_cast<double>(3.1416f) / 180.0);
  const Case cases[] = {
      {1, 0.0, 8.0, 12.0, hf, hf * 12.0 * 8.0 / 12.0},
      {1, 30.0, 8.0, 12.0, hf / cos30, hf / cos30 * 12.0 * 8.0 / 12.0},
      {2, 30.0, 2.5, 0.5, hf / cos30, hf / cos30 * 2.5 / 0.5},
      {3, 0.0, 2.5, 0.5, hf, hf},
  };
  for (const Case& c : cases) {
    MakeWall(10, 1.0, 0.0, c.units);
    run->wall.wall_width = c.width;
    run->control.tie_backs = 1;
    TieBack& tb = run->records.tie_back[1];
    tb.station = 4;
    tb.stiffness = 400.0;
    tb.load = -100.0;
    tb.angle = c.angle;
    tb.spacing = c.spacing;
    run->stations.Y[4] = 0.05;
    run->results.tie_back[1] = ComputeTieBackResult(run->control, run->wall, run->stations, tb);
    EXPECT_DOUBLE_EQ(run->results.tie_back[1].HF, hf) << c.units << " " << c.angle;
    EXPECT_DOUBLE_EQ(run->results.tie_back[1].FS, c.fs) << c.units << " " << c.angle;
    EXPECT_DOUBLE_EQ(run->results.tie_back[1].FT, c.ft) << c.units << " " << c.angle;
  }
}

}  // namespace
}  // namespace tolven::testing
