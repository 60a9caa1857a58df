// Plausibility checks of a problem's input and of its deflections on the
// p-y curves.
#include "check/checks.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "format/record_reader.hpp"
#include "pressure/pressure.hpp"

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

// Ranges of the elastic properties of real wall sections, sheet piles per
// foot or metre of wall up to drilled shafts of 3 m: I in in4 (English) or
// mm4 (SI); E in psi or kPa, from timber to steel.
struct Range {
  double lo, hi;
  bool Holds(double v) const { return v >= lo && v <= hi; }
};
constexpr Range kInertiaEnglish{1.0, 2.0e7}, kInertiaSI{4.0e5, 8.0e12};
constexpr Range kModulusEnglish{1.0e5, 5.0e7}, kModulusSI{1.0e6, 3.0e8};

// Ranges of the tie-back values (English: lb, in2, psi, ft; SI: kN, m2, kPa,
// m): lock-off loads of ground anchors from 1 kip (5 kN) to 2000 kips (10 MN),
// tendon areas of one bar or strand up to a large multi-strand tendon, the
// moduli of steel tendons and bars, unbonded lengths and anchor spacings,
// and the inclination of a ground anchor below the horizontal.
struct TieBackRanges {
  Range prestress, area, modulus, unbonded, spacing;
  const char *force, *area_unit, *stress, *length;
};
constexpr TieBackRanges kTieBackEnglish{
    {1.0e3, 2.0e6}, {0.05, 50.0}, {5.0e6, 5.0e7}, {3.0, 150.0}, {1.0, 50.0}, " lb", " in2", " psi", " ft"};
constexpr TieBackRanges kTieBackSI{{5.0, 1.0e4}, {2.0e-5, 0.03}, {3.5e7, 3.5e8}, {1.0, 50.0}, {0.3, 15.0},
                                   " kN",        " m2",          " kPa",         " m"};
constexpr Range kTieBackAngle{0.0, 60.0};

// SI surcharge distances are given in millimetres: a distance above 0 and
// below 50 mm is a value in metres.
constexpr double kLeastSurchargeDistanceMm = 50.0;
constexpr double kMmPerM = 1000.0;

// Cycles of cyclic loading the p-y models are meant for.
constexpr Range kCycles{1.0, 1.0e4};

// Relative difference below which two widths or levels are taken as equal.
constexpr double kSame = 0.01;
bool Differ(double a, double b) { return std::fabs(a - b) > kSame * std::max(std::fabs(a), std::fabs(b)); }

// The out-of-balance force of a solved wall beyond which it is not in
// equilibrium, as a share of the forces on it.
constexpr double kEquilibriumShare = 0.01;

class ProblemChecker {
 public:
  explicit ProblemChecker(const ProblemInput& input)
      : input_(input), run_(input.records), problem_(input.problem), records_(input.log) {}

  std::vector<Finding> BeforeCurves() {
    CheckTitle();
    CheckControl();
    CheckWall();
    CheckSpecifiedPoints();
    if (run_.control.wall_sections > 0) {
      CheckWallSections();
      CheckLoadsAndRestraints();
      CheckTieBacks();
      if (Line("WALL INFORMATION RECORD") > 0) CheckWallInformation();
      if (run_.control.generates_pressure() || run_.control.py_option == 2) CheckSoil();
      CheckSurcharges();
      CheckPressureTable();
    }
    return std::move(findings_);
  }

  std::vector<Finding> Curves() {
    CheckUserCurves();
    return std::move(findings_);
  }

