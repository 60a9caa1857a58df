// Soil, surcharge and p-y curve records: the p-y modification factors, the
// wall-information, surcharge and soil records kept for the earth pressure
// and the p-y generation; user p-y curves with their flags and echo layouts,
// the multipliers, the solver's curve table, the p-y block of the plot output
// file and the refusals.
#include "input/py_curves.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"
#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

// English units, 40 increments of 6 in, excavation level 120 in. Curves at or below station 20
// carry flag 1, as the cases below show.
class PyCurvesTest : public testing::MemoryRunTest {
 protected:
  void SetUp() override {
    MemoryRunTest::SetUp();
    run->control.units = 1;
    run->wall.increments = 40;
    run->wall.h = 6.0;
    run->wall.excavation_level = 120.0;  // station 20
  }

  // Reads the p-y curves with the given option and count; false after an
  // end of analysis.
  bool Read(int option, int nuser, const std::string& text) {
    run->control.py_option = option;
    run->control.user_curves = nuser;
    return Completes(text, [](tolven::Run& r) {
      // The generated p-y curve file is written through CurveFileTarget; the fixture gives it no
      // name, so option 2 cannot open it.
      ReadPyCurves(r.files.input, r.sink(), r.control, r.wall,
                   CurveFileTarget{r.store, r.files.curve_name, r.files.curve_write_failed}, r.records,
                   r.curves);
    });
  }

  // Reads the modification factors from the same input stream as the curves, so tests can queue
  // both in one text.
  void ReadFactors() { ReadPyFactors(run->files.input, run->sink(), run->control, run->records); }

  const std::string& plot() const { return run->files.plot.contents(); }
};

// Two points per curve, multipliers 1.
std::string Curves(const std::vector<int>& stations) {
  std::string text;
  // Each curve record reads station, point count, p multiplier and y multiplier, then one y p pair
  // per line.
  for (int s : stations) text += std::to_string(s) + " 2 1.0 1.0\n0 0\n1 -10\n";
  return text;
}

TEST_F(PyCurvesTest, FlagAtTheExcavationLevelChoosesTheEchoRow) {
  struct Case {
    std::vector<int> stations;
    std::vector<int> flags;
    std::vector<std::string> rows;
  };
  const std::string e1_19 = "       19  19  0          0.100E+01     0.100E+01           2\n";
  const std::string e1_18 = "       18  18  0          0.100E+01     0.100E+01           2\n";
  const std::string e2_20 = "       20      1          1.000E+00     1.000E+00            2\n";
  const std::string e3_21 = "           21  1          1.000E+00     1.000E+00            2\n";
  const std::string e3_19 = "           19  0          1.000E+00     1.000E+00            2\n";
  // There are three echo layouts. Rows above the first flag-1 curve use the first layout, with
  // both station columns and the multipliers as 0.100E+01. The first flag-1 curve uses the second
  // layout, with a from-station and CONTD 1. Every later curve uses the third layout with only the
  // to-station column, whatever its own flag, as station 19 after 20 shows.
  const std::vector<Case> cases = {
      {{19, 20}, {0, 1}, {e1_19, e2_20}},
      {{20, 21}, {1, 1}, {e2_20, e3_21}},
      {{20, 19}, {1, 0}, {e2_20, e3_19}},
      {{18, 19}, {0, 0}, {e1_18, e1_19}},
  };
  const std::string heading = "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     \n";
  for (const Case& c : cases) {
    SetUp();
    ASSERT_TRUE(Read(0, 2, Curves(c.stations))) << out();
    std::size_t at = 0;
    for (std::size_t u = 0; u < c.rows.size(); ++u) {
      // Each search starts at the previous match, so the curves must be echoed in input order.
      at = out().find(heading + c.rows[u], at);
      EXPECT_NE(at, std::string::npos) << "curve " << u + 1 << " at station " << c.stations[u] << "\n"
                                       << out();
      EXPECT_EQ(run->curves.curve[u + 1].flag, c.flags[u]);
      EXPECT_EQ(run->curves.curve[u + 1].station, c.stations[u]);
    }
  }
}

