// The echo of each soil model: type line, parameter block and the layouts
// of the points.
#include "py/law_echo.hpp"

#include <array>

namespace tolven {
namespace {

// Friction angles are kept in radians and echoed in degrees, so 0.5236 gives about 30.0.
double Degrees(double phi) { return phi * 180.0 / kPyPi; }

// Soft clay writes its heading and one row of depth, width b, strength cu, average unit weight GA
// and E50, then the Y and P column heading for the points the caller writes next.
void SoftClayEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  const CurveSite& s = e.site;
  // The labels fill the A descriptors one for one and in order, so adding or moving a unit label
  // means editing both the layout and this list; the two five-label unit groups differ only in
  // their last label, C2 for the strength and C3 for the unit weight.
  out.Write(TOLVEN_LAYOUT("(/,"
                          "9X,'DEPTH BELOW GS',7X,'DIAM',8X,'C',7X,'GAMMA AVG',6X,'E50',/,"
                          "15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1)"),
            {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL, l.PW, l.C3});
  // e.depth is the site depth divided by the echo unit, while b is written as the site holds it.
  out.Write(TOLVEN_LAYOUT("(8X,F10.2,6X,F10.3,1X,1P,E11.4,1X,1P,E11.4,1X,1P,E12.4)"),
            {e.depth, s.b, s.soil.cu, s.soil.GA, s.soil.E50});
  out.Write(TOLVEN_LAYOUT("(/,"
                          "37X,'Y,',A2,13X,'P,',A3,A1,A2)"),
            {l.LL, l.F3, l.SL, l.LL});
}

// Stiff clay without free water writes the heading, values and point heading in one Write, and
// adds the average strength CA beside cu.
void StiffClayEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  const CurveSoil& soil = e.site.soil;
  // The group 3(A3,A1,A2,A2,A1,1X) takes fifteen labels, three units ending C2, C2 and C3 for C,
  // CAVG and GAMMA AVG; E50 carries no unit label.
  out.Write(
      TOLVEN_LAYOUT("(/,/,"
                    "10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50',/,"
                    "16X,A2,12X,A2,5X,3(A3,A1,A2,A2,A1,1X),/,"
                    "10X,F10.2,5X,F10.3,1P,3E10.2,1P,E12.4,/,"
                    "38X,'Y',19X,'P',/,"
                    "38X,A2,15X,A3,A1,A2)"),
      {l.L2, l.LL, l.F3, l.SL,    l.LL,     l.PW,    l.C2,    l.F3,    l.SL,     l.LL, l.PW, l.C2, l.F3, l.SL,
       l.LL, l.PW, l.C3, e.depth, e.site.b, soil.cu, soil.CA, soil.GA, soil.E50, l.LL, l.F3, l.SL, l.LL});
}

void FreeWaterEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  const CurveSoil& soil = e.site.soil;
  // 2A2 takes two labels, so each unit group here still consumes five values, the same count as
  // the stiff clay list.
  out.Write(TOLVEN_LAYOUT("(/,/,"
                          "9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50',/,"
                          "15X,A2,13X,A2,5X,2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,"
                          "9X,F10.2,5X,F10.3,3(1X,1P,E10.2),1P,E12.4)"),
            {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW,    l.C2,     l.F3,    l.SL,    l.LL,    l.PW,    l.C2,
             l.F3, l.SL, l.LL, l.PW, l.C3, e.depth, e.site.b, soil.cu, soil.CA, soil.GA, soil.E50});
}

// Both sand layouts take their last values from the law's result, not from the soil read at the
// depth; the wall kind picks the layout.
void SandEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  const CurveSite& s = e.site;
  const LawValues& v = e.result.values;
  // A continuous wall shows one PC value, PS; otherwise PST and PSD are shown, and the extra PCD
  // column and the 2E9.2 descriptor take the second one.
  if (s.continuous) {
    out.Write(TOLVEN_LAYOUT("(/,/,"
                            "11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PC ',/,"
                            "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,/,"
                            "10X,F10.2,4X,2F7.2,1P,E9.2,2X,0P,F5.2,1X,F5.2,1P,E9.2,/,"
                            "/,"
                            "38X,'Y',19X,'P',/,"
                            "38X,A2,15X,A3,A1,A2)"),
              {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C3, e.depth, s.b, Degrees(s.soil.phi), s.soil.GA, v.A,
               v.B, v.PS, l.LL, l.F3, l.SL, l.LL});
  } else {
    out.Write(TOLVEN_LAYOUT(
                  "(/,/,"
                  "11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA AVG',4X,'A',5X,'B',5X,'PCT',7X,'PCD',/,"
                  "17X,A2,9X,A2,9X,A3,A1,A2,A2,A1,/,"
                  "10X,F10.2,4X,2F7.2,1P,E9.2,2X,0P,F5.2,1X,F5.2,1P,2E9.2,/,"
                  "/,"
                  "38X,'Y',19X,'P',/,"
                  "38X,A2,15X,A3,A1,A2)"),
              {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C3, e.depth, s.b, Degrees(s.soil.phi), s.soil.GA, v.A,
               v.B, v.PST, v.PSD, l.LL, l.F3, l.SL, l.LL});
  }
}

