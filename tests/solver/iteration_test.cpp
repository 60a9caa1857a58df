// Nonlinear iteration: linearised p-y curves, soil springs of single and
// linked curves, the solution sequence with its end states, damping, hinges
// and the ITERATION MONITORING lines.
#include "solver/iteration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

class IterationTest : public WallFixture {
 protected:
  // A straight-line curve p = c - K y through two points.
  void AddLinearCurve(int station, int flag, double K, double c = 0.0) {
    AddCurve(station, flag, {{-1.0, c + K}, {1.0, c - K}});
  }

  // Soil springs of the table at the current deflections, on top of zero
  // input loads.
  void Springs() {
    StationTables& st = run->stations;
    for (StationTable* t : {&st.QIT, &st.SIT, &st.SOILR}) t->FillAll(0.0);
    AddSoilSprings(run->sink(), run->wall, run->curves, run->stations);
  }

  // Iteration lines of the monitoring file: iteration -> (NEXC, DMAX, Y1).
  struct Line {
    int nexc;
    double dmax, y1;
  };
  std::map<int, Line> MonitorLines() const {
    std::map<int, Line> lines;
    std::istringstream in(monitor());
    std::string text;
    while (std::getline(in, text)) {
      if (text.size() != 83) continue;  // 3X,I4,6X,I4,6X,5E12.3
      Line line;
      const int iteration = std::atoi(text.substr(3, 4).c_str());
      line.nexc = std::atoi(text.substr(13, 4).c_str());
      line.dmax = std::atof(text.substr(23, 12).c_str());
      line.y1 = std::atof(text.substr(35, 12).c_str());
      lines[iteration] = line;
    }
    return lines;
  }
};

