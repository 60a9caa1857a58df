// Generation frame of the p-y curves: p-y layers and profiles from the soil
// records (excavation level, water table, cut at LMAX), curve depths, the
// lookups in the profiles, modification factors, the soil echo, the head of
// the generated p-y curve file and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "py/models.hpp"
#include "py/profile.hpp"
#include "py_fixture.hpp"

namespace tolven {
namespace {

constexpr double kWater = 0.035999998450279236;  // 0.036 in single precision

using PyFrame = PyFixture;

TEST_F(PyFrame, ProfileEdgeCases) {
  struct Layer {
    int type;
    double bottom;
    SoilValues top, bottom_values;
  };
  struct Case {
    const char* name;
    double H, ZWB;
    std::vector<Layer> layers;
    int nlay;
    std::vector<double> XG, GW, XS, S;
    std::vector<int> TYPE;
  };
  const SoilValues sand = PyFixture::Sand(0.07, 32.0, 60.0);
  const SoilValues clay = PyFixture::Clay(0.065, 5.0, 0.01);
  const SoilValues clay7 = PyFixture::Clay(0.065, 7.0, 0.01);
  // N = 80, h = 6, H = 240: LMAX = 252.
  const std::vector<Case> cases = {
      {"a layer ending at the excavation level is skipped",
       240.0,
       600.0,
       {{1, 240.0, clay, clay}, {4, 400.0, sand, sand}},
       1,
       {0.0, 160.0},
       {0.07, 0.07},
       {0.0, 160.0},
       {0.0, 0.0},
       {4}},
      {"water table inside a layer",
       240.0,
       300.0,
       {{4, 360.0, sand, sand}, {1, 420.0, clay, clay}},
       2,
       {0.0, 60.0, 60.0, 180.0},
       {0.07, 0.07, 0.065 - kWater, 0.065 - kWater},
       {0.0, 120.0, 120.0, 180.0},
       {0.0, 0.0, 5.0, 5.0},
       {4, 1}},
      {"water table inside the last layer",
       240.0,
       300.0,
       {{4, 360.0, sand, sand}},
       1,
       {0.0, 60.0, 60.0, 120.0},
       {0.07, 0.07, 0.07 - kWater, 0.07 - kWater},
       {0.0, 120.0},
       {0.0, 0.0},
       {4}},
      {"water table at the excavation level",
       240.0,
       240.0,
       {{1, 300.0, clay, clay}},
       1,
       {0.0, 60.0},
       {0.065 - kWater, 0.065 - kWater},
       {0.0, 60.0},
       {5.0, 5.0},
       {1}},
      {"layers below LMAX: the first is cut, the later dropped",
       240.0,
       600.0,
       {{1, 300.0, clay, clay}, {1, 600.0, clay, clay7}, {4, 700.0, sand, sand}},
       2,
       {0.0, 60.0, 60.0, 360.0, 360.0, 460.0},
       // The dropped layer starts at the water table: buoyant.
       {0.065, 0.065, 0.065, 0.065, 0.07 - kWater, 0.07 - kWater},
       {0.0, 60.0, 60.0, 252.0},
       {5.0, 5.0, 5.0, 5.0 + 2.0 * 192.0 / 300.0},
       {1, 1}},
  };
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(c.H, 12.0, 12.0, c.ZWB);
    for (const Layer& l : c.layers) AddLayer(l.type, l.bottom, l.top, l.bottom_values);
    const PyProfile g = Profile();
    ASSERT_EQ(g.nlay, c.nlay) << c.name;
    EXPECT_DOUBLE_EQ(g.layer[1].TOP, 0.0) << c.name;
    ASSERT_EQ(g.NG, static_cast<int>(c.XG.size())) << c.name;
    for (int j = 1; j <= g.NG; ++j) {
      EXPECT_NEAR(g.weight[j].XG, c.XG[j - 1], 1e-9) << c.name << " XG " << j;
      EXPECT_NEAR(g.weight[j].GW, c.GW[j - 1], 1e-12) << c.name << " GW " << j;
    }
    ASSERT_EQ(g.NS, static_cast<int>(c.XS.size())) << c.name;
    for (int j = 1; j <= g.NS; ++j) {
      EXPECT_NEAR(g.strength[j].XS, c.XS[j - 1], 1e-9) << c.name << " XS " << j;
      EXPECT_NEAR(g.strength[j].S, c.S[j - 1], 1e-12) << c.name << " S " << j;
    }
    ASSERT_EQ(g.curves, 5 * c.nlay) << c.name;
    for (int k = 1; k <= g.nlay; ++k) {
      EXPECT_EQ(g.layer[k].code, c.TYPE[k - 1]) << c.name;
      EXPECT_EQ(g.layer[k].FIRST, 5 * k - 4) << c.name;
      EXPECT_EQ(g.layer[k].LAST, 5 * k) << c.name;
      const double top = g.layer[k].TOP, bottom = g.layer[k].BOT;
      const double expected[] = {top + 0.1, top + 0.25 * (bottom - top), top + 0.5 * (bottom - top),
                                 top + 0.75 * (bottom - top), bottom - 0.1};
      for (int i = 0; i < 5; ++i) EXPECT_NEAR(g.D[5 * k - 4 + i], expected[i], 1e-12) << c.name;
    }
  }
  // The cut layer ends at LMAX: its last curve 0.1 above.
  const PyProfile g = Profile();
  EXPECT_NEAR(g.D[10], 251.9, 1e-12);
  EXPECT_NEAR(g.strength[1].PHI, 0.0, 1e-15);
}

TEST_F(PyFrame, FrictionAnglesInRadiansWithPi3_1416) {
  SetWallInfo(240.0, 12.0, 12.0, 600.0);
  AddLayer(4, 300.0, PyFixture::Sand(0.07, 30.0, 60.0), PyFixture::Sand(0.07, 36.0, 60.0));
  const PyProfile g = Profile();
  EXPECT_DOUBLE_EQ(g.strength[1].PHI, 30.0 * 3.1415998935699463 / 180.0);
  EXPECT_DOUBLE_EQ(g.strength[2].PHI, 36.0 * 3.1415998935699463 / 180.0);
}

TEST_F(PyFrame, ProfileLookups) {
  // Two layers: clay (S 5..6, E50 0.01..0.02) to 60 below the excavation
  // level, then sand without strength (S 0, E50 0) to 120; water deep.
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(1, 300.0, {0.06, 5.0, 0.0, 0.01, 0.0, 0.0}, SoilValues{0.06, 6.0, 0.0, 0.02, 0.0, 0.0});
  AddLayer(4, 360.0, {0.08, 0.0, 30.0, 0.0, 60.0, 0.0}, SoilValues{0.08, 0.0, 34.0, 0.0, 60.0, 0.0});
  PyProfile g = Profile();
  ReportSink sink = run->sink();
  struct Case {
    const char* name;
    double x, S, E50, PHI_degrees, GA;
  };
  const std::vector<Case> cases = {
      {"layer top", 0.0, 5.0, 0.01, 0.0, 0.06},
      {"inside the clay", 30.0, 5.5, 0.015, 0.0, 0.06},
      // Boundary: strength takes the lower value unless it is zero; E50 and
      // PHI take the one that is not zero.
      {"layer boundary", 60.0, 6.0, 0.02, 30.0, 0.06},
      {"inside the sand", 90.0, 0.0, 0.0, 32.0, (60.0 * 0.06 + 30.0 * 0.08) / 90.0},
      {"profile bottom", 120.0, 0.0, 0.0, 34.0, (60.0 * 0.06 + 60.0 * 0.08) / 120.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StrengthAt(g, sink, c.x), c.S, 1e-12) << c.name;
    EXPECT_NEAR(E50At(g, sink, c.x), c.E50, 1e-12) << c.name;
    EXPECT_NEAR(FrictionAngleAt(g, sink, c.x) * 180.0 / kPyPi, c.PHI_degrees, 1e-9) << c.name;
    EXPECT_NEAR(AverageUnitWeight(g, c.x), c.GA, 1e-12) << c.name;
  }
  EXPECT_EQ(AverageUnitWeight(g, -1.0), 0.0);

  // Two strengths at a boundary: the mean of E50 and PHI.
  NewRun(1);
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(5, 300.0, {0.06, 2.0, 20.0, 0.01, 50.0, 0.0});
  AddLayer(5, 360.0, {0.06, 3.0, 30.0, 0.03, 50.0, 0.0});
  g = Profile();
  ReportSink boundary_sink = run->sink();
  EXPECT_NEAR(StrengthAt(g, boundary_sink, 60.0), 3.0, 1e-12);
  EXPECT_NEAR(E50At(g, boundary_sink, 60.0), 0.02, 1e-12);
  EXPECT_NEAR(FrictionAngleAt(g, boundary_sink, 60.0) * 180.0 / kPyPi, 25.0, 1e-9);
}

TEST_F(PyFrame, LookupStops) {
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(1, 300.0, PyFixture::Clay(0.06, 5.0, 0.01));
  const PyProfile g = Profile();
  using Lookup = double (*)(const PyProfile&, const InputTables&, ReportSink&, double);
  struct Case {
    const char* name;
    Lookup lookup;
    const char* code;
    const char* err;     // error stream
    const char* report;  // output file
  };
  const char* strength =
      "\n                             **** WARNING ****\n     THE VALUE OF X =  0.1E+03IS BEYOND THE EXTENT "
      "OF\n"
      "     THE INPUT STRENGTH CURVE\n";
  const char* phi =
      "\n                             **** WARNING ****\n     THE VALUE OF X =  0.1E+03 IS BEYOND THE EXTENT "
      "OF\n"
      "     THE INPUT PHI CURVE\n";
  const std::vector<Case> cases = {
      {"strength",
       [](const PyProfile& p, const InputTables&, ReportSink& s, double x) { return StrengthAt(p, s, x); },
       "1", strength, ""},
      {"friction angle",
       [](const PyProfile& p, const InputTables&, ReportSink& s, double x) {
         return FrictionAngleAt(p, s, x);
       },
       "", phi, ""},
      {"average unit weight",
       [](const PyProfile& p, const InputTables&, ReportSink&, double x) { return AverageUnitWeight(p, x); },
       "4", "", ""},
      {"backfill vertical stress", BackfillVerticalStress, "4", "",
       "\n                             **** WARNING ****\n     THE VALUE OF X = 0.40E+03IS BEYOND THE EXTENT "
       "OF/"
       "     THE INPUT CURVE FOR UNIT WEIGHT\n"},
  };
  for (const Case& c : cases) {
    err.str("");
    run->files.out.OpenInMemory();
    // Beyond the profile (60 below the excavation level) and, for the
    // backfill, below the last layer (300 below the wall top).
    const double x = c.lookup == BackfillVerticalStress ? 400.0 : 100.0;
    try {
      ReportSink sink = run->sink();
      c.lookup(g, run->records, sink, x);
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const StopRun& s) {
      EXPECT_EQ(s.code, c.code) << c.name;
    }
    // The warnings go twice to the error stream.
    EXPECT_EQ(err.str(), std::string(c.err) + c.err) << c.name;
    EXPECT_EQ(out(), c.report) << c.name;
  }
}

TEST_F(PyFrame, BackfillVerticalStress) {
  // QS = 2; clay 0..100 (0.06), sand 100..200 (0.07), clay 200..300 (0.065),
  // sand 300..400 (0.07); water table at 150.
  SetWallInfo(240.0, 12.0, 12.0, 150.0);
  run->records.uniform.QS = 2.0;
  AddLayer(1, 100.0, PyFixture::Clay(0.06, 5.0, 0.01));
  AddLayer(4, 200.0, PyFixture::Sand(0.07, 30.0, 60.0));
  AddLayer(1, 300.0, PyFixture::Clay(0.065, 5.0, 0.01));
  AddLayer(4, 400.0, PyFixture::Sand(0.07, 30.0, 60.0));
  const PyProfile g = Profile();
  ReportSink sink = run->sink();
  struct Case {
    double x, sv;
  };
  const std::vector<Case> cases = {
      {50.0, 2.0 + 3.0},
      // In the first sand below the water table: the part below it is
      // buoyant.
      {180.0, 2.0 + 6.0 + 5.6 - kWater * 30.0},
      {250.0, 2.0 + 6.0 + 7.0 - kWater * 50.0 + 3.25},
      // A later sand layer is buoyant from its top.
      {350.0, 2.0 + 6.0 + 7.0 - kWater * 50.0 + 6.5 + 3.5 - kWater * 50.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BackfillVerticalStress(g, run->records, sink, c.x), c.sv, 1e-12) << c.x;
}

TEST_F(PyFrame, ModificationFactors) {
  struct Case {
    const char* name;
    double WA, WP;
    int nm, flag;
    double z;
    double pm, ym;
  };
  // Rows: (60, 1, 1), (120, 0.8, 0.9), (120, 0.5, 0.6), (240, 0.4, 0.3).
  const double g11 = 0.558526741679609;  // 0.5292 x 1.1^0.5659, single-precision constants
  const double g2 = 0.7833804565310297;
  const std::vector<Case> cases = {
      {"SR 1.1, no factors: close-spacing factor", 11.0, 10.0, 0, 0, 240.0, g11, 1.0},
      {"SR 2 below the excavation level", 20.0, 10.0, 0, 0, 300.0, g2, 1.0},
      {"above the excavation level", 20.0, 10.0, 0, 0, 239.0, 1.0, 1.0},
      {"SR 3.1", 31.0, 10.0, 0, 0, 300.0, 1.0, 1.0},
      {"SR below 1.1", 10.99, 10.0, 0, 0, 300.0, 1.0, 1.0},
      {"table without the close-spacing flag", 20.0, 10.0, 4, 0, 90.0, 0.9, 0.95},
      {"table with the close-spacing flag", 20.0, 10.0, 4, 1, 300.0, g2, 1.0},
      {"repeated depth takes the deeper row", 10.0, 10.0, 4, 0, 120.0, 0.5, 0.6},
      {"last depth", 10.0, 10.0, 4, 0, 240.0, 0.4, 0.3},
      {"between the repeated row and the last", 10.0, 10.0, 4, 0, 180.0, 0.45, 0.45},
      {"above the table", 10.0, 10.0, 4, 0, 50.0, 1.0, 1.0},
      {"below the table", 10.0, 10.0, 4, 0, 250.0, 1.0, 1.0},
      {"a single row is no table", 10.0, 10.0, 1, 0, 60.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(240.0, c.WA, c.WP, 1000.0);
    run->control.py_factors = c.nm;
    run->records.close_spacing = c.flag;
    const PyFactor rows[] = {{60.0, 1.0, 1.0}, {120.0, 0.8, 0.9}, {120.0, 0.5, 0.6}, {240.0, 0.4, 0.3}};
    for (int i = 0; i < 4; ++i) run->records.factor[i + 1] = rows[i];
    const Multipliers m = MultipliersAt(Profile(), Input(), c.z);
    EXPECT_NEAR(m.p, c.pm, 1e-12) << c.name;
    EXPECT_NEAR(m.y, c.ym, 1e-12) << c.name;
  }
}

// Between two rows a multiplier is v_a + (v_b - v_a) (z - a) / (b - a),
// evaluated left to right: forming the fraction first gives another last
// bit on these depths, and at z = 26.25 the Y-Multiplier echo 1.263E+00
// instead of 1.262E+00.
TEST_F(PyFrame, ModificationFactorsInterpolateLeftToRight) {
  struct Case {
    double z;
    double pm, ym;
  };
  // Rows: (0, 1, 1), (30, 1.9, 1.3).
  const Case cases[] = {
      {26.25, 1.7874999999999999, 1.2625},              // fraction first: y 1.2625000000000002
      {12.75, 1.3825, 1.1275},                          // fraction first: p 1.3824999999999998
      {7.35, 1.2205, 1.0735},                           // fraction first: y 1.0735000000000001
      {20.85, 1.6255000000000002, 1.2085000000000001},  // fraction first: p 1.6255
  };
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(240.0, 10.0, 10.0, 1000.0);
    run->control.py_factors = 2;
    run->records.factor[1] = {0.0, 1.0, 1.0};
    run->records.factor[2] = {30.0, 1.9, 1.3};
    const Multipliers m = MultipliersAt(Profile(), Input(), c.z);
    EXPECT_EQ(m.p, c.pm) << c.z;
    EXPECT_EQ(m.y, c.ym) << c.z;
  }
}

}  // namespace
}  // namespace tolven