// The last heading is the letters P and u and the Greek phi of code page
// 437 (byte 0xED).
void SiltEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  // Silt prints phi with one decimal, and A, B, PC and PF come from the law's result values.
  const CurveSite& s = e.site;
  const LawValues& v = e.result.values;
  // The strings of the heading are written as given; the single unit group ends in C3 for the
  // average unit weight.
  out.Write(TOLVEN_LAYOUT("(/,/,"
                          "5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Pu\xED',/,"
                          "7X,A2,8X,A2,12X,A3,A1,A2,A2,A1,/,"
                          "2F10.2,F10.1,1P,E10.3,0P,2F10.2,1P,2E10.3,/,"
                          "/,"
                          "37X,'Y',19X,'P',/,"
                          "37X,A2,16X,A3,A1,A2)"),
            {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C3, e.depth, s.b, Degrees(s.soil.phi), s.soil.GA, v.A, v.B,
             v.PC, v.PF, l.LL, l.F3, l.SL, l.LL});
}

// The side is named in the block; depths are in the internal length unit.
void RockEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  // Rock shows the site depth s.x, not e.depth, and the strength SU from the law's result, not the
  // soil's cu.
  const CurveSite& s = e.site;
  // Both layouts use this one list, so they must keep the same descriptors; they differ only in
  // the heading text naming the side.
  const std::initializer_list<FieldValue> values = {
      l.LL, l.LL, l.F3, l.SL, l.LL, l.PW, l.C2, s.x, s.b, e.result.values.SU, l.LL, l.F3, l.SL, l.LL};
  // Any side that is not the excavation side gets the backfill block.
  if (s.side == Side::kExcavation) {
    out.Write(TOLVEN_LAYOUT("(/,/,"
                            "17X,'DEPTH-EXCAVATION SIDE',5X,'DIAM',8X,'C',7X,/,"
                            "30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,"
                            "24X,F10.2,5X,F10.3,1P,E10.1,/,"
                            "38X,'Y',19X,'P',/,"
                            "38X,A2,15X,A3,A1,A2)"),
              values);
  } else {
    out.Write(TOLVEN_LAYOUT("(/,/,"
                            "17X,'DEPTH-BACKFILL SIDE  ',5X,'DIAM',8X,'C',7X,/,"
                            "30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,"
                            "24X,F10.2,5X,F10.3,1P,E10.1,/,"
                            "38X,'Y',19X,'P',/,"
                            "38X,A2,15X,A3,A1,A2)"),
              values);
  }
}

// Qu is the strength at D, Eu the rock mass modulus.
void WeakRockEcho(TextFile& out, const ReportLabels& l, const SideEcho& e) {
  // The Eu column is filled from soil.K, which ReadSoil copies from the layer's K, not from a
  // profile read at the depth.
  const CurveSoil& soil = e.site.soil;
  out.Write(
      TOLVEN_LAYOUT("(/,/,"
                    "14X,'DEPTH',5X,'DIAM',7X,'Qu',7X,' Eu ',3X,'GAMMA AVG',6X,'E50',/,"
                    "16X,A2,7X,A2,4X,3(A3,A1,A2,A2,A1,1X),/,"
                    "10X,F10.2,F10.3,1P,3E10.2,1P,E12.3,/,"
                    "37X,'Y',19X,'P',/,"
                    "37X,A2,16X,A3,A1,A2)"),
      {l.L2, l.LL, l.F3, l.SL,    l.LL,     l.PW,    l.C2,   l.F3,    l.SL,     l.LL, l.PW, l.C2, l.F3, l.SL,
       l.LL, l.PW, l.C3, e.depth, e.site.b, soil.cu, soil.K, soil.GA, soil.E50, l.LL, l.F3, l.SL, l.LL});
}

