// Stiffness and load data: section rows, load records, restraint records and
// tie-backs reaching the station tables, their echo, the support depths and
// the refusals.
#include "input/loads.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

// Each test starts from English units (units 1), 20 increments of h = 6 in and a wall width of 12.
// The loops below call SetUp again at the top of each case so every case starts from these
// settings; cases that change units or the wall do so after that call.
class LoadsTest : public testing::MemoryRunTest {
 protected:
  void SetUp() override {
    MemoryRunTest::SetUp();
    SetUnits(1);
    SetWall(20, 6.0);
    run->wall.wall_width = 12.0;
  }

  void SetUnits(int units) {
    run->control.units = units;
    // Only units 2 selects the labels with -1; every other value, 3 included, selects those of 1.
    SelectLabels(run->labels, units == 2 ? -1 : 1);
  }

  void SetWall(int n, double h) {
    run->wall.increments = n;
    run->wall.h = h;
  }

  // Elastic cross section k with its rigidity at the top and the bottom.
  void SetSection(int j, double top, double bottom, int k, double ei_top, double ei_bot) {
    run->wall_sections.section[j] = WallSection{top, bottom, k};
    run->wall_sections.count = j;
    run->sections.rigidity[k].E_top = ei_top;
    run->sections.rigidity[k].I_top = 1.0;
    run->sections.rigidity[k].E_bot = ei_bot;
    run->sections.rigidity[k].I_bot = 1.0;
  }

  // Reads the stiffness and load data; false after an end of analysis.
  bool Read(const std::string& text) {
    return Completes(text, [](tolven::Run& r) {
      ReadStiffnessAndLoads(r.files.input, r.sink(), r.control, r.wall, r.wall_sections, r.sections,
                            r.records, r.stations);
    });
  }
};

// Compares stations -3..N+3 of a table with the expected values (0 where
// none is given).
void ExpectTable(const StationTable& table, int n, const std::map<int, double>& expected,
                 const std::string& what) {
  // The range runs three stations past each end of the wall, and any station not listed must be
  // exactly 0, so a value spilling outside the loaded range fails the test.
  for (int s = -3; s <= n + 3; ++s) {
    const auto it = expected.find(s);
    EXPECT_DOUBLE_EQ(table[s], it == expected.end() ? 0.0 : it->second) << what << " at station " << s;
  }
}

TEST_F(LoadsTest, LoadRangesFollowTheSpanRule) {
  // A continued range from 100 at station 0 to 200 at station 10 rises by 10 per station inside,
  // 100 + 10k. Its two ends take half: 50 at station 0 and 100 at station 10.
  std::map<int, double> ramp = {{0, 50.0}, {10, 100.0}};
  for (int k = 1; k <= 9; ++k) ramp[k] = 100.0 + 10.0 * k;
  struct Case {
    const char* name;
    const char* input;
    std::map<int, double> Q;
  };
  // Input layout: the load record count, then records of range code, from-station, to-station, Q,
  // T and P, then the restraint count (0 here). Code 2 opens a range and code 1 closes it or
  // stands alone. The kept-open case rises 0 to 40 over stations 0..4 and falls back to 0 at
  // station 8: the closing record's range goes on from station 4 even though its from-station
  // reads 0.
  const std::vector<Case> cases = {
      {"one station takes the full value", "1\n1 10 10 7.5 0 0\n0\n", {{10, 7.5}}},
      {"end stations take half",
       "1\n1 0 10 100 0 0\n0\n",
       {{0, 50},
        {1, 100},
        {2, 100},
        {3, 100},
        {4, 100},
        {5, 100},
        {6, 100},
        {7, 100},
        {8, 100},
        {9, 100},
        {10, 50}}},
      {"continued range varies linearly", "2\n2 0 0 100 0 0\n1 0 10 200 0 0\n0\n", ramp},
      {"two ranges sharing a station add up",
       "2\n1 0 2 10 0 0\n1 2 4 10 0 0\n0\n",
       {{0, 5}, {1, 10}, {2, 10}, {3, 10}, {4, 5}}},
      {"range kept open goes on from its end",
       "3\n2 0 0 0 0 0\n2 0 4 40 0 0\n1 0 8 0 0 0\n0\n",
       {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 30}, {6, 20}, {7, 10}}},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_TRUE(Read(c.input)) << c.name << "\n" << out();
    ExpectTable(run->stations.Q, 20, c.Q, c.name);
  }
}