TEST_F(PyCurvesTest, CurveTableEchoAndPlotBlock) {
  // Station 20 with pm 2 and ym 0.5 and points (0,0), (1,-10), (2,-15). The echo shows y · ym and
  // p · pm: 0.5 and -20, then 1.0 and -30.
  ASSERT_TRUE(Read(1, 1, "20 3 2.0 0.5\n0 0\n1 -10\n2 -15\n")) << out();
  EXPECT_NE(out().find("*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *"), std::string::npos);
  const std::string echo =
      "       20      1          2.000E+00     5.000E-01            3\n"
      "\n"
      "                      Y                   P    \n"
      "                     IN                 LBS/IN\n"
      "                  ---------            --------\n"
      "                  0.000E+00           0.000E+00\n"
      "                  5.000E-01          -2.000E+01\n"
      "                  1.000E+00          -3.000E+01\n";
  EXPECT_NE(out().find(echo), std::string::npos) << out();
  // Count line (units flag, curves), then per curve its station and points,
  // then the points as (YM y, PM p).
  EXPECT_EQ(plot(), " 1 1\n 20 3\n 0 0\n 0.5 -20\n 1 -30\n");
  // The solver table holds p per station: PM h p.
  ASSERT_EQ(run->curves.count, 1);
  const PyCurve& k = run->curves.curve[1];
  EXPECT_EQ(k.station, 20);
  EXPECT_EQ(k.flag, 1);
  ASSERT_EQ(k.count, 3);
  // The solver table also multiplies p by h: 2 · 6 · -10 = -120 and 2 · 6 · -15 = -180, while y
  // takes only ym.
  const double y[] = {0.0, 0.5, 1.0}, p[] = {0.0, -120.0, -180.0};
  for (int v = 1; v <= 3; ++v) {
    EXPECT_DOUBLE_EQ(k.y[v], y[v - 1]);
    EXPECT_DOUBLE_EQ(k.p[v], p[v - 1]);
  }
}

TEST_F(PyCurvesTest, MultipliersAreKeptOnASlash) {
  // Multipliers left over from an earlier problem do not reach this one.
  run->records.curve_pm = 5.0;
  run->records.curve_ym = 7.0;
  // A slash in place of the multipliers on the first curve gives 1 and 1, not the 5 and 7 left
  // over. On a later curve the slash keeps the previous curve's 2 and 3, and "23 /" also keeps the
  // point count of 2.
  ASSERT_TRUE(Read(0, 4, "20 2 /\n0 0\n1 -1\n21 2 2.0 3.0\n0 0\n1 -1\n22 2 /\n0 0\n1 -1\n23 /\n0 0\n1 -1\n"))
      << out();
  struct Expected {
    int station, count;
    double pm, ym;
  };
  const Expected expected[] = {{20, 2, 1.0, 1.0}, {21, 2, 2.0, 3.0}, {22, 2, 2.0, 3.0}, {23, 2, 2.0, 3.0}};
  for (int u = 1; u <= 4; ++u) {
    const UserCurve& c = run->records.user_curve[u];
    EXPECT_EQ(c.station, expected[u - 1].station) << u;
    EXPECT_EQ(c.count, expected[u - 1].count) << u;
    EXPECT_DOUBLE_EQ(c.pm, expected[u - 1].pm) << u;
    EXPECT_DOUBLE_EQ(c.ym, expected[u - 1].ym) << u;
  }
  // Curve 2 in the solver table: p = pm · h · p = 2 · 6 · -1 = -12 and y = ym · 1 = 3.
  EXPECT_DOUBLE_EQ(run->curves.curve[2].p[2], 2.0 * 6.0 * -1.0);
  EXPECT_DOUBLE_EQ(run->curves.curve[2].y[2], 3.0);
}