// In each entry, cyclic_line adds the CYCLIC MODEL line under the type line for cyclic loading,
// side_heading writes the side heading before the parameter block, and multiplier_line adds the
// multiplier line after the 17th point.
const SoilModelEcho kSoftClayEcho = {
    .type_line = []() -> const Layout& { return TOLVEN_LAYOUT("(9X,'THE SOIL IS A SOFT CLAY')"); },
    .cyclic_line = true,
    .side_heading = true,
    .parameters = SoftClayEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(1X,20X,2F20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,2(1X,1P,E10.3))"); },
    .multiplier_line = true,
};

// The blanks inside the quotes are part of the written type line.
const SoilModelEcho kStiffClayWithFreeWaterEcho = {
    .type_line = []() -> const Layout& {
      return TOLVEN_LAYOUT("(9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER      ')");
    },
    .cyclic_line = true,
    .side_heading = true,
    .parameters = FreeWaterEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(21X,2F20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,1X,1P,E10.3,1X,1P,E10.3)"); },
    .multiplier_line = true,
};

// Only this model writes its report points with five decimals; the other clay and sand layouts use
// three.
const SoilModelEcho kStiffClayWithoutFreeWaterEcho = {
    .type_line = []() -> const Layout& {
      return TOLVEN_LAYOUT("(9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ')");
    },
    .cyclic_line = true,
    .side_heading = true,
    .parameters = StiffClayEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(1X,20X,2F20.5)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,1X,1P,E10.3,1X,1P,E10.3)"); },
    .multiplier_line = true,
};

const SoilModelEcho kSandEcho = {
    .type_line = []() -> const Layout& { return TOLVEN_LAYOUT("(9X,'THE SOIL IS A SAND')"); },
    .cyclic_line = true,
    .side_heading = true,
    .parameters = SandEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(21X,2F20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,1X,1P,E10.3,1X,1P,E10.3)"); },
    .multiplier_line = true,
};

// Silt writes both report and file points in E editing, with two blanks between the file fields.
const SoilModelEcho kSiltEcho = {
    .type_line = []() -> const Layout& { return TOLVEN_LAYOUT("(9X,'THE SOIL IS A SILT')"); },
    .cyclic_line = true,
    .side_heading = true,
    .parameters = SiltEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(21X,2E20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,2(2X,E10.3))"); },
    .multiplier_line = true,
};

// Rock has none of the three optional lines; its parameter block names the side itself.
const SoilModelEcho kRockEcho = {
    .type_line = []() -> const Layout& { return TOLVEN_LAYOUT("(9X,'THE LAYER IS ROCK')"); },
    .cyclic_line = false,
    .side_heading = false,
    .parameters = RockEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(1X,20X,2G20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,1X,1P,2E10.3)"); },
    .multiplier_line = false,
};

// Weak rock keeps the side heading but has no cyclic line and no multiplier line.
const SoilModelEcho kWeakRockEcho = {
    .type_line = []() -> const Layout& { return TOLVEN_LAYOUT("(9X,'THE LAYER IS WEAK ROCK')"); },
    .cyclic_line = false,
    .side_heading = true,
    .parameters = WeakRockEcho,
    .report_point = []() -> const Layout& { return TOLVEN_LAYOUT("(21X,2E20.3)"); },
    .file_point = []() -> const Layout& { return TOLVEN_LAYOUT("(I5,2(2X,E10.3))"); },
    .multiplier_line = false,
};

}  // namespace

// The array order must follow the numbering of SoilType from 1, because the value less one is the
// index.
const SoilModelEcho& EchoOf(SoilType type) {
  static constexpr std::array<const SoilModelEcho*, 7> kEchoes = {&kSoftClayEcho,
                                                                  &kStiffClayWithFreeWaterEcho,
                                                                  &kStiffClayWithoutFreeWaterEcho,
                                                                  &kSandEcho,
                                                                  &kSiltEcho,
                                                                  &kRockEcho,
                                                                  &kWeakRockEcho};
  // A type outside 1 to 7 would index outside the array; EchoSoil calls this only for codes 1 to
  // 7. Type 4, for example, gives index 3 and the sand echo.
  return *kEchoes[static_cast<std::size_t>(type) - 1];
}

}  // namespace tolven
