// Elastic rigidity tables and the cross-section properties table.
#include "section/rigidity.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "section/section_fixture.hpp"

namespace tolven {
namespace {

using testing::SectionRun;

TEST(StoreElasticSection, KeepsTopAndBottomRigidityByUnitsAndTaper) {
  struct Case {
    const char* what;
    UnitSystem units;
    double i_top, e_top;
    int tapered;
    double i_bot, e_bot;
    double want_i_top, want_i_bot, want_ei_top, want_ei_bot;
  };
  const double si = 999999995904.0;  // 1.0e12 in single precision
  const Case cases[] = {
      {"english, not tapered", UnitSystem::kEnglish, 1000, 29.0e6, 0, 500, 1, 1000, 1000, 2.9e10, 2.9e10},
      {"english, tapered", UnitSystem::kEnglish, 1000, 29.0e6, 1, 500, 29.0e6, 1000, 500, 2.9e10, 1.45e10},
      {"tapered flag above 1", UnitSystem::kEnglish, 1000, 29.0e6, 3, 500, 29.0e6, 1000, 500, 2.9e10,
       1.45e10},
      {"negative tapered flag takes the top", UnitSystem::kEnglish, 1000, 29.0e6, -1, 500, 1, 1000, 1000,
       2.9e10, 2.9e10},
      {"si, mm4 to m4", UnitSystem::kSI, 8.0e8, 2.0e8, 0, 0, 0, 8.0e8 / si, 8.0e8 / si, 2.0e8 * (8.0e8 / si),
       2.0e8 * (8.0e8 / si)},
      {"si, tapered", UnitSystem::kSI, 8.0e8, 2.0e8, 1, 4.0e8, 1.0e8, 8.0e8 / si, 4.0e8 / si,
       2.0e8 * (8.0e8 / si), 1.0e8 * (4.0e8 / si)},
      {"unlabelled units are not converted", UnitSystem::kUnlabelled, 8.0e8, 2.0e8, 0, 0, 0, 8.0e8, 8.0e8,
       1.6e17, 1.6e17},
  };
  for (const Case& c : cases) {
    SectionTables t;
    // Only cross section 3 is written; section 2 staying at 0 shows that the neighbouring entry is
    // untouched.
    StoreElasticSection(t, 3, c.i_top, c.e_top, c.tapered, c.i_bot, c.e_bot, c.units);
    EXPECT_EQ(t.rigidity[3].I_top, c.want_i_top) << c.what;
    EXPECT_EQ(t.rigidity[3].I_bot, c.want_i_bot) << c.what;
    EXPECT_EQ(t.EItop(3), c.want_ei_top) << c.what;
    EXPECT_EQ(t.EIbot(3), c.want_ei_bot) << c.what;
    EXPECT_EQ(t.EItop(2), 0.0) << c.what;
  }
}

TEST(StoreElasticSection, SiDivisorIsTheSinglePrecisionValue) {
  SectionTables t;
  StoreElasticSection(t, 1, 8.0e8, 2.0e8, 0, 0, 0, UnitSystem::kSI);
  // 8.0e8 / 999999995904 is about 8.0000000328e-4, not exactly 8.0e-4. E times that gives about
  // 1.6000000066e5, and the tolerances are tight enough to tell the two divisors apart.
  EXPECT_NEAR(t.rigidity[1].I_top, 8.0000000328e-4, 1.0e-14);
  EXPECT_NE(t.rigidity[1].I_top, 8.0e-4);
  EXPECT_NEAR(t.EItop(1), 1.6000000066e5, 1.0e-5);
}

// Rigidity of the station halfway down a tapered section, by the rule the
// solver applies to the two table values.
TEST(StoreElasticSection, TaperedSectionGivesHalfwayRigidityAtMidDepth) {
  SectionTables t;
  StoreElasticSection(t, 1, 1000, 29.0e6, 1, 500, 29.0e6, UnitSystem::kEnglish);
  const double top = 0.0, bottom = 10.0, z = 5.0;
  // Linear interpolation between top and bottom: EI top is 2.9e10 and bottom is 1.45e10. At z = 5
  // of 10 this gives 2.9e10 - 0.5 * 1.45e10 = 2.175e10, the EI of inertia 750, the mean of 1000
  // and 500.
  const double ei = t.EItop(1) + (z - top) * (t.EIbot(1) - t.EItop(1)) / (bottom - top);
  EXPECT_DOUBLE_EQ(ei, 29.0e6 * 750);
}

// Diameter goes in dimension slot 1 and inertia in property slot 4. The bottom values are half the
// top ones, so the BOT row of a tapered section can be told apart from its TOP row.
CrossSectionRecord Elastic(double diameter, double inertia, int tapered = 0) {
  CrossSectionRecord r;
  r.nonlinear_flag = 0;
  r.tapered = tapered;
  r.value.top_dims[1] = diameter;
  r.value.top_props[4] = inertia;
  r.value.bottom_dims[1] = diameter / 2;
  r.value.bottom_props[4] = inertia / 2;
  return r;
}

// Nonlinear sections keep diameter and inertia in n1 slots 1 and 4. i_display is passed through to
// check which sections show their inertia.
CrossSectionRecord Nonlinear(int type, double diameter, double inertia, int i_display) {
  CrossSectionRecord r;
  r.nonlinear_flag = 1;
  r.type = type;
  r.i_display = i_display;
  r.value.n1[1] = diameter;
  r.value.n1[4] = inertia;
  return r;
}

TEST(PropertiesTable, ListsElasticThenNonlinearSections) {
  SectionRun s(1);
  SectionTables& t = s->sections;
  t.count = 6;
  t.record[1] = Elastic(12, 1000);
  t.record[2] = Nonlinear(10, 24, 5000, 0);  // user-defined EI: I shown
  t.record[3] = Elastic(20, 8000, 1);        // tapered
  t.record[4] = Nonlinear(10, 24, 5000, 1);  // I display flag 1: 0 shown
  t.record[5] = Nonlinear(2, 36, 7000, 0);   // other types: 0 shown
  t.record[6] = Elastic(30, 9000, -2);       // negative tapered flag: top row only
  // Elastic sections are listed first in section order, then the nonlinear ones. A tapered flag
  // above 0 adds a BOT row from the halved bottom values (10 and 4000), while the negative flag of
  // section 6 gives a TOP row only. A nonlinear section shows its inertia only when it is
  // user-defined (type 10) with display flag 0; the others print zero.
  WritePropertiesTable(s.sink(), s->sections);
  EXPECT_EQ(s.Out(),
            "\n"
            "\n"
            "     * CROSS SECTIONS PROPERTIES *\n"
            "\n"
            "              ELASTIC SECTIONS         \n"
            "\n"
            "       SECT           DIAM,IN       I,IN**4\n"
            "         1             12.0000       1000.00 \n"
            "         3  TOP        20.0000       8000.00 \n"
            "            BOT        10.0000       4000.00 \n"
            "         6  TOP        30.0000       9000.00 \n"
            "\n"
            "              NONLINEAR SECTIONS       \n"
            "\n"
            "       SECT           DIAM,IN       I,IN**4\n"
            "         2             24.0000       5000.00 \n"
            "         4             24.0000       0.00000 \n"
            "         5             36.0000       0.00000 \n");
}

TEST(PropertiesTable, HeadingsOnlyForKindsPresentAndSiLabels) {
  SectionRun none(2);
  WritePropertiesTable(none.sink(), none->sections);
  // With no sections only the main heading appears, without the ELASTIC or NONLINEAR headings.
  EXPECT_EQ(none.Out(), "\n\n     * CROSS SECTIONS PROPERTIES *\n");

  SectionRun si(2);
  si->sections.count = 1;
  si->sections.record[1] = Elastic(610, 8.0e8);  // printed as entered, in mm**4
  WritePropertiesTable(si.sink(), si->sections);
  // Unit code 2 switches the column labels to MM and MM**4. The large inertia is printed in
  // exponent form, while 1000.00 in the English table stays fixed.
  EXPECT_TRUE(si.HasLines(
      {"       SECT           DIAM,MM       I,MM**4", "         1             610.000   8.00000E+08 "}))
      << si.Out();
  EXPECT_EQ(si.Out().find("NONLINEAR"), std::string::npos);

  SectionRun nonlinear(1);
  nonlinear->sections.count = 1;
  // A nonlinear type other than 10, even with inertia 0, still brings the NONLINEAR heading, and
  // the ELASTIC heading is left out.
  nonlinear->sections.record[1] = Nonlinear(4, 24, 0, 0);
  WritePropertiesTable(nonlinear.sink(), nonlinear->sections);
  EXPECT_EQ(nonlinear.Out().find("ELASTIC"), std::string::npos);
  EXPECT_NE(nonlinear.Out().find("NONLINEAR SECTIONS"), std::string::npos);
}

}  // namespace
}  // namespace tolven
