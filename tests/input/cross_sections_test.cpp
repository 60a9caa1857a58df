// Reading of the cross-section records, user EI sets and moment-curvature
// blocks: what is stored, what is read in which order, the capacities and
// what the tables keep from an earlier problem of the run.
#include "input/cross_sections.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "section/section_fixture.hpp"

namespace tolven {
namespace {

using testing::SectionRun;

// C1, C2, E1, E2 (E3, E4), E5, E6 of an elastic section.
std::string ElasticText(double inertia, double modulus, int tapered = 0, double bottom_inertia = 0) {
  std::ostringstream s;
  s << "0 0 0 0\n'ELASTIC, WALL'\n12 0 0 0 0 0 0 0\n";
  s << "0 0 0 " << inertia << " 0 0 0 0 " << modulus << " 0 0 " << tapered << "\n";
  if (tapered >= 1) s << "10 0 0 0 0 0 0 0\n0 0 0 " << bottom_inertia << " 0 0 0 0 " << modulus << " 0 0\n";
  s << "0 0 0 0 0\n' '\n";
  return s.str();
}

struct NonlinearText {
  int type = 2;
  int bars = 0;
  int strands = 0;
  int list_a = 0;
  int list_b = 0;
  int list_b_flag = 0;
  int ei_index = 0;

