// The "* CROSS SECTIONS *" echo: one case per branch that a fault could
// break, each checked as a run of consecutive report lines.
#include "section/section_echo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "section/section_fixture.hpp"

namespace tolven {
namespace {

using testing::SectionRun;

// Names are stored blank-padded to kSectionNameLength. The echo prints at most 32 characters of
// them, so expected lines take substr(0, 32) of the padded name.
std::string Padded(const std::string& name) {
  return name + std::string(kSectionNameLength - name.size(), ' ');
}

// One echo case. units is the code passed to SectionRun: 1 gives IN and LBS labels, 2 gives MM and
// KN. set fills cross section 1, lines must appear as one run of consecutive report lines, and
// absent lists text that must not appear anywhere in the output.
struct EchoCase {
  const char* what;
  int units;
  std::function<void(CrossSectionRecord&)> set;
  std::vector<std::string> lines;  // consecutive lines of the echo
  std::vector<std::string> absent = {};
};

// Each case runs on a fresh run holding a single cross section, so lines from one case cannot
// satisfy another. The name is set before the case's setter, which may overwrite other fields but
// leaves it in place.
void Check(const EchoCase& c) {
  SectionRun s(c.units);
  s->sections.count = 1;
  CrossSectionRecord& r = s->sections.record[1];
  r.section_name = Padded("SECTION ONE");
  c.set(r);
  WriteCrossSectionEcho(s.sink(), s->sections);
  EXPECT_TRUE(s.HasLines(c.lines)) << c.what << "\n" << s.Out();
  for (const std::string& text : c.absent) {
    EXPECT_EQ(s.Out().find(text), std::string::npos) << c.what << ": " << text << "\n" << s.Out();
  }
}

TEST(CrossSectionEcho, HeadingAndSectionHeader) {
  SectionRun none(1);
  WriteCrossSectionEcho(none.sink(), none->sections);
  // With no sections only the heading is written.
  EXPECT_EQ(none.Out(), "\n     * CROSS SECTIONS *\n");

  SectionRun s(1);
  s->sections.count = 2;
  // A 35-character name shows that only its first 32 characters are echoed: the trailing CUT is
  // cut off.
  s->sections.record[1].section_name = Padded(std::string(32, 'N') + "CUT");
  s->sections.record[2].nonlinear_flag = 1;
  s->sections.record[2].type = 10;
  s->sections.record[2].ei_index = 3;
  WriteCrossSectionEcho(s.sink(), s->sections);
  // A default record echoes as an elastic general section with a zero Young modulus, followed by a
  // blank line before the next section.
  EXPECT_TRUE(s.HasLines(
      {"", "      CROSS SECTION       :     1", "      SECTION NAME        : " + std::string(32, 'N'),
       "      TYPE                :  ELASTIC", "      CROSS SECTION TYPE  : GENERAL SECTION  "}))
      << s.Out();
  EXPECT_TRUE(s.HasLines(
      {"      YOUNG MODULUS       :       0.00000 LBS/IN**2", "", "      CROSS SECTION       :     2"}))
      << s.Out();
  // Flag 1 with type 10 gives the user-defined EI label, an equivalent diameter line and the EI
  // set index 3.
  EXPECT_TRUE(s.HasLines(
      {"      TYPE                :  NONLINEAR", "      CROSS SECTION TYPE  : USER DEFINED EI            ",
       "      EQUIVALENT DIAMETER :       0.00000 IN", "      NONLINEAR EI INDEX  :     3"}))
      << s.Out();
}

TEST(CrossSectionEcho, ElasticSections) {
  const EchoCase cases[] = {
      {"circular pipe, SI",
       2,
       [](CrossSectionRecord& r) {
         // Slot 0 of the dimension arrays is unused. External diameter is slot 1, internal
         // diameter slot 2, and the Young modulus is property slot 9.
         r.elastic_type = 1;
         r.value.top_dims = {0, 610, 590};
         r.value.top_props[9] = 2.0e8;
       },
       {"      CROSS SECTION TYPE  : CIRCULAR PIPE    ", "      EXTERNAL DIAMETER   :       610.000 MM",
        "      INTERNAL DIAMETER   :       590.000 MM",
        "      YOUNG MODULUS       :   2.00000E+08  KN/ M**2"}},
      {"AISC pipe: internal diameter and wall thickness",
       1,
       [](CrossSectionRecord& r) {
         // AISC shape code 12 gives the pipe label. With diameter label 1 the echo adds internal
         // diameter and wall thickness lines right after the external diameter.
         r.elastic_type = 5;
         r.aisc_shape = 12;
         r.diameter_label = 1;
         r.shape_name = Padded("PIPE12STD");
         r.value.top_dims = {0, 12.75, 12.0};
         r.value.wall_thickness = 1.5;
       },
       {"      CROSS SECTION TYPE  : AISC SECTION (PIPE)",
        "      AISC SECTION NAME   : " + Padded("PIPE12STD").substr(0, 32),
        "      EXTERNAL DIAMETER   :       12.7500 IN", "      INTERNAL DIAMETER   :       12.0000 IN",
        "      THICKNESS           :       1.50000 IN"}},
      {"AISC HSS (code 11): flanged lines, equivalent diameter",
       1,
       [](CrossSectionRecord& r) {
         r.elastic_type = 5;
         r.aisc_shape = 11;
         // HSS dimensions: slot 1 is the equivalent diameter, slots 3 and 4 width and depth, and
         // slots 7 and 8 flange and web thickness. With no shape name set, the name field prints
         // as 32 blanks.
         r.value.top_dims = {0, 10, 0, 8, 12, 0, 0, 1.25, 1.5};
       },
       {"      CROSS SECTION TYPE  : AISC SECTION (HSS) ",
        "      AISC SECTION NAME   : " + std::string(32, ' '), "      EQUIVALENT DIAMETER :       10.0000 IN",
        "      EXTERNAL WIDTH      :       8.00000 IN", "      EXTERNAL DEPTH      :       12.0000 IN",
        "      FLANGE THICKNESS    :       1.25000 IN", "      WEB THICKNESS       :       1.50000 IN",
        "      YOUNG MODULUS       :       0.00000 LBS/IN**2"}},
      {"AISC shape code outside the list",
       1,
       [](CrossSectionRecord& r) {
         r.elastic_type = 5;
         // A shape code such as 7, outside the pipe and HSS codes, keeps the bare AISC SECTION
         // label.
         r.aisc_shape = 7;
       },
       {"      CROSS SECTION TYPE  : AISC SECTION       "}},
      {"sheet piling: section name, width, depth, web",
       1,
       [](CrossSectionRecord& r) {
         r.elastic_type = 6;
         r.shape_name = Padded("PZ22");
         // Sheet piling uses the plain SECTION NAME label and goes straight from the name to
         // WIDTH, which comes from slot 3, with no equivalent diameter line between them.
         r.value.top_dims = {0, 9, 0, 22, 9, 0, 0, 2, 2};
       },
       {"      CROSS SECTION TYPE  : SHEET PILING     ",
        "      SECTION NAME        : " + Padded("PZ22").substr(0, 32),
        "      WIDTH               :       22.0000 IN", "      DEPTH               :       9.00000 IN",
        "      WEB THICKNESS       :       2.00000 IN",
        "      YOUNG MODULUS       :       0.00000 LBS/IN**2"}},
      {"type outside the list: YOUNG MODULUS only",
       1,
       [](CrossSectionRecord& r) {
         r.elastic_type = 9;
         // An elastic type outside the listed ones prints no section-type line: TYPE is followed
         // directly by the Young modulus.
         r.value.top_props[9] = 29.0e6;
       },
       {"      TYPE                :  ELASTIC", "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2"}},
      {"tapered AISC: H SECTION, no shape name",
       1,
       [](CrossSectionRecord& r) {
         r.elastic_type = 5;
         // Tapered turns each line into a TOP and BOTTOM pair. For an AISC section the label
         // becomes H SECTION, and neither the shape name nor the word AISC appears anywhere.
         r.tapered = 1;
         r.shape_name = Padded("W12X26");
         r.value.top_dims = {0, 10, 0, 6.5, 12.2, 0, 0, 1.38, 1.23};
         r.value.bottom_dims = {0, 8, 0, 6.5, 10.0, 0, 0, 1.38, 1.23};
         r.value.top_props[9] = 29.0e6;
         r.value.bottom_props[9] = 30.0e6;
       },
       {"      CROSS SECTION TYPE  : H SECTION        ",
        "      TAPERED SECTION                TOP                  BOTTOM",
        "      EQUIVALENT DIAMETER :       10.0000 IN             8.00000 IN",
        "      EXTERNAL WIDTH      :       6.50000 IN             6.50000 IN",
        "      EXTERNAL DEPTH      :       12.2000 IN             10.0000 IN",
        "      FLANGE THICKNESS    :       1.38000 IN             1.38000 IN",
        "      WEB THICKNESS       :       1.23000 IN             1.23000 IN",
        "      YOUNG MODULUS       :   2.90000E+07 LBS/IN**2  3.00000E+07 LBS/IN**2"},
       {"W12X26", "AISC"}},
      {"tapered circular pipe, SI",
       2,
       [](CrossSectionRecord& r) {
         r.elastic_type = 1;
         r.tapered = 1;
         // The tapered pipe prints both diameters in two columns, and the unset moduli print as
         // zero in each column with the SI label.
         r.value.top_dims = {0, 610, 590};
         r.value.bottom_dims = {0, 508, 490};
       },
       {"      CROSS SECTION TYPE  : CIRCULAR PIPE    ",
        "      TAPERED SECTION                TOP                  BOTTOM",
        "      EXTERNAL DIAMETER   :       610.000 MM             508.000 MM",
        "      INTERNAL DIAMETER   :       590.000 MM             490.000 MM",
        "      YOUNG MODULUS       :       0.00000  KN/ M**2      0.00000  KN/ M**2"}},
  };
  for (const EchoCase& c : cases) Check(c);
}

// Common nonlinear values: equivalent diameter 24 in n1 slot 1, equivalent Young modulus 3.6e6 in
// n1 slot 9 and concrete strength 4000. This gives every type's shared lines known numbers.
void Nonlinear(CrossSectionRecord& r, int type) {
  r.nonlinear_flag = 1;
  r.type = type;
  r.value.n1[1] = 24;
  r.value.n1[9] = 3.6e6;
  r.value.fc = 4000;
}

TEST(CrossSectionEcho, NonlinearSections) {
  // Each case starts from the common values. The last case, type 11, lies outside the known types
  // and leaves only the TYPE header.
  const EchoCase cases[] = {
      {"rectangular pile, SI: width 300, depth 600, circular bars",
       2,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 1);
         // Overrides the common equivalent diameter, so the 480 MM line shows that slot 1 is
         // echoed in SI units.
         r.value.n1[1] = 480;
         r.value.external_width = 300;
         r.value.external_depth = 600;
         r.value.fc = 30000;
         r.bars = 2;
         r.reinf_layout = 0;
         r.value.bar_diameter = 25;
         r.value.bar_area = 4.9e-4;
         r.value.bar_modulus = 2.0e8;
         r.value.bar_fy = 4.2e5;
         r.value.cover = 50;
         // With layout 0 (circular), each bar's printed coordinates come from entries 3 and 4, y
         // then z, below a heading in MM units.
         r.value.bar[1] = {0, 0, 0, 100, -250};
         r.value.bar[2] = {0, 0, 0, -100, 250};
       },
       {"      CROSS SECTION TYPE  : RECTANGULAR CONCRETE PILE  ",
        "      EQUIVALENT DIAMETER :       480.000 MM", "      EXTERNAL WIDTH      :       300.000 MM",
        "      EXTERNAL DEPTH      :       600.000 MM", "      CONCRETE FC         :       30000.0  KN/ M**2",
        "      NUMBER REBARS       :             2 ", "      DIAMETER REINF.     :       25.0000 MM",
        "      AREA REINFORCEMENT  :   4.90000E-04  M**2",
        "      ES REINFORCEMENT    :   2.00000E+08  KN/ M**2",
        "      FY REINFORCEMENT    :   4.20000E+05  KN/ M**2",
        "      REINF. LAYOUT       :       CIRCULAR    ", "      COVER               :       50.0000 MM",
        "      REINF. COORDS       :         MM              MM ",
        "      - REBAR    1        :       100.000        -250.000 ",
        "      - REBAR    2        :      -100.000         250.000 ",
        "      EQ. YOUNG MODULUS   :   3.60000E+06  KN/ M**2"}},
      {"round shaft, confined with hoops, no strain hardening",
       1,
       [](CrossSectionRecord& r) {
         // Confinement 1 with transverse type 1 gives the HOOP line. With no longitudinal bars, no
         // legs and no strain hardening, the NUMBER REBARS, LEGS and STRAIN lines are absent.
         Nonlinear(r, 2);
         r.value.diameter = 36;
         r.confinement = 1;
         r.transverse_type = 1;
         r.transverse_bars = 12;
         r.value.transverse_diameter = 1.27;
         r.value.transverse_area = 1.25;
         r.value.transverse_spacing = 6;
         r.value.transverse_fy = 60000;
       },
       {"      CROSS SECTION TYPE  : ROUND CONCRETE SHAFT       ",
        "      EXTERNAL DIAMETER   :       36.0000 IN", "      CONCRETE FC         :       4000.00 LBS/IN**2",
        "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2", "      CONFINED SECTION       ",
        "      TRANSV. REINF. TYPE :       HOOP        ", "      NUMBER TR. REBARS   :            12 ",
        "      DIAMETER TR. REINF. :       1.27000 IN", "      AREA TRANSV. REINF. :       1.25000 IN**2",
        "      SPACING TR. REINF.  :       6.00000 IN",
        "      FY TRANSV. REINF.   :       60000.0 LBS/IN**2"},
       {"NUMBER REBARS", "LEGS", "STRAIN"}},
      {"rectangular pile, confined with transverse bars, legs and strain hardening",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 1);
         // Confinement 2 prints leg counts but no transverse type line. Strain hardening 1 adds
         // ESH, ESU and FU/FY, with 0.008 in exponent form and 0.09 in fixed form.
         r.confinement = 2;
         r.transverse_bars = 8;
         r.legs_y = 3;
         r.legs_z = 4;
         r.strain_hardening = 1;
         r.value.esh = 0.008;
         r.value.esu = 0.09;
         r.value.fu_fy = 1.5;
       },
       {"      CONFINED SECTION       ", "      NUMBER TR. REBARS   :             8 ",
        "      NUMBER LEGS Y       :             3 ", "      NUMBER LEGS Z       :             4 ",
        "      DIAMETER TR. REINF. :       0.00000 IN", "      AREA TRANSV. REINF. :       0.00000 IN**2",
        "      SPACING TR. REINF.  :       0.00000 IN", "      FY TRANSV. REINF.   :       0.00000 LBS/IN**2",
        "      USE STRAIN HARDENING MODEL ", "      ESH                 :   8.00000E-03 ",
        "      ESU                 :     0.0900000 ", "      FU/FY               :       1.50000 "},
       {"TRANSV. REINF. TYPE"}},
      {"casing, embedded AISC pipe",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         r.value.diameter = 48;
         r.value.casing_diameter = 48;
         // A casing with nonzero thickness prints the casing lines. Embedded code 3 prints the
         // AISC label and the steel name before the steel pipe lines and moduli.
         r.value.casing_thickness = 1.0;
         r.value.casing_modulus = 29.0e6;
         r.value.casing_fy = 36000;
         r.embedded_steel = 3;
         r.embedded_aisc_shape = 12;
         r.steel_name = Padded("PIPE20XS");
         r.value.steel_diameter = 20;
         r.value.steel_thickness = 1.0;
         r.value.steel_modulus = 29.0e6;
         r.value.steel_fy = 35000;
       },
       {"      CROSS SECTION TYPE  : ROUND CONC. SHAFT, CASING (AND STEEL SECTION)",
        "      CONCRETE DIAMETER   :       48.0000 IN", "      CONCRETE FC         :       4000.00 LBS/IN**2",
        "      DIAMETER CASING     :       48.0000 IN", "      THICKNESS CASING    :       1.00000 IN",
        "      ES CASING           :   2.90000E+07 LBS/IN**2",
        "      FY CASING           :       36000.0 LBS/IN**2", "      EMBEDDED STEEL SECT : AISC",
        "      AISC SECTION NAME   : " + Padded("PIPE20XS").substr(0, 32),
        "      DIAMETER STEEL      :       20.0000 IN", "      THICKNESS STEEL     :       1.00000 IN",
        "      ES STEEL            :   2.90000E+07 LBS/IN**2",
        "      FY STEEL            :       35000.0 LBS/IN**2",
        "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2"}},
      {"no casing, embedded H",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         // The casing diameter alone does not count: with thickness 0 the echo still prints NO
         // CASING. Embedded code 2 with H/I flag 1 gives the H label and the flanged-shape lines.
         r.value.casing_diameter = 48;
         r.embedded_steel = 2;
         r.hi_flag = 1;
         r.value.external_width = 12;
       },
       {"      DIAMETER CASING     : NO CASING", "      EMBEDDED STEEL SECT : H   ",
        "      EXTERNAL WIDTH      :       12.0000 IN", "      EXTERNAL DEPTH      :       0.00000 IN",
        "      FLANGE THICKNESS    :       0.00000 IN", "      WEB THICKNESS       :       0.00000 IN",
        "      ES STEEL            :       0.00000 LBS/IN**2"}},
      {"no embedded steel: no shape lines, no steel moduli",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         // Embedded code 0 prints NONE and drops both the steel dimensions and the steel moduli.
         r.embedded_steel = 0;
       },
       {"      DIAMETER CASING     : NO CASING", "      EMBEDDED STEEL SECT : NONE"},
       {"DIAMETER STEEL", "ES STEEL"}},
      {"embedded pipe",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         // Code 1 prints the PIPE label, then steel diameter, thickness and moduli, with unset
         // values shown as zero.
         r.embedded_steel = 1;
         r.value.steel_diameter = 20;
       },
       {"      EMBEDDED STEEL SECT : PIPE", "      DIAMETER STEEL      :       20.0000 IN",
        "      THICKNESS STEEL     :       0.00000 IN",
        "      ES STEEL            :       0.00000 LBS/IN**2"}},
      {"embedded I",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         r.embedded_steel = 2;
         r.hi_flag = 0;
       },
       {"      EMBEDDED STEEL SECT : I   ", "      EXTERNAL WIDTH      :       0.00000 IN"}},
      {"embedded steel code outside the list: no line, steel moduli",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         // An embedded code outside 0 to 3 prints no EMBEDDED line at all but still prints the
         // steel moduli.
         r.embedded_steel = 5;
       },
       {"      DIAMETER CASING     : NO CASING", "      ES STEEL            :       0.00000 LBS/IN**2"},
       {"EMBEDDED"}},
      {"embedded H/I with an H/I flag outside the list: shape lines only",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 3);
         r.embedded_steel = 2;
         // An H/I flag outside 0 and 1 drops the label line, while the flanged-shape lines remain.
         r.hi_flag = 4;
       },
       {"      DIAMETER CASING     : NO CASING", "      EXTERNAL WIDTH      :       0.00000 IN"},
       {"EMBEDDED"}},
      {"steel pipe pile: steel lines only",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 7);
         // Type 7 echoes only the steel pipe lines. Bar and strand counts, concrete and equivalent
         // modulus lines are left out although set.
         r.bars = 4;
         r.strands = 4;
         r.value.steel_diameter = 24;
         r.value.steel_thickness = 1.0;
       },
       {"      CROSS SECTION TYPE  : STEEL PIPE PILE            ",
        "      DIAMETER STEEL      :       24.0000 IN", "      THICKNESS STEEL     :       1.00000 IN",
        "      ES STEEL            :       0.00000 LBS/IN**2",
        "      FY STEEL            :       0.00000 LBS/IN**2"},
       {"EQ. YOUNG", "CONCRETE", "REBARS", "STRANDS"}},
      {"steel I pile",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 8);
         // Type 8 keeps the equivalent diameter and follows it directly with the flanged-shape
         // lines.
         r.hi_flag = 0;
       },
       {"      CROSS SECTION TYPE  : STEEL I SECTION PILE       ",
        "      EQUIVALENT DIAMETER :       24.0000 IN", "      EXTERNAL WIDTH      :       0.00000 IN"}},
      {"steel AISC pile: name first, diameter hidden by the display flag",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 9);
         r.steel_name = Padded("HP14X89");
         // Type 9 prints the steel name first, and display flag 1 hides the equivalent diameter
         // line.
         r.diameter_display = 1;
         r.embedded_aisc_shape = 3;
       },
       {"      CROSS SECTION TYPE  : STEEL AISC SECTION PILE    ",
        "      AISC SECTION NAME   : " + Padded("HP14X89").substr(0, 32),
        "      EXTERNAL WIDTH      :       0.00000 IN"},
       {"EQUIVALENT DIAMETER"}},
      {"square prestressed pile, SI, manual strands",
       2,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 5);
         r.value.external_width = 450;
         r.value.corner_chamfer = 20;
         r.value.void_diameter = 0;
         r.strands = 2;
         // Strand layout 2 prints a table row per strand from entries 2 to 5 (diameter, area, y,
         // z) under a heading built from the unit labels. It prints neither a strand diameter nor
         // a cover line; the prestress force carries the KN label.
         r.strand_layout = 2;
         r.value.strand_fu = 1.86e6;
         r.value.prestress_force = 140;
         r.value.strand[1] = {0, 0, 12.7, 9.87e-5, 150, 150};
         r.value.strand[2] = {0, 0, 12.7, 9.87e-5, -150, -150};
       },
       {"      CROSS SECTION TYPE  : SQUARE PRESTRESSED PILE    ",
        "      EQUIVALENT DIAMETER :       24.0000 MM", "      EXTERNAL WIDTH      :       450.000 MM",
        "      CORNER CHAMFER      :       20.0000 MM", "      VOID DIAMETER       :       0.00000 MM",
        "      CONCRETE FC         :       4000.00  KN/ M**2", "      NUMBER STRANDS      :             2 ",
        "      FU STRAND           :   1.86000E+06  KN/ M**2",
        "      INITIAL PRESS. FORCE:       140.000  KN", "      STRAND LAYOUT       :       MANUAL      ",
        "       STRAND       DIAM MM      AREA  M**2      COORDYMM      COORDZMM ",
        "         1         12.7000     9.87000E-05         150.000         150.000 ",
        "         2         12.7000     9.87000E-05        -150.000        -150.000 ",
        "      EQ. YOUNG MODULUS   :   3.60000E+06  KN/ M**2"},
       {"DIAMETER STRAND", "COVER"}},
      {"round prestressed pile, square strand list",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 4);
         r.value.diameter = 24;
         r.value.void_diameter = 11;
         r.strands = 1;
         // Strand layout 1 prints the SQUARE label, the cover and a coordinate list taking each
         // strand's entries 3 and 4. Strand diameter and area come from the section-wide values,
         // not from the strand entries.
         r.strand_layout = 1;
         r.value.strand_diameter = 1.5;
         r.value.strand_area = 1.25;
         r.value.strand_cover = 3;
         r.value.strand[1] = {0, 0, 0, 7.5, -7.5};
       },
       {"      CROSS SECTION TYPE  : ROUND PRESTRESSED PILE     ",
        "      EXTERNAL DIAMETER   :       24.0000 IN", "      VOID DIAMETER       :       11.0000 IN",
        "      CONCRETE FC         :       4000.00 LBS/IN**2", "      NUMBER STRANDS      :             1 ",
        "      DIAMETER STRAND     :       1.50000 IN", "      AREA STRAND         :       1.25000 IN**2",
        "      FU STRAND           :       0.00000 LBS/IN**2",
        "      INITIAL PRESS. FORCE:       0.00000 LBS", "      STRAND LAYOUT       :       SQUARE      ",
        "      COVER               :       3.00000 IN",
        "      STRAND COORDS       :         IN              IN ",
        "      - STRAND    1       :       7.50000        -7.50000 "}},
      {"octagonal pile without strands",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 6);
         // With zero strands the octagonal pile goes from the concrete strength straight to the
         // equivalent modulus.
         r.strands = 0;
       },
       {"      CROSS SECTION TYPE  : OCTOGONAL PRESTRESSED PILE ",
        "      EQUIVALENT DIAMETER :       24.0000 IN", "      EXTERNAL WIDTH      :       0.00000 IN",
        "      VOID DIAMETER       :       0.00000 IN", "      CONCRETE FC         :       4000.00 LBS/IN**2",
        "      EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2"}},
      {"manual bar table",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 2);
         r.bars = 1;
         r.reinf_layout = 2;
         // Manual bar layout 2 follows the manual strand table: entries 2 to 5 give diameter,
         // area, y and z. The section-wide bar diameter and cover lines are absent.
         r.value.bar[1] = {0, 0, 1.128, 1.0, -10, 2.5};
       },
       {"      NUMBER REBARS       :             1 ", "      ES REINFORCEMENT    :       0.00000 LBS/IN**2",
        "      FY REINFORCEMENT    :       0.00000 LBS/IN**2",
        "      REINF. LAYOUT       :       MANUAL      ",
        "       REBAR        DIAM IN      AREA IN**2      COORDYIN      COORDZIN ",
        "         1         1.12800         1.00000        -10.0000         2.50000 "},
       {"DIAMETER REINF.", "COVER"}},
      {"layout code outside the list: label stays open",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 2);
         r.bars = 1;
         // Layout code 7 writes the label without a value or line end, so the next output, here
         // the equivalent modulus line, continues on the same line.
         r.reinf_layout = 7;
       },
       {"      FY REINFORCEMENT    :       0.00000 LBS/IN**2",
        "      REINF. LAYOUT       :       EQ. YOUNG MODULUS   :   3.60000E+06 LBS/IN**2"}},
      {"transverse type outside the list: label continued by the count line",
       1,
       [](CrossSectionRecord& r) {
         Nonlinear(r, 2);
         r.confinement = 1;
         // Transverse type 3 behaves the same way: the type label is left open, and the count line
         // follows on it.
         r.transverse_type = 3;
         r.transverse_bars = 5;
       },
       {"      CONFINED SECTION       ",
        "      TRANSV. REINF. TYPE :       NUMBER TR. REBARS   :             5 "}},
      {"nonlinear type outside the list: nothing but the headers",
       1,
       [](CrossSectionRecord& r) { Nonlinear(r, 11); },
       {"      TYPE                :  NONLINEAR"},
       {"CROSS SECTION TYPE", "EQ. YOUNG", "CONCRETE"}},
  };
  for (const EchoCase& c : cases) Check(c);
}

}  // namespace
}  // namespace tolven
