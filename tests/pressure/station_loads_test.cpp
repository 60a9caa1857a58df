// Pressure distribution along the wall: the specified table (option 1), the
// generated table read back with its widths, the echo step, the pressure
// block of the plot output file, the station loads and the spring curves of
// option 4, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pressure/pressure.hpp"
#include "pressure/pressure_fixture.hpp"

namespace tolven {
namespace {

// Adds three helpers to the pressure fixture: Specified runs the option 1 path from given input
// text, ExpectLoads checks the whole station range and FileValue reads single values back from the
// pressure distribution file.
class StationLoadsTest : public PressureFixture {
 protected:
  // Specified table given as input text; false after an end of analysis.
  bool Specified(int n, double h, const std::string& input) {
    // Option 1 makes BuildAndApply read the table from the input file instead of generating it,
    // and the excavation passed to the station loads stays 0.
    run->control.earth_pressure_option = 1;
    SetWall(n, h);
    // The input text has to be open before BuildAndApply, because ReadSpecifiedPressureTable reads
    // from run->files.input.
    run->files.input.OpenText(input);
    return BuildAndApply();
  }

  // Q at stations -3..N+3 against the expected loads (0 elsewhere).
  void ExpectLoads(const std::map<int, double>& expected, const std::string& what) const {
    // Checking three stations past each end of the wall makes any load that leaks beyond stations
    // 1..N fail too. Every station missing from the map must be zero within 1e-9.
    for (int s = -3; s <= run->wall.increments + 3; ++s) {
      const auto it = expected.find(s);
      EXPECT_NEAR(run->stations.Q[s], it == expected.end() ? 0.0 : it->second, 1.0e-9)
          << what << " at station " << s;
    }
  }