TEST(LineariseCurve, SegmentsOfTheCurve) {
  auto curve = [](const std::vector<std::pair<double, double>>& points) {
    PyCurve c;
    for (const auto& [y, p] : points) {
      ++c.count;
      c.y[c.count] = y;
      c.p[c.count] = p;
    }
    return c;
  };
  const PyCurve four = curve({{-2.0, 40.0}, {0.0, 0.0}, {1.0, -10.0}, {3.0, -20.0}});
  struct Case {
    const char* name;
    PyCurve c;
    double y;
    SoilSpring expected;
  };
  const Case cases[] = {
      {"below the second point: first segment", four, -5.0, {20.0, 0.0, 100.0}},
      {"inside a segment", four, 0.5, {10.0, 0.0, -5.0}},
      {"at a point: the segment ending there", four, 1.0, {10.0, 0.0, -10.0}},
      {"beyond the last point: last segment extended", four, 5.0, {5.0, -5.0, -30.0}},
      {"two points", curve({{0.0, 0.0}, {2.0, -8.0}}), 5.0, {4.0, 0.0, -20.0}},
      {"segment of zero width", curve({{-1.0, 3.0}, {-1.0, 5.0}, {2.0, -8.0}}), -5.0, {0.0, 0.0, 0.0}},
      {"two points at the same deflection", curve({{0.0, 3.0}, {0.0, -3.0}}), 0.0, {0.0, 0.0, 0.0}},
      {"a single point is no curve", curve({{0.0, 3.0}}), 1.0, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const SoilSpring got = LineariseCurve(c.c, c.y);
    EXPECT_DOUBLE_EQ(got.K, c.expected.K) << c.name;
    EXPECT_DOUBLE_EQ(got.p0, c.expected.p0) << c.name;
    EXPECT_DOUBLE_EQ(got.p, c.expected.p) << c.name;
  }
}

// Spring stiffness per station from single and linked curves (a wall of 8
// increments; curves are straight lines of stiffness K).
TEST_F(IterationTest, SoilSpringsOfSingleAndLinkedCurves) {
  struct Curve {
    int station, flag;
    double K;
  };
  struct Case {
    const char* name;
    std::vector<Curve> curves;
    std::map<int, double> sit;
  };
  const Case cases[] = {
      {"single curve", {{3, 0, 10.0}}, {{3, 10.0}}},
      {"single curve below the tip", {{9, 0, 10.0}}, {}},
      {"link: interpolated, half weight at its ends",
       {{2, 1, 10.0}, {6, 0, 50.0}},
       {{2, 5.0}, {3, 20.0}, {4, 30.0}, {5, 40.0}, {6, 25.0}}},
      {"link beyond the tip: cut at N with half weight",
       {{6, 1, 10.0}, {12, 0, 70.0}},
       {{6, 5.0}, {7, 20.0}, {8, 15.0}}},
      {"link from the tip", {{8, 1, 10.0}, {10, 0, 20.0}}, {}},
      {"chain of links: inner curves get both halves",
       {{1, 1, 10.0}, {3, 1, 30.0}, {5, 0, 50.0}},
       {{1, 5.0}, {2, 20.0}, {3, 30.0}, {4, 40.0}, {5, 25.0}}},
      {"far end without flag ends the chain",
       {{1, 1, 10.0}, {3, 0, 30.0}, {5, 0, 50.0}},
       {{1, 5.0}, {2, 20.0}, {3, 15.0}, {5, 50.0}}},
      {"last curve with a flag and nothing to link to", {{4, 1, 10.0}}, {}},
      {"second curve at the start station is passed over",
       {{2, 1, 10.0}, {2, 1, 99.0}, {6, 0, 50.0}},
       {{2, 5.0}, {3, 20.0}, {4, 30.0}, {5, 40.0}, {6, 25.0}}},
      {"every further curve at the start station is passed over",
       {{2, 1, 10.0}, {2, 1, 99.0}, {2, 0, 77.0}, {6, 1, 50.0}, {8, 0, 90.0}},
       {{2, 5.0}, {3, 20.0}, {4, 30.0}, {5, 40.0}, {6, 50.0}, {7, 70.0}, {8, 45.0}}},
      {"only curves at the start station", {{2, 1, 10.0}, {2, 1, 20.0}}, {}},
  };
  for (const Case& c : cases) {
    MakeWall(8, 0.5, 0.0);
    for (const Curve& curve : c.curves) AddLinearCurve(curve.station, curve.flag, curve.K);
    Springs();
    for (int s = -3; s <= 12; ++s) {
      const auto it = c.sit.find(s);
      EXPECT_DOUBLE_EQ(run->stations.SIT[s], it == c.sit.end() ? 0.0 : it->second)
          << c.name << ", station " << s;
    }
  }
}

// Each station of a link evaluates both curves at its own deflection and
// interpolates the spring, the force at zero deflection and the reaction.
TEST_F(IterationTest, LinkedCurvesAreEvaluatedAtEachStationsDeflection) {
  MakeWall(8, 0.5, 0.0);
  AddCurve(2, 1, {{0.0, 0.0}, {1.0, -10.0}, {2.0, -10.0}});  // elastic-plastic
  AddLinearCurve(4, 0, 30.0, 6.0);
  StationTables& st = run->stations;
  st.Y[2] = 1.5;  // on the plateau of the first curve
  st.Y[3] = 0.5;
  st.Y[4] = -1.0;
  Springs();
  // Station 2 (half weight): first curve, plateau: K = 0, p0 = -10, p = -10.
  EXPECT_DOUBLE_EQ(st.SIT[2], 0.0);
  EXPECT_DOUBLE_EQ(st.QIT[2], -5.0);
  EXPECT_DOUBLE_EQ(st.SOILR[2], -10.0);
  // Station 3: halfway between K = 10, p0 = 0, p = -5 and K = 30, p0 = 6,
  // p = 6 - 15.
  EXPECT_DOUBLE_EQ(st.SIT[3], 20.0);
  EXPECT_DOUBLE_EQ(st.QIT[3], 3.0);
  EXPECT_DOUBLE_EQ(st.SOILR[3], -7.0 / 0.5);
  // Station 4 (half weight): second curve at y = -1: p = 36.
  EXPECT_DOUBLE_EQ(st.SIT[4], 15.0);
  EXPECT_DOUBLE_EQ(st.QIT[4], 3.0);
  EXPECT_DOUBLE_EQ(st.SOILR[4], 36.0);
}

// With three or more curves at one station, linking to the next curve at the
// same station would interpolate 0/0; the link goes to the first deeper
// curve instead. The solution is the one of the table without the extra
// curves, and it is finite.
TEST_F(IterationTest, CurvesSharingAStationLinkToTheFirstDeeperCurve) {
  struct Curve {
    int station, flag;
    double K;
  };
  const std::vector<Curve> crowded = {{0, 1, 1.0e3}, {4, 1, 2.0e3},  {4, 1, 2.5e3}, {4, 1, 2.7e3},
                                      {4, 1, 2.9e3}, {10, 1, 4.0e3}, {16, 0, 6.0e3}};
  const std::vector<Curve> plain = {{0, 1, 1.0e3}, {4, 1, 2.0e3}, {10, 1, 4.0e3}, {16, 0, 6.0e3}};
  std::vector<double> deflections[2];
  int k = 0;
  for (const auto* table : {&crowded, &plain}) {
    MakeWall(16, 0.5, 5.0e4);
    run->wall.max_iterations = 20;
    run->wall.tolerance = 1.0e-10;
    run->stations.Q[0] = 10.0;
    for (const Curve& c : *table) {
      AddCurve(c.station, c.flag, {{-0.01, c.K * 0.01}, {0.0, 0.0}, {0.01, -c.K * 0.01}, {1.0, -c.K * 0.02}});
    }
    const SolutionOutcome outcome = RunSolution(run->sink(), *run, run->curves, run->stations);
    EXPECT_EQ(outcome.state, EndState::CLOSED);
    for (int s = 0; s <= 16; ++s) {
      ASSERT_TRUE(std::isfinite(run->stations.Y[s])) << s;
      deflections[k].push_back(run->stations.Y[s]);
    }
    ++k;
  }
  EXPECT_EQ(deflections[0], deflections[1]);
  EXPECT_GT(deflections[0][0], 0.0);
}

TEST_F(IterationTest, CurveTableFaults) {
  MakeWall(8, 0.5, 0.0);
  AddLinearCurve(5, 1, 1.0);
  AddLinearCurve(3, 0, 1.0);
  EXPECT_THROW(Springs(), EndOfAnalysis);
  EXPECT_EQ(out(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");

  MakeWall(8, 0.5, 0.0);
  AddLinearCurve(5, 1, 1.0);
  AddLinearCurve(5, 1, 1.0);
  AddLinearCurve(4, 0, 1.0);
  EXPECT_THROW(Springs(), EndOfAnalysis) << "a shallower curve after passed-over ones";

  MakeWall(8, 0.5, 0.0);
  AddLinearCurve(5, -1, 1.0);
  EXPECT_THROW(Springs(), EndOfAnalysis);
  EXPECT_EQ(out(), "") << "a negative flag ends the analysis without a message";

  MakeWall(8, 0.5, 0.0);
  AddLinearCurve(5, 0, 1.0);
  run->curves.curve[1].count = kMaxCurvePoints + 1;
  EXPECT_THROW(Springs(), EndOfAnalysis);
  EXPECT_NE(out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);

  MakeWall(8, 0.5, 0.0);
  run->curves.count = kMaxCurves + 1;
  EXPECT_THROW(Springs(), EndOfAnalysis);
  EXPECT_NE(out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
}

TEST(DampingWeight, FinerAndFinerHalvings) {
  const double expected[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 0.0625, 0.1875};
  int divisor = 2;
  for (int j = 0; j < 9; ++j) EXPECT_DOUBLE_EQ(DampingWeight(j, divisor), expected[j]) << j;
  EXPECT_DOUBLE_EQ(DampingWeight(126, divisor), 63.5 / 64.0);
  EXPECT_DOUBLE_EQ(DampingWeight(127, divisor), 64.5 / 64.0) << "the divisor stays 64";
}

TEST(NextIteration, StopsAtTheLimitWithoutPassingIt) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  struct Case {
    int iteration, limit;
    bool next;
    int after;
  };
  const Case cases[] = {
      {1, 2, true, 2},
      {2, 2, false, 2},
      {1, 1, false, 1},
      {kLargest - 1, kLargest, true, kLargest},
      {kLargest, kLargest, false, kLargest},  // counting on would overflow
  };
  for (const Case& c : cases) {
    int iteration = c.iteration;
    EXPECT_EQ(NextIteration(iteration, c.limit), c.next) << c.iteration << " of " << c.limit;
    EXPECT_EQ(iteration, c.after) << c.iteration << " of " << c.limit;
  }
}

TEST_F(IterationTest, SingleLinearSolve) {
  MakeWall(10, 0.5, 1.0e4);
  run->wall.max_iterations = 0;
  run->stations.Q[0] = 5.0;
  Spread(run->stations.S, 0, 10, 100.0, 100.0);
  const SolutionOutcome outcome = RunSolution(run->sink(), *run, run->curves, run->stations);
  EXPECT_EQ(outcome.state, EndState::SINGLE);
  EXPECT_EQ(outcome.iterations, 1);
  EXPECT_GT(run->stations.Y[0], 0.0);
  EXPECT_EQ(monitor(),
            "\n\n     ITERATION MONITORING\n     --------------------\n\n"
            "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. \n"
            "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3\n"
            "    ----    ---------   -----------    ------      ------      ------      ------\n"
            "\n                    \n");
}

TEST_F(IterationTest, EndStates) {
  struct Case {
    const char* name;
    int max_iterations;
    double load, tolerance, max_deflection;
    EndState state;
    int iterations, lines;
  };
  // A wall on an elastic-plastic soil: the plateau makes it iterate.
  const Case cases[] = {
      {"unloaded: closes at once", 20, 0.0, 1e-6, 10.0, EndState::CLOSED, 1, 1},
      {"loaded: closes", 20, 40.0, 1e-6, 10.0, EndState::CLOSED, 0, 0},
      {"iteration limit", 2, 40.0, 1e-6, 10.0, EndState::ITLIMIT, 2, 2},
      {"largest iteration limit: closes", std::numeric_limits<int>::max(), 40.0, 1e-6, 10.0, EndState::CLOSED,
       0, 0},
      {"too large a deflection", 20, 40.0, 1e-6, 1e-3, EndState::MAXDEFL, 1, 1},
      {"too large a deflection although closed", 20, 40.0, 10.0, 1e-3, EndState::MAXDEFL, 1, 1},
  };
  for (const Case& c : cases) {
    MakeWall(10, 0.5, 1.0e4);
    run->wall.max_iterations = c.max_iterations;
    run->wall.tolerance = c.tolerance;
    run->wall.max_deflection = c.max_deflection;
    run->stations.Q[0] = c.load;
    for (int s = 0; s <= 10; ++s) AddCurve(s, 0, {{-0.1, 10.0}, {0.0, 0.0}, {0.02, -10.0}, {1.0, -12.0}});
    const SolutionOutcome outcome = RunSolution(run->sink(), *run, run->curves, run->stations);
    EXPECT_EQ(outcome.state, c.state) << c.name;
    const int lines = static_cast<int>(MonitorLines().size());
    if (c.iterations > 0) {
      EXPECT_EQ(outcome.iterations, c.iterations) << c.name;
      EXPECT_EQ(lines, c.lines) << c.name;
    } else {
      EXPECT_GT(outcome.iterations, 2) << c.name;
      EXPECT_EQ(lines, outcome.iterations) << c.name;
    }
    if (c.state == EndState::MAXDEFL) {
      EXPECT_GT(outcome.nmax, 0) << c.name;
    }
  }
}

// A lone station on a strain-softening curve loaded beyond its peak: the
// solution alternates between y = 1.5 (first segment) and y = 0 (softening
// segment). After iteration 40 the alternation is damped: iteration 41 ends
// at 0.5 x 1.5 + 0.5 x 0, iteration 45 (the next time both shapes repeat)
// at 0.25 x 0 + 0.75 x 1.5.
TEST_F(IterationTest, AlternatingSolutionIsDamped) {
  MakeWall(4, 1.0, 0.0);  // no rigidity: each station stands alone
  run->wall.max_iterations = 50;
  run->wall.tolerance = 1e-4;
  run->stations.Q[1] = 150.0;
  AddCurve(1, 0, {{-10.0, 1000.0}, {0.0, 0.0}, {1.0, -100.0}, {10.0, 350.0}});
  const SolutionOutcome outcome = RunSolution(run->sink(), *run, run->curves, run->stations);
  EXPECT_EQ(outcome.state, EndState::ITLIMIT);
  EXPECT_EQ(outcome.iterations, 50);
  const auto lines = MonitorLines();
  ASSERT_EQ(lines.size(), 50u);
  for (int i : {1, 3, 39, 41, 42, 44}) EXPECT_DOUBLE_EQ(lines.at(i).y1, 1.5) << i;
  for (int i : {2, 40, 43, 45, 46}) EXPECT_DOUBLE_EQ(lines.at(i).y1, 0.0) << i;
  EXPECT_DOUBLE_EQ(lines.at(40).dmax, 1.5);
  EXPECT_DOUBLE_EQ(lines.at(41).dmax, 1.5);
  EXPECT_DOUBLE_EQ(lines.at(42).dmax, 0.75) << "started from the damped 0.75";
  EXPECT_DOUBLE_EQ(lines.at(43).dmax, 1.5);
  EXPECT_DOUBLE_EQ(lines.at(46).dmax, 1.125) << "started from the damped 1.125";
}

// Hinges: after an iteration, zero rigidity at every tie-back but the first
// when the hinge option is 1; never in a single solve.
TEST_F(IterationTest, HingesAtTieBacksAfterTheFirstIteration) {
  struct Case {
    int hinge_option, max_iterations;
    bool hinged;
  };
  const Case cases[] = {{1, 10, true}, {0, 10, false}, {2, 10, false}, {1, 0, false}};
  for (const Case& c : cases) {
    MakeWall(20, 0.5, 1.0e4);
    run->control.tie_backs = 3;
    run->records.tie_back_count = 3;
    run->control.hinge_option = c.hinge_option;
    run->wall.max_iterations = c.max_iterations;
    const int stations[] = {4, 9, 14};
    for (int t = 1; t <= 3; ++t) {
      run->records.tie_back[t].station = stations[t - 1];
      run->stations.S[stations[t - 1]] = 500.0;
    }
    run->stations.Q[0] = 20.0;
    RunSolution(run->sink(), *run, run->curves, run->stations);
    EXPECT_EQ(run->stations.EI[4], 1.0e4);
    EXPECT_EQ(run->stations.EI[9], c.hinged ? 0.0 : 1.0e4) << c.hinge_option << " " << c.max_iterations;
    EXPECT_EQ(run->stations.EI[14], c.hinged ? 0.0 : 1.0e4) << c.hinge_option << " " << c.max_iterations;
  }
}

// The first rigidity of a solution comes from the deflections the previous
// problem left.
TEST_F(IterationTest, FirstRigidityUsesThePreviousDeflections) {
  MakeWall(4, 1.0, 0.0);
  AddSection(0.0, 4.0, 1, 0.0, 0.0);
  SectionTables& sec = run->sections;
  sec.rigidity[1].nonlinear_flag = 1;
  CurvatureLevel& level = sec.rigidity[1].levels[1];
  level.count = 3;
  level.point[1].phi = 0.0, level.point[2].phi = 0.001, level.point[3].phi = 0.01;
  level.point[1].M = 0.0, level.point[2].M = 10.0, level.point[3].M = 20.0;
  run->stations.Y[2] = 0.01 / 2.0;  // curvature 0.01 at station 2 (h = 1)
  RunSolution(run->sink(), *run, run->curves, run->stations);
  EXPECT_DOUBLE_EQ(run->stations.EI[2], 20.0 / 0.01);
  EXPECT_DOUBLE_EQ(run->stations.EI[0], 10.0 / 0.001);
  EXPECT_EQ(run->stations.Y[2], 0.0) << "the solve starts from a straight wall";
}

}  // namespace
}  // namespace tolven::testing
