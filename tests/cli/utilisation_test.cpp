// Section and tie-back utilisation: the section table, the allowable values
// of the method and the verdict with what it leaves out.
#include "utilisation.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolven::host {
namespace {

TEST(SectionTable, EveryRowsRigidityIsEOfTheSameRowTimesI) {
  const std::vector<SteelSection> table = SectionTable();
  ASSERT_GE(table.size(), 10U);
  int english = 0, si = 0;
  for (const SteelSection& s : table) {
    SCOPED_TRACE(s.name + " " + s.system);
    // kip-in2 = ksi x in4; kN-m2 = MPa x mm4 x 1e-9.
    const double ei = s.system == "English" ? s.E * s.I : s.E * s.I * 1.0e-9;
    EXPECT_NEAR(s.EI, ei, 5.0e-4 * ei);
    EXPECT_GT(s.S, 0.0);
    EXPECT_GT(s.Av, 0.0);
    EXPECT_FALSE(s.source.empty());
    EXPECT_TRUE(s.per == "pile" || s.per == "ft" || s.per == "m");
    (s.system == "English" ? english : si) += 1;
  }
  EXPECT_GT(english, 0);
  EXPECT_GT(si, 0);
  EXPECT_FALSE(GradeTable().empty());
}

// One solved problem: a 10 m wall (SI) or 30 ft wall (English) with one
// wall section named `name`, a moment peak and a shear peak, one tie-back.
ProblemResult Wall(int units, double width, const std::string& name, double moment, double shear,
                   double tieback) {
  ProblemResult p;
  p.number = 1;
  p.units = units;
  p.reference_width = width;
  p.end_state = EndState::CLOSED;
  p.wall_sections.push_back(WallSectionRow{0.0, 10.0, 1, name});
  for (int s = 0; s <= 10; ++s) {
    p.stations.push_back(StationRow{s, static_cast<double>(s), 0.0, 0.0, s == 4 ? moment : 0.0,
                                    s == 2 ? shear : 0.0, 0.0, 0.0, 1.0});
  }
  p.tiebacks.push_back(TieBackRow{1, 2, 2.0, 0, 0, 0, 0, 0, 0, 0, 0, tieback});
  return p;
}

TEST(WallCheck, UtilisationAgainstAllowableStress) {
  struct Case {
    const char* name;
    ProblemResult problem;
    CheckOptions options;
    double largest;
    const char* governs;  // start of the governing check
    bool adequate;
  };
  CheckOptions s355;
  s355.grade = "S355";
  CheckOptions given;
  given.fy = 50.0;  // ksi
  given.given_S = 100.0;
  given.given_Av = 10.0;
  CheckOptions anchors;
  anchors.capacities = {400.0};
  const double hp_moment = 0.6 * 355.0 * 1.54e6 * 1.0e-6;  // kN-m of an HP310X110 in S355
  const std::vector<Case> cases = {
      // Matched by the cross section's name; half the allowable moment.
      {"pile by name", Wall(2, 2.4, "HP310X110 SOLDIER PILE", 0.5 * hp_moment, 10.0, -100.0), s355, 0.5,
       "bending of wall section 1", true},
      // A sheet pile per ft scaled to the reference width of 1 m.
      {"sheet pile per m", Wall(2, 1.0, "'PZ22'", 1.2 * 0.6 * 355.0 * 9.73e5 * 1.0e-6, 0.0, 0.0), s355, 1.2,
       "bending of wall section 1", false},
      // Given S and Av in English units: 0.4 x 50 ksi x 10 in2 = 200 kips = 2e5 lbs.
      {"given properties", Wall(1, 12.0, "", 0.0, -3.0e5, 0.0), given, 1.5, "shear of wall section 1", false},
      {"tie-back only", Wall(2, 1.0, "UNKNOWN", 0.0, 0.0, -300.0), anchors, 0.75, "tie-back 1 in problem 1",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict v = CheckWall({c.problem}, c.options, DisplayChoice::kInput);
    const nlohmann::json j = nlohmann::json::parse(v.json);
    EXPECT_NEAR(j["largest_utilisation"].get<double>(), c.largest, 1e-9) << v.text;
    EXPECT_EQ(j["governs"].get<std::string>().rfind(c.governs, 0), 0U) << j["governs"];
    EXPECT_EQ(v.adequate, c.adequate);
    EXPECT_NE(v.text.find(c.adequate ? "): adequate\n" : "): NOT ADEQUATE\n"), std::string::npos) << v.text;
    EXPECT_NE(v.text.find("not checked: anchor pull-out"), std::string::npos);
    EXPECT_NE(v.text.find("basal heave"), std::string::npos);
  }
}

TEST(WallCheck, SaysWhatCouldNotBeChecked) {
  CheckOptions no_grade;
  no_grade.section = "HP310X110";
  Verdict v = CheckWall({Wall(2, 2.4, "", 100.0, 10.0, 0.0)}, no_grade, DisplayChoice::kInput);
  EXPECT_NE(v.text.find("no steel grade (give a grade or Fy): not checked"), std::string::npos) << v.text;
  EXPECT_NE(v.text.find("nothing could be checked"), std::string::npos) << v.text;
  EXPECT_FALSE(v.adequate);
  ProblemResult unsolved = Wall(2, 1.0, "", 0.0, 0.0, 0.0);
  unsolved.end_state = EndState::MAXDEFL;
  v = CheckWall({unsolved}, no_grade, DisplayChoice::kInput);
  EXPECT_EQ(v.text, "  Check: no problem was solved; nothing was checked\n");
  std::vector<double> values;
  EXPECT_TRUE(ParsePositiveList("400,450.5", values));
  EXPECT_EQ(values, (std::vector<double>{400.0, 450.5}));
  EXPECT_FALSE(ParsePositiveList("400,-1", values));
  EXPECT_FALSE(ParsePositiveList("", values));
}

}  // namespace
}  // namespace tolven::host