  std::string Text() const {
    std::ostringstream s;
    s << "0 0 0 1\n'SHAFT'\n36 0 0 5000 0 0 0 0 3600000\n";
    s << type << " 0 0 36 0 0 0 0 0 0 0\n";
    s << "0 4000 0 0 29000000 36000 0 0 0 0\n'W14X90'\n";
    s << "0 0 0 0 " << bars << " 0.79 1.0 3 29000000 60000 0\n";
    s << "0 0 0 0 0 0 0 0 0 0\n";
    for (int b = 1; b <= bars; ++b) s << "0 0 " << b << " 10 -10\n";
    s << "0 0 0 0 " << strands << " 0.5 0.153 2 270000 30000 0 0\n";
    for (int b = 1; b <= strands; ++b) s << "0 0 0 5 5\n";
    s << list_a << " 0 0 0 0\n";
    for (int i = 1; i <= list_a; ++i) s << "1.5\n";
    s << "0 0 0 " << ei_index << " 0 0 0 0 0.01 0.1 1.4\n";
    s << "0 0 " << list_b << " " << list_b_flag << " 0 0\n";
    for (int i = 1; i <= list_b && list_b_flag >= 1; ++i) s << "2.5\n";
    return s.str();
  }
};

// V0 with no level, or one level of points (curvature i * 1e-5, moment
// 100 * i for i = 0..points-1).
std::string Block(int points) {
  if (points < 0) return "0 0\n";
  std::ostringstream s;
  s << "0 1\n-50 0\n0 " << points << "\n";
  for (int i = 0; i < points; ++i) s << 100 * i << " " << i * 1.0e-5 << "\n";
  return s.str();
}

void Prepare(SectionRun& s, int cross_sections, int sets, int wall_section_uses) {
  s->control.cross_sections = cross_sections;
  s->control.user_ei_sets = sets;
  s->wall_sections.count = 1;
  s->wall_sections.section[1].cross_section = wall_section_uses;
}

TEST(ReadCrossSections, StoresRecordsAndTablesOfAWholeGroup) {
  NonlinearText shaft;
  shaft.bars = 2;
  shaft.strands = 1;
  shaft.list_a = 2;
  shaft.list_b = 2;
  shaft.list_b_flag = 1;
  NonlinearText user;
  user.type = 10;
  user.ei_index = 2;
  const std::string input =
      ElasticText(1000, 29.0e6) + ElasticText(1000, 29.0e6, 1, 500) + shaft.Text() + user.Text() +
      // U0, two sets
      "0\n11.0\n0 2\n0 0\n10 1e-5\n22.0\n0 3\n0 0\n100 1e-5\n500 1e-4\n" +
      // V blocks: none, none, three levels (only the first used), none
      "0 0\n0 0\n0 3\n-75 0\n0 2\n0 0\n40 2e-5\n-80 0\n0 1\n5 5\n-90 0\n0 0\n0 0\n" + "NEXT RECORD\n";
  SectionRun s(1, input);
  Prepare(s, 4, 2, 3);
  s.ReadCrossSections();
  const SectionTables& t = s->sections;

  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(t.record[1].section_name, "ELASTIC, WALL" + std::string(67, ' '));
  EXPECT_EQ(t.EItop(1), 2.9e10);
  EXPECT_EQ(t.EIbot(1), 2.9e10);
  EXPECT_EQ(t.EIbot(2), 1.45e10);
  EXPECT_EQ(t.record[2].value.bottom_dims[1], 10);

  const CrossSectionRecord& r = t.record[3];
  EXPECT_EQ(t.rigidity[3].nonlinear_flag, 1);
  EXPECT_EQ(t.rigidity[3].nonlinear_type, 2);
  EXPECT_EQ(r.steel_name.substr(0, 7), "W14X90 ");
  EXPECT_EQ(r.value.diameter, 36);
  EXPECT_EQ(r.value.n1[9], 3.6e6);
  EXPECT_EQ(r.bars, 2);
  EXPECT_EQ(r.value.bar[2][3], 2);
  EXPECT_EQ(r.value.bar[2][5], -10);
  EXPECT_EQ(r.value.strand[1][4], 5);
  EXPECT_EQ(r.value.list_a[2], 1.5);
  EXPECT_EQ(r.list_b[2], 2.5);
  EXPECT_EQ(r.value.fu_fy, 1.4);

  EXPECT_EQ(t.rigidity[3].level_count, 3);
  EXPECT_EQ(t.FirstLevel(3).count, 2);
  EXPECT_EQ(t.FirstLevel(3).thrust, -75);
  EXPECT_EQ(t.FirstLevel(3).point[2].M, 40);
  EXPECT_EQ(t.FirstLevel(3).point[2].phi, 2e-5);
  EXPECT_EQ(t.rigidity[3].levels[2].count, 1);

  // Cross section 4 (type 10, index 2) takes set 2.
  EXPECT_EQ(t.rigidity[4].nonlinear_type, 10);
  EXPECT_EQ(t.rigidity[4].level_count, 1);
  EXPECT_EQ(t.FirstLevel(4).thrust, 22.0);
  EXPECT_EQ(t.FirstLevel(4).count, 3);
  EXPECT_EQ(t.FirstLevel(4).point[3].M, 500);

  // The group ends where the next record starts.
  std::string next;
  s->files.input.Read("NEXT", {{"TEXT", &next}});
  EXPECT_EQ(next, "NEXT");

  // Order of the report: echo, properties, user sets, section tables. Sets
  // are listed under the number of a user-defined section: sets 1 and 2
  // have elastic sections' numbers, so the heading stands alone.
  const std::string& out = s.Out();
  const std::size_t echo = out.find("* CROSS SECTIONS *");
  const std::size_t properties = out.find("* CROSS SECTIONS PROPERTIES *");
  const std::size_t user_sets = out.find("* USER DEFINED NONLINEAR EI *");
  const std::size_t tables = out.find("* INTERNALLY GENERATED NONLINEAR EI *");
  EXPECT_LT(echo, properties);
  EXPECT_LT(properties, user_sets);
  EXPECT_LT(user_sets, tables);
  EXPECT_EQ(out.find("AXIAL THRUST =     22.0000"), std::string::npos);
  EXPECT_EQ(out.find("AXIAL THRUST =     11.0000"), std::string::npos);
  EXPECT_NE(out.find("SET          =      3"), std::string::npos);
  EXPECT_EQ(out.find("AXIAL THRUST =    -80.0000"), std::string::npos);
}

TEST(ReadCrossSections, RecordsReadDependOnTaperAndCounts) {
  struct Case {
    const char* what;
    std::string section;
    int lines;  // lines of the section records
  };
  NonlinearText bars;
  bars.bars = 3;
  NonlinearText list_b_without_flag;
  list_b_without_flag.list_b = 4;  // flag 0: list B not read
  NonlinearText list_b;
  list_b.list_b = 4;
  list_b.list_b_flag = 1;
  const Case cases[] = {
      {"elastic", ElasticText(1000, 29.0e6), 6},
      {"elastic tapered", ElasticText(1000, 29.0e6, 1, 500), 8},
      {"elastic tapered flag 2", ElasticText(1000, 29.0e6, 2, 500), 8},
      {"nonlinear", NonlinearText{}.Text(), 12},
      {"nonlinear with bars", bars.Text(), 15},
      {"list B count without flag", list_b_without_flag.Text(), 12},
      {"list B", list_b.Text(), 16},
  };
  for (const Case& c : cases) {
    SectionRun s(1, c.section + Block(-1));
    Prepare(s, 1, 0, 1);
    s->sections.rigidity[1].levels[1].count = 2;  // a table kept from an earlier problem
    s.ReadCrossSections();
    EXPECT_EQ(s->files.input.line_number(), c.lines + 1) << c.what;
  }
}

TEST(ReadCrossSections, UntaperedSectionTakesTopValuesAtTheBottom) {
  for (int tapered : {0, -1}) {
    SectionRun s(1, ElasticText(1000, 29.0e6, tapered) + Block(-1));
    Prepare(s, 1, 0, 1);
    s.ReadCrossSections();
    const SectionValues& v = s->sections.record[1].value;
    EXPECT_EQ(v.bottom_dims, v.top_dims) << tapered;
    EXPECT_EQ(v.bottom_props, v.top_props) << tapered;
    EXPECT_EQ(s->sections.EIbot(1), 2.9e10) << tapered;
    if (tapered == 0) continue;
    // A negative flag selects the tapered echo without reading E3 and E4.
    EXPECT_TRUE(s.HasLines({"      TAPERED SECTION                TOP                  BOTTOM",
                            "      EQUIVALENT DIAMETER :       12.0000 IN             12.0000 IN",
                            "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  2.90000E+07 LBS/IN**2"}))
        << s.Out();
  }
}

TEST(ReadCrossSections, NoCrossSectionsStillReadsUserSets) {
  SectionRun s(1, "0\n5.0\n0 2\n0 0\n10 1e-5\nNEXT\n");
  Prepare(s, 0, 1, 1);
  s.ReadCrossSections();
  EXPECT_EQ(s->sections.user_set[1].count, 2);
  EXPECT_EQ(s->files.input.line_number(), 5);
  EXPECT_EQ(s.Out(), "\n     * CROSS SECTIONS *\n\n\n     * CROSS SECTIONS PROPERTIES *\n \n");
}

TEST(ReadCrossSections, CountsBeyondCapacityAreTooMuchData) {
  struct Case {
    const char* what;
    int cross_sections;
    int sets;
    std::string input;
  };
  NonlinearText bars, strands, list_a, list_b, list_b_no_flag;
  bars.bars = 101;
  strands.strands = 101;
  list_a.list_a = 101;
  list_b.list_b = 101;
  list_b.list_b_flag = 1;
  list_b_no_flag.list_b = 101;
  const std::string one = ElasticText(1000, 29.0e6);
  const Case cases[] = {
      {"21 cross sections", 21, 0, ""},
      {"101 bars", 1, 0, bars.Text()},
      {"101 strands", 1, 0, strands.Text()},
      {"101 entries of list A", 1, 0, list_a.Text()},
      {"101 entries of list B", 1, 0, list_b.Text()},
      {"21 user sets", 1, 21, one},
      {"101 points in a user set", 1, 1, one + "0\n0\n0 101\n"},
      {"101 thrust levels", 1, 0, one + "0 101\n"},
      {"201 points in a level", 1, 0, one + "0 1\n0 0\n0 201\n"},
  };
  for (const Case& c : cases) {
    SectionRun s(1, c.input);
    Prepare(s, c.cross_sections, c.sets, 1);
    EXPECT_THROW(s.ReadCrossSections(), EndOfAnalysis) << c.what;
    EXPECT_NE(s.Out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos) << c.what;
  }
  // At capacity, and an unread list B count, are accepted.
  NonlinearText full;
  full.bars = 100;
  full.strands = 100;
  full.list_a = 100;
  SectionRun s(1, full.Text() + list_b_no_flag.Text() + Block(200) + Block(2));
  Prepare(s, 2, 0, 1);
  EXPECT_NO_THROW(s.ReadCrossSections());
  EXPECT_EQ(s->sections.FirstLevel(1).count, 200);
}

TEST(ReadCrossSections, NonlinearSectionWithoutUsableTableEndsTheAnalysis) {
  struct Case {
    const char* what;
    int points;  // -1: V0 gives no level
    bool fails;
  };
  for (const Case& c :
       {Case{"one point", 1, true}, Case{"no level", -1, true}, Case{"two points", 2, false}}) {
    SectionRun s(1, NonlinearText{}.Text() + Block(c.points));
    Prepare(s, 1, 0, 1);
    if (c.fails) {
      EXPECT_THROW(s.ReadCrossSections(), EndOfAnalysis) << c.what;
      EXPECT_NE(s.Out().find("\n\n\n     ERROR -- NO MOMENT-CURVATURE TABLE FOR CROSS SECTION  1\n"),
                std::string::npos)
          << c.what;
    } else {
      EXPECT_NO_THROW(s.ReadCrossSections()) << c.what;
    }
  }
}

TEST(ReadCrossSections, LaterProblemKeepsWhatEarlierProblemsLeft) {
  // Problem 1: cross section 1 elastic, cross section 2 nonlinear with a
  // two-point table; section 2 also carries a name.
  SectionRun s(1, ElasticText(1000, 29.0e6) + NonlinearText{}.Text() + Block(-1) + Block(2));
  Prepare(s, 2, 0, 2);
  s.ReadCrossSections();
  ASSERT_EQ(s->sections.FirstLevel(2).count, 2);

  // Problem 2: cross section 1 turns nonlinear; cross section 2, whose
  // records end early with slashes, gives no level and keeps its table.
  NonlinearText second;
  s.NextInput(second.Text() + "0 0 0 1\n/\n36 /\n2 /\n/\n/\n/\n/\n/\n/\n/\n/\n" + Block(-1) + Block(-1));
  Prepare(s, 2, 0, 2);
  s.ReadCrossSections();
  const SectionTables& t = s->sections;
  EXPECT_EQ(t.rigidity[1].nonlinear_flag, 1);
  EXPECT_EQ(t.EItop(1), 2.9e10);  // the earlier elastic rigidity stays
  EXPECT_EQ(t.FirstLevel(2).count, 2);
  EXPECT_EQ(t.rigidity[2].level_count, 0);
  // Records ended by a slash keep the earlier integers and texts; reals
  // not read are 0 again.
  const CrossSectionRecord& r = t.record[2];
  EXPECT_EQ(r.section_name.substr(0, 6), "SHAFT ");
  EXPECT_EQ(r.steel_name.substr(0, 7), "W14X90 ");
  EXPECT_EQ(r.value.n1[1], 36);
  EXPECT_EQ(r.value.n1[9], 0);
  EXPECT_EQ(r.value.fc, 0);

  // Problem 3: a wall section on cross section 1, nonlinear without a
  // table of its own or an earlier one, is refused.
  s.NextInput(second.Text() + Block(-1));
  Prepare(s, 1, 0, 1);
  EXPECT_THROW(s.ReadCrossSections(), EndOfAnalysis);
}

}  // namespace
}  // namespace tolven
