// The wall model: station flexural rigidity, the recursion solve and the
// check below the wall.
#include "solver/wall_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

class WallModelTest : public WallFixture {};

// Elastic sections: top value above the first section, bottom value below
// the last, interpolated inside, with the depth of a station accumulated by
// repeated addition of h (h/12 in English units, depths in feet).
TEST_F(WallModelTest, ElasticRigidityFollowsTheWallSections) {
  struct Case {
    const char* name;
    int units;
    int n;
    double h;
    struct Section {
      double top, bottom, ei_top, ei_bot;
    };
    std::vector<Section> sections;
    std::map<int, double> expected;
  };
  const Case cases[] = {
      {"tapered section",
       2,
       4,
       1.0,
       {{0.0, 4.0, 100.0, 300.0}},
       {{0, 100.0}, {1, 150.0}, {2, 200.0}, {4, 300.0}}},
      {"above the first and below the last section",
       2,
       6,
       1.0,
       {{2.0, 4.0, 100.0, 300.0}},
       {{0, 100.0}, {1, 100.0}, {2, 100.0}, {3, 200.0}, {4, 300.0}, {6, 300.0}}},
      // 0.1 added six times is 0.6 exactly, where 6 x 0.1 exceeds 0.6: station
      // 6 still belongs to the first section.
      {"depth by repeated addition",
       2,
       8,
       0.1,
       {{0.0, 0.6, 100.0, 100.0}, {0.6, 1.2, 200.0, 200.0}},
       {{5, 100.0}, {6, 100.0}, {7, 200.0}}},
      {"English units: h in inches, depths in feet",
       1,
       40,
       6.0,
       {{0.0, 10.0, 100.0, 100.0}, {10.0, 20.0, 200.0, 400.0}},
       {{20, 100.0}, {21, 210.0}, {40, 400.0}}},
  };
  for (const Case& c : cases) {
    MakeWall(c.n, c.h, 0.0, c.units);
    int k = 0;
    for (const auto& s : c.sections) AddSection(s.top, s.bottom, ++k, s.ei_top, s.ei_bot);
    ComputeStationEI(*run, run->stations);
    for (const auto& [s, ei] : c.expected)
      EXPECT_NEAR(run->stations.EI[s], ei, 1e-9 * ei) << c.name << ", station " << s;
  }
}

// Nonlinear sections: secant rigidity at the curvature of the station.
TEST_F(WallModelTest, NonlinearRigidityIsTheSecantAtTheCurvature) {
  const double phi[] = {0.0005, 0.001, 0.002, 0.004};
  const double moment[] = {6.0, 10.0, 16.0, 20.0};
  struct Case {
    const char* name;
    int points;
    double curvature;
    double expected;
  };
  const Case cases[] = {
      {"no curvature: secant at the second point", 4, 0.0, 10.0 / 0.001},
      {"below the single-precision 1.0e-8", 4, 9.9e-9, 10.0 / 0.001},
      {"just above the single-precision 1.0e-8", 4, 9.99999996e-9,
       (6.0 + (9.99999996e-9 - 0.0005) * (4.0 / 0.0005)) / 9.99999996e-9},
      {"between points", 4, 0.0015, (10.0 + 0.0005 * (6.0 / 0.001)) / 0.0015},
      {"at the last point", 4, 0.004, 20.0 / 0.004},
      {"beyond the last point: secant at the last point", 4, 0.01, 20.0 / 0.004},
      {"fewer than two points: the station keeps its rigidity", 1, 0.0015, 123.0},
  };
  for (const Case& c : cases) {
    MakeWall(2, 1.0, 0.0);
    AddSection(0.0, 2.0, 1, 0.0, 0.0);
    SectionTables& sec = run->sections;
    sec.rigidity[1].nonlinear_flag = 1;
    CurvatureLevel& level = sec.rigidity[1].levels[1];
    level.count = c.points;
    for (int p = 1; p <= 4; ++p) {
      level.point[p].phi = phi[p - 1];
      level.point[p].M = moment[p - 1];
    }
    run->stations.EI[1] = 123.0;
    run->stations.Y[0] = c.curvature;  // |Y0 - 2 Y1 + Y2| / h^2 at station 1
    ComputeStationEI(*run, run->stations);
    EXPECT_NEAR(run->stations.EI[1], c.expected, 1e-9 * c.expected) << c.name;
  }
}