TEST_F(LoadsTest, CoupleAndAxialLoadGoToTheirTablesAndTheCoupleList) {
  // The first record puts T = 24 and P = 3 at station 5 with no Q; the second puts Q = 100 at
  // station 7.
  ASSERT_TRUE(Read("2\n1 5 5 0 24 3\n1 7 7 100 0 0\n0\n")) << out();
  ExpectTable(run->stations.T, 20, {{5, 24.0}}, "T");
  // P is stored with its sign reversed: 3 in the record gives -3 in the table.
  ExpectTable(run->stations.P, 20, {{5, -3.0}}, "P");
  ExpectTable(run->stations.Q, 20, {{7, 100.0}}, "Q");
  EXPECT_EQ(run->records.load_count, 2);
  EXPECT_EQ(run->records.couple[1].station, 5);
  // 24 / (2 · 6) = 2.
  EXPECT_DOUBLE_EQ(run->records.couple[1].force, 2.0);  // T / (2h)
  // A record without couple leaves no couple.
  EXPECT_DOUBLE_EQ(run->records.couple[2].force, 0.0);
}

TEST_F(LoadsTest, EchoRowsFollowTheRangeCodes) {
  SetSection(1, 0.0, 10.0, 1, 1000.0, 2000.0);
  // Section 1 spans 0..10 ft, which is stations 0..20 at h = 6 in. The loads are a continued range
  // 0..10 and a single range 4..6 (Q 1, T 2, P 3), then one restraint 3..3 with S 5 and R 6. The
  // CONTD column prints 1 for an opening record and 0 for a closing or single one.
  ASSERT_TRUE(Read("3\n2 0 0 100 0 0\n1 0 10 200 0 0\n1 4 6 1 2 3\n1\n3 3 1 5 6\n0\n")) << out();
  const std::string expected =
      // Section rows: the range opens with its from-station, closes with its
      // to-station, and CONTD returns to 0.
      "        0      1  1.000E+03 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
      "           20  0  2.000E+03 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
      // Load records, with EI of the table at the from-station.
      "        0      1  5.000E+02 1.000E+02 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
      "           10  0  5.000E+02 2.000E+02 0.000E+00 0.000E+00 0.000E+00 0.000E+00\n"
      "        4   6  0  1.200E+03 1.000E+00 0.000E+00 2.000E+00 0.000E+00 3.000E+00\n"
      // Restraint record.
      "        3   3  0  1.150E+03 0.000E+00 5.000E+00 0.000E+00 6.000E+00 0.000E+00\n";
  // The rows must appear together and in this order. The EI values come from the table, not from
  // the records: 500 is the halved end at station 0, 1200 = 1000 + 50 · 4 and 1150 = 1000 + 50 ·
  // 3.
  EXPECT_NE(out().find(expected), std::string::npos) << out();
}

// Two sections meet at station 20, 10 ft down at h = 6 in. Each end takes half its rigidity:
// station 0 gets 1000 / 2, station 20 gets 2000 / 2 + 3000 / 2 = 2500, and station 40 gets 3000 /
// 2. Inside, section 1 rises 50 per station and section 2 stays at 3000.
TEST_F(LoadsTest, SectionRowsGiveHalfRigidityAtTheirEnds) {
  SetWall(40, 6.0);
  SetSection(1, 0.0, 10.0, 1, 1000.0, 2000.0);
  SetSection(2, 10.0, 20.0, 2, 3000.0, 3000.0);
  ASSERT_TRUE(Read("0\n0\n")) << out();
  std::map<int, double> ei = {{0, 500.0}, {20, 1000.0 + 1500.0}, {40, 1500.0}};
  for (int k = 1; k <= 19; ++k) ei[k] = 1000.0 + 50.0 * k;
  for (int k = 21; k <= 39; ++k) ei[k] = 3000.0;
  ExpectTable(run->stations.EI, 40, ei, "EI");
  // No load records, so Q stays zero everywhere.
  ExpectTable(run->stations.Q, 40, {}, "Q");
}

TEST_F(LoadsTest, SectionDepthsInMetresForSIUnits) {
  SetUnits(2);
  // Depth 10 at h = 0.5 reaches station 20 only if both are read in the same unit. The checks show
  // EI halved at stations 0 and 20 and whole at station 19.
  SetWall(20, 0.5);
  SetSection(1, 0.0, 10.0, 1, 400.0, 400.0);
  ASSERT_TRUE(Read("0\n0\n")) << out();
  EXPECT_DOUBLE_EQ(run->stations.EI[0], 200.0);
  EXPECT_DOUBLE_EQ(run->stations.EI[19], 400.0);
  EXPECT_DOUBLE_EQ(run->stations.EI[20], 200.0);
}

