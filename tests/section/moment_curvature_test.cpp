// Moment-curvature tables: echo of user sets and section tables, the
// assignment of user sets to user-defined sections and the table check.
#include "section/moment_curvature.hpp"

#include <gtest/gtest.h>

#include "section/section_fixture.hpp"

namespace tolven {
namespace {

using testing::SectionRun;

// Writes the nonlinear flag and type into both the cross-section record and its rigidity entry, so
// the two copies agree whichever one the function under test reads. The EI set index goes to the
// record only and defaults to 0, an index the assignment rejects for a user-defined section.
void SetSection(Run& run, int c, int flag, int type, int ei_index = 0) {
  CrossSectionRecord& r = run.sections.record[c];
  r.nonlinear_flag = flag;
  r.type = type;
  r.ei_index = ei_index;
  run.sections.rigidity[c].nonlinear_flag = flag;
  run.sections.rigidity[c].nonlinear_type = type;
}

// Points are stored from index 1 because the count is raised before each store. For example,
// {{0,0},{1e-5,50}} fills point[1] and point[2] and leaves count 2. Entries past the new count are
// not cleared.
void SetUserSet(Run& run, int k, double thrust, std::initializer_list<std::pair<double, double>> points) {
  UserEISet& s = run.sections.user_set[k];
  s.thrust = thrust;
  s.count = 0;
  for (const auto& [phi, m] : points) {
    ++s.count;
    s.point[s.count].phi = phi;
    s.point[s.count].M = m;
  }
}

// Fills only the first level (levels[1]) and sets the level count to 1. Other fields of that
// level, such as b, and points past the new count keep what they held.
void SetLevel(Run& run, int c, double thrust, std::initializer_list<std::pair<double, double>> points) {
  CurvatureLevel& l = run.sections.rigidity[c].levels[1];
  run.sections.rigidity[c].level_count = 1;
  l.thrust = thrust;
  l.count = 0;
  for (const auto& [phi, m] : points) {
    ++l.count;
    l.point[l.count].phi = phi;
    l.point[l.count].M = m;
  }
}

TEST(UserSetEcho, ListsSetUnderTheNumberOfAUserDefinedSection) {
  // Cross section 2 is user-defined and uses set 1, yet set 2 is the one
  // listed: sets are listed by cross-section number.
  SectionRun s(1);
  // Two sets are given, so set index 1 of section 2 is in range. The echo below still prints set
  // 2, the set whose number matches the user-defined cross section.
  s->control.user_ei_sets = 2;
  s->sections.count = 2;
  SetSection(s.run(), 1, 0, 0);
  SetSection(s.run(), 2, 1, 10, 1);
  SetUserSet(s.run(), 1, 11.0, {{0.0, 0.0}, {1.0e-5, 50.0}});
  SetUserSet(s.run(), 2, 100.0, {{0.0, 0.0}, {1.0e-5, 100.0}, {1.0e-4, 500.0}});
  WriteUserSetEcho(s.sink(), s->sections, s->control.user_ei_sets);
  // EI is moment over curvature: 100 / 1.0E-05 = 1.0E+07 and 500 / 1.0E-04 = 5.0E+06. The
  // zero-curvature row gets no EI value, and set 1 (thrust 11) does not appear at all. Unit code 1
  // gives the LBS and RAD/IN labels.
  EXPECT_EQ(s.Out(),
            "\n"
            "     * USER DEFINED NONLINEAR EI *\n"
            "\n"
            "        SET          =      2\n"
            "\n"
            "        AXIAL THRUST =    100.0000   LBS\n"
            "\n"
            "        N            CURVATURE         MOMENT           EI   \n"
            "                      RAD/IN          LBS-IN          LBS-IN**2\n"
            "         1           0.00000           0.00000     \n"
            "         2       1.00000E-05           100.000       1.00000E+07 \n"
            "         3       1.00000E-04           500.000       5.00000E+06 \n"
            " \n");
}

TEST(UserSetEcho, LineEndOnlyWhenSetsAreGiven) {
  SectionRun without(1);
  // With zero sets nothing is written, not even a line end, although cross section 1 is
  // user-defined.
  without->control.user_ei_sets = 0;
  without->sections.count = 1;
  SetSection(without.run(), 1, 1, 10, 1);
  WriteUserSetEcho(without.sink(), without->sections, without->control.user_ei_sets);
  EXPECT_EQ(without.Out(), "");

  // Sets given but no user-defined section: the line end alone.
  SectionRun no_user(1);
  no_user->control.user_ei_sets = 1;
  no_user->sections.count = 1;
  // Flag 1 with type 2 is nonlinear but not user-defined, so no set is listed.
  SetSection(no_user.run(), 1, 1, 2);
  SetUserSet(no_user.run(), 1, 0.0, {{0.0, 0.0}, {1.0, 1.0}});
  WriteUserSetEcho(no_user.sink(), no_user->sections, no_user->control.user_ei_sets);
  EXPECT_EQ(no_user.Out(), " \n");
}

TEST(SectionTableEcho, ListsFirstLevelOfNonlinearSectionsOtherThanUserDefined) {
  SectionRun s(2);
  s->sections.count = 3;
  SetSection(s.run(), 1, 1, 2);
  SetSection(s.run(), 2, 1, 10, 1);
  SetSection(s.run(), 3, 0, 0);
  // Only section 1 is listed, because section 2 is user-defined and section 3 is elastic. SET
  // gives the cross-section number, and unit code 2 switches the labels to KN and M. The second
  // row's EI is 40 / 0.002 = 20000.
  SetLevel(s.run(), 1, -250.5, {{0.0, 0.0}, {0.002, 40.0}});
  SetLevel(s.run(), 2, 0.0, {{0.0, 0.0}, {0.001, 1.0}});
  WriteSectionTableEcho(s.sink(), s->sections);
  EXPECT_EQ(s.Out(),
            "\n"
            "     * INTERNALLY GENERATED NONLINEAR EI *\n"
            "\n"
            "        SET          =      1\n"
            "\n"
            "        AXIAL THRUST =   -250.5000    KN\n"
            "\n"
            "        N            CURVATURE         MOMENT           EI   \n"
            "                      RAD/ M           KN- M           KN- M**2\n"
            "         1           0.00000           0.00000     \n"
            "         2       2.00000E-03           40.0000           20000.0 \n"
            " \n");
}

TEST(SectionTableEcho, NothingWithoutSuchSections) {
  SectionRun s(1);
  s->sections.count = 2;
  // Type 2 with flag 0 counts as elastic, and the user-defined section 2 is skipped, so not even
  // the heading is written.
  SetSection(s.run(), 1, 0, 2);
  SetSection(s.run(), 2, 1, 10, 1);
  WriteSectionTableEcho(s.sink(), s->sections);
  EXPECT_EQ(s.Out(), "");
}

TEST(AssignUserSets, UserDefinedSectionTakesTheSetOfItsIndex) {
  SectionRun s(1);
  s->control.user_ei_sets = 2;
  s->sections.count = 2;
  // Section 1 is user-defined and names set 2. Section 2 (type 3) is not user-defined, so its own
  // table must come through unchanged.
  SetSection(s.run(), 1, 1, 10, 2);
  SetSection(s.run(), 2, 1, 3);
  SetUserSet(s.run(), 1, 5.0, {{0.0, 0.0}, {1.0, 1.0}});
  SetUserSet(s.run(), 2, 7.0, {{0.0, 0.0}, {1.0e-5, 100.0}, {1.0e-4, 500.0}});
  // Earlier content of the section's own table is replaced.
  SetLevel(s.run(), 1, 99.0, {{0.0, 0.0}, {9.0, 9.0}, {10.0, 10.0}, {11.0, 11.0}});
  // A level count above 1 and a nonzero b make the reset to a single level with b = 0 visible
  // below.
  s->sections.rigidity[1].level_count = 3;
  s->sections.rigidity[1].levels[1].b = 4.0;
  SetLevel(s.run(), 2, 1.0, {{0.0, 0.0}, {2.0, 2.0}});
  AssignUserSets(s.sink(), s->sections, s->control.user_ei_sets);
  const CurvatureLevel& l = s->sections.FirstLevel(1);
  EXPECT_EQ(s->sections.rigidity[1].level_count, 1);
  // Thrust and points come from set 2 (thrust 7, three points), not from set 1 or the table's
  // earlier thrust 99.
  EXPECT_EQ(l.thrust, 7.0);
  EXPECT_EQ(l.b, 0.0);
  ASSERT_EQ(l.count, 3);
  EXPECT_EQ(l.point[3].phi, 1.0e-4);
  EXPECT_EQ(l.point[3].M, 500.0);
  EXPECT_EQ(l.point[4].M, 11.0);  // beyond the count: kept
  EXPECT_EQ(s->sections.FirstLevel(2).count, 2);
  EXPECT_EQ(s->sections.FirstLevel(2).thrust, 1.0);
}

TEST(AssignUserSets, IndexOutsideTheSetsIsTooMuchData) {
  struct Case {
    int sets, index;
  };
  // Valid indices run from 1 to the number of sets. The cases break this with index 0, an index
  // above the count, no sets at all and a negative index. Each must end the run with the storage
  // message.
  for (const Case& c : {Case{2, 0}, Case{2, 3}, Case{0, 1}, Case{2, -1}}) {
    SectionRun s(1);
    s->control.user_ei_sets = c.sets;
    s->sections.count = 1;
    SetSection(s.run(), 1, 1, 10, c.index);
    EXPECT_THROW(AssignUserSets(s.sink(), s->sections, s->control.user_ei_sets), EndOfAnalysis)
        << c.sets << " sets, index " << c.index;
    EXPECT_NE(s.Out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
  }
  // Only user-defined sections (flag 1, type 10) are assigned and checked.
  SectionRun other(1);
  other->sections.count = 2;
  // Index 7 with zero sets would be rejected for a user-defined section. No throw therefore shows
  // that these sections are skipped: type 2 with flag 1, and type 10 with flag 2.
  SetSection(other.run(), 1, 1, 2, 7);
  SetSection(other.run(), 2, 2, 10, 7);
  EXPECT_NO_THROW(AssignUserSets(other.sink(), other->sections, other->control.user_ei_sets));
}

TEST(CheckFirstLevels, NonlinearSectionOfAWallSectionNeedsTwoPoints) {
  struct Case {
    const char* what;
    int flag;
    int points;  // in the first level of cross section 2
    bool used;   // cross section 2 named by a wall section
    bool fails;
  };
  // Any nonzero nonlinear flag (1 or 3 here) on a cross section named by some wall section
  // requires at least two points in its first level. An elastic section, or one that no wall
  // section names, passes with an empty table. The error line carries the cross-section number.
  const Case cases[] = {
      {"nonlinear, one point", 1, 1, true, true},
      {"nonlinear, no table", 1, 0, true, true},
      {"other nonlinear flag, one point", 3, 1, true, true},
      {"nonlinear, two points", 1, 2, true, false},
      {"elastic, no table", 0, 0, true, false},
      {"nonlinear, unused", 1, 0, false, false},
  };
  for (const Case& c : cases) {
    SectionRun s(1);
    s->sections.count = 2;
    SetSection(s.run(), 1, 0, 0);
    SetSection(s.run(), 2, c.flag, 2);
    s->sections.rigidity[2].levels[1].count = c.points;
    // Wall section 1 always names the elastic cross section 1, so only wall section 2 decides
    // whether cross section 2 is checked.
    s->wall_sections.count = 2;
    s->wall_sections.section[1].cross_section = 1;
    s->wall_sections.section[2].cross_section = c.used ? 2 : 1;
    if (c.fails) {
      EXPECT_THROW(CheckFirstLevels(s.sink(), s->sections, s->wall_sections), EndOfAnalysis) << c.what;
      EXPECT_EQ(s.Out(), "\n\n     ERROR -- NO MOMENT-CURVATURE TABLE FOR CROSS SECTION  2\n") << c.what;
    } else {
      EXPECT_NO_THROW(CheckFirstLevels(s.sink(), s->sections, s->wall_sections)) << c.what;
      EXPECT_EQ(s.Out(), "") << c.what;
    }
  }
}

}  // namespace
}  // namespace tolven
