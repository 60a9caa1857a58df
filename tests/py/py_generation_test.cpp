// p-y generation through the frame: the soil echo, the head of the generated
// p-y curve file, the close-spacing factor on generated points, cycles,
// layered soil through the cumulative resistance, rock layers, the stops
// and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "py/models.hpp"
#include "py/profile.hpp"
#include "py_fixture.hpp"

namespace tolven {
namespace {

using PyGenerationTest = PyFixture;

TEST_F(PyGenerationTest, SoilEchoSi) {
  NewRun(2);
  SelectLabels(run->labels, 1);  // the generation sets the SI labels again
  run->records.loading_type = 0;
  run->records.cycles = 0.0;
  // H = 3 m, wall 12 m: LMAX = 12 + 0.3 - 3 = 9.3.
  SetWallInfo(3.0, 1.0, 1.0, 4.0);
  AddLayer(1, 5.0, PyFixture::Clay(18.0, 20.0, 0.01), PyFixture::Clay(18.0, 30.0, 0.01));
  AddLayer(4, 20.0, PyFixture::Sand(19.0, 35.0, 20000.0));
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  const std::string echo =
      "      **************************************************\n"
      "      *        SOIL LAYERS AND STRENGTH DATA           *\n"
      "      **************************************************\n"
      "\n"
      "\n"
      "         X AT THE SURFACE OF EXCAVATION SIDE     =       3.00  M\n"
      "\n"
      "         2 LAYER(S) OF SOIL\n"
      "\n"
      "         LAYER  1\n"
      "         THE SOIL IS A SOFT CLAY\n"
      "                       CYCLIC MODEL\n"
      "\n"
      "         LAYER  2\n"
      "         THE SOIL IS A SAND\n"
      "                       CYCLIC MODEL\n"
      "\n"
      "\n"
      "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH\n"
      "                            4 POINTS\n"
      "\n"
      "                     X, M   WEIGHT, KN/ M**3\n"
      "                   3.0000     1.8000E+01\n"
      "                   4.0000     1.8000E+01\n"
      "                   4.0000     9.1900E+00\n"
      "                  20.0000     9.1900E+00\n"
      "\n"
      "\n"
      "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH\n"
      "                            4 POINTS\n"
      "\n"
      "                     X, M     S, KN/ M**2      PHI,DEGREES      E50\n"
      "                     3.00     2.0000E+01          0.000     1.0000E-02\n"
      "                     5.00     3.0000E+01          0.000     1.0000E-02\n"
      "                     5.00     0.0000E+00         35.000       -----\n"
      "                    12.30     0.0000E+00         35.000       -----\n"
      "\n"
      "\n"
      "        P-Y CURVES DATA\n";
  EXPECT_NE(out().find(echo), std::string::npos) << out();
  EXPECT_EQ(err.str().substr(0, 20), " READ SOIL DATA....\n");
  EXPECT_DOUBLE_EQ(generated.cycles, 100.0);  // cyclic loading with 0 cycles
  EXPECT_EQ(generated.label_selector, -1);
  EXPECT_NE(out().find("         DEPTH BELOW GS       DIAM        C       GAMMA AVG      E50\n"
                       "                M              M      KN/ M**2   KN/ M**3\n"),
            std::string::npos)
      << out();
}

TEST_F(PyGenerationTest, TenLayersAndCodesOutsideTheModels) {
  SelectLabels(run->labels, -1);  // the generation sets the English labels again
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  // Ten layers of 20 in below the excavation level; the last has code 9.
  for (int i = 1; i <= 9; ++i) AddLayer(1, 240.0 + 20.0 * i, PyFixture::Clay(0.06, 5.0, 0.01));
  AddLayer(9, 440.0, PyFixture::Clay(0.06, 5.0, 0.01));
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  EXPECT_NE(out().find("\n         * LAYER(S) OF SOIL\n"), std::string::npos) << out();
  EXPECT_NE(out().find("         LAYER 10\n\n\n         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT"),
            std::string::npos)
      << "no type line for code 9";
  EXPECT_EQ(generated.label_selector, 1);
  // Code 9 is generated with the soft clay model: 50 curves in all.
  EXPECT_EQ(CurveFileLines().front(), " 50");
  EXPECT_EQ(CurveFileLines().size(), 1u + 50u * 35u);
}

// Depths are echoed in feet for units flag 1 only; another flag takes no
// conversion (its labels are the English ones).
TEST_F(PyGenerationTest, EchoDepthsInFeetForEnglishUnitsOnly) {
  struct Case {
    int units;
    const char* surface;
    const char* weight_row;
    const char* strength_row;
  };
  const Case cases[] = {
      {1, "X AT THE SURFACE OF EXCAVATION SIDE     =      10.00 FT\n",
       "                  10.0000     6.0000E-02\n",
       "                    10.00     5.0000E+00          0.000     1.0000E-02\n"},
      {2, "X AT THE SURFACE OF EXCAVATION SIDE     =     120.00  M\n",
       "                 120.0000     6.0000E-02\n",
       "                   120.00     5.0000E+00          0.000     1.0000E-02\n"},
      {3, "X AT THE SURFACE OF EXCAVATION SIDE     =     120.00 FT\n",
       "                 120.0000     6.0000E-02\n",
       "                   120.00     5.0000E+00          0.000     1.0000E-02\n"},
  };
  for (const Case& c : cases) {
    NewRun(c.units);
    run->wall.h = 6.0;
    SetWallInfo(120.0, 12.0, 12.0, 1000.0);
    AddLayer(1, 480.0, PyFixture::Clay(0.06, 5.0, 0.01));
    ASSERT_EQ(Generate(), Outcome::kDone) << c.units << "\n" << out();
    EXPECT_NE(out().find(c.surface), std::string::npos) << c.units << "\n" << out();
    EXPECT_NE(out().find(c.weight_row), std::string::npos) << c.units << "\n" << out();
    EXPECT_NE(out().find(c.strength_row), std::string::npos) << c.units << "\n" << out();
  }
}

// The p-y layer tables hold one p-y layer per soil layer up to the soil
// layer capacity: 100 layers give 500 curves, all written to the file (the
// read-back refuses more than the solver's table holds).
TEST_F(PyGenerationTest, AsManyPyLayersAsSoilLayers) {
  SetWallInfo(12.0, 12.0, 12.0, 1000.0);
  // LMAX = 492 - 12 = 480: 100 layers of 4.5 in below the excavation level.
  for (int i = 1; i <= kMaxSoilLayers; ++i) AddLayer(1, 12.0 + 4.5 * i, PyFixture::Clay(0.06, 5.0, 0.01));
  ASSERT_EQ(kMaxSoilLayers, 100);
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  EXPECT_EQ(generated.profile.nlay, 100);
  EXPECT_EQ(CurveFileLines().front(), " 500");
  EXPECT_EQ(CurveFileLines().size(), 1u + 500u * 35u);
  EXPECT_EQ(generated.curves.size(), 500u);
}

TEST_F(PyGenerationTest, FileHeadCarriesTheUserCurves) {
  run->control.user_curves = 2;
  UserCurve& a = run->records.user_curve[1];
  a.station = 45;
  a.count = 2;
  a.pm = 2.0;
  a.ym = 0.5;
  a.point[1] = {0.0, 0.0};
  a.point[2] = {1.0, -10.0};
  UserCurve& b = run->records.user_curve[2];
  b.station = 50;
  b.count = 1;
  b.point[1] = {0.25, -3.0};
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(1, 300.0, PyFixture::Clay(0.06, 5.0, 0.01));
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  const std::vector<std::string> lines = CurveFileLines();
  ASSERT_GE(lines.size(), 9u);
  const std::vector<std::string> head = {" 7",    " 45 2",      " 1 0 0",   " 2 -20 0.5",
                                         " 50 1", " 1 -3 0.25", " 240.1 34"};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  EXPECT_EQ(lines.size(), 6u + 5u * 35u);
  ASSERT_EQ(generated.curves.size(), 5u);
  EXPECT_DOUBLE_EQ(generated.curves[0].depth, 240.0 + generated.profile.D[1]);
  // The excavation level of the wall record gives way to the free height.
  EXPECT_DOUBLE_EQ(generated.excavation_level, 240.0);
}

// The p of every generated point, curve by curve, excavation side first.
std::vector<double> GeneratedP(const std::vector<GeneratedPyCurve>& curves) {
  std::vector<double> p;
  for (const GeneratedPyCurve& c : curves) {
    for (const SideCurve& side : c.side) p.insert(p.end(), side.p.begin() + 1, side.p.end());
  }
  return p;
}

TEST_F(PyGenerationTest, CloseSpacingFactorOnEveryGeneratedPoint) {
  struct Case {
    double WA;
    double factor;
  };
  // WP = 10: SR 3.1 (no factor), 1.1 (0.5585) and 2 (0.7834); no
  // modification factor rows.
  const std::vector<Case> cases = {{31.0, 1.0}, {11.0, 0.558526741679609}, {20.0, 0.7833804565310297}};
  std::vector<double> base;
  std::vector<double> rock_plateau;
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(240.0, c.WA, 10.0, 1000.0);
    AddLayer(1, 280.0, PyFixture::Clay(0.06, 5.0, 0.01));
    AddLayer(4, 320.0, PyFixture::Sand(0.07, 32.0, 60.0));
    AddLayer(6, 360.0, PyFixture::Rock(0.08, 1000.0, 0.0, 0.0, 0.0));
    ASSERT_EQ(Generate(), Outcome::kDone) << out();
    const std::vector<double> p = GeneratedP(generated.curves);
    ASSERT_EQ(p.size(), 15u * 34u);
    if (base.empty()) {
      base = p;
      continue;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      const bool rock = i >= std::size_t{10} * 34;
      const int row = static_cast<int>(i % 17) + 1;
      // The rock plateau keeps 0.5 GA b x': rows 16 and 17 of each side,
      // at y = 15 Y2/15 = Y2 and 16 Y2/15.
      const double factor = rock && row >= 16 ? 1.0 : c.factor;
      EXPECT_NEAR(p[i], base[i] * factor, 1e-12 * std::fabs(base[i])) << "WA " << c.WA << " value " << i;
    }
  }
}

TEST_F(PyGenerationTest, NumberOfCycles) {
  struct Case {
    const char* name;
    int type, loading;
    double cycles, after;
  };
  const std::vector<Case> cases = {
      {"cyclic with no cycles runs 100", 1, 0, 0.0, 100.0},
      {"cyclic with cycles below 1.0E-6", 1, 0, 1.0E-7, 100.0},
      {"cyclic keeps its cycles", 1, 0, 20.0, 20.0},
      {"static stiff clay sets 1", 3, 1, 50.0, 1.0},
      {"static weak rock sets 1 for 0", 7, 1, 0.0, 1.0},
      {"static soft clay keeps them", 1, 1, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    NewRun(1);
    run->records.loading_type = c.loading;
    run->records.cycles = c.cycles;
    SetWallInfo(240.0, 12.0, 12.0, 1000.0);
    AddLayer(
        c.type, 300.0,
        c.type == 7 ? PyFixture::Rock(0.08, 1000.0, 0.0005, 1.0E5, 0.0) : PyFixture::Clay(0.06, 5.0, 0.01));
    ASSERT_EQ(Generate(), Outcome::kDone) << c.name << "\n" << out();
    EXPECT_DOUBLE_EQ(generated.cycles, c.after) << c.name;
  }
}

TEST_F(PyGenerationTest, CyclicStiffClayWith100Cycles) {
  run->records.loading_type = 0;
  run->records.cycles = 0.0;
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(3, 300.0, PyFixture::Clay(0.06, 10.0, 0.005));
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  // y50 = 2.5 E50 bw (unit width 12 for SR 1) = 0.15; last deflection 44 y50.
  ASSERT_EQ(generated.curves.size(), 5u);
  const SideCurve& first = generated.curves[0].side[0];
  EXPECT_NEAR(first.y[17], 44.0 * 0.15, 1e-12);
  // Continuous wall: pu = (2 cu + GA x) b = 240.072 at x = 0.1, reached at
  // the last deflection.
  EXPECT_NEAR(first.p[17], (2.0 * 10.0 + 0.06 * 0.1) * 12.0, 1e-9);
}

TEST_F(PyGenerationTest, LayeredSoilThroughTheCumulativeResistance) {
  // Soft clays: a strong one over a weak one (each 30 in); the weak layer's
  // equivalent depth lies beyond its critical depth, so its resistance is
  // 9 cu b from its top. Static: the last point of a curve is pu.
  SetWallInfo(240.0, 20.0, 10.0, 1000.0);
  AddLayer(1, 270.0, PyFixture::Clay(0.07, 40.0, 0.01));
  AddLayer(1, 300.0, PyFixture::Clay(0.05, 1.0, 0.01));
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  {
    const PyProfile& g = generated.profile;
    EXPECT_EQ(g.layer[1].HEQ, 0.0);
    EXPECT_GT(g.layer[1].CR, 0.0);
    EXPECT_GT(g.layer[2].HEQ, SoftClayCriticalDepth(1.0, AverageUnitWeight(g, g.D[6]), 10.0));
  }
  // Curve 6 (first of layer 2), point 17 of the excavation side, with the
  // close-spacing factor of SR 2.
  ASSERT_EQ(generated.curves.size(), 10u);
  EXPECT_NEAR(generated.curves[5].side[0].p[17], 9.0 * 1.0 * 10.0 * 0.7833804565310297, 1e-9);

  // A rock layer in between adds no resistance: the lower clay's equivalent
  // depth comes from the upper clay alone; with the rock on top it is 0.
  struct Case {
    const char* name;
    std::vector<int> types;
    bool heq_from_above;
  };
  const std::vector<Case> cases = {
      {"clay, rock, clay", {1, 6, 1}, true},
      {"rock, clay", {6, 1}, false},
      {"rock, sand", {6, 4}, false},
  };
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(240.0, 20.0, 10.0, 1000.0);
    double bottom = 240.0;
    for (int type : c.types) {
      bottom += 30.0;
      AddLayer(type, bottom,
               type == 6   ? PyFixture::Rock(0.08, 1000.0, 0.0, 0.0, 0.0)
               : type == 4 ? PyFixture::Sand(0.07, 32.0, 60.0)
                           : PyFixture::Clay(0.06, 5.0, 0.01));
    }
    ASSERT_EQ(Generate(), Outcome::kDone) << c.name << "\n" << out();
    const PyProfile& g = generated.profile;
    const int last = g.nlay;
    EXPECT_EQ(g.layer[last - 1].CR, 0.0) << c.name << ": rock adds nothing";
    if (c.heq_from_above) {
      const double GA = AverageUnitWeight(g, g.D[g.layer[last].FIRST]);
      EXPECT_DOUBLE_EQ(g.layer[last].HEQ, ClayEquivalentDepth(g.layer[1].CR, 5.0, GA, 10.0, false)) << c.name;
      EXPECT_GT(g.layer[last].HEQ, 0.0) << c.name;
    } else {
      EXPECT_EQ(g.layer[last].HEQ, 0.0) << c.name;
    }
  }
}

TEST_F(PyGenerationTest, ShareOfCumulativeResistanceOfEachModel) {
  // One layer of 60 in below the excavation level (curve depths 0.1, 15, 30,
  // 45, 59.9), b = 12 with SR 2, water deep. Values worked separately from
  // each model's ultimate resistance and share.
  struct Case {
    const char* name;
    int type, loading;
    SoilValues soil;
    double CR;
  };
  const SoilValues clay = PyFixture::Clay(0.06, 5.0, 0.01, 100.0);
  const std::vector<Case> cases = {
      {"soft clay, static: pu dz", 1, 1, clay, 17980.0522},
      {"soft clay, cyclic: 0.72 pu dz and 0.72 pu x'/XR dz above XR", 1, 0, clay, 17631.380899943197},
      {"soft clay, other loading: nothing", 1, 2, clay, 0.0},
      {"stiff clay without free water: trapezoidal pu", 3, 1, clay, 16540.68},
      {"stiff clay with free water, static: residual ratio", 2, 1, clay, 2530.2881211441154},
      {"stiff clay with free water, cyclic: residual ratio", 2, 0, clay, 1120.0727891117506},
      {"sand: trapezoidal pu and the stretch to the layer bottom", 4, 1, PyFixture::Sand(0.07, 32.0, 60.0),
       17044.32833885964},
      {"rock: nothing", 6, 1, PyFixture::Rock(0.08, 1000.0, 0.0, 0.0, 0.0), 0.0},
  };
  for (const Case& c : cases) {
    NewRun(1);
    run->records.loading_type = c.loading;
    SetWallInfo(240.0, 24.0, 12.0, 1000.0);
    AddLayer(c.type, 300.0, c.soil);
    ASSERT_EQ(Generate(), Outcome::kDone) << c.name << "\n" << out();
    EXPECT_NEAR(generated.profile.layer[1].CR, c.CR, 1e-9 * c.CR + 1e-12) << c.name;
  }
}

TEST_F(PyGenerationTest, SoftClaySmallDeflectionWarning) {
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(1, 300.0, PyFixture::Clay(0.06, 5.0, 0.0));  // E50 = 0: y50 = 0
  ASSERT_EQ(Generate(), Outcome::kDone) << out();
  const std::string warning =
      "\n                             **** WARNING ****\n"
      "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
      "     USED A SOIL MODULUS OF          NaN\n";
  std::size_t count = 0;
  for (std::size_t at = out().find(warning); at != std::string::npos; at = out().find(warning, at + 1))
    ++count;
  EXPECT_EQ(count, 5u * 2u * 16u) << out().substr(0, 4000);
  // The first point has no warning; the warning follows its point line.
  EXPECT_NE(out().find("                                    0.000               0.000\n"
                       "                                    0.000               0.000\n" +
                       warning),
            std::string::npos);
}

TEST_F(PyGenerationTest, StopsAndRefusals) {
  struct Case {
    const char* name;
    int type;
    SoilValues top, bottom;
    double bottom_depth, WP;
    Outcome outcome;
    const char* code;
    const char* err_tail;
    const char* out_tail;
    const char* file;  // the generated p-y curve file as closed
  };
  const SoilValues clay = PyFixture::Clay(0.06, 5.0, 0.01);
  const SoilValues no_strength = PyFixture::Rock(0.08, 0.0, 0.0005, 1.0E5, 0.0);
  const std::vector<Case> cases = {
      {"first curve beyond a layer thinner than the offset", 1, clay, clay, 240.05, 12.0, Outcome::kStopped,
       "1",
       "\n                             **** WARNING ****\n     THE VALUE OF X =  0.1    IS BEYOND THE EXTENT "
       "OF\n"
       "     THE INPUT STRENGTH CURVE\n",
       "\n\n        P-Y CURVES DATA\n\n", " 5\n"},
      {"weak rock without strength after the first curve", 7, no_strength, no_strength, 300.0, 12.0,
       Outcome::kStopped, "",
       "\n       --------------------WARNING----------------------\n"
       "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
       "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n",
       nullptr, nullptr},
      {"no width for soil resistance", 1, clay, clay, 300.0, 0.0, Outcome::kEnded, "", "",
       "\n\n     ERROR -- WIDTH FOR SOIL RESISTANCE, WP, MUST BE GREATER THAN 0\n", ""},
  };
  for (const Case& c : cases) {
    NewRun(1);
    SetWallInfo(240.0, 12.0, c.WP, 1000.0);
    AddLayer(c.type, c.bottom_depth, c.top, c.bottom);
    EXPECT_EQ(Generate(), c.outcome) << c.name << "\n" << out();
    if (c.outcome == Outcome::kStopped) {
      EXPECT_EQ(stop_code, c.code) << c.name;
    }
    const std::string e = err.str();
    const std::string tail = c.err_tail;
    ASSERT_GE(e.size(), tail.size()) << c.name;
    EXPECT_EQ(e.substr(e.size() - tail.size()), tail) << c.name << "\n" << e;
    if (c.out_tail != nullptr) {
      const std::string o = c.out_tail;
      ASSERT_GE(out().size(), o.size()) << c.name;
      EXPECT_EQ(out().substr(out().size() - o.size()), o) << c.name << "\n" << out();
    }
    if (c.file != nullptr) {
      EXPECT_EQ(tolven::testing::ReadFile(folder / "curves.pycurves"), c.file) << c.name;
    }
  }
}

}  // namespace
}  // namespace tolven