TEST_F(PyCurvesTest, PlotBlockByOptionAndCount) {
  struct Case {
    const char* name;
    int units, option, nuser;
    const char* plot;
  };
  // Only option 0 with a count of 0 writes the count line, made of the units flag and 0. Negative
  // counts for options 0 to 2, option 1 without curves and option 3 with 5 curves all leave the
  // plot file empty, write no output and reset the leftover count of 9 to 0.
  const std::vector<Case> cases = {
      {"option 0 without curves", 1, 0, 0, " 1 0\n"},
      {"option 0 without curves, SI", 2, 0, 0, " 2 0\n"},
      {"option 1 without curves", 1, 1, 0, ""},
      {"option 0, negative count", 1, 0, -1, ""},
      {"option 1, negative count", 1, 1, -1, ""},
      {"option 2, negative count", 1, 2, -1, ""},
      {"other option", 1, 3, 5, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    run->control.units = c.units;
    run->curves.count = 9;  // left by an earlier problem
    ASSERT_TRUE(Read(c.option, c.nuser, "")) << c.name << "\n" << out();
    EXPECT_EQ(plot(), c.plot) << c.name;
    EXPECT_EQ(out(), "") << c.name;
    EXPECT_EQ(run->curves.count, 0) << c.name;
  }
}

TEST_F(PyCurvesTest, RefusedCurves) {
  struct Case {
    const char* name;
    int option, nuser, earth_pressure;
    std::string input;
    const char* message;
    const char* plot;
    bool echoed;  // the INPUTTED heading is written first
  };
  const char* kStorage = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
  // The generation runs after the user curves; the fixture names no generated
  // p-y curve file, so it cannot be opened.
  const char* kGeneration = "\n\n     ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE\n";
  // The limits shown: 401 curves overflow with option 0, while with option 1 the solver table
  // already overflows at 264. A 34-point curve is refused after its count line is plotted. With
  // earth pressure option 4, none of the three counted user curves is echoed before the generation
  // fails.
  const std::vector<Case> cases = {
      {"401 curves", 0, 401, 0, "", kStorage, "", true},
      {"264 curves exceed the solver table", 1, 264, 0, "", kStorage, "", true},
      {"a curve of 34 points", 0, 1, 0, "20 34 1 1\n", kStorage, " 1 1\n", true},
      {"generation without user curves", 2, 0, 0, "", kGeneration, "", false},
      {"generation after user curves", 2, 1, 0, "20 2 1 1\n0 0\n1 -1\n", kGeneration, "", true},
      {"spring curves of the pressure distribution", 2, 3, 4, "", kGeneration, "", false},
  };
  for (const Case& c : cases) {
    SetUp();
    run->control.earth_pressure_option = c.earth_pressure;
    EXPECT_FALSE(Read(c.option, c.nuser, c.input)) << c.name;
    const std::string& text = out();
    const std::string message = c.message;
    ASSERT_GE(text.size(), message.size()) << c.name;
    EXPECT_EQ(text.substr(text.size() - message.size()), message) << c.name << "\n" << text;
    EXPECT_EQ(text.find("INPUTTED  SOIL RESISTANCE") != std::string::npos, c.echoed) << c.name;
    EXPECT_EQ(plot(), c.plot) << c.name;
  }
}

TEST_F(PyCurvesTest, UserCurvesForGenerationAreEchoedWithoutPlotLines) {
  // The result is not checked: after the user curve the generation cannot open its file and ends
  // the analysis, as in RefusedCurves. The echo still shows the third layout with flag 0, and no
  // plot line is written.
  Read(2, 1, "19 2 2.0 0.5\n0 0\n1 -10\n");
  EXPECT_NE(out().find("           19  0          2.000E+00     5.000E-01            2\n"), std::string::npos)
      << out();
  EXPECT_NE(out().find("                  5.000E-01          -2.000E+01\n"), std::string::npos) << out();
  EXPECT_EQ(plot(), "");
  EXPECT_EQ(run->records.user_curve_count, 1);
}

// Wall information, uniform surcharge, one strip surcharge and three layers.
const char* kSoilInput =
    "120 12 10 60 150 0.9 1 5 3\n"
    "100 1 2 3 4 5\n"
    "1\n"
    "3 500 1000 2000 300 1.5\n"
    "3 0 0\n"
    "4 120\n0.07 0 30 0 50 0.4\n0.07 0 32 0 60 0.4\n"
    "1 240\n0.06 5 0 0.02 0 0\n0.06 6 0 0.02 0 0\n"
    "4 480\n0.07 0 34 0 90 0\n0.07 0 36 0 90 0\n";

TEST_F(PyCurvesTest, SoilAndSurchargeRecordsAreKeptForTheGeneration) {
  struct Case {
    int units;
    double strip_width, distance, foot;
  };
  // SI input gives the surcharge geometry in millimetres.
  const std::vector<Case> cases = {{1, 2000.0, 1000.0, 12.0}, {2, 2.0, 1.0, 0.30479999631643295}};
  for (const Case& c : cases) {
    SetUp();
    run->control.units = c.units;
    run->control.earth_pressure_option = 0;
    run->control.py_option = 2;
    run->files.input.OpenText(kSoilInput);
    testing::ApplyEarthPressureStep(*run);
    // Option 0 writes the single 0 line to the plot file.
    EXPECT_EQ(plot(), " 0\n");
    const InputTables& r = run->records;
    EXPECT_TRUE(r.wall_info_read);
    EXPECT_DOUBLE_EQ(r.wall_info.WP, 10.0);
    EXPECT_EQ(r.wall_info.IWF, 1);
    EXPECT_DOUBLE_EQ(r.wall_info.excavation_slope, 3.0);
    EXPECT_DOUBLE_EQ(r.pressure_width, 12.0);  // WA
    EXPECT_DOUBLE_EQ(r.foot, c.foot);
    EXPECT_DOUBLE_EQ(r.uniform.B0, 5.0);
    ASSERT_EQ(r.surcharge_count, 1);
    EXPECT_EQ(r.surcharge[1].KIND, 3);
    EXPECT_DOUBLE_EQ(r.surcharge[1].XS, c.distance);
    EXPECT_DOUBLE_EQ(r.surcharge[1].BS, c.strip_width);
    EXPECT_DOUBLE_EQ(r.surcharge[1].FS, 1.5);
    ASSERT_EQ(r.layer_count, 3);
    EXPECT_EQ(r.loading_type, 0);
    // The layer records give bottom depths 120, 240 and 480; the kept thicknesses are their
    // differences from the layer above.
    const double thickness[] = {120.0, 120.0, 240.0};
    for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(r.layer[i].THK, thickness[i - 1]) << "layer " << i;
    EXPECT_EQ(r.layer[2].type, 1);
    EXPECT_DOUBLE_EQ(r.layer[1].bottom.PHI, 32.0);
    EXPECT_DOUBLE_EQ(r.layer[2].top.S, 5.0);
    EXPECT_DOUBLE_EQ(r.layer[1].top.sixth, 0.4);
  }
}

TEST_F(PyCurvesTest, EarthPressureOptions) {
  struct Case {
    const char* name;
    int option, py_option;
    std::string input;
    const char* plot;
    const char* message;  // "" when the problem goes on
    int layers;           // soil layers read
  };
  // Option 0 plots its 0 line and reads no soil. A negative option writes nothing and reads soil
  // only when p-y option 2 needs it. Option 4 without p-y option 2 ends the problem before any
  // layer is read.
  const std::vector<Case> cases = {
      {"option 0", 0, 0, "", " 0\n", "", 0},
      {"below 0", -1, 0, "", "", "", 0},
      {"below 0 with p-y generation reads the soil", -1, 2, kSoilInput, "", "", 3},
      {"springs of option 4 without p-y generation", 4, 0, kSoilInput, "",
       "\n\n     ERROR -- EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2\n", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    run->control.earth_pressure_option = c.option;
    run->control.py_option = c.py_option;
    run->files.input.OpenText(c.input);
    bool ended = false;
    try {
      testing::ApplyEarthPressureStep(*run);
    } catch (const EndOfAnalysis&) {
      ended = true;
    }
    // A case ends the analysis exactly when it expects a message, and that message must then be
    // the whole output.
    EXPECT_EQ(ended, std::string(c.message) != "") << c.name;
    EXPECT_EQ(out(), c.message) << c.name;
    EXPECT_EQ(plot(), c.plot) << c.name;
    EXPECT_EQ(run->records.layer_count, c.layers) << c.name;
  }
}

TEST_F(PyCurvesTest, ModificationFactorsAndCapacities) {
  run->control.py_factors = 2;
  // The first line sets close spacing; each later line is a depth with its two factors, and the
  // last field is kept as ym.
  run->files.input.OpenText("1\n60 0.8 1.0\n120 0.6 1.2\n");
  ReadFactors();
  EXPECT_EQ(run->records.close_spacing, 1);
  EXPECT_DOUBLE_EQ(run->records.factor[2].depth, 120.0);
  EXPECT_DOUBLE_EQ(run->records.factor[2].ym, 1.2);

  // The soil records are not limited by the p-y curves they could make:
  // 21 factor rows and 53 soil layers are read, one past the capacity is not.
  const auto repeat = [](int n, const std::string& text) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  const std::string wall = "120 12 10 60 150 0.9 1 5 3\n100 1 2 3 4 5\n0\n";
  const std::string layer = "1 10\n0.06 1 0 0.01 0 0\n0.06 1 0 0.01 0 0\n";
  struct Case {
    const char* name;
    int factors;
    std::string input;
    bool refused;
    int layers;  // soil layers read when not refused
  };
  // The case names assume both capacities are 100, which the asserts below confirm. A count of
  // 101, or 21 surcharges, is refused from the count line alone, so no rows follow it.
  const std::vector<Case> cases = {
      {"21 modification factors", 21, "1\n" + repeat(21, "60 0.8 1.0\n"), false, 0},
      {"100 modification factors", kMaxPyFactors, "1\n" + repeat(kMaxPyFactors, "60 0.8 1.0\n"), false, 0},
      {"101 modification factors", kMaxPyFactors + 1, "", true, 0},
      {"21 surcharges", 0, "120 12 10 60 150 0.9 1 5 3\n100 1 2 3 4 5\n21\n", true, 0},
      {"53 soil layers", 0, wall + "53 1 0\n" + repeat(53, layer), false, 53},
      {"100 soil layers", 0, wall + "100 1 0\n" + repeat(kMaxSoilLayers, layer), false, kMaxSoilLayers},
      {"101 soil layers", 0, wall + "101 1 0\n", true, 0},
  };
  ASSERT_EQ(kMaxPyFactors, 100);
  ASSERT_EQ(kMaxSoilLayers, 100);
  for (const Case& c : cases) {
    SetUp();
    run->control.py_factors = c.factors;
    run->control.py_option = 2;
    run->files.input.OpenText(c.input);
    if (c.refused) {
      // Both steps run inside the check, so a refusal from either one must throw EndOfAnalysis.
      EXPECT_THROW(
          {
            ReadFactors();
            testing::ApplyEarthPressureStep(*run);
          },
          EndOfAnalysis)
          << c.name;
      EXPECT_NE(out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos) << c.name;
      continue;
    }
    if (c.factors > 0) {
      ReadFactors();
      EXPECT_DOUBLE_EQ(run->records.factor[c.factors].ym, 1.0) << c.name;
    } else {
      testing::ApplyEarthPressureStep(*run);
      EXPECT_EQ(run->records.layer_count, c.layers) << c.name;
      // The last layer's top unit weight of 0.06 shows that every layer up to the count was read.
      EXPECT_DOUBLE_EQ(run->records.layer[c.layers].top.GAM, 0.06) << c.name;
    }
    EXPECT_EQ(out().find("TOO MUCH DATA"), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace tolven