  std::vector<Finding> Continuation(const InputRecord& continuation, std::int32_t code,
                                    std::string_view rest) {
    CheckLayerCount(continuation, code, rest);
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
  // A length in the internal unit (inches or metres), with its unit.
  std::string Length(double internal) const {
    switch (run_.control.unit_system()) {
      case UnitSystem::kEnglish:
        return Number(internal) + " in";
      case UnitSystem::kSI:
        return Number(internal) + " m";
      case UnitSystem::kUnlabelled:
        break;
    }
    return Number(internal);
  }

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

  // The title record is read to its first 70 characters (a byte-order
  // mark and trailing blanks not counted).
  void CheckTitle() {
    std::string_view title = input_.title_line;
    if (title.starts_with("\xEF\xBB\xBF")) title.remove_prefix(3);
    while (!title.empty() && (title.back() == ' ' || title.back() == '\t')) title.remove_suffix(1);
    const auto read = static_cast<std::size_t>(kTitleLength);
    if (title.size() <= read) return;
    constexpr std::size_t kShown = 30;
    std::string cut(title.substr(read, kShown));
    if (title.size() > read + kShown) cut += "...";
    Add(Line("TITLE RECORD"), "the title is " + std::to_string(title.size()) +
                                  " characters long; only the first " + std::to_string(read) +
                                  " are read, so '" + cut + "' is left out of the report: shorten it to " +
                                  std::to_string(read) + " characters");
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
    std::vector<int> checked;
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
      if (std::find(checked.begin(), checked.end(), c) != checked.end()) continue;
      checked.push_back(c);
      const CrossSectionRecord& r = run_.sections.record[c];
      CheckElasticValues(c, line, r.value.top_dims, r.value.top_props, "top");
      if (r.tapered >= 1) {
        CheckElasticValues(c, LineAfter(at, "CROSS SECTION RECORD E4"), r.value.bottom_dims,
                           r.value.bottom_props, "bottom");
      }
    }
  }

  // I of a solid section of the cross section's dimensions, the most any
  // real section of them holds (0 when they are not given): a rectangle of
  // its width and depth, a disc of its equivalent diameter; sheet piling
  // (elastic type 6) is given per reference width W of wall.
  double SolidInertia(const CrossSectionRecord& r, const std::array<double, 9>& dims) const {
    constexpr double kPi = 3.14159265358979;
    const double depth = dims[4];
    double width = dims[3];
    if (r.elastic_type == 6) width = run_.wall.wall_width * (run_.control.si() ? kMmPerM : 1.0);
    double solid = width > 0.0 && depth > 0.0 ? width * depth * depth * depth / 12.0 : 0.0;
    if (r.elastic_type != 6 && dims[1] > 0.0) solid = std::max(solid, kPi * std::pow(dims[1], 4) / 64.0);
    return solid;
  }

  // I and E as entered against the range of real wall sections for the
  // units flag, and I against the solid section of the given dimensions.
  void CheckElasticValues(int c, int line, const std::array<double, 9>& dims,
                          const std::array<double, 11>& props, const char* where) {
    const UnitSystem units = run_.control.unit_system();
    if (units == UnitSystem::kUnlabelled) return;
    const bool si = units == UnitSystem::kSI;
    const std::string name = "cross section " + std::to_string(c) + " (" + where + ")";
    const double inertia = props[4], modulus = props[9];
    const Range i_range = si ? kInertiaSI : kInertiaEnglish;
    const char* i_unit = si ? " mm4" : " in4";
    if (inertia > 0.0 && !i_range.Holds(inertia)) {
      std::string text = name + ": I = " + Number(inertia) + i_unit + " is outside the " +
                         Number(i_range.lo) + " to " + Number(i_range.hi) + i_unit + " of real wall sections";
      if (si && inertia < i_range.lo) text += " (a value in m4 or cm4 with the SI units flag? I is in mm4)";
      if (!si && inertia > i_range.hi) text += " (an SI value in mm4 with the English units flag?)";
      Add(line, text);
    } else if (const double solid = SolidInertia(run_.sections.record[c], dims);
               inertia > 0.0 && solid > 0.0 && inertia > solid * (1.0 + kSame)) {
      Add(line, name + ": I = " + Number(inertia) + i_unit +
                    " is more than a solid section of its dimensions has (" + Number(solid) + i_unit +
                    (run_.sections.record[c].elastic_type == 6 ? " over the reference width W" : "") +
                    "): check I (a sheet pile's per foot or metre of wall) and the dimensions of record E1");
    }
    const Range e_range = si ? kModulusSI : kModulusEnglish;
    const char* e_unit = si ? " kPa" : " psi";
    if (modulus > 0.0 && !e_range.Holds(modulus)) {
      Add(line, name + ": E = " + Number(modulus) + e_unit + " is outside the " + Number(e_range.lo) +
                    " to " + Number(e_range.hi) + e_unit + " of timber to steel (a value in " +
                    (si ? "MPa or GPa" : "ksi") + "?)");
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
      CheckTieBackMagnitudes(t, line, name);
    }
  }