TEST_F(LoadsTest, RestraintsFillStiffnessTablesAndAreKept) {
  // The restraint fields are from, to, code, S and R. The 2..2 record puts all of S = 1000 on one
  // station. The 5..7 range halves both ends, 25/50/25 for S and 4/8/4 for R, while the kept
  // record holds S and R as read.
  ASSERT_TRUE(Read("0\n2\n2 2 1 1000 0\n5 7 1 50 8\n")) << out();
  ExpectTable(run->stations.S, 20, {{2, 1000.0}, {5, 25.0}, {6, 50.0}, {7, 25.0}}, "S");
  ExpectTable(run->stations.R, 20, {{5, 4.0}, {6, 8.0}, {7, 4.0}}, "R");
  ASSERT_EQ(run->records.restraint_count, 2);
  EXPECT_EQ(run->records.restraint[2].from, 5);
  EXPECT_EQ(run->records.restraint[2].to, 7);
  EXPECT_DOUBLE_EQ(run->records.restraint[2].S, 50.0);
  EXPECT_DOUBLE_EQ(run->records.restraint[2].R, 8.0);
}

TEST_F(LoadsTest, TieBackSpringsByUnitSystem) {
  struct Case {
    const char* name;
    int units;
    double h, W;
    const char* record;
    int station;
    double S, Q;
  };
  // The tie-back record holds depth, area, modulus, unbonded length, angle, spacing and prestress.
  // English: 10 ft · 12 / 6 = station 20; 1.5 · 29e6 / 240 in = 181250, over the spacing 8 =
  // 22656.25; the prestress 50000 / 8 = 6250 becomes a load of -6250. SI: 0.001 · 2e8 / 6 / 2.4 =
  // 13888.9 and -200 / 2.4 = -83.33. At 60° both come out at about half, and 10.25 / 0.5 = 20.5
  // rounds to 21.
  const std::vector<Case> cases = {
      {"English: depth 10 ft, h = 6 in", 1, 6.0, 12.0, "10 1.5 29e6 20 0 8 50000", 20, 22656.25, -6250.0},
      {"SI", 2, 0.15, 1.0, "3 0.001 2e8 6 0 2.4 200", 20, 13888.88888888889, -83.33333333333334},
      {"other units flag takes the SI form", 3, 0.15, 1.0, "3 0.001 2e8 6 0 2.4 200", 20, 13888.88888888889,
       -83.33333333333334},
      {"inclined 60 degrees", 2, 0.15, 1.0, "3 0.001 2e8 6 60 2.4 200", 20, 6944.415416615262,
       -41.66649249969157},
      {"negative prestress pushes", 2, 0.15, 1.0, "3 0.001 2e8 6 0 2.4 -200", 20, 13888.88888888889,
       83.33333333333334},
      {"half station rounds away from zero", 2, 0.5, 1.0, "10.25 0.001 2e8 6 0 2.4 200", 21,
       13888.88888888889, -83.33333333333334},
  };
  for (const Case& c : cases) {
    SetUp();
    SetUnits(c.units);
    SetWall(40, c.h);
    run->wall.wall_width = c.W;
    run->control.tie_backs = 1;
    ASSERT_TRUE(Read(std::string("0\n0\n") + c.record + "\n")) << c.name << "\n" << out();
    const TieBack& t = run->records.tie_back[1];
    EXPECT_EQ(t.station, c.station) << c.name;
    EXPECT_NEAR(t.stiffness, c.S, 1e-9 * std::abs(c.S)) << c.name;
    EXPECT_NEAR(t.load, c.Q, 1e-9 * std::abs(c.Q)) << c.name;
    // The tie-back's stiffness and load must land only on its own station of S and Q; every other
    // station stays zero.
    ExpectTable(run->stations.S, 40, {{c.station, t.stiffness}}, c.name);
    ExpectTable(run->stations.Q, 40, {{c.station, t.load}}, c.name);
  }
}

