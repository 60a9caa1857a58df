// The "* CROSS SECTIONS *" echo. Value and count lines are built from the
// label (one layout that leaves the line open), the value written by the
// field writers and a unit ending; the description fields are echoed as
// entered.
#include "section/section_echo.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "format/field_writers.hpp"

namespace tolven {
namespace {

// Each enumerator indexes kLabels, so the order here must match the order of the label strings one
// for one; kCount sizes that array and is never written as a caption.
enum class Caption : int {
  kEquivalentDiameter,
  kExternalDiameter,
  kInternalDiameter,
  kExternalWidth,
  kExternalDepth,
  kInternalWidth,
  kInternalDepth,
  kFlangeThickness,
  kWebThickness,
  kThickness,
  kWidth,
  kDepth,
  kYoungModulus,
  kConcreteDiameter,
  kVoidDiameter,
  kCornerChamfer,
  kConcreteFc,
  kDiameterCasing,
  kThicknessCasing,
  kEsCasing,
  kFyCasing,
  kDiameterSteel,
  kThicknessSteel,
  kEsSteel,
  kFySteel,
  kNumberRebars,
  kDiameterReinf,
  kAreaReinforcement,
  kEsReinforcement,
  kFyReinforcement,
  kCover,
  kEqYoungModulus,
  kNumberTrRebars,
  kNumberLegsY,
  kNumberLegsZ,
  kDiameterTrReinf,
  kAreaTransvReinf,
  kSpacingTrReinf,
  kFyTransvReinf,
  kEsh,
  kEsu,
  kFuFy,
  kNumberStrands,
  kDiameterStrand,
  kAreaStrand,
  kFuStrand,
  kInitialPressForce,
  kReinfLayout,
  kStrandLayout,
  kTransvReinfType,
  kCount
};

// Label of a value or count line: a blank, the caption padded to 19
// characters and " : " (INITIAL PRESS. FORCE is the one longer caption).
constexpr std::array<std::string_view, static_cast<int>(Caption::kCount)> kLabels = {
    " EQUIVALENT DIAMETER : ", " EXTERNAL DIAMETER   : ", " INTERNAL DIAMETER   : ",
    " EXTERNAL WIDTH      : ", " EXTERNAL DEPTH      : ", " INTERNAL WIDTH      : ",
    " INTERNAL DEPTH      : ", " FLANGE THICKNESS    : ", " WEB THICKNESS       : ",
    " THICKNESS           : ", " WIDTH               : ", " DEPTH               : ",
    " YOUNG MODULUS       : ", " CONCRETE DIAMETER   : ", " VOID DIAMETER       : ",
    " CORNER CHAMFER      : ", " CONCRETE FC         : ", " DIAMETER CASING     : ",
    " THICKNESS CASING    : ", " ES CASING           : ", " FY CASING           : ",
    " DIAMETER STEEL      : ", " THICKNESS STEEL     : ", " ES STEEL            : ",
    " FY STEEL            : ", " NUMBER REBARS       : ", " DIAMETER REINF.     : ",
    " AREA REINFORCEMENT  : ", " ES REINFORCEMENT    : ", " FY REINFORCEMENT    : ",
    " COVER               : ", " EQ. YOUNG MODULUS   : ", " NUMBER TR. REBARS   : ",
    " NUMBER LEGS Y       : ", " NUMBER LEGS Z       : ", " DIAMETER TR. REINF. : ",
    " AREA TRANSV. REINF. : ", " SPACING TR. REINF.  : ", " FY TRANSV. REINF.   : ",
    " ESH                 : ", " ESU                 : ", " FU/FY               : ",
    " NUMBER STRANDS      : ", " DIAMETER STRAND     : ", " AREA STRAND         : ",
    " FU STRAND           : ", " INITIAL PRESS. FORCE: ", " REINF. LAYOUT       : ",
    " STRAND LAYOUT       : ", " TRANSV. REINF. TYPE : "};

// Selects the ending that EndUnit writes after a value; kNone writes no unit and only ends the
// line, as used for the strain hardening ratios.
enum class Unit { kNone, kLength, kStress, kArea, kForce };

// Writes the lines of one cross section.
class Echo {
 public:
  // Holds references to the output file and the unit labels, so an Echo must not outlive either;
  // WriteCrossSectionEcho builds one per call.
  Echo(TextFile& out, const UnitLabels& labels) : out_(out), lab_(labels) {}

  // The label, the line left open for the value.
  void Label(Caption caption) {
    // Five blanks, then the padded label; the trailing $ keeps the line open, so the field writer
    // or CodeWord that follows continues on the same line.
    out_.Write(TOLVEN_LAYOUT("(5X,A,$)"), {kLabels[static_cast<std::size_t>(caption)]});
  }