  // A value above 0 outside its range for the units flag.
  void Magnitude(int line, const std::string& what, double value, Range range, const char* unit) {
    if (value <= 0.0 || range.Holds(value)) return;
    Add(line, what + " " + Number(value) + unit + " is outside the usual " + Number(range.lo) + " to " +
                  Number(range.hi) + unit + " (a value in another unit, or of another field?)");
  }

  // Lock-off load, tendon, unbonded length, spacing and angle of a tie-back
  // against what the units flag makes plausible.
  void CheckTieBackMagnitudes(const TieBack& t, int line, const std::string& name) {
    if (run_.control.unit_system() == UnitSystem::kUnlabelled) return;
    const TieBackRanges& r = run_.control.si() ? kTieBackSI : kTieBackEnglish;
    Magnitude(line, name + ": lock-off load", t.prestress, r.prestress, r.force);
    Magnitude(line, name + ": tendon area", t.area, r.area, r.area_unit);
    Magnitude(line, name + ": tendon modulus", t.modulus, r.modulus, r.stress);
    Magnitude(line, name + ": unbonded length", t.unbonded, r.unbonded, r.length);
    Magnitude(line, name + ": anchor spacing", t.spacing, r.spacing, r.length);
    if (t.angle <= -90.0 || t.angle >= 90.0 || kTieBackAngle.Holds(t.angle)) return;
    std::string text = name + " has a horizontal angle of " + Number(t.angle) +
                       " degrees, outside the 0 to 60 degrees of ground anchors";
    if (t.angle > kTieBackAngle.hi && kTieBackAngle.Holds(t.unbonded) && r.unbonded.Holds(t.angle)) {
      text += ": the unbonded length (" + Number(t.unbonded) + r.length + ") and the angle look swapped";
    }
    Add(line, text);
  }

  // The widths and the excavation level of the wall-information record
  // against the wall record.
  void CheckWallInformation() {
    const WallInformation& wi = run_.records.wall_info;
    const int line = Line("WALL INFORMATION RECORD");
    const double level = run_.wall.excavation_level;
    if (Differ(wi.H, level)) {
      Add(line,
          "the free height H (" + Length(wi.H) + ") differs from the excavation level of the wall record (" +
              Length(level) + ", line " + std::to_string(Line("WALL RECORD")) +
              ", field 5): both are the depth of the excavation and the steps of the analysis take one or "
              "the other; make them equal");
    }
    const double w = run_.wall.wall_width;
    if (w <= 0.0) return;
    if (run_.control.generates_pressure() && Differ(wi.WA, w)) {
      Add(line,
          "the width for earth pressure WA (" + Length(wi.WA) +
              ") differs from the reference wall width W (" + Length(w) +
              ", wall record field 6): the earth pressure acts on WA while the results and the tie-backs "
              "are per W; for every kind of wall WA is W (the pile or shaft spacing, or 12 in / 1 m of a "
              "continuous wall)");
    }
    if (run_.control.py_option == 2 && wi.WP > w * (1.0 + kSame)) {
      Add(line,
          "the width for soil resistance WP (" + Length(wi.WP) +
              ") is larger than the reference wall width W (" + Length(w) +
              ", wall record field 6): WP is the width of one pile or shaft below the excavation, at most "
              "its spacing W (WP is W for a continuous wall)");
    }
  }

