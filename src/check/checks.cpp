// Plausibility checks of a problem's input and of its deflections on the
// p-y curves.
#include "check/checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolven {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// Plausible ranges of the total unit weight of a soil or rock layer:
// kN/m3 in SI units, pounds per cubic inch in English units.
constexpr double kMinUnitWeightSI = 5.0, kMaxUnitWeightSI = 30.0;
constexpr double kMinUnitWeightEnglish = 0.03, kMaxUnitWeightEnglish = 0.1;
constexpr double kMaxFrictionAngle = 50.0;

class ProblemChecker {
 public:
  ProblemChecker(const ProblemRecords& input, int problem, std::span<const InputRecord> records)
      : run_(input), problem_(problem), records_(records) {}

  std::vector<Finding> Check() {
    CheckControl();
    CheckWall();
    CheckSpecifiedPoints();
    if (run_.control.wall_sections > 0) {
      CheckWallSections();
      CheckLoadsAndRestraints();
      CheckTieBacks();
      if (run_.control.generates_pressure() || run_.control.py_option == 2) CheckSoil();
    }
    CheckUserCurves();
    return std::move(findings_);
  }

 private:
  bool English() const { return run_.control.english(); }
  // Unit of depths as the report shows them.
  const char* DepthUnitText() const {
    switch (run_.control.unit_system()) {
      case UnitSystem::kEnglish:
        return " ft";
      case UnitSystem::kSI:
        return " m";
      case UnitSystem::kUnlabelled:
        break;
    }
    return "";
  }
  // Length of the record unit of depths (feet in English units) in the
  // internal length unit.
  double DepthUnit() const { return English() ? 12.0 : 1.0; }
  double Tip() const { return run_.wall.increments * run_.wall.h; }
  // A depth in the internal unit as the report shows depths.
  std::string Depth(double internal) const { return Number(internal / DepthUnit()) + DepthUnitText(); }
  std::string TipText() const { return "the wall tip (" + Depth(Tip()) + ")"; }

  // Line of the n-th record (from 1) of the given name in the problem.
  int Line(std::string_view record, int n = 1) const {
    for (const InputRecord& r : records_) {
      if (r.record == record && --n == 0) return r.line;
    }
    return 0;
  }
  std::size_t Index(std::string_view record, int n) const {
    for (std::size_t i = 0; i < records_.size(); ++i) {
      if (records_[i].record == record && --n == 0) return i;
    }
    return records_.size();
  }
  int LineAfter(std::size_t from, std::string_view record) const {
    for (std::size_t i = from; i < records_.size(); ++i) {
      if (records_[i].record == record) return records_[i].line;
    }
    return 0;
  }
  // The record a line starts ("" for none).
  std::string RecordAt(int line) const {
    for (const InputRecord& r : records_) {
      if (r.line == line && line > 0) return r.record;
    }
    return "";
  }
  void Add(int line, std::string text) {
    findings_.push_back(Finding{Severity::kWarning, problem_, line, RecordAt(line), 0, std::move(text)});
  }

  void CheckControl() {
    if (run_.control.unit_system() == UnitSystem::kUnlabelled) {
      Add(Line("CONTROL RECORD"), "units flag " + std::to_string(run_.control.units) +
                                      " is neither 1 (English) nor 2 (SI): the report has no units and "
                                      "no unit conversion applies");
    }
  }

  void CheckWall() {
    const WallRecord& w = run_.wall;
    const int line = Line("WALL RECORD");
    if (w.increments <= 0 || w.h <= 0.0) return;  // no wall length to compare with
    const double tip = Tip();
    const double height = w.height;
    if (std::fabs(height - tip) > 1e-6 * std::max(std::fabs(tip), 1.0)) {
      Add(line, "N x h = " + Number(w.increments) + " x " + Number(w.h) + " = " + Number(tip) +
                    " differs from the height of wall " + Number(height) +
                    "; the analysis uses N x h, the height is only echoed");
    }
    if (w.wall_width <= 0.0 && run_.control.tie_backs > 0) {
      Add(line, "the reference wall width (field 6) is " + Number(w.wall_width) +
                    ": the tie-back springs, loads and forces per tie-back divide by it");
    }
    if (w.excavation_level > tip) {
      Add(line, "the excavation level " + Number(w.excavation_level) + " lies below " + TipText());
    }
  }