  // Value line: label, value (width 13, 5 digits), unit ending.
  void Value(Caption caption, double value, Unit unit) {
    Label(caption);
    PutReal(out_, 13, 5, value);
    EndUnit(unit);
  }

  // Count line: label, integer in 13 columns, line end.
  void Count(Caption caption, std::int32_t value) {
    Label(caption);
    PutInteger(out_, 13, value);
    EndLine(out_);
  }

  // Two-value line of a tapered section (length unit).
  void TwoLengths(Caption caption, double top, double bottom) {
    Label(caption);
    PutReal(out_, 13, 5, top);
    // The top value's length unit is written inline at width 2, and seven blanks separate the
    // bottom column; EndUnit then writes the same unit after the bottom value and closes the line.
    PutBlanks(out_, 1);
    PutText(out_, lab_.section_length(), 2);
    PutBlanks(out_, 7);
    PutReal(out_, 13, 5, bottom);
    EndUnit(Unit::kLength);
  }

  // Two-value YOUNG MODULUS line of a tapered section (stress unit).
  void TwoModuli(double top, double bottom) {
    Label(Caption::kYoungModulus);
    PutReal(out_, 13, 5, top);
    PutBlanks(out_, 1);
    // The five pieces at widths 3, 1, 2, 2 and 1 match the A3,A1,A2,A2,A1 stress ending that
    // EndUnit writes after the bottom value. Unlike TwoLengths, the bottom value follows the unit
    // with no separating blanks.
    PutText(out_, lab_.section_force(), 3);
    PutText(out_, lab_.slash(), 1);
    PutText(out_, lab_.short_length(), 2);
    PutText(out_, lab_.power(), 2);
    PutText(out_, lab_.two(), 1);
    PutReal(out_, 13, 5, bottom);
    EndUnit(Unit::kStress);
  }

  // Every ending starts with one blank. Its layout has no $, so writing it closes the value line
  // that Label opened.
  void EndUnit(Unit unit) {
    switch (unit) {
      case Unit::kLength:
        out_.Write(TOLVEN_LAYOUT("(' ',A2)"), {lab_.section_length()});
        break;
      case Unit::kStress:
        out_.Write(TOLVEN_LAYOUT("(' ',A3,A1,A2,A2,A1)"),
                   {lab_.section_force(), lab_.slash(), lab_.short_length(), lab_.power(), lab_.two()});
        break;
      case Unit::kArea:
        out_.Write(TOLVEN_LAYOUT("(' ',A2,A2,A1)"), {lab_.short_length(), lab_.power(), lab_.two()});
        break;
      case Unit::kForce:
        // The stress layout given only the force label ends after it.
        out_.Write(TOLVEN_LAYOUT("(' ',A3,A1,A2,A2,A1)"), {lab_.section_force()});
        break;
      case Unit::kNone:
        EndLine(out_);
        break;
    }
  }

  TextFile& out() { return out_; }
  const UnitLabels& labels() const { return lab_; }

