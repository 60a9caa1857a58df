// Moment-curvature tables: echo, assignment of user sets, check.
#include "section/moment_curvature.hpp"

#include <algorithm>
#include <cstdint>

#include "format/field_writers.hpp"

namespace tolven {
namespace {

// Needs the nonlinear flag to be exactly 1 and the type to be 10.
bool IsUserDefined(const CrossSectionRecord& r) { return r.nonlinear_flag == 1 && r.type == kUserDefinedEI; }

// One set block: number, thrust, headings and a row per point; EI is
// written only for a positive curvature.
template <typename Points>
void WriteSetBlock(ReportSink& sink, int number, double thrust, int count, const Points& point) {
  TextFile& out = sink.out;
  const UnitLabels& lab = sink.labels;
  out.Write(TOLVEN_LAYOUT("(/,5X,'   SET          =  ',I5)"), {I(number)});
  out.Write(TOLVEN_LAYOUT("(/,5X,'   AXIAL THRUST =  ',F10.4,2X,A4)"), {thrust, lab.force()});
  out.Write(TOLVEN_LAYOUT("(/,5X,'   N  ',9X,' CURVATURE ',7X,' MOMENT ',7X,'   EI   ')"));
  out.Write(TOLVEN_LAYOUT("(5X,8X,9X,'RAD/',A2,9X,A4,'-',A2,9X,A4,'-',A2,'**2')"),
            {lab.short_length(), lab.force(), lab.short_length(), lab.force(), lab.short_length()});
  // Points are 1-based, so rows 1..count read point[1..count].
  for (int p = 1; p <= count; ++p) {
    PutBlanks(out, 5);
    PutInteger(out, 5, p);
    PutBlanks(out, 4);
    const CurvaturePoint& pt = point[p];
    PutReal(out, 14, 5, pt.phi);
    PutBlanks(out, 4);
    PutReal(out, 14, 5, pt.M);
    PutBlanks(out, 4);
    // EI is M/phi, for example 500/0.001 = 500000. It is left blank at zero or negative curvature,
    // so the origin point is never divided by zero.
    if (pt.phi > 0.0) PutReal(out, 14, 5, pt.M / pt.phi);
    EndLine(out);
  }
}

}  // namespace

void WriteUserSetEcho(ReportSink& sink, const SectionTables& t, int sets) {
  if (sets < 1) return;
  bool any = false;
  // The header appears when any cross section has a nonzero flag and type 10. Set blocks follow
  // only for sets whose number is such a section with flag 1.
  for (int c = 1; c <= t.count; ++c) {
    any = any || (t.record[c].nonlinear_flag != 0 && t.record[c].type == kUserDefinedEI);
  }
  if (any) {
    sink.out.Write(TOLVEN_LAYOUT("(/,5X,'* USER DEFINED NONLINEAR EI *')"));
    for (int k = 1; k <= std::min(sets, kMaxUserEISets); ++k) {
      // The set is listed under the number of a user-defined cross section.
      if (k > t.count || !IsUserDefined(t.record[k])) continue;
      const UserEISet& s = t.user_set[k];
      // Clamping keeps the row loop inside the point array.
      WriteSetBlock(sink, k, s.thrust, std::clamp(s.count, 0, kMaxUserEIPoints), s.point);
    }
  }
  // The line end is written whenever S is 1 or more, even with no header.
  EndLine(sink.out);
}

void WriteSectionTableEcho(ReportSink& sink, const SectionTables& t) {
  bool any = false;
  for (int c = 1; c <= t.count; ++c) {
    any = any || (t.record[c].nonlinear_flag != 0 && t.record[c].type != kUserDefinedEI);
  }
  // With no such section nothing is written, not even a line end.
  if (!any) return;
  sink.out.Write(TOLVEN_LAYOUT("(/,5X,'* INTERNALLY GENERATED NONLINEAR EI *')"));
  for (int c = 1; c <= t.count; ++c) {
    const CrossSectionRecord& r = t.record[c];
    if (r.nonlinear_flag != 1 || r.type == kUserDefinedEI) continue;
    // Only the first level, its thrust and points, is echoed.
    const CurvatureLevel& level = t.FirstLevel(c);
    WriteSetBlock(sink, c, level.thrust, std::clamp(level.count, 0, kMaxCurvaturePoints), level.point);
  }
  EndLine(sink.out);
}

void AssignUserSets(ReportSink& sink, SectionTables& t, int sets) {
  for (int c = 1; c <= t.count; ++c) {
    const CrossSectionRecord& r = t.record[c];
    if (!IsUserDefined(r)) continue;
    const int u = r.ei_index;
    // The index must lie in 1..S and in 1..kMaxUserEISets.
    if (u < 1 || u > sets || u > kMaxUserEISets) TooMuchData(sink);
    const UserEISet& s = t.user_set[u];
    // The set replaces level 1 with b zero and its points copied from 1 to count. A level count of
    // 1 leaves the section a single level.
    CurvatureLevel& level = t.rigidity[c].levels[1];
    t.rigidity[c].level_count = 1;
    level.thrust = s.thrust;
    level.b = 0.0;
    level.count = s.count;
    for (int p = 1; p <= s.count; ++p) {
      level.point[p] = s.point[p];
    }
  }
}

void CheckFirstLevels(ReportSink& sink, const SectionTables& t, const WallSections& ws) {
  // Only sections used by a wall section are checked. Indices outside 1..kMaxCrossSections are
  // skipped.
  for (int j = 1; j <= ws.count; ++j) {
    const int c = ws.section[j].cross_section;
    if (c < 1 || c > kMaxCrossSections) continue;
    // The nonlinear flag read here is the one in the rigidity table. A first level with two or
    // more points passes.
    if (t.rigidity[c].nonlinear_flag == 0 || t.FirstLevel(c).count >= 2) continue;
    sink.out.Write(TOLVEN_LAYOUT("(/,/,'     ERROR -- NO MOMENT-CURVATURE TABLE FOR CROSS SECTION',I3)"),
                   {I(c)});
    // The first failing section stops the analysis, so later failing sections are not reported.
    throw EndOfAnalysis{};
  }
}

}  // namespace tolven