  // The stations of the specified points are kept only as boundary codes:
  // a code other than 1 outside stations -1..N+1 marks a point off the wall.
  void CheckSpecifiedPoints() {
    const int n = run_.wall.increments;
    if (run_.control.specified_points <= 0 || n <= 0 || n > kMaxIncrements) return;
    const auto& code = run_.specified.code;
    for (int s = -3; s <= n + 3; ++s) {
      if (s >= -1 && s <= n + 1) continue;
      if (code[s] != BoundaryCode::kFree) {
        Add(Line("SPECIFIED DEFLECTION RECORD"),
            "a specified deflection or slope lies outside the wall, stations 0 to " + std::to_string(n));
        return;
      }
    }
  }

  // A wall section as stations (compared) and depths (as given, feet or
  // metres).
  struct Span {
    int top, bottom, index;
    double top_depth, bottom_depth;
  };

  // A depth as given in a wall section record, with its unit.
  std::string Given(double depth) const { return Number(depth) + DepthUnitText(); }

  void CheckWallSections() {
    const int count = std::min(run_.wall_sections.count, kMaxWallSections);
    if (count <= 0 || run_.wall.h <= 0.0) return;
    std::vector<Span> spans = SectionSpans(count);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    CheckSectionCover(spans, count);
    CheckSectionProperties(count);
  }

  // Each wall section's own faults, and its span.
  std::vector<Span> SectionSpans(int count) {
    const WallSections& ws = run_.wall_sections;
    const double h = run_.wall.h;
    const auto station = [&](double depth) { return static_cast<int>(std::lround(depth * DepthUnit() / h)); };
    std::vector<Span> spans;
    for (int j = 1; j <= count; ++j) {
      const WallSection& s = ws.section[j];
      const int line = Line("WALL SECTION RECORD", j);
      const int c = s.cross_section;
      if (c >= 1 && c <= kMaxCrossSections && c > run_.control.cross_sections) {
        Add(line, "wall section " + std::to_string(j) + " names cross section " + std::to_string(c) +
                      ", which is not defined (" + std::to_string(run_.control.cross_sections) +
                      " cross sections): its EI is 0");
      }
      if (s.bottom <= s.top) {
        Add(line, "wall section " + std::to_string(j) + " has its bottom (" + Number(s.bottom) +
                      ") at or above its top (" + Number(s.top) + ")");
      }
      spans.push_back(Span{station(s.top), station(s.bottom), j, s.top, s.bottom});
    }
    return spans;
  }

