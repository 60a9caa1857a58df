// Cross-section records, user EI sets and moment-curvature blocks (record
// groups 6 and 7 of a problem), with their echo and the rigidity tables.
#include "input/cross_sections.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "section/moment_curvature.hpp"
#include "section/rigidity.hpp"
#include "section/section_echo.hpp"

namespace tolven {
namespace {

// Names are kept as fields of 80 characters (first 80 characters, blanks
// added on the right).
void FitName(std::string& name) { name.resize(kSectionNameLength, ' '); }

// Fields first..last of a 1-based array, named "<prefix> <i>" unless a name
// is given for position i.
template <std::size_t N>
void AddReals(std::vector<RecordField>& fields, std::array<double, N>& values, int first, int last,
              const std::vector<std::string_view>& names) {
  // Field i targets values[i], so the array is 1-based and N must exceed last, while its name is
  // taken from names[i - first]; names therefore needs last - first + 1 entries. For example,
  // first 1 and last 8 fill values[1..8] with names[0..7].
  for (int i = first; i <= last; ++i) {
    fields.push_back({names[static_cast<std::size_t>(i - first)], &values[static_cast<std::size_t>(i)]});
  }
}

void ReadElastic(RecordReader& in, UnitSystem units, SectionTables& t, CrossSectionRecord& r, int c) {
  SectionValues& v = r.value;
  // Fields that are read and checked but not used all write into these two locals, each
  // overwriting the last, so their values are never looked at.
  double unused = 0.0;
  std::int32_t unused_code = 0;
  // Static, so the name lists are built once and shared by every elastic section. The E1 and E3
  // records name their eight fields from the first list, and E2 and E4 name their ten from the
  // second.
  static const std::vector<std::string_view> kDimensionNames = {
      "EQUIVALENT DIAMETER", "INTERNAL DIAMETER", "EXTERNAL WIDTH",   "EXTERNAL DEPTH",
      "INTERNAL WIDTH",      "INTERNAL DEPTH",    "FLANGE THICKNESS", "WEB THICKNESS"};
  static const std::vector<std::string_view> kPropertyNames = {
      "FIELD 1", "FIELD 2", "FIELD 3", "MOMENT OF INERTIA", "FIELD 5",
      "FIELD 6", "FIELD 7", "FIELD 8", "YOUNG MODULUS",     "FIELD 10"};

  std::vector<RecordField> fields;
  // Record E1 fills top_dims[1..8]; top_dims[0] is never a field.
  AddReals(fields, v.top_dims, 1, 8, kDimensionNames);
  in.Read("CROSS SECTION RECORD E1", fields);

  fields.clear();
  AddReals(fields, v.top_props, 1, 10, kPropertyNames);
  // Record E2 has twelve fields: the ten properties, an eleventh that is checked and dropped, and
  // the tapered flag last.
  fields.push_back({"FIELD 11", &unused});
  fields.push_back({"TAPERED FLAG", &r.tapered});
  in.Read("CROSS SECTION RECORD E2", fields);

  // Only a flag of 1 or more makes E3 and E4 present in the file. A zero or negative flag reads no
  // bottom records and copies the top values instead.
  if (r.tapered >= 1) {
    fields.clear();
    AddReals(fields, v.bottom_dims, 1, 8, kDimensionNames);
    in.Read("CROSS SECTION RECORD E3", fields);
    fields.clear();
    AddReals(fields, v.bottom_props, 1, 10, kPropertyNames);
    fields.push_back({"FIELD 11", &unused});
    in.Read("CROSS SECTION RECORD E4", fields);
  } else {
    // A section that is not tapered has the top values at the bottom too
    // (seen in the echo when its tapered flag is negative).
    v.bottom_dims = v.top_dims;
    v.bottom_props = v.top_props;
  }
  // The rigidity table gets the moment of inertia (property 4) and the Young modulus (property 9)
  // of both ends. For a section that is not tapered these are the copied top values. This runs
  // before E5 and E6 are read, so those records do not affect it.
  StoreElasticSection(t, c, v.top_props[4], v.top_props[9], r.tapered, v.bottom_props[4], v.bottom_props[9],
                      units);

  in.Read("CROSS SECTION RECORD E5", {{"AISC SHAPE CODE", &r.aisc_shape},
                                      {"FIELD 2", &unused_code},
                                      {"WALL THICKNESS", &v.wall_thickness},
                                      {"DIAMETER LABEL FLAG", &r.diameter_label},
                                      {"FIELD 5", &unused_code}});
  in.Read("CROSS SECTION RECORD E6", {{"SHAPE NAME", &r.shape_name}});
  // Shape names are truncated or padded to kSectionNameLength, like the other names of the
  // section.
  FitName(r.shape_name);
}

// count lines of five values each (bar or strand lines).
void ReadLines(RecordReader& in, std::string_view record, Table1<BarLine, kMaxBars>& lines, int count) {
  // The count is checked against kMaxBars by the caller before this runs. A count of zero or less
  // reads no line records.
  for (int b = 1; b <= count; ++b) {
    BarLine& l = lines[b];
    // Each line fills l[1..5]; the first field is stored like the others even though its name
    // gives no meaning.
    in.Read(record, {{"FIELD 1", &l[1]},
                     {"DIAMETER", &l[2]},
                     {"AREA", &l[3]},
                     {"COORDINATE Y", &l[4]},
                     {"COORDINATE Z", &l[5]}});
  }
}

// count lines of one value each (list A or list B).
void ReadList(RecordReader& in, std::string_view record, Table1<double, kMaxBars>& list, int count) {
  // One record per entry, filling list[1..count]; a record's further values on its line are
  // ignored by the reader.
  for (int i = 1; i <= count; ++i) in.Read(record, {{"VALUE", &list[i]}});
}

void ReadNonlinear(RecordReader& in, ReportSink& sink, CrossSectionRecord& r) {
  SectionValues& v = r.value;
  double unused = 0.0;
  std::int32_t unused_code = 0;

  std::vector<RecordField> fields;
  // Record N1 fills n1[1..9], with names given inline in field order.
  AddReals(fields, v.n1, 1, 9,
           {"EQUIVALENT DIAMETER", "FIELD 2", "FIELD 3", "MOMENT OF INERTIA", "FIELD 5", "FIELD 6", "FIELD 7",
            "FIELD 8", "EQUIVALENT YOUNG MODULUS"});
  in.Read("CROSS SECTION RECORD N1", fields);

  in.Read("CROSS SECTION RECORD N2", {{"NONLINEAR SECTION TYPE", &r.type},
                                      {"EXTERNAL WIDTH", &v.external_width},
                                      {"EXTERNAL DEPTH", &v.external_depth},
                                      {"DIAMETER", &v.diameter},
                                      {"VOID DIAMETER", &v.void_diameter},
                                      {"CORNER CHAMFER", &v.corner_chamfer},
                                      {"WEB THICKNESS", &v.web_thickness},
                                      {"FLANGE THICKNESS", &v.flange_thickness},
                                      {"CASING DIAMETER", &v.casing_diameter},
                                      {"CASING THICKNESS", &v.casing_thickness},
                                      {"STEEL DIAMETER", &v.steel_diameter}});
  in.Read("CROSS SECTION RECORD N3", {{"STEEL THICKNESS", &v.steel_thickness},
                                      {"CONCRETE STRENGTH", &v.fc},
                                      {"CASING MODULUS", &v.casing_modulus},
                                      {"CASING YIELD STRESS", &v.casing_fy},
                                      {"STEEL MODULUS", &v.steel_modulus},
                                      {"STEEL YIELD STRESS", &v.steel_fy},
                                      {"EMBEDDED STEEL CODE", &r.embedded_steel},
                                      {"H/I FLAG", &r.hi_flag},
                                      {"EMBEDDED AISC SHAPE CODE", &r.embedded_aisc_shape},
                                      {"FIELD 10", &unused_code}});
  in.Read("CROSS SECTION RECORD N4", {{"STEEL NAME", &r.steel_name}});
  FitName(r.steel_name);

  in.Read("CROSS SECTION RECORD N5", {{"FIELD 1", &unused_code},
                                      {"REINFORCEMENT LAYOUT CODE", &r.reinf_layout},
                                      {"FIELD 3", &unused_code},
                                      {"FIELD 4", &unused_code},
                                      {"NUMBER OF BARS", &r.bars},
                                      {"BAR AREA", &v.bar_area},
                                      {"BAR DIAMETER", &v.bar_diameter},
                                      {"COVER", &v.cover},
                                      {"BAR MODULUS", &v.bar_modulus},
                                      {"BAR YIELD STRESS", &v.bar_fy},
                                      {"CONFINEMENT FLAG", &r.confinement}});
  // The bar count is checked right after N5, so a count beyond kMaxBars stops the analysis before
  // N6 or any bar line is read.
  CheckCapacity(sink, r.bars, kMaxBars);
  in.Read("CROSS SECTION RECORD N6", {{"TRANSVERSE TYPE CODE", &r.transverse_type},
                                      {"FIELD 2", &unused_code},
                                      {"FIELD 3", &unused_code},
                                      {"NUMBER OF TRANSVERSE BARS", &r.transverse_bars},
                                      {"NUMBER OF LEGS Y", &r.legs_y},
                                      {"NUMBER OF LEGS Z", &r.legs_z},
                                      {"TRANSVERSE BAR AREA", &v.transverse_area},
                                      {"TRANSVERSE BAR DIAMETER", &v.transverse_diameter},
                                      {"TRANSVERSE SPACING", &v.transverse_spacing},
                                      {"TRANSVERSE YIELD STRESS", &v.transverse_fy}});
  // Bar lines follow N6, not N5, in the file.
  ReadLines(in, "BAR LINE", v.bar, r.bars);

  in.Read("CROSS SECTION RECORD N7", {{"FIELD 1", &unused_code},
                                      {"FIELD 2", &unused_code},
                                      {"STRAND LAYOUT CODE", &r.strand_layout},
                                      {"FIELD 4", &unused_code},
                                      {"NUMBER OF STRANDS", &r.strands},
                                      {"STRAND DIAMETER", &v.strand_diameter},
                                      {"STRAND AREA", &v.strand_area},
                                      {"STRAND COVER", &v.strand_cover},
                                      {"STRAND ULTIMATE STRENGTH", &v.strand_fu},
                                      {"INITIAL PRESTRESSING FORCE", &v.prestress_force},
                                      {"FIELD 11", &unused},
                                      {"FIELD 12", &unused}});
  // As with the bars, the strand count is checked before any strand line is read into the table.
  CheckCapacity(sink, r.strands, kMaxBars);
  ReadLines(in, "STRAND LINE", v.strand, r.strands);

  in.Read("CROSS SECTION RECORD N8", {{"COUNT OF LIST A", &r.list_a_count},
                                      {"FIELD 2", &unused_code},
                                      {"FIELD 3", &unused_code},
                                      {"FIELD 4", &unused},
                                      {"FIELD 5", &unused}});
  CheckCapacity(sink, r.list_a_count, kMaxBars);
  ReadList(in, "LIST A LINE", v.list_a, r.list_a_count);

  in.Read("CROSS SECTION RECORD N9", {{"FIELD 1", &unused_code},
                                      {"FIELD 2", &unused_code},
                                      {"I DISPLAY FLAG", &r.i_display},
                                      {"NONLINEAR EI INDEX", &r.ei_index},
                                      {"DIAMETER DISPLAY FLAG", &r.diameter_display},
                                      {"FIELD 6", &unused_code},
                                      {"FIELD 7", &unused_code},
                                      {"FIELD 8", &unused},
                                      {"ESH", &v.esh},
                                      {"ESU", &v.esu},
                                      {"FU/FY", &v.fu_fy}});
  in.Read("CROSS SECTION RECORD N10", {{"STRAIN HARDENING FLAG", &r.strain_hardening},
                                       {"FIELD 2", &unused_code},
                                       {"COUNT OF LIST B", &r.list_b_count},
                                       {"LIST B FLAG", &r.list_b_flag},
                                       {"FIELD 5", &unused},
                                       {"FIELD 6", &unused}});
  // List B is read only when both its count and its flag are at least 1. Only then is the count
  // checked, so a large count with a zero flag neither stops nor reads lines. List B goes into the
  // record itself, not into its values.
  if (r.list_b_count >= 1 && r.list_b_flag >= 1) {
    CheckCapacity(sink, r.list_b_count, kMaxBars);
    ReadList(in, "LIST B LINE", r.list_b, r.list_b_count);
  }
}

void ReadSection(RecordReader& in, ReportSink& sink, UnitSystem units, SectionTables& t, int c) {
  CrossSectionRecord& r = t.record[c];
  // Only the values are reset, to SectionValues{}. Fields that a record leaves unchanged (by a
  // slash, an empty value or a skip) keep these values rather than those of an earlier section;
  // the codes, flags and names of r are not reset here.
  r.value = SectionValues{};
  std::int32_t unused_code = 0;
  in.Read("CROSS SECTION RECORD C1", {{"FIELD 1", &unused_code},
                                      {"FIELD 2", &unused_code},
                                      {"ELASTIC SECTION TYPE", &r.elastic_type},
                                      {"NONLINEAR FLAG", &r.nonlinear_flag}});
  in.Read("CROSS SECTION RECORD C2", {{"SECTION NAME", &r.section_name}});
  FitName(r.section_name);
  // A zero flag selects the elastic records E1 to E6. Any other value, negative included, selects
  // the nonlinear records N1 to N10.
  if (r.nonlinear_flag == 0) {
    ReadElastic(in, units, t, r, c);
  } else {
    ReadNonlinear(in, sink, r);
  }
  // The rigidity table keeps the flag and the nonlinear type. r.type is set only by record N2, so
  // for an elastic section it holds whatever r.type already held.
  t.rigidity[c].nonlinear_flag = r.nonlinear_flag;
  t.rigidity[c].nonlinear_type = r.type;
}

// User EI sets k = 1..S: U0, then U1, U2 and the points of each set.
void ReadUserSets(RecordReader& in, ReportSink& sink, SectionTables& t, int sets) {
  std::int32_t unused_code = 0;
  // U0 is read once before all sets, and its single field is dropped.
  in.Read("USER EI RECORD U0", {{"FIELD 1", &unused_code}});
  for (int k = 1; k <= sets; ++k) {
    UserEISet& s = t.user_set[k];
    in.Read("USER EI RECORD U1", {{"AXIAL THRUST", &s.thrust}});
    in.Read("USER EI RECORD U2", {{"FIELD 1", &unused_code}, {"NUMBER OF POINTS", &s.count}});
    // The point count is checked before any U3 record, so the loop never writes past
    // kMaxUserEIPoints.
    CheckCapacity(sink, s.count, kMaxUserEIPoints);
    for (int p = 1; p <= s.count; ++p) {
      in.Read("USER EI RECORD U3", {{"MOMENT", &s.point[p].M}, {"CURVATURE", &s.point[p].phi}});
    }
  }
}

// Moment-curvature block of cross section c: V0, then V1, V2 and the
// points of each thrust level.
void ReadCurvatureBlock(RecordReader& in, ReportSink& sink, SectionTables& t, int c) {
  std::int32_t unused_code = 0;
  // A reference into the rigidity table, so V0 stores the level count there directly, and the loop
  // bound reads it back.
  std::int32_t& levels = t.rigidity[c].level_count;
  in.Read("MOMENT-CURVATURE RECORD V0", {{"FIELD 1", &unused_code}, {"NUMBER OF THRUST LEVELS", &levels}});
  CheckCapacity(sink, levels, kMaxThrustLevels);
  for (int l = 1; l <= levels; ++l) {
    CurvatureLevel& level = t.rigidity[c].levels[l];
    // The second field of V1 is kept in level.b even though its name gives no meaning.
    in.Read("MOMENT-CURVATURE RECORD V1", {{"AXIAL THRUST", &level.thrust}, {"FIELD 2", &level.b}});
    in.Read("MOMENT-CURVATURE RECORD V2", {{"FIELD 1", &unused_code}, {"NUMBER OF POINTS", &level.count}});
    CheckCapacity(sink, level.count, kMaxCurvaturePoints);
    for (int p = 1; p <= level.count; ++p) {
      in.Read("MOMENT-CURVATURE RECORD V3",
              {{"MOMENT", &level.point[p].M}, {"CURVATURE", &level.point[p].phi}});
    }
  }
}

}  // namespace

void ReadCrossSections(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                       const WallSections& ws, SectionTables& sections) {
  // A negative count from the control record is taken as zero sections. The count is stored only
  // after the capacity check, which stops the analysis when it is exceeded.
  const int count = control.cross_sections < 0 ? 0 : control.cross_sections;
  CheckCapacity(sink, count, kMaxCrossSections);
  sections.count = count;
  // All sections are read before anything is written, so the echo and the properties table are
  // written only once every section record has been read.
  for (int c = 1; c <= count; ++c) ReadSection(in, sink, control.unit_system(), sections, c);
  WriteCrossSectionEcho(sink, sections);
  WritePropertiesTable(sink, sections);

  const int sets = control.user_ei_sets;
  // With no user sets, U0 is not read either. In the file, the user sets follow the last cross
  // section and come before the moment-curvature blocks.
  if (sets >= 1) {
    CheckCapacity(sink, sets, kMaxUserEISets);
    ReadUserSets(in, sink, sections, sets);
    WriteUserSetEcho(sink, sections, sets);
  }

  if (count >= 1) {
    // There is one curvature block per cross section, in section order. AssignUserSets runs only
    // when sections exist and receives the set count even when it is zero or negative.
    for (int c = 1; c <= count; ++c) ReadCurvatureBlock(in, sink, sections, c);
    WriteSectionTableEcho(sink, sections);
    AssignUserSets(sink, sections, sets);
  }
  // This check runs whether or not any section was read.
  CheckFirstLevels(sink, sections, ws);
}

}  // namespace tolven