TEST_F(LoadsTest, TieBackEchoShowsTheRecordsAsRead) {
  SetWall(40, 6.0);
  run->control.tie_backs = 2;
  // The second tie-back lies at 15 ft, station 30, inclined 15°. Its load is -60000 / 8 · cos 15°
  // ≈ -7244, and its stiffness 1.5 · 29e6 / 216 / 8 · cos 15° ≈ 24316. The table rows show these
  // values, while the TIE BACK DATA block repeats the raw record values.
  ASSERT_TRUE(Read("0\n0\n10 1.5 29e6 20 0 8 50000\n15 1.5 29e6 18 15 8 60000\n")) << out();
  const std::string expected =
      "       20  20  0  0.000E+00-6.250E+03 2.266E+04 0.000E+00 0.000E+00 0.000E+00\n"
      "       30  30  0  0.000E+00-7.244E+03 2.432E+04 0.000E+00 0.000E+00 0.000E+00\n"
      "\n\n\n"
      "      **************************************************\n"
      "      *                  TIE BACK DATA                 *\n"
      "      **************************************************\n"
      "\n"
      "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.\n"
      "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE\n"
      "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS\n"
      "       1.000E+01 1.500E+00 2.900E+07 2.000E+01 0.000E+00 8.000E+00 5.000E+04\n"
      "       1.500E+01 1.500E+00 2.900E+07 1.800E+01 1.500E+01 8.000E+00 6.000E+04\n";
  EXPECT_NE(out().find(expected), std::string::npos) << out();
  // NSUP counts both tie-backs.
  EXPECT_EQ(run->records.NSUP, 2);
}