  // Gaps and overlaps of the sections (sorted by their tops), and whether
  // they cover the wall from its top to its tip.
  void CheckSectionCover(const std::vector<Span>& spans, int count) {
    if (spans.front().top > 0) {
      Add(Line("WALL SECTION RECORD", spans.front().index),
          "the wall sections do not cover the top of the wall: the first starts at " +
              Given(spans.front().top_depth) + "; the EI of wall section 1 is taken on up to the top");
    }
    int reach = spans.front().bottom;
    double reach_depth = spans.front().bottom_depth;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      const Span& s = spans[i];
      const int line = Line("WALL SECTION RECORD", s.index);
      if (s.top > reach) {
        Add(line, "the wall sections leave a gap from " + Given(reach_depth) + " to " + Given(s.top_depth) +
                      "; the EI of the next wall section in record order is taken on across it");
      } else if (s.top < reach) {
        Add(line, "wall section " + std::to_string(s.index) + " overlaps another one from " +
                      Given(s.top_depth) + " to " + Given(std::min(reach_depth, s.bottom_depth)) +
                      ": their EI add up there");
      }
      if (s.bottom > reach) {
        reach = s.bottom;
        reach_depth = s.bottom_depth;
      }
    }
    const int n = run_.wall.increments;
    if (reach < n) {
      Add(Line("WALL SECTION RECORD", count), "the wall sections end at " + Given(reach_depth) + ", above " +
                                                  TipText() + ": the bottom EI of wall section " +
                                                  std::to_string(count) +
                                                  " (the last record) is taken on down to the tip");
    } else if (reach > n) {
      Add(Line("WALL SECTION RECORD", count),
          "the wall sections reach " + Given(reach_depth) + ", below " + TipText());
    }
  }

  // E and I of the elastic cross sections the wall sections name.
  void CheckSectionProperties(int count) {
    const WallSections& ws = run_.wall_sections;
    for (int j = 1; j <= count; ++j) {
      const int c = ws.section[j].cross_section;
      if (c < 1 || c > std::min(run_.control.cross_sections, kMaxCrossSections)) continue;
      if (run_.sections.rigidity[c].nonlinear_flag != 0) continue;
      const std::size_t at = Index("CROSS SECTION RECORD C1", c);
      const int line = LineAfter(at, "CROSS SECTION RECORD E2");
      if (run_.sections.rigidity[c].E_top <= 0.0 || run_.sections.rigidity[c].E_bot <= 0.0) {
        Add(line, "cross section " + std::to_string(c) + " has a modulus E of 0 or less");
      }
      if (run_.sections.rigidity[c].I_top <= 0.0 || run_.sections.rigidity[c].I_bot <= 0.0) {
        Add(line, "cross section " + std::to_string(c) + " has a moment of inertia I of 0 or less");
      }
    }
  }

  void CheckLoadsAndRestraints() {
    const int n = run_.wall.increments;
    const auto outside = [&](int from, int to) { return from < 0 || to < 0 || from > n || to > n; };
    const InputTables& rec = run_.records;
    for (int i = 1; i <= std::min(rec.load_count, kMaxLoadRecords); ++i) {
      if (outside(rec.load[i].from, rec.load[i].to)) {
        Add(Line("LOAD RECORD", i), "load record " + std::to_string(i) + " (stations " +
                                        std::to_string(rec.load[i].from) + " to " +
                                        std::to_string(rec.load[i].to) +
                                        ") lies outside the wall, stations 0 to " + std::to_string(n));
      }
    }
    for (int i = 1; i <= std::min(rec.restraint_count, kMaxRestraints); ++i) {
      if (outside(rec.restraint[i].from, rec.restraint[i].to)) {
        Add(Line("RESTRAINT RECORD", i), "restraint record " + std::to_string(i) + " (stations " +
                                             std::to_string(rec.restraint[i].from) + " to " +
                                             std::to_string(rec.restraint[i].to) +
                                             ") lies outside the wall, stations 0 to " + std::to_string(n));
      }
    }
  }

  void CheckTieBacks() {
    const InputTables& rec = run_.records;
    const int n = run_.wall.increments;
    for (int j = 1; j <= std::min(run_.control.tie_backs, kMaxTieBacks); ++j) {
      const TieBack& t = rec.tie_back[j];
      const int line = Line("TIE-BACK RECORD", j);
      const std::string name = "tie-back " + std::to_string(j);
      if (t.station > n) {
        Add(line, name + " at " + Depth(t.depth * DepthUnit()) + " (station " + std::to_string(t.station) +
                      ") lies below " + TipText() +
                      ": it does not hold the wall, though the results list its lock-off load");
      } else if (t.station < 0 || t.depth < 0.0) {
        Add(line, name + " at " + Depth(t.depth * DepthUnit()) + " lies above the top of the wall");
      }
      if (t.angle <= -90.0 || t.angle >= 90.0) {
        Add(line, name + " has a horizontal angle of " + Number(t.angle) + " degrees, outside -90 to 90");
      }
      if (t.area <= 0.0) Add(line, name + " has a tendon area of 0 or less");
      if (t.modulus <= 0.0) Add(line, name + " has a modulus of 0 or less");
      if (t.unbonded <= 0.0)
        Add(line, name + " has an unbonded length of 0 or less: its stiffness is not finite");
      if (t.spacing <= 0.0) {
        Add(line, name + " has an anchor spacing of 0 or less: its spring and load divide by it");
      }
    }
  }

  void CheckUnitWeight(double weight, int line, const std::string& name) {
    const bool si = run_.control.si();
    const double lo = si ? kMinUnitWeightSI : kMinUnitWeightEnglish;
    const double hi = si ? kMaxUnitWeightSI : kMaxUnitWeightEnglish;
    if (weight < 0.0) {
      Add(line, name + ": unit weight " + Number(weight) + " is negative");
    } else if (run_.control.unit_system() != UnitSystem::kUnlabelled && (weight < lo || weight > hi)) {
      std::string text = name + ": unit weight " + Number(weight) + (si ? " kN/m3" : " pci") +
                         " is outside the usual " + Number(lo) + " to " + Number(hi);
      if (si && weight > 0.0 && weight < 0.2) text += " (an English value with the SI units flag?)";
      if (!si && weight > 5.0) text += " (an SI or pcf value with the English units flag?)";
      Add(line, text);
    }
  }

  void CheckSoilValues(int layer, const SoilLayer& l, const SoilValues& v, int line, const char* where) {
    const std::string name = "soil layer " + std::to_string(layer) + " (" + where + ")";
    CheckUnitWeight(v.GAM, line, name);
    const bool rock = l.type == 6 || l.type == 7;
    if (!rock && (v.PHI < 0.0 || v.PHI > kMaxFrictionAngle)) {
      Add(line, name + ": friction angle " + Number(v.PHI) + " degrees is outside 0 to 50");
    }
    if (v.S < 0.0) Add(line, name + ": strength " + Number(v.S) + " is negative");
    if (v.K < 0.0) Add(line, name + ": modulus " + Number(v.K) + " is negative");
    if (v.E50 < 0.0) Add(line, name + ": strain or rock factor " + Number(v.E50) + " is negative");
    const bool clay = l.type >= 1 && l.type <= 3;
    if (clay && v.S <= 0.0 && v.PHI <= 0.0) Add(line, name + ": a clay layer without strength (S and PHI 0)");
    if (l.type == 4 && v.PHI <= 0.0) Add(line, name + ": a sand layer without friction angle");
  }

  void CheckSoil() {
    const InputTables& rec = run_.records;
    const int nl = std::min(rec.layer_count, kMaxSoilLayers);
    const int soil_line = Line("SOIL RECORD");
    if (nl <= 0) {
      Add(soil_line, "no soil layers: the earth pressure or p-y curves have no soil to come from");
      return;
    }
    double top = 0.0;
    const double tip = Tip();
    for (int i = 1; i <= nl; ++i) {
      const SoilLayer& l = rec.layer[i];
      const int line = Line("SOIL LAYER RECORD", i);
      if (l.type < 1 || l.type > 7) {
        Add(line, "soil layer " + std::to_string(i) + ": soil type " + std::to_string(l.type) +
                      " is not one of 1 to 7 (it is taken as sand)");
      }
      if (l.THK <= 0.0) {
        Add(line,
            "soil layer " + std::to_string(i) + ": its bottom is at or above the bottom of the layer above");
      }
      CheckSoilValues(i, l, l.top, Line("SOIL LAYER TOP RECORD", i), "top");
      CheckSoilValues(i, l, l.bottom, Line("SOIL LAYER BOTTOM RECORD", i), "bottom");
      if (run_.control.generates_pressure() && i < nl && top >= tip - 1e-9 && l.THK > 0.0) {
        Add(line, "soil layer " + std::to_string(i) + " lies wholly below " + TipText() +
                      " and is not the last: the pressure table then reaches below the wall and the run ends "
                      "with NON-ZERO TABLE 4 DATA BEYOND END; merge the layers below the tip");
      }
      top += l.THK;
    }
    const double excavation = rec.wall_info.H;
    if (top <= excavation + 1e-9) {
      Add(soil_line, "the soil layers end at " + Depth(top) + ", at or above the excavation level " +
                         Depth(excavation) + ": the run will stop (stop code 1)");
    } else if (top < tip - 1e-9) {
      Add(soil_line, "the soil layers end at " + Depth(top) + ", above " + TipText());
    }
    if (excavation > tip) {
      Add(Line("WALL INFORMATION RECORD"),
          "the free height (excavation level) " + Depth(excavation) + " lies below " + TipText());
    }
  }

  void CheckUserCurves() {
    const ControlRecord& c = run_.control;
    if (c.py_option != 2 || c.user_curves <= 0 || c.earth_pressure() == EarthPressure::kSprings) return;
    const InputTables& rec = run_.records;
    for (int u = 1; u <= std::min(rec.user_curve_count, kMaxUserCurves); ++u) {
      const UserCurve& curve = rec.user_curve[u];
      if (curve.flag == 0) continue;
      Add(Line("P-Y CURVE RECORD", u),
          "user p-y curve " + std::to_string(u) + " at station " + std::to_string(curve.station) +
              " lies below the excavation level with generated curves (p-y option 2): every curve is then "
              "linked to the next and the run ends with STATIONS NOT IN ORDER");
    }
  }

  const ProblemRecords& run_;
  int problem_;
  std::span<const InputRecord> records_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckProblem(const ProblemRecords& input, int problem,
                                  std::span<const InputRecord> records) {
  return ProblemChecker(input, problem, records).Check();
}