// The recursion satisfies the five-term equation of every normal row; a
// specified deflection replaces its row (the reaction is the residual); a
// specified slope replaces the row above it and moves that row's equation
// into the row below (the restraining couple is the equal and opposite
// residual of the two rows).
TEST_F(WallModelTest, RecursionSolvesTheRowsAndMeetsSpecifiedPoints) {
  struct Point {
    int station, case_code;
    double deflection, slope;
  };
  struct Case {
    const char* name;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"no specified point", {}},
      {"deflection", {{7, 1, 0.002, 0.0}}},
      {"slope", {{7, 2, 0.0, 0.003}}},
      {"deflection and slope", {{7, 3, 0.002, 0.003}}},
      {"slope at the top", {{0, 2, 0.0, -0.001}}},
      {"deflection and slope at the tip", {{20, 3, 0.001, 0.002}}},
      {"several in order", {{-1, 1, 0.0, 0.0}, {4, 2, 0.0, 0.001}, {9, 3, 0.003, 0.0}, {15, 1, -0.001, 0.0}}},
      {"two at one station, each with its own index",
       {{8, 1, 0.001, 0.003}, {8, 2, 0.0, 0.003}, {12, 1, 0.004, 0.0}}},
  };
  for (const Case& c : cases) {
    MakeWall(20, 0.5, 4.0e4);
    ComputeStationEI(*run, run->stations);
    StationTables& st = run->stations;
    Spread(st.S, 0, 20, 800.0, 1600.0);
    Spread(st.Q, 2, 12, 30.0, -10.0);
    st.T[5] = 12.0;
    st.P[10] = -40.0;
    st.R[14] = 300.0;
    for (const Point& p : c.points)
      SetSpecifiedPoint(run->sink(), run->specified, p.station, p.case_code, p.deflection, p.slope);
    UseInputLoads();
    SolveOnce(*run, run->stations);

    std::map<int, int> couple_rows;  // row above a slope -> row below it
    const double h = run->wall.h;
    for (const Point& p : c.points) {
      const int k = p.station;
      if (p.case_code != 2) {
        EXPECT_NEAR(st.Y[k], p.deflection, 1e-15) << c.name << ", deflection at " << k;
      }
      if (p.case_code >= 2) {
        EXPECT_NEAR((st.Y[k + 1] - st.Y[k - 1]) / (2.0 * h), p.slope, 1e-12) << c.name << ", slope at " << k;
        couple_rows[k - 1] = k + 1;
      }
    }
    for (int s = -1; s <= 21; ++s) {
      const int code = static_cast<int>(run->specified.code[s]);
      if (code == 2 || code == 4 || code == 5) continue;
      const Residual r = RowResidual(s);
      if (code == 3) {
        const Residual below = RowResidual(couple_rows.at(s));
        EXPECT_NEAR(r.value + below.value, 0.0, 1e-9 * r.scale)
            << c.name << ", rows around a slope below " << s;
        continue;
      }
      EXPECT_NEAR(r.relative(), 0.0, 1e-9) << c.name << ", row " << s;
    }
  }
}

// Codes below 1 act as a specified deflection, codes above 5 as the
// deflection of a specified slope (the running index is not advanced).
TEST_F(WallModelTest, CodesOutsideOneToFiveFixTheDeflection) {
  struct Case {
    int code_at_5;
    double expected_at_5, expected_at_12;
  };
  const Case cases[] = {
      {2, 0.001, 0.002}, {0, 0.001, 0.002}, {-4, 0.001, 0.002}, {4, 0.001, 0.001}, {9, 0.001, 0.001}};
  for (const Case& c : cases) {
    MakeWall(20, 0.5, 4.0e4);
    ComputeStationEI(*run, run->stations);
    SetSpecifiedPoint(run->sink(), run->specified, 5, 1, 0.001, 0.0);
    SetSpecifiedPoint(run->sink(), run->specified, 12, 1, 0.002, 0.0);
    run->specified.code[5] = static_cast<BoundaryCode>(c.code_at_5);
    UseInputLoads();
    SolveOnce(*run, run->stations);
    EXPECT_DOUBLE_EQ(run->stations.Y[5], c.expected_at_5) << "code " << c.code_at_5;
    EXPECT_DOUBLE_EQ(run->stations.Y[12], c.expected_at_12) << "code " << c.code_at_5;
  }
}