  // Loading type and number of cycles, which only the generated p-y curves
  // use.
  void CheckLoading(int line) {
    const InputTables& rec = run_.records;
    if (run_.control.py_option != 2) return;
    if (rec.loading_type != 0 && rec.loading_type != 1) {
      Add(line, "loading type " + std::to_string(rec.loading_type) + " is neither 1 (static) nor 0 (cyclic)");
      return;
    }
    const double n = rec.cycles;
    if (rec.loading_type != 0 || (kCycles.Holds(n) && n == std::floor(n))) return;
    std::string text = "cyclic loading with " + Number(n) + " cycles: ";
    if (n < 1.0e-6) text += "the p-y curves are generated for 100 cycles; ";
    Add(line, text + "give a whole number of cycles from 1 to 10000 (third value of the soil record)");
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
    CheckLoading(soil_line);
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
      std::string text =
          "the free height (excavation level) " + Depth(excavation) + " lies below " + TipText();
      if (run_.control.py_option == 2) {
        text +=
            ": no p-y curve depth falls on the wall, and the p-y generation stops (stop code 1 in clay, no "
            "code in sand or silt); check H and the wall record (N, h)";
      }
      Add(Line("WALL INFORMATION RECORD"), text);
    }
  }

  // Surcharge records: SI distances that look like metres, surcharges
  // that put no pressure on the wall, and surcharges of an earlier problem
  // that act on a specified pressure table.
  void CheckSurcharges() {
    const InputTables& rec = run_.records;
    const int ns = std::min(rec.surcharge_count, kMaxSurcharges);
    if (ns <= 0) return;
    const int count_line = Line("NUMBER OF SURCHARGES");
    if (run_.control.earth_pressure() == EarthPressure::kSpecifiedTable) {
      CheckCarriedSurcharges(count_line);
      return;
    }
    if (count_line == 0) return;  // not read in this problem
    if (run_.control.si()) {
      for (int s = 1; s <= ns; ++s) CheckSurchargeDistances(s, rec.surcharge[s]);
    }
    CheckSurchargeReach(count_line, ns);
  }

  // The surcharge pressure added to a specified pressure table comes from
  // the surcharge records read before it: in an earlier problem.
  void CheckCarriedSurcharges(int count_line) {
    const PressureTable& t = input_.pressure;
    bool added = false;
    for (int i = 1; i <= std::min(t.NAEP, kMaxPressureRows); ++i) added = added || t.row[i].SURC != 0.0;
    const int line = Line("NUMBER OF SPECIFIED PRESSURE RECORDS");
    if (added) {
      Add(line,
          "the pressure of " + std::to_string(run_.records.surcharge_count) +
              " surcharge records of an earlier problem is added to the specified pressure table, without "
              "an echo: give the whole pressure in the table, or generate the earth pressure");
    } else if (count_line > 0) {
      Add(count_line,
          "the surcharge records are read after the specified pressure table and act on no station "
          "of this problem (they would act on a later problem's table)");
    }
  }

  void CheckSurchargeDistances(int s, const Surcharge& r) {
    const struct {
      const char* name;
      double mm;
    } distances[] = {{"XS", r.XS * kMmPerM}, {"BS", r.BS * kMmPerM}, {"ZS", r.ZS * kMmPerM}};
    std::string small;
    for (const auto& d : distances) {
      if (d.mm == 0.0 || std::fabs(d.mm) >= kLeastSurchargeDistanceMm) continue;
      if (d.name[0] == 'B' && r.KIND != 3) continue;  // only a strip has a width
      small += (small.empty() ? "" : ", ") + std::string(d.name) + " = " + Number(d.mm) + " mm";
    }
    if (small.empty()) return;
    Add(Line("SURCHARGE RECORD", s),
        "surcharge " + std::to_string(s) + ": " + small +
            ", less than 50 mm: with the SI units flag surcharge distances are in "
            "millimetres (3 m is 3000)");
  }

  // Surcharges whose pressure is 0 at every station of the wall.
  void CheckSurchargeReach(int count_line, int ns) {
    const InputTables& rec = run_.records;
    const double n = run_.wall.increments, h = run_.wall.h;
    bool loaded = false;
    for (int s = 1; s <= ns; ++s) loaded = loaded || rec.surcharge[s].LOAD * rec.surcharge[s].FS != 0.0;
    if (!loaded || n <= 0 || h <= 0.0 || n > kMaxIncrements) return;
    if (run_.control.earth_pressure_option <= 0) {
      Add(count_line, "the surcharge records act on no station: the earth pressure option is " +
                          std::to_string(run_.control.earth_pressure_option) + " (no earth pressure)");
      return;
    }
    if (!(rec.wall_info.H > 0.0)) return;
    double sum = 0.0;
    for (int k = 0; k <= n; ++k) sum += std::fabs(SurchargePressureAt(rec, Tip(), k * h));
    if (sum == 0.0) {
      Add(count_line,
          "the surcharge records put no pressure on any station of the wall: check their distances "
          "XS, BS and ZS");
    }
  }

  // A specified pressure table that goes on below the wall tip puts loads
  // on the stations below it.
  void CheckPressureTable() {
    if (run_.control.earth_pressure() != EarthPressure::kSpecifiedTable) return;
    const PressureTable& t = input_.pressure;
    const double tip = Tip();
    for (int i = 1; i <= std::min(t.NAEP, kMaxPressureRows); ++i) {
      if (t.row[i].DEP <= tip + 1e-9 * std::max(tip, 1.0)) continue;
      Add(Line("SPECIFIED ACTIVE EARTH PRESSURE RECORD", i),
          "the specified pressure table goes on below " + TipText() + " (from " + Length(t.row[i].DEP) +
              "): its pressure reaches the stations below the tip and the run ends with NON-ZERO TABLE 4 DATA "
              "BEYOND END; end the table at the tip");
      return;
    }
  }

  // A continuation code that reads like the first record of one more soil
  // layer, right after the last soil layer: the count of layers is one short.
  void CheckLayerCount(const InputRecord& continuation, std::int32_t code, std::string_view rest) {
    const InputTables& rec = run_.records;
    const int nl = std::min(rec.layer_count, kMaxSoilLayers);
    if (code < 1 || code > 7 || nl <= 0 || records_.size() < 2) return;
    if (records_[records_.size() - 2].record != "SOIL LAYER BOTTOM RECORD") return;
    const std::size_t start = rest.find_first_not_of(" \t,");
    if (start == std::string_view::npos) return;
    rest.remove_prefix(start);
    double bottom = 0.0;
    if (!ParseRealValue(rest.substr(0, rest.find_first_of(" \t,/")), bottom)) return;
    double last = 0.0;
    for (int i = 1; i <= nl; ++i) last += rec.layer[i].THK;
    if (!(bottom > last)) return;
    Add(continuation.line,
        "the continuation code reads like the first record of one more soil layer (soil type " +
            std::to_string(code) + ", bottom " + Length(bottom) + ", below the last layer's " + Length(last) +
            "): the number of soil layers NL of the soil record (line " +
            std::to_string(Line("SOIL RECORD")) +
            ") may be one short, and that layer is then read as the next problem");
  }

  // User p-y curves at stations off the wall are read and have no effect
  // (or link the curve above them to a station below the tip).
  void CheckCurveStations() {
    const InputTables& rec = run_.records;
    const int n = run_.wall.increments;
    for (int u = 1; u <= std::min(rec.user_curve_count, kMaxUserCurves); ++u) {
      const int line = Line("P-Y CURVE RECORD", u);
      const int station = rec.user_curve[u].station;
      if (line == 0 || (station >= 0 && station <= n)) continue;
      Add(line, "user p-y curve " + std::to_string(u) + " at station " + std::to_string(station) +
                    " lies outside the wall, stations 0 to " + std::to_string(n));
    }
  }

  void CheckUserCurves() {
    CheckCurveStations();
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

  const ProblemInput& input_;
  const ProblemRecords& run_;
  int problem_;
  std::span<const InputRecord> records_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckRecordsBeforeCurves(const ProblemInput& input) {
  return ProblemChecker(input).BeforeCurves();
}

std::vector<Finding> CheckCurveRecords(const ProblemInput& input) { return ProblemChecker(input).Curves(); }

std::vector<Finding> CheckContinuation(const ProblemInput& input, const InputRecord& continuation,
                                       std::int32_t code, std::string_view rest_of_line) {
  return ProblemChecker(input).Continuation(continuation, code, rest_of_line);
}

std::span<const InputRecord> LastProblemRecords(const std::vector<InputRecord>& log) {
  for (std::size_t i = log.size(); i-- > 0;) {
    if (log[i].record == "TITLE RECORD") return std::span<const InputRecord>(log).subspan(i);
  }
  return std::span<const InputRecord>(log);
}

std::vector<Finding> CheckRunEnd(const RunEnd& end) {
  std::vector<Finding> found;
  const std::string code = std::to_string(end.continuation);
  const std::string ends =
      "the continuation code " + code + " at line " + std::to_string(end.continuation_line) + " ends the run";
  if (end.stages > 1 && end.problems != end.stages) {
    found.push_back(
        Finding{Severity::kWarning, end.problems, end.continuation_line, "CONTINUATION CODE", 0,
                ends + " after " + std::to_string(end.problems) + " problems, but the control record (line " +
                    std::to_string(end.control_line) + ", field 9) gives " + std::to_string(end.stages) +
                    " stages: each stage but the last is followed by its number, the last by the "
                    "number of stages"});
  }
  if (end.unread_count > 0) {
    std::string why = end.continuation == 0 ? " (code 0 always does)"
                                            : " (it equals the number of stages of the control record)";
    found.push_back(Finding{
        Severity::kWarning, end.problems, end.unread_first, "", 0,
        (end.unread_count == 1
             ? "1 line after the last problem, line " + std::to_string(end.unread_first) + ", is not read: "
             : std::to_string(end.unread_count) + " lines after the last problem, from line " +
                   std::to_string(end.unread_first) + ", are not read: ") +
            ends + why});
  }
  return found;
}

namespace {

// A force of a problem's results with its unit.
std::string Force(double value, int units) {
  const UnitSystem system = UnitSystemOf(units);
  return Number(value) + (system == UnitSystem::kEnglish ? " lb" : system == UnitSystem::kSI ? " kN" : "");
}

}  // namespace

std::vector<Finding> CheckEquilibrium(const ProblemResult& result, const ProblemRecords& records,
                                      const StationTables& stations) {
  std::vector<Finding> found;
  const int n = records.wall.increments;
  const std::vector<StationRow>& rows = result.stations;
  // Specified deflections and slopes, rotational restraints and couples
  // hold the ends of the wall with forces and moments the net forces leave
  // out.
  if (!Solved(result) || records.control.specified_points > 0 || n <= 0 || n > kMaxIncrements ||
      rows.size() != static_cast<std::size_t>(n) + 1) {
    return found;
  }
  double loads = 0.0;
  for (int s = 0; s <= n; ++s) {
    if (stations.R[s] != 0.0 || stations.T[s] != 0.0) return found;
    loads += std::fabs(stations.Q[s]);
  }
  double out = 0.0;
  bool resisted = false;
  for (const StationRow& row : rows) {
    out += row.net_force;
    resisted = resisted || row.soil_reaction != 0.0;
  }
  if (!(loads > 0.0) || std::fabs(out) <= kEquilibriumShare * loads) return found;
  std::string text = "the wall is not in equilibrium: its net forces add up to " + Force(out, result.units) +
                     " (shear at the tip " + Force(rows.back().shear, result.units) +
                     "), more than 1 % of the " + Force(loads, result.units) + " of loads on it: ";
  if (!resisted) {
    text +=
        "the soil resists at no station, as every p-y curve is flat (a clay with E50 or strength 0, a soil "
        "type outside 1 to 7) or none reaches the wall";
  } else {
    text += "the soil and the supports do not hold the wall (check the soil values and the p-y curves)";
  }
  found.push_back(
      Finding{Severity::kWarning, result.number, 0, "", 0, text + "; the results are meaningless"});
  return found;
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

// Whether the curve's end segment on the side of the deflection is flat
// (the ultimate resistance reached): extended, it gives that resistance,
// as the soil would; only a rising end segment extended gains resistance
// that the curve does not give.
bool EndsFlat(const SolverCurve& c, bool positive) {
  const std::size_t n = c.p.size();
  if (n < 2 || c.y.size() != n) return false;
  return positive ? c.p[n - 1] == c.p[n - 2] : c.p[0] == c.p[1];
}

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
      if (c.y.empty() || EndsFlat(c, y > 0.0)) continue;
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