std::span<const InputRecord> LastProblemRecords(const std::vector<InputRecord>& log) {
  for (std::size_t i = log.size(); i-- > 0;) {
    if (log[i].record == "TITLE RECORD") return std::span<const InputRecord>(log).subspan(i);
  }
  return std::span<const InputRecord>(log);
}

namespace {

// The curves acting at each station 0..n: a curve alone at its station, or
// both curves of a link over the stations between them.
std::vector<std::vector<std::size_t>> ActingCurves(const std::vector<SolverCurve>& curves, int n) {
  std::vector<std::vector<std::size_t>> acting(static_cast<std::size_t>(n) + 1);
  const auto act = [&](int s, std::size_t k) {
    if (s >= 0 && s <= n) acting[static_cast<std::size_t>(s)].push_back(k);
  };
  for (std::size_t k = 0; k < curves.size(); ++k) {
    if (!curves[k].linked) {
      act(curves[k].station, k);
      continue;
    }
    std::size_t next = k + 1;
    while (next < curves.size() && curves[next].station == curves[k].station) ++next;
    if (next >= curves.size()) break;
    for (int s = curves[k].station; s <= std::min(curves[next].station, n); ++s) {
      act(s, k);
      act(s, next);
    }
  }
  return acting;
}

// The stations whose deflection lies beyond the end of an acting curve:
// the first and last of them, and the one that goes furthest beyond.
struct BeyondCurves {
  int first = -1, last = -1, worst = -1;
  double worst_excess = 0.0, worst_end = 0.0;