TEST_F(WallModelTest, UnloadedWallStaysStraightAndZeroPivotsPassSilently) {
  MakeWall(20, 0.5, 4.0e4);
  ComputeStationEI(*run, run->stations);
  Spread(run->stations.S, 0, 20, 100.0, 100.0);
  UseInputLoads();
  SolveChanges changes = SolveOnce(*run, run->stations);
  for (int s = -3; s <= 23; ++s) EXPECT_EQ(run->stations.Y[s], 0.0) << s;
  EXPECT_EQ(changes.dmax, 0.0);

  // Without rigidity and springs every pivot is zero: the rows give zero
  // deflections and nothing is reported.
  MakeWall(20, 0.5, 0.0);
  run->stations.Q[6] = 10.0;
  UseInputLoads();
  changes = SolveOnce(*run, run->stations);
  for (int s = -3; s <= 23; ++s) EXPECT_EQ(run->stations.Y[s], 0.0) << s;
  EXPECT_EQ(out(), "");
}

TEST_F(WallModelTest, BackSubstitutionCountsChangesAndExcessiveDeflections) {
  MakeWall(4, 1.0, 0.0);
  run->wall.tolerance = 0.05;
  run->wall.max_deflection = 0.25;
  // Without rigidity each station is a lone spring: Y = Q / S.
  const double q[] = {0.1, 0.3, -0.02, 0.5, 0.0};
  for (int s = 0; s <= 4; ++s) {
    run->stations.S[s] = 1.0;
    run->stations.Q[s] = q[s];
  }
  run->stations.Q[5] = 9.0;  // station N+1 is not watched
  run->stations.S[5] = 1.0;
  run->stations.Y[0] = 0.12;  // the previous deflection of station 0
  UseInputLoads();
  const SolveChanges changes = SolveOnce(*run, run->stations);
  EXPECT_DOUBLE_EQ(changes.dmax, 0.5);
  EXPECT_EQ(changes.nexc, 2);  // 0.3 and 0.5; 0.1 - 0.12 and -0.02 are within 0.05
  EXPECT_EQ(changes.nmax, 2);  // 0.3 and 0.5
}

TEST_F(WallModelTest, DataBeyondTheEndOfTheWallIsRefused) {
  struct Case {
    const char* table;
    int offset;  // station N + offset
    bool refused;
  };
  const Case cases[] = {
      {"EI", 1, true}, {"Q", 1, true},  {"S", 1, true},  {"T", 1, true},   {"R", 1, true},
      {"P", 1, true},  {"EI", 2, true}, {"T", 2, true},  {"R", 2, true},   {"P", 2, true},
      {"Q", 2, false}, {"S", 2, false}, {"Q", 0, false}, {"EI", 3, false},
  };
  for (const Case& c : cases) {
    MakeWall(10, 1.0, 0.0);
    StationTables& st = run->stations;
    const std::map<std::string, StationTable*> tables = {{"EI", &st.EI}, {"Q", &st.Q}, {"S", &st.S},
                                                         {"T", &st.T},   {"R", &st.R}, {"P", &st.P}};
    (*tables.at(c.table))[10 + c.offset] = 1.5;
    if (c.refused) {
      EXPECT_THROW(CheckBeyondEnd(run->sink(), run->wall, run->stations), EndOfAnalysis)
          << c.table << " at N+" << c.offset;
      EXPECT_EQ(out(), "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n");
    } else {
      EXPECT_NO_THROW(CheckBeyondEnd(run->sink(), run->wall, run->stations))
          << c.table << " at N+" << c.offset;
      EXPECT_EQ(out(), "");
    }
  }
}

}  // namespace
}  // namespace tolven::testing