 private:
  TextFile& out_;
  const UnitLabels& lab_;
};

// A view of the stored name for the A32 fields; it is valid only while the record that holds the
// string lives.
std::string_view Name(const std::string& name) { return name; }

// ---------------------------------------------------------------------------
// Elastic sections.

// The "CROSS SECTION TYPE" line with the name of the type.
void TypeLine(TextFile& out, std::string_view name) {
  out.Write(TOLVEN_LAYOUT("(5X,' CROSS SECTION TYPE  :',A)"), {name});
}

// A type name by its code.
struct TypeName {
  // Shape code as stored in the record's aisc_shape.
  std::int32_t code;
  std::string_view name;
};

// The shape name of an AISC section by its shape code; any other code has
// the bare name.
constexpr TypeName kAiscShapes[] = {
    {0, " AISC SECTION (W) "}, {1, " AISC SECTION (M) "},    {2, " AISC SECTION (S) "},
    {3, " AISC SECTION (HP)"}, {11, " AISC SECTION (HSS) "}, {12, " AISC SECTION (PIPE)"},
};
constexpr std::string_view kAiscOtherShape = " AISC SECTION       ";

// Elastic section types 0..4; the tapered echo names any other type an H
// section.
constexpr std::string_view kElasticTypes[] = {
    " GENERAL SECTION  ", " CIRCULAR PIPE    ", " RECTANGULAR PIPE ",
    " I SECTION        ", " H SECTION        ",
};
// Types 0 to 4 index the table directly; any other type, for example 6 or -1, gets entry 4.
// EchoElastic reaches this only for types 0 to 4, but EchoTapered calls it for every type.
std::string_view ElasticTypeName(std::int32_t type) {
  return type >= 0 && type <= 4 ? kElasticTypes[static_cast<std::size_t>(type)] : kElasticTypes[4];
}

// Scans the whole table, and the matching entry's name replaces the default. Shape 12 gives the
// PIPE name, while shape 5 matches no code and keeps the bare AISC name.
void AiscTypeLine(TextFile& out, std::int32_t shape) {
  std::string_view name = kAiscOtherShape;
  for (const TypeName& t : kAiscShapes) {
    if (t.code == shape) name = t.name;
  }
  TypeLine(out, name);
}

// Width, depth, flange and web thickness of an I, H or AISC shape.
void FlangedDimensions(Echo& e, const std::array<double, 9>& d) {
  // Indices 3, 4, 7 and 8 of the nine-value dimension array; 0, 2, 5 and 6 are not used by flanged
  // shapes.
  e.Value(Caption::kExternalWidth, d[3], Unit::kLength);
  e.Value(Caption::kExternalDepth, d[4], Unit::kLength);
  e.Value(Caption::kFlangeThickness, d[7], Unit::kLength);
  e.Value(Caption::kWebThickness, d[8], Unit::kLength);
}

// The type line and the dimension lines all come from top_dims, chosen by elastic_type. Whatever
// the type, the Young modulus line at the end is always written.
void EchoElastic(Echo& e, const CrossSectionRecord& r) {
  TextFile& out = e.out();
  const std::array<double, 9>& d = r.value.top_dims;
  switch (r.elastic_type) {
    case 0:
      TypeLine(out, ElasticTypeName(r.elastic_type));
      e.Value(Caption::kEquivalentDiameter, d[1], Unit::kLength);
      break;
    case 1:
      TypeLine(out, ElasticTypeName(r.elastic_type));
      e.Value(Caption::kExternalDiameter, d[1], Unit::kLength);
      e.Value(Caption::kInternalDiameter, d[2], Unit::kLength);
      break;
    case 2:
      TypeLine(out, ElasticTypeName(r.elastic_type));
      e.Value(Caption::kEquivalentDiameter, d[1], Unit::kLength);
      e.Value(Caption::kExternalWidth, d[3], Unit::kLength);
      e.Value(Caption::kExternalDepth, d[4], Unit::kLength);
      e.Value(Caption::kInternalWidth, d[5], Unit::kLength);
      e.Value(Caption::kInternalDepth, d[6], Unit::kLength);
      break;
    case 3:
    case 4:
      TypeLine(out, ElasticTypeName(r.elastic_type));
      e.Value(Caption::kEquivalentDiameter, d[1], Unit::kLength);
      FlangedDimensions(e, d);
      break;
    case 5:
      AiscTypeLine(out, r.aisc_shape);
      out.Write(TOLVEN_LAYOUT("(5X,' AISC SECTION NAME   : ',A32)"), {Name(r.shape_name)});
      // The same d[1] value is captioned EXTERNAL DIAMETER when diameter_label is nonzero and
      // EQUIVALENT DIAMETER otherwise.
      e.Value(r.diameter_label != 0 ? Caption::kExternalDiameter : Caption::kEquivalentDiameter, d[1],
              Unit::kLength);
      // Codes above 11 take the pipe lines (inner diameter and wall thickness); code 11 and lower
      // take the flanged lines. For example, 12 (PIPE) lists INTERNAL DIAMETER and THICKNESS,
      // while 11 (HSS) lists width, depth, flange and web.
      if (r.aisc_shape > 11) {
        e.Value(Caption::kInternalDiameter, d[2], Unit::kLength);
        e.Value(Caption::kThickness, r.value.wall_thickness, Unit::kLength);
      } else {
        FlangedDimensions(e, d);
      }
      break;
    case 6:
      TypeLine(out, " SHEET PILING     ");
      out.Write(TOLVEN_LAYOUT("(5X,' SECTION NAME        : ',A32)"), {Name(r.shape_name)});
      e.Value(Caption::kWidth, d[3], Unit::kLength);
      e.Value(Caption::kDepth, d[4], Unit::kLength);
      e.Value(Caption::kWebThickness, d[8], Unit::kLength);
      break;
    // Types outside 0 to 6 write no type line and no dimensions, only the modulus line below.
    default:
      break;
  }
  // Index 9 of the top property array holds the modulus.
  e.Value(Caption::kYoungModulus, r.value.top_props[9], Unit::kStress);
}

// Writes a TOP/BOTTOM header, then one two-column line per dimension at the same index in top_dims
// and bottom_dims. The default case covers types 3 and 4 and every other type, so an unknown type
// is echoed with H-section dimensions under the H SECTION name.
void EchoTapered(Echo& e, const CrossSectionRecord& r) {
  TextFile& out = e.out();
  const std::array<double, 9>& t = r.value.top_dims;
  const std::array<double, 9>& b = r.value.bottom_dims;
  TypeLine(out, ElasticTypeName(r.elastic_type));
  out.Write(TOLVEN_LAYOUT("(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')"));
  // The index i picks the same entry from the top and bottom arrays.
  auto two = [&](Caption caption, int i) { e.TwoLengths(caption, t[i], b[i]); };
  switch (r.elastic_type) {
    case 0:
      two(Caption::kEquivalentDiameter, 1);
      break;
    case 1:
      two(Caption::kExternalDiameter, 1);
      two(Caption::kInternalDiameter, 2);
      break;
    case 2:
      two(Caption::kEquivalentDiameter, 1);
      two(Caption::kExternalWidth, 3);
      two(Caption::kExternalDepth, 4);
      two(Caption::kInternalWidth, 5);
      two(Caption::kInternalDepth, 6);
      break;
    default:
      two(Caption::kEquivalentDiameter, 1);
      two(Caption::kExternalWidth, 3);
      two(Caption::kExternalDepth, 4);
      two(Caption::kFlangeThickness, 7);
      two(Caption::kWebThickness, 8);
      break;
  }
  // The modulus comes from index 9 of both the top and bottom property arrays, as in the untapered
  // echo.
  e.TwoModuli(r.value.top_props[9], r.value.bottom_props[9]);
}

// ---------------------------------------------------------------------------
// Nonlinear sections.

void PipeShape(Echo& e, const SectionValues& v) {
  e.Value(Caption::kDiameterSteel, v.steel_diameter, Unit::kLength);
  e.Value(Caption::kThicknessSteel, v.steel_thickness, Unit::kLength);
}

void FlangedShape(Echo& e, const SectionValues& v) {
  e.Value(Caption::kExternalWidth, v.external_width, Unit::kLength);
  e.Value(Caption::kExternalDepth, v.external_depth, Unit::kLength);
  e.Value(Caption::kFlangeThickness, v.flange_thickness, Unit::kLength);
  e.Value(Caption::kWebThickness, v.web_thickness, Unit::kLength);
}

// This uses the same split as the elastic AISC echo, but on embedded_aisc_shape: codes above 11
// are echoed as a pipe, all others as a flanged shape.
void AiscShape(Echo& e, const CrossSectionRecord& r) {
  if (r.embedded_aisc_shape > 11) {
    PipeShape(e, r.value);
  } else {
    FlangedShape(e, r.value);
  }
}

// The name comes from steel_name, not from shape_name as in the elastic AISC echo.
void AiscNameLine(Echo& e, const CrossSectionRecord& r) {
  e.out().Write(TOLVEN_LAYOUT("(5X,' AISC SECTION NAME   : ',A32)"), {Name(r.steel_name)});
}

void SteelModuli(Echo& e, const SectionValues& v) {
  e.Value(Caption::kEsSteel, v.steel_modulus, Unit::kStress);
  e.Value(Caption::kFySteel, v.steel_fy, Unit::kStress);
}

// Nonlinear section types 1..10 (type 8 by its H/I flag).
constexpr std::string_view kNonlinearTypes[] = {
    " RECTANGULAR CONCRETE PILE  ",
    " ROUND CONCRETE SHAFT       ",
    " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)",
    " ROUND PRESTRESSED PILE     ",
    " SQUARE PRESTRESSED PILE    ",
    " OCTOGONAL PRESTRESSED PILE ",
    " STEEL PIPE PILE            ",
    " STEEL I SECTION PILE       ",
    " STEEL AISC SECTION PILE    ",
    " USER DEFINED EI            ",
};
// Replaces the type 8 name whenever hi_flag is nonzero.
constexpr std::string_view kSteelHPile = " STEEL H SECTION PILE       ";

// Writes the type line for types 1 to 10, and the dimensions only for the concrete types 1 to 6.
// Steel types 7 to 9 get their dimensions from SteelPileBlock, and type 10 from EchoNonlinear.
void NonlinearTypeBlock(Echo& e, const CrossSectionRecord& r) {
  const SectionValues& v = r.value;
  if (r.type >= 1 && r.type <= 10) {
    const bool h_pile = r.type == 8 && r.hi_flag != 0;
    TypeLine(e.out(), h_pile ? kSteelHPile : kNonlinearTypes[static_cast<std::size_t>(r.type - 1)]);
  }
  switch (r.type) {
    case 1:
      // n1[1] holds the equivalent diameter for the rectangular, square and octagonal sections and
      // the steel I/H pile.
      e.Value(Caption::kEquivalentDiameter, v.n1[1], Unit::kLength);
      e.Value(Caption::kExternalWidth, v.external_width, Unit::kLength);
      e.Value(Caption::kExternalDepth, v.external_depth, Unit::kLength);
      break;
    case 2:
      e.Value(Caption::kExternalDiameter, v.diameter, Unit::kLength);
      break;
    case 3:
      e.Value(Caption::kConcreteDiameter, v.diameter, Unit::kLength);
      break;
    case 4:
      e.Value(Caption::kExternalDiameter, v.diameter, Unit::kLength);
      e.Value(Caption::kVoidDiameter, v.void_diameter, Unit::kLength);
      break;
    case 5:
      e.Value(Caption::kEquivalentDiameter, v.n1[1], Unit::kLength);
      e.Value(Caption::kExternalWidth, v.external_width, Unit::kLength);
      e.Value(Caption::kCornerChamfer, v.corner_chamfer, Unit::kLength);
      e.Value(Caption::kVoidDiameter, v.void_diameter, Unit::kLength);
      break;
    case 6:
      e.Value(Caption::kEquivalentDiameter, v.n1[1], Unit::kLength);
      e.Value(Caption::kExternalWidth, v.external_width, Unit::kLength);
      e.Value(Caption::kVoidDiameter, v.void_diameter, Unit::kLength);
      break;
    default:
      break;
  }
}

// The embedded steel section of a shaft with casing, by its code; code 2
// by its H/I flag.
struct EmbeddedSteel {
  std::int32_t code;
  // When set, the entry matches only this flag; when empty, it matches any flag.
  std::optional<std::int32_t> hi_flag;  // none: any flag
  std::string_view name;
};
// Code 2 has one entry per flag value, 0 and 1; codes 0, 1 and 3 have one entry each that matches
// any flag.
constexpr EmbeddedSteel kEmbeddedSteel[] = {
    {0, std::nullopt, "NONE"}, {1, std::nullopt, "PIPE"}, {2, 0, "I   "}, {2, 1, "H   "},
    {3, std::nullopt, "AISC"},
};

// The name of the embedded steel section line; none for other codes and
// flags (no line).
std::optional<std::string_view> EmbeddedSteelName(std::int32_t code, std::int32_t hi_flag) {
  // Returns the first match in table order. Code 2 with a flag of 2, or any code above 3, matches
  // nothing, so no name line is written.
  for (const EmbeddedSteel& s : kEmbeddedSteel) {
    if (s.code == code && (!s.hi_flag || *s.hi_flag == hi_flag)) return s.name;
  }
  return std::nullopt;
}

// The casing lines appear only when both the casing diameter and thickness are positive; otherwise
// a single NO CASING line stands in their place. After that come the embedded steel name line, the
// shape lines and, for any positive code, the steel moduli.
void CasingBlock(Echo& e, const CrossSectionRecord& r) {
  TextFile& out = e.out();
  const SectionValues& v = r.value;
  if (v.casing_diameter > 0.0 && v.casing_thickness > 0.0) {
    e.Value(Caption::kDiameterCasing, v.casing_diameter, Unit::kLength);
    e.Value(Caption::kThicknessCasing, v.casing_thickness, Unit::kLength);
    e.Value(Caption::kEsCasing, v.casing_modulus, Unit::kStress);
    e.Value(Caption::kFyCasing, v.casing_fy, Unit::kStress);
  } else {
    out.Write(TOLVEN_LAYOUT("(5X,' DIAMETER CASING     : NO CASING')"));
  }
  if (const std::optional<std::string_view> name = EmbeddedSteelName(r.embedded_steel, r.hi_flag)) {
    out.Write(TOLVEN_LAYOUT("(5X,' EMBEDDED STEEL SECT : ',A)"), {*name});
  }
  switch (r.embedded_steel) {
    case 1:
      PipeShape(e, v);
      break;
    case 2:
      FlangedShape(e, v);
      break;
    case 3:
      AiscNameLine(e, r);
      AiscShape(e, r);
      break;
    default:
      break;
  }
  // This runs for every positive code, including codes above 3 that wrote no shape lines.
  if (r.embedded_steel > 0) SteelModuli(e, v);
}

// Writes the shape and moduli lines for the steel pile types 7 to 9; any other type writes nothing
// here.
void SteelPileBlock(Echo& e, const CrossSectionRecord& r) {
  const SectionValues& v = r.value;
  switch (r.type) {
    case 7:
      PipeShape(e, v);
      SteelModuli(e, v);
      break;
    case 8:
      e.Value(Caption::kEquivalentDiameter, v.n1[1], Unit::kLength);
      FlangedShape(e, v);
      SteelModuli(e, v);
      break;
    case 9:
      AiscNameLine(e, r);
      // A diameter_display of zero adds the equivalent diameter before the AISC shape lines; any
      // other value omits it.
      if (r.diameter_display == 0) e.Value(Caption::kEquivalentDiameter, v.n1[1], Unit::kLength);
      AiscShape(e, r);
      SteelModuli(e, v);
      break;
    default:
      break;
  }
}

// Word after an open label (reinforcement or strand layout, transverse
// reinforcement type), on a line of its own.
void WordLine(TextFile& out, std::string_view word) { out.Write(TOLVEN_LAYOUT("(5X,A)"), {word}); }

// Words of the reinforcement layout codes 0..2; the strand layout names
// code 1 SQUARE. Other codes leave the label open.
constexpr std::string_view kReinforcementLayouts[] = {" CIRCULAR    ", " RECTANGULAR ", " MANUAL      "};
// Differs from the reinforcement words only at code 1.
constexpr std::string_view kStrandLayouts[] = {" CIRCULAR    ", " SQUARE      ", " MANUAL      "};

// Words of the transverse reinforcement types 0 and 1; other types leave
// the label open.
constexpr std::string_view kTransverseTypes[] = {" SPIRAL      ", " HOOP        "};

// The word of code in a table of words by code from 0; none outside it.
void CodeWord(TextFile& out, std::span<const std::string_view> words, std::int32_t code) {
  // The signed check comes first, so a negative code is never cast to a huge size. With three
  // words, code 3 writes nothing.
  if (code >= 0 && static_cast<std::size_t>(code) < words.size())
    WordLine(out, words[static_cast<std::size_t>(code)]);
}

// Limits the listed rows to 0..kMaxBars. A count of -1 lists no rows, and a count above kMaxBars
// lists only kMaxBars rows.
int ListLength(std::int32_t count) { return std::clamp(count, 0, kMaxBars); }

// Coordinates (third and fourth values) of the bars or strands.
void CoordinateList(Echo& e, const Table1<BarLine, kMaxBars>& lines, std::int32_t count, bool strands) {
  TextFile& out = e.out();
  if (strands) {
    out.Write(TOLVEN_LAYOUT("(5X,' STRAND COORDS       : ',$)"));
  } else {
    out.Write(TOLVEN_LAYOUT("(5X,' REINF. COORDS       : ',$)"));
  }
  // Seven and then thirteen blanks set where the two length labels fall on the header line.
  PutBlanks(out, 7);
  out.Write(TOLVEN_LAYOUT("(' ',A2,$)"), {e.labels().section_length()});
  PutBlanks(out, 13);
  out.Write(TOLVEN_LAYOUT("(' ',A2,$)"), {e.labels().section_length()});
  EndLine(out);
  for (int b = 1; b <= ListLength(count); ++b) {
    if (strands) {
      // ' - STRAND ' is one character longer than ' - REBAR ', so 6X against 7X gives both row
      // prefixes the same 16 columns before ' : '.
      out.Write(TOLVEN_LAYOUT("(5X,' - STRAND ',I4,6X,' : ',$)"), {I(b)});
    } else {
      out.Write(TOLVEN_LAYOUT("(5X,' - REBAR ',I4,7X,' : ',$)"), {I(b)});
    }
    PutReal(out, 13, 5, lines[b][3]);
    PutBlanks(out, 3);
    PutReal(out, 13, 5, lines[b][4]);
    EndLine(out);
  }
}

// Diameter, area and coordinates (second to fifth values) of the bars or
// strands of a manual layout.
void ManualTable(Echo& e, const Table1<BarLine, kMaxBars>& lines, std::int32_t count, bool strands) {
  // The header names the four columns with their units. Each row writes the 1-based bar number at
  // width 5, then values 2 to 5 of the line, each after three blanks.
  TextFile& out = e.out();
  const UnitLabels& lab = e.labels();
  if (strands) {
    out.Write(TOLVEN_LAYOUT("(5X,'  STRAND  ',$)"));
  } else {
    out.Write(TOLVEN_LAYOUT("(5X,'  REBAR   ',$)"));
  }
  PutBlanks(out, 5);
  out.Write(TOLVEN_LAYOUT("('DIAM ',A2,$)"), {lab.section_length()});
  PutBlanks(out, 6);
  out.Write(TOLVEN_LAYOUT("('AREA ',A2,A2,A1,$)"), {lab.short_length(), lab.power(), lab.two()});
  PutBlanks(out, 6);
  out.Write(TOLVEN_LAYOUT("('COORDY',A2,$)"), {lab.section_length()});
  PutBlanks(out, 6);
  out.Write(TOLVEN_LAYOUT("('COORDZ',A2,$)"), {lab.section_length()});
  EndLine(out);
  for (int b = 1; b <= ListLength(count); ++b) {
    PutBlanks(out, 5);
    PutInteger(out, 5, b);
    for (int i = 2; i <= 5; ++i) {
      PutBlanks(out, 3);
      PutReal(out, 13, 5, lines[b][i]);
    }
    EndLine(out);
  }
}

// One set of longitudinal steel: the reinforcing bars of a concrete section
// or the prestressing strands of a prestressed one. Both echo the same
// block: count, bar size (unless the layout is manual), two strength
// lines, the layout word, then the cover and coordinates of a circular or
// rectangular (square) layout or the table of a manual one; the section's
// equivalent Young modulus closes the block.
struct SteelSet {
  // Everything that differs between rebars and strands travels in one value. Note that lines is a
  // reference into the record, so a SteelSet must not outlive it; both callers build it as a
  // temporary.
  Caption count_caption, diameter_caption, area_caption;
  std::array<Caption, 2> strength_captions;
  std::array<Unit, 2> strength_units;
  Caption layout_caption;
  std::span<const std::string_view> layout_words;
  bool strands;
  std::int32_t count, layout;
  double diameter, area, cover;
  std::array<double, 2> strength;
  double equivalent_modulus;
  const Table1<BarLine, kMaxBars>& lines;
};

// A count below 1 writes only the equivalent modulus line. A layout of 2 skips the single bar size
// because the manual table lists one per bar. A negative layout writes the size but no word, cover
// or coordinates, and a layout above 2 writes neither cover nor table.
void SteelSetBlock(Echo& e, const SteelSet& s) {
  if (s.count >= 1) {
    e.Count(s.count_caption, s.count);
    if (s.layout < 2) {
      e.Value(s.diameter_caption, s.diameter, Unit::kLength);
      e.Value(s.area_caption, s.area, Unit::kArea);
    }
    for (std::size_t k = 0; k < s.strength.size(); ++k) {
      e.Value(s.strength_captions[k], s.strength[k], s.strength_units[k]);
    }
    e.Label(s.layout_caption);
    CodeWord(e.out(), s.layout_words, s.layout);
    if (s.layout == 0 || s.layout == 1) {
      e.Value(Caption::kCover, s.cover, Unit::kLength);
      CoordinateList(e, s.lines, s.count, s.strands);
    } else if (s.layout == 2) {
      ManualTable(e, s.lines, s.count, s.strands);
    }
  }
  // This line is written even when there are no bars or strands.
  e.Value(Caption::kEqYoungModulus, s.equivalent_modulus, Unit::kStress);
}

// Reinforcement uses two stress lines (Es and Fy) and the circular, rectangular or manual layout
// words; n1[9] supplies the equivalent modulus.
void ReinforcementBlock(Echo& e, const CrossSectionRecord& r) {
  const SectionValues& v = r.value;
  SteelSetBlock(e, {.count_caption = Caption::kNumberRebars,
                    .diameter_caption = Caption::kDiameterReinf,
                    .area_caption = Caption::kAreaReinforcement,
                    .strength_captions = {Caption::kEsReinforcement, Caption::kFyReinforcement},
                    .strength_units = {Unit::kStress, Unit::kStress},
                    .layout_caption = Caption::kReinfLayout,
                    .layout_words = kReinforcementLayouts,
                    .strands = false,
                    .count = r.bars,
                    .layout = r.reinf_layout,
                    .diameter = v.bar_diameter,
                    .area = v.bar_area,
                    .cover = v.cover,
                    .strength = {v.bar_modulus, v.bar_fy},
                    .equivalent_modulus = v.n1[9],
                    .lines = v.bar});
}

// The heading line is opened with $ and then closed by EndLine. Type 2 adds the transverse
// reinforcement type word, while type 1 adds the leg counts in Y and Z.
void ConfinementBlock(Echo& e, const CrossSectionRecord& r) {
  TextFile& out = e.out();
  const SectionValues& v = r.value;
  out.Write(TOLVEN_LAYOUT("(5X,' CONFINED SECTION      ',$)"));
  EndLine(out);
  if (r.type == 2) {
    e.Label(Caption::kTransvReinfType);
    CodeWord(out, kTransverseTypes, r.transverse_type);
  }
  // The number of transverse bars is listed for both section types; the
  // legs only for the rectangular pile.
  e.Count(Caption::kNumberTrRebars, r.transverse_bars);
  if (r.type == 1) {
    e.Count(Caption::kNumberLegsY, r.legs_y);
    e.Count(Caption::kNumberLegsZ, r.legs_z);
  }
  e.Value(Caption::kDiameterTrReinf, v.transverse_diameter, Unit::kLength);
  e.Value(Caption::kAreaTransvReinf, v.transverse_area, Unit::kArea);
  e.Value(Caption::kSpacingTrReinf, v.transverse_spacing, Unit::kLength);
  e.Value(Caption::kFyTransvReinf, v.transverse_fy, Unit::kStress);
  // The strain hardening values are written without a unit ending.
  if (r.strain_hardening >= 1) {
    out.Write(TOLVEN_LAYOUT("(5X,' USE STRAIN HARDENING MODEL ')"));
    e.Value(Caption::kEsh, v.esh, Unit::kNone);
    e.Value(Caption::kEsu, v.esu, Unit::kNone);
    e.Value(Caption::kFuFy, v.fu_fy, Unit::kNone);
  }
}

// The second strength line is the prestress force, ended by kForce, which writes only the force
// label.
void StrandBlock(Echo& e, const CrossSectionRecord& r) {
  const SectionValues& v = r.value;
  SteelSetBlock(e, {.count_caption = Caption::kNumberStrands,
                    .diameter_caption = Caption::kDiameterStrand,
                    .area_caption = Caption::kAreaStrand,
                    .strength_captions = {Caption::kFuStrand, Caption::kInitialPressForce},
                    .strength_units = {Unit::kStress, Unit::kForce},
                    .layout_caption = Caption::kStrandLayout,
                    .layout_words = kStrandLayouts,
                    .strands = true,
                    .count = r.strands,
                    .layout = r.strand_layout,
                    .diameter = v.strand_diameter,
                    .area = v.strand_area,
                    .cover = v.strand_cover,
                    .strength = {v.strand_fu, v.prestress_force},
                    .equivalent_modulus = v.n1[9],
                    .lines = v.strand});
}

// The blocks follow a fixed order that depends on the type. For example, type 3 writes its type
// line, CONCRETE DIAMETER, CONCRETE FC, the casing block and the reinforcement block, but never
// the confinement block, which is limited to types 1 and 2 with a confinement flag of 1 or more.
void EchoNonlinear(Echo& e, const CrossSectionRecord& r) {
  const int t = r.type;
  NonlinearTypeBlock(e, r);
  if (t >= 1 && t <= 6) e.Value(Caption::kConcreteFc, r.value.fc, Unit::kStress);
  if (t == 3) CasingBlock(e, r);
  SteelPileBlock(e, r);
  if (t >= 1 && t <= 3) ReinforcementBlock(e, r);
  if ((t == 1 || t == 2) && r.confinement >= 1) ConfinementBlock(e, r);
  if (t >= 4 && t <= 6) StrandBlock(e, r);
  if (t == 10) {
    e.Value(Caption::kEquivalentDiameter, r.value.n1[1], Unit::kLength);
    // The label is left open with $ so that the I5 index completes the same line.
    e.out().Write(TOLVEN_LAYOUT("(5X,' NONLINEAR EI INDEX  : ',$)"));
    e.out().Write(TOLVEN_LAYOUT("(I5)"), {I(r.ei_index)});
  }
}

}  // namespace

// Records are read from 1 to sections.count, so a count of zero or less writes only the heading. A
// nonlinear_flag of 0 marks an elastic section; within those, any nonzero tapered value, including
// a negative one, selects the two-column tapered echo.
void WriteCrossSectionEcho(ReportSink& sink, const SectionTables& sections) {
  TextFile& out = sink.out;
  // The Echo refers to the sink's file and labels and lives only for this call.
  Echo e(out, sink.labels);
  out.Write(TOLVEN_LAYOUT("(/,5X,'* CROSS SECTIONS *')"));
  for (int c = 1; c <= sections.count; ++c) {
    const CrossSectionRecord& r = sections.record[c];
    out.Write(TOLVEN_LAYOUT("(/,5X,' CROSS SECTION       : ',I5,/,5X,' SECTION NAME        : ',A32)"),
              {I(c), Name(r.section_name)});
    if (r.nonlinear_flag == 0) {
      out.Write(TOLVEN_LAYOUT("(5X,' TYPE                : ',' ELASTIC')"));
      if (r.tapered == 0) {
        EchoElastic(e, r);
      } else {
        EchoTapered(e, r);
      }
    } else {
      out.Write(TOLVEN_LAYOUT("(5X,' TYPE                : ',' NONLINEAR')"));
      EchoNonlinear(e, r);
    }
  }
}

}  // namespace tolven