  void Add(int station, double excess, double end) {
    if (first < 0) first = station;
    last = station;
    if (excess > worst_excess) {
      worst_excess = excess;
      worst = station;
      worst_end = end;
    }
  }
};

}  // namespace

std::vector<Finding> CheckDeflectionsOnCurves(const ProblemResult& problem) {
  std::vector<Finding> findings;
  const std::vector<SolverCurve>& curves = problem.py_curves;
  const std::vector<StationRow>& rows = problem.stations;
  if (curves.empty() || rows.empty()) return findings;
  const std::vector<std::vector<std::size_t>> acting =
      ActingCurves(curves, static_cast<int>(rows.size()) - 1);
  BeyondCurves beyond;
  for (std::size_t s = 0; s < rows.size(); ++s) {
    const double y = rows[s].deflection;
    for (std::size_t k : acting[s]) {
      const SolverCurve& c = curves[k];
      if (c.y.empty()) continue;
      const double end = y > 0.0 ? c.y.back() : c.y.front();
      const double excess = y > 0.0 ? y - end : end - y;
      if (excess > 0.0) beyond.Add(static_cast<int>(s), excess, end);
    }
  }
  if (beyond.worst < 0) return findings;
  const UnitSystem units = UnitSystemOf(problem.units);
  const char* unit = units == UnitSystem::kEnglish ? " in" : units == UnitSystem::kSI ? " m" : "";
  const StationRow& w = rows[static_cast<std::size_t>(beyond.worst)];
  std::string text = beyond.first == beyond.last ? "at station " + std::to_string(beyond.first)
                                                 : "at stations " + std::to_string(beyond.first) + " to " +
                                                       std::to_string(beyond.last);
  text += " the deflection goes beyond the last point of the p-y curve (at station " +
          std::to_string(beyond.worst) + ": " + Number(w.deflection) + unit + ", the curve ends at " +
          Number(beyond.worst_end) + unit +
          "); the soil resistance there is extrapolated from the last segment";
  findings.push_back(Finding{Severity::kWarning, problem.number, 0, "", 0, std::move(text)});
  return findings;
}

}  // namespace tolven