  // Column c of line i of the pressure distribution file (line 0 is the
  // count line).
  double FileValue(int i, int c) const {
    // Lines splits the file at newlines, so index i is table row i and index 0 is the count line;
    // at() throws if the file is shorter.
    std::istringstream line(Lines(pressure_file()).at(i));
    double v = 0.0;
    // Extracts c whitespace-separated values and keeps the last one, which is column c.
    for (int k = 1; k <= c; ++k) line >> v;
    return v;
  }
};

TEST_F(StationLoadsTest, SpecifiedTableLoadsTheStationsByItsDepths) {
  struct Case {
    const char* name;
    std::string input;
    std::map<int, double> Q;  // h = 6, N = 10
  };
  // Table from (0, 5) to (60, 65) has a slope of 1 per inch, so station s at depth 6s has pressure
  // 5 + 6s, times h = 6. For example, station 1 gives 6 * 11 = 66.
  std::map<int, double> ramp;
  for (int s = 1; s <= 10; ++s) ramp[s] = 6.0 * (5.0 + 6.0 * s);
  // Table pressure equals depth up to 51 in, so stations 1..8 (depths up to 48) get 6 * 6s.
  // Station 9 at 54 expects station 8's 288 and station 10 expects nothing. In the second case,
  // station 1 at 6 in lies halfway to the first depth 12 and gets 5 * 6 = 30.
  std::map<int, double> cut;
  for (int s = 1; s <= 8; ++s) cut[s] = 6.0 * 6.0 * s;
  cut[9] = cut[8];
  const std::vector<Case> cases = {
      {"table to the wall bottom loads stations 1 to N", "2\n0 5\n60 65\n", ramp},
      {"above the first depth the load rises from zero",
       "2\n12 10\n60 10\n",
       {{1, 30.0},
        {2, 60.0},
        {3, 60.0},
        {4, 60.0},
        {5, 60.0},
        {6, 60.0},
        {7, 60.0},
        {8, 60.0},
        {9, 60.0},
        {10, 60.0}}},
      {"a station below the last depth keeps the load above", "2\n0 0\n51 51\n", cut},
      {"no rows, no load", "0\n", {}},
  };
  // Each case needs a fresh run, because table rows and station loads are otherwise kept from one
  // problem to the next.
  for (const Case& c : cases) {
    NewRun();
    ASSERT_TRUE(Specified(10, 6.0, c.input)) << c.name << "\n" << out();
    ExpectLoads(c.Q, c.name);
  }
}

TEST_F(StationLoadsTest, SpecifiedTableEchoAndPlotLines) {
  ASSERT_TRUE(Specified(10, 6.0, "2\n0 5\n60 65\n"));
  EXPECT_NE(out().find("      *        SPECIFIED ACTIVE EARTH PRESSURE         *\n"), std::string::npos);
  EXPECT_NE(out().find("\n\n         DEPTH         ACTIVE EARTH PRESSURE\n"
                       "          IN                  LBS/IN\n"
                       "        --------       ------------------------\n"
                       "       0.000E+00           5.000E+00\n"
                       "       6.000E+01           6.500E+01\n"),
            std::string::npos)
      << out();
  // The plot block is a count line followed by one line per row: depth, then the pressure twice,
  // then six zero columns.
  EXPECT_EQ(
      plot(),
      " 2\n"
      "   0.000E+00   0.500E+01   0.500E+01   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00\n"
      "   0.600E+02   0.650E+02   0.650E+02   0.000E+00   0.000E+00   0.000E+00   0.000E+00   0.000E+00\n");
}

// A point surcharge of 1000 placed 60 in from the wall must add to the specified table at the wall
// bottom (480 in).
TEST_F(StationLoadsTest, SpecifiedTableTakesTheSurchargesWithTheWidth) {
  SetWallInfo(240.0, 1000.0, 1000.0);
  run->records.pressure_width = 12.0;
  AddSurcharge(1, 1000.0, 60.0, 0.0, 0.0);
  ASSERT_TRUE(Specified(80, 6.0, "2\n0 1\n480 1\n"));
  const PressureTable& t = run->pressure.table;
  // The expected surcharge goes through the same sampling at the wall length, times the width of
  // 12. EXPECT_GT keeps the case from passing on a zero load.
  const double surcharge = 12.0 * SurchargePressureAt(run->records, run->wall.length(), 480.0);
  EXPECT_GT(surcharge, 0.0);
  EXPECT_DOUBLE_EQ(t.row[2].SURC, surcharge);
  // PR is (AEP + SURC) * h, here (1 + surcharge) * 6, and the total column is PR / h.
  EXPECT_DOUBLE_EQ(t.row[2].PR, (1.0 + surcharge) * 6.0);
  EXPECT_DOUBLE_EQ(t.row[2].C.total, t.row[2].PR / 6.0);
  EXPECT_EQ(t.row[1].SURC, 0.0) << "nothing at the top";
}

// The rows of the table are kept from problem to problem like every record:
// a record cut short by a slash keeps the pressure of the row before.
TEST_F(StationLoadsTest, SpecifiedRecordCutShortKeepsTheRowOfTheProblemBefore) {
  ASSERT_TRUE(Specified(10, 6.0, "2\n0 5\n60 65\n"));
  // Same run without NewRun. The slash ends the second record after its depth 54, so AEP of row 2
  // stays 65 from the first problem and PR is rebuilt as 65 * 6.
  ASSERT_TRUE(Specified(10, 6.0, "2\n0 7\n54 /\n"));
  const PressureTable& t = run->pressure.table;
  EXPECT_EQ(t.row[1].AEP, 7.0);
  EXPECT_EQ(t.row[2].DEP, 54.0);
  EXPECT_EQ(t.row[2].AEP, 65.0);
  EXPECT_EQ(t.row[2].PR, 65.0 * 6.0);
}

TEST_F(StationLoadsTest, SpecifiedTableBeyondItsStorageIsRefused) {
  // A row count of 2001 is refused with the storage message and an end of analysis.
  EXPECT_FALSE(Specified(10, 6.0, "2001\n"));
  EXPECT_NE(out().find("     TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
}

// With N + 1 table lines, 50 lines are all plotted. The expected lists for 60 lines hold every
// sixth line plus the last in English units, and every fourth plus the last in SI.
TEST_F(StationLoadsTest, GeneratedTableIsEchoedInSteps) {
  struct Case {
    const char* name;
    int units, N;
    double h, H;
    std::vector<int> echoed;
  };
  const std::vector<Case> cases = {
      {"50 lines are all echoed", 1, 49, 1.0, 20.0, {}},
      {"60 lines in English units", 1, 59, 1.0, 30.0, {1, 7, 13, 19, 25, 31, 37, 43, 49, 55, 60}},
      {"60 lines in SI units",
       2,
       59,
       0.05,
       1.5,
       {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 60}},
  };
  for (const Case& c : cases) {
    NewRun();
    SetUnits(c.units);
    SetWall(c.N, c.h);
    SetWallInfo(c.H, 1000.0, 1000.0);
    AddLayer(4, c.N * c.h, c.units == 1 ? 0.072 : 19.0, 0.0, 30.0);
    ASSERT_TRUE(BuildAndApply()) << c.name;
    const PressureTable& t = run->pressure.table;
    std::vector<int> echoed = c.echoed;
    // An empty expected list stands for every table line, 1..NAEP.
    if (echoed.empty()) {
      for (int i = 1; i <= t.NAEP; ++i) echoed.push_back(i);
    }
    const std::vector<std::string> plot_lines = Lines(plot());
    // There is one count line plus one line per echoed row, and the first 12 characters of each
    // row hold its depth.
    ASSERT_EQ(plot_lines.size(), echoed.size() + 1) << c.name;
    EXPECT_EQ(plot_lines[0], " " + std::to_string(echoed.size())) << c.name;
    for (std::size_t k = 0; k < echoed.size(); ++k) {
      const double depth = t.row[echoed[k]].DEP;
      EXPECT_NEAR(std::stod(plot_lines[k + 1].substr(0, 12)), depth, 1.0e-9) << c.name;
    }
    const std::string heading = c.units == 1 ? "\n         FT                   LBS/IN\n"
                                             : "\n          M                    KN/ M\n";
    EXPECT_NE(out().find(heading), std::string::npos) << c.name << "\n" << out();
  }
}

TEST_F(StationLoadsTest, WidthForSoilResistanceBelowTheExcavationLevel) {
  SetWall(59, 1.0);
  SetWallInfo(30.0, 1000.0, 1000.0);
  run->records.wall_info.WA = 12.0;
  run->records.wall_info.WP = 24.0;
  run->records.pressure_width = 12.0;
  run->records.uniform.QS = 1.0;
  AddLayer(4, 59.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(BuildAndApply());
  const PressureTable& t = run->pressure.table;
  ASSERT_EQ(t.NAEP, 60);
  struct Case {
    int i;  // table line: depth i - 1
    double width;
  };
  const Case cases[] = {{2, 12.0}, {31, 12.0}, {32, 24.0}, {60, 24.0}};
  for (const Case& c : cases) {
    const PressureColumns& C = t.row[c.i].C;
    const double columns[] = {C.active_water,     C.surcharge, C.passive,           C.at_rest,
                              C.effective_active, C.water,     C.uniform_surcharge, C.load_surcharge,
                              C.apparent,         C.total};
    // The columns array lists the ten PressureColumns fields in file order, so file column col
    // maps to columns[col - 3].
    for (int col = 3; col <= 12; ++col) {
      EXPECT_DOUBLE_EQ(columns[col - 3], c.width * FileValue(c.i, col))
          << "line " << c.i << " column " << col;
    }
    EXPECT_DOUBLE_EQ(t.row[c.i].PR, C.total * 1.0) << "line " << c.i;
  }
  EXPECT_EQ(run->records.pressure_width, 24.0) << "the width stays WP";
  // A zero column 3 of a plotted line becomes 1.0E-7 in the table.
  EXPECT_EQ(FileValue(1, 3), 0.0);
  // The zero column becomes the single-precision 1.0E-7 widened to double, so the exact comparison
  // uses the float value.
  EXPECT_EQ(t.row[1].C.active_water, static_cast<double>(1.0e-7f));
}

// Table every 6 in to 60 in; column 3 is i, 4 is 0.5, 5 is 10 i, 6 is 2 i,
// 12 (the load) is i.
class SpringCurvesTest : public StationLoadsTest {
 protected:
  // The table is set by hand rather than generated. Station s at depth 6s matches table line s +
  // 1, which is why the expected passive pressure of station s is 10 (s + 1).
  void SetUp() override {
    StationLoadsTest::SetUp();
    run->control.earth_pressure_option = 4;
    run->control.py_option = 2;
    SetWall(10, 6.0);
    PressureTable& t = run->pressure.table;
    t.NAEP = 11;
    for (int i = 1; i <= t.NAEP; ++i) {
      PressureTableRow& row = t.row[i];
      row.DEP = 6.0 * (i - 1);
      row.C = PressureColumns{};
      row.C.active_water = i;
      row.C.surcharge = 0.5;
      row.C.passive = 10.0 * i;
      row.C.at_rest = 2.0 * i;
      row.C.total = i;
      row.PR = 6.0 * i;
    }
    // The expected curves use moduli of 100 and 300, so the fractions of 100.9 and 300.2 do not
    // enter. The first layer ends at 15 in, which puts stations 1 and 2 in it.
    AddLayer(1, 15.0, 0.07, 1.0, 0.0, 0.0, 100.9);
    AddLayer(1, 480.0, 0.07, 1.0, 0.0, 0.0, 300.2);
  }

  // Runs only the station-load step with the excavation at 30 in and keeps the returned count of
  // user curves.
  bool Apply() {
    try {
      ReportSink& sink = run->sink();
      // Excavation level at 30 in: excavation station 5.
      user_curves =
          InstallStationPressures(sink, ComputeStationPressures(run->pressure.table, 30.0, Inputs(), sink),
                                  run->records, run->stations);
    } catch (const EndOfAnalysis&) {
      return false;
    }
    return true;
  }

  // The number of user curves the spring curves make.
  std::optional<int> user_curves;
};

TEST_F(SpringCurvesTest, StationsAboveTheExcavationGetCurvesInsteadOfLoads) {
  ASSERT_TRUE(Apply());
  // Stations 1..5, down to the excavation, get curves. Stations 7..10 carry the PR of their table
  // line, 6 (s + 1), for example 48 at station 7; station 6 and all others stay zero.
  ExpectLoads({{7, 48.0}, {8, 54.0}, {9, 60.0}, {10, 66.0}}, "option 4");
  EXPECT_EQ(user_curves, 5);
  EXPECT_EQ(run->records.user_curve_count, 5);
  const double W = 12.0;
  for (int s = 1; s <= 5; ++s) {
    const UserCurve& c = run->records.user_curve[s];
    const double z = 6.0 * s;
    const double e = z <= 15.0 ? 100.0 : 300.0;
    const double Pp = 10.0 * (s + 1), P0 = 2.0 * (s + 1), PA = (s + 1) + 0.5;
    // Third point is e z W / 10667 + P0. For station 1: 100 * 6 * 12 / 10667 + 4 ≈ 4.675.
    const double p3 = e * z * W / 10667.0 + P0;
    const double y[] = {-40.0, -3.0 * 12.0 / 80.0, -12.0 / 10667.0, 0.0, 12.0 / 357.0, 40.0};
    const double p[] = {Pp, Pp, p3, P0, PA, PA};
    EXPECT_EQ(c.station, s);
    EXPECT_EQ(c.count, 6);
    EXPECT_EQ(c.flag, 1);
    EXPECT_EQ(c.pm, 1.0);
    EXPECT_EQ(c.ym, 1.0);
    for (int v = 1; v <= 6; ++v) {
      EXPECT_DOUBLE_EQ(c.point[v].y, y[v - 1]) << "curve " << s << " point " << v;
      EXPECT_DOUBLE_EQ(c.point[v].p, p[v - 1]) << "curve " << s << " point " << v;
    }
  }
}

// At station 2, P0 is 2 * 3 = 6, so the fallback third point is 9. Scale is the width the
// movements are taken from, and E is the end movement: 40 in English units, 1 in SI.
TEST_F(SpringCurvesTest, ThirdPointFallsBackToOneAndAHalfTimesAtRest) {
  struct Case {
    const char* name;
    double WA, WP, W;
    int units;
    double K;  // of both soil layers
    double scale, E;
  };
  const Case cases[] = {
      {"spaced elements scale with the wall width", 36.0, 12.0, 18.0, 1, 100.0, 18.0, 40.0},
      {"continuous wall without modulus", 12.0, 12.0, 18.0, 1, 0.0, 12.0, 40.0},
      {"third point above the passive pressure", 12.0, 12.0, 18.0, 1, 1.0e6, 12.0, 40.0},
      {"continuous wall in SI units", 1.0, 1.0, 1.0, 2, 0.0, 0.30479999631643295, 1.0},
  };
  for (const Case& c : cases) {
    run->records.wall_info.WA = c.WA;
    run->records.wall_info.WP = c.WP;
    run->wall.wall_width = c.W;
    SetUnits(c.units);
    // Both layers get the same K, so the station 2 curve sees it whichever layer holds it.
    run->records.layer[1].top.K = run->records.layer[2].top.K = c.K;
    ASSERT_TRUE(Apply()) << c.name;
    const UserCurve& curve = run->records.user_curve[2];
    EXPECT_DOUBLE_EQ(curve.point[3].p, 1.5 * 6.0) << c.name;
    EXPECT_DOUBLE_EQ(curve.point[1].y, -c.E) << c.name;
    EXPECT_DOUBLE_EQ(curve.point[2].y, -3.0 * c.scale / 80.0) << c.name;
    EXPECT_DOUBLE_EQ(curve.point[5].y, c.scale / 357.0) << c.name;
  }
}

// Runs the whole earth-pressure step for options that give no station loads. Option 0 writes only
// the count line, and a negative option writes nothing.
TEST_F(StationLoadsTest, EarthPressureOptionsWithoutLoads) {
  struct Case {
    const char* name;
    int option, py_option;
    const char* plot;
    const char* message;
  };
  const Case cases[] = {
      {"option 0 writes the empty pressure block", 0, 0, " 0\n", nullptr},
      {"a negative option writes nothing", -1, 0, "", nullptr},
      {"option 4 needs generated p-y curves", 4, 0, "",
       "\n\n     ERROR -- EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2\n"},
  };
  for (const Case& c : cases) {
    NewRun();
    run->control.earth_pressure_option = c.option;
    run->control.py_option = c.py_option;
    // Empty input means none of these options may need records to get through the step.
    run->files.input.OpenText("");
    bool ended = false;
    try {
      testing::ApplyEarthPressureStep(*run);
    } catch (const EndOfAnalysis&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.message != nullptr) << c.name;
    if (c.message != nullptr) {
      EXPECT_EQ(out(), c.message) << c.name;
    }
    EXPECT_EQ(plot(), c.plot) << c.name;
    ExpectLoads({}, c.name);
  }
}

// Wall, surcharge and soil records come from the input. The single layer has phi = 30, giving KA ≈
// 1/3. Station 10 at 60 in expects 72 * KA * 0.072 * 60 ≈ 103.7.
TEST_F(StationLoadsTest, GeneratedPressuresFromTheRecords) {
  run->control.earth_pressure_option = 2;
  SetWall(40, 6.0);
  run->files.input.OpenText(
      "120 12 12 1000 1000 1 0 0 0\n"
      "0 0 0 0 0 0\n"
      "0\n"
      "1 1 0\n"
      "4 480\n"
      "0.072 0 30 0 0 0\n"
      "0.072 0 30 0 0 0\n");
  ASSERT_NO_THROW(testing::ApplyEarthPressureStep(*run));
  // Active pressure KA GAM z times the width, below the excavation level
  // its value there.
  const double KA = 0.3333330555659103;
  EXPECT_NEAR(run->stations.Q[10], 6.0 * 12.0 * KA * 0.072 * 60.0, 0.01);
  // Station 30 lies at 180 in, below the 120 in excavation, and expects the value at 120, about
  // 207.4.
  EXPECT_NEAR(run->stations.Q[30], 6.0 * 12.0 * KA * 0.072 * 120.0, 0.01);
  EXPECT_EQ(run->stations.Q[0], 0.0);
  EXPECT_EQ(run->stations.Q[41], 0.0);
  // The count 41 is N + 1 table lines for N = 40.
  EXPECT_EQ(Lines(plot()).at(0), " 41");
}

TEST_F(StationLoadsTest, PressureDistributionFileThatCannotBeWritten) {
  // The folder does not exist, so the distribution file cannot be opened and the run ends with the
  // error.
  run->files.pressure_name = "no-such-folder/pressure.pressure";
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  EXPECT_FALSE(BuildAndApply());
  EXPECT_NE(out().find("\n\n     ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE\n"), std::string::npos);
}

}  // namespace
}  // namespace tolven