TEST_F(LoadsTest, HeadingUnitLineByUnitSystem) {
  struct Case {
    int units;
    const char* line;
  };
  const std::vector<Case> cases = {
      {1, "                   LBS-IN**2     LBS     LBS/IN    IN-LBS   IN-LBS     LBS\n"},
      {2, "                    KN- M**2      KN      KN/ M     M- KN    M- KN      KN\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    SetUnits(c.units);
    ASSERT_TRUE(Read("0\n0\n"));
    const std::string heading =
        "     FROM TO CONTD     EI         Q        S        T         R         P\n" + std::string(c.line);
    EXPECT_NE(out().find("*        STIFFNESS AND LOAD DATA                 *"), std::string::npos);
    EXPECT_NE(out().find(heading), std::string::npos) << out();
  }
}

// A support depth is station × h. A point row (from equal to to) sets H1 at the first such row and
// HN at the last; restraint rows are applied after the loads and override them. In the first
// tie-back case a ranged restraint is present and H1 stays unset, while the tie-back at 10 ft
// (station 20) sets HN = 120. In the last case only ranged rows exist, so neither depth changes.
TEST_F(LoadsTest, SupportDepthsFromPointRows) {
  struct Case {
    const char* name;
    const char* input;
    int tie_backs;
    double H1, HN;
  };
  // h = 6; -1 marks a depth that no row sets (it keeps its earlier value).
  const std::vector<Case> cases = {
      {"one point load", "1\n1 10 10 5 0 0\n0\n", 0, 60.0, 60.0},
      {"ranged first load sets nothing", "2\n1 0 10 5 0 0\n1 5 5 1 0 0\n0\n", 0, -1.0, 30.0},
      {"restraints decide after the loads", "1\n1 10 10 5 0 0\n2\n2 2 1 10 0\n8 8 1 10 0\n", 0, 12.0, 48.0},
      {"ranged last restraint leaves the load's depth", "1\n1 10 10 5 0 0\n2\n2 2 1 10 0\n8 9 1 10 0\n", 0,
       12.0, 60.0},
      {"the last tie-back is the last support", "0\n1\n2 4 1 10 0\n5 1 1 1 0 1 0\n10 1 1 1 0 1 0\n", 2, -1.0,
       120.0},
      {"a tie-back alone is the first support", "0\n0\n5 1 1 1 0 1 0\n10 1 1 1 0 1 0\n", 2, 60.0, 120.0},
      {"no point rows", "1\n1 0 10 5 0 0\n1\n2 4 1 10 0\n", 0, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    SetUp();
    SetWall(40, 6.0);
    run->records.H1 = -1.0;
    run->records.HN = -1.0;
    run->control.tie_backs = c.tie_backs;
    ASSERT_TRUE(Read(c.input)) << c.name << "\n" << out();
    EXPECT_DOUBLE_EQ(run->records.H1, c.H1) << c.name;
    EXPECT_DOUBLE_EQ(run->records.HN, c.HN) << c.name;
  }
}

TEST_F(LoadsTest, RefusedRecordsEndTheAnalysis) {
  struct Case {
    const char* name;
    const char* input;
    int tie_backs;
    const char* message;
  };
  // kOrder and kStorage are also the tail texts that ExpectTable-free checks compare against the
  // very end of the output.
  const char* kOrder = "\n\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n";
  const char* kStorage = "\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
  // The limits shown: 56 load records, 21 restraint records and 21 tie-backs are refused by their
  // count alone, and station 411 lies one past the last table station. A tie-back at 205.5 ft
  // gives 205.5 · 12 / 6 = 411.
  const std::vector<Case> cases = {
      {"restraint to-station below from-station", "0\n1\n5 3 1 100 0\n", 0, kOrder},
      {"load to-station below from-station", "1\n1 8 4 10 0 0\n0\n", 0, kOrder},
      {"continued range ends above its start", "2\n2 5 5 1 0 0\n1 0 3 1 0 0\n0\n", 0, kOrder},
      {"last load record leaves its range open", "1\n2 0 0 100 0 0\n0\n", 0,
       "\n\n\n     ERROR -- RANGE LEFT OPEN AT THE LAST LOAD RECORD\n"},
      {"last restraint record leaves its range open", "0\n2\n1 1 1 5 0\n2 4 2 5 0\n", 0,
       "\n\n\n     ERROR -- RANGE LEFT OPEN AT THE LAST RESTRAINT RECORD\n"},
      {"56 load records", "56\n", 0, kStorage},
      {"21 restraint records", "0\n21\n", 0, kStorage},
      {"21 tie-backs", "0\n0\n", 21, kStorage},
      {"station beyond the station tables", "1\n1 0 411 1 0 0\n0\n", 0, kStorage},
      {"range opened beyond the station tables", "2\n2 411 411 1 0 0\n1 0 411 1 0 0\n0\n", 0, kStorage},
      {"restraint beyond the station tables", "0\n1\n411 411 1 5 0\n", 0, kStorage},
      {"tie-back at station 411", "0\n0\n205.5 1 1 1 0 1 0\n", 1, kStorage},
      {"tie-back far below the wall", "0\n0\n1e9 1 1 1 0 1 0\n", 1, kStorage},
  };
  for (const Case& c : cases) {
    SetUp();
    run->control.tie_backs = c.tie_backs;
    EXPECT_FALSE(Read(c.input)) << c.name;
    const std::string& text = out();
    ASSERT_GE(text.size(), std::string(c.message).size()) << c.name;
    // The refusal message must be the last text written, so nothing may follow it in the output.
    EXPECT_EQ(text.substr(text.size() - std::string(c.message).size()), c.message) << c.name << "\n" << text;
  }
}

// Load, restraint and tie-back records reach down to the last station of the
// tables (410), far below this wall of 20 increments; one station more is
// refused above (RefusedRecordsEndTheAnalysis).
TEST_F(LoadsTest, StationsUpToTheEndOfTheTablesAreKept) {
  run->control.tie_backs = 1;
  // Tie-back at 205 ft, h = 6 in: station 410, stiffness 1 / 12, no load.
  ASSERT_TRUE(Read("1\n1 410 410 1 0 0\n1\n410 410 1 5 0\n205 1 1 1 0 1 0\n")) << out();
  // 205 ft · 12 / 6 = station 410, the last station of the tables.
  EXPECT_EQ(run->records.tie_back[1].station, 410);
  EXPECT_DOUBLE_EQ(run->stations.Q[410], 1.0);
  // The restraint's 5 and the tie-back's 1 / 12 add up at the same station.
  EXPECT_DOUBLE_EQ(run->stations.S[410], 5.0 + 1.0 / 12.0);
}

// A wall section whose bottom lies beyond the station tables: both of its
// rows are echoed, then the range is refused.
TEST_F(LoadsTest, SectionBeyondTheStationTablesIsEchoedThenRefused) {
  SetSection(1, 0.0, 300.0, 1, 2.0, 4.0);  // 300 ft: station 600
  EXPECT_FALSE(Read("0\n0\n"));
  const std::string& text = out();
  // The closing row at station 600 carries the bottom rigidity 4 and is echoed before the range is
  // refused.
  EXPECT_NE(text.find("          600  0  4.000E+00"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n")) << text;
}

}  // namespace
}  // namespace tolven
