// Section and tie-back utilisation of a wall.
#include "utilisation.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "summary.hpp"

namespace tolven::host {
namespace {

#include "steel_tables.inc"

using nlohmann::ordered_json;

// The fields of one CSV line (double quotes around fields holding commas).
std::vector<std::string> CsvFields(std::string_view line) {
  // Starts with one empty field, so an empty line gives one empty field and a trailing comma adds
  // one more. Quote characters toggle the quoted state and are dropped, so commas inside quotes
  // stay in the field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// On a parse failure from_chars leaves value untouched, so unreadable text reads as 0.0.
// Characters after a leading number are ignored.
double Number(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Every line of a CSV text after its header, split into fields.
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  // The first newline ends the header. Each pass takes the text up to the next newline, or to the
  // end when none follows, and empty lines are skipped.
  std::size_t start = text.find('\n');
  while (start != std::string_view::npos && start + 1 < text.size()) {
    const std::size_t end = text.find('\n', start + 1);
    const std::string_view line =
        text.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    if (!line.empty()) rows.push_back(CsvFields(line));
    start = end;
  }
  return rows;
}

// Upper case without blanks: "hp 310x110" and "HP310X110" are one name.
std::string Key(std::string_view text) {
  std::string key;
  for (char c : text) {
    if (c != ' ') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

// Any flag but 1 is taken as SI.
const char* SystemOf(int units_flag) { return units_flag == 1 ? "English" : "SI"; }

// The properties a wall section is checked with.
struct Resolved {
  std::string what;  // where they came from
  double S = 0.0, Av = 0.0;
  std::string per;  // "pile", "ft", "m" or "basis" (given values)
};

// Returns the first table row of the input's system whose name matches, ignoring case and blanks.
// The how text says whether the name was given or matched.
std::optional<Resolved> FromTable(const std::string& name, int units_flag, const char* how) {
  for (const SteelSection& s : SectionTable()) {
    if (s.system == SystemOf(units_flag) && Key(s.name) == Key(name)) {
      return Resolved{s.name + " from the section table (" + how + "; " + s.source + ")", s.S, s.Av, s.per};
    }
  }
  return std::nullopt;
}

// The section given, or the table row whose name the cross section's name holds.
std::optional<Resolved> ResolveSection(const WallSectionRow& w, const CheckOptions& o, int units_flag) {
  // Precedence runs as follows. A positive given S wins. Next comes a named table section, giving
  // nullopt when that name is not in the table. Last is the first table row of the system whose
  // key appears inside the wall section's own key, so a cross section named "HP310X110 piles"
  // finds HP310X110.
  if (o.given_S > 0.0) return Resolved{"given S and Av", o.given_S, o.given_Av, "basis"};
  if (!o.section.empty()) return FromTable(o.section, units_flag, "given");
  const std::string name = Key(w.name);
  for (const SteelSection& s : SectionTable()) {
    if (s.system == SystemOf(units_flag) && !name.empty() && name.find(Key(s.name)) != std::string::npos) {
      return FromTable(s.name, units_flag, "matched by the cross section's name");
    }
  }
  return std::nullopt;
}

// Yield stress in ksi (English) or MPa (SI) and its description; 0 when none.
std::pair<double, std::string> YieldOf(const CheckOptions& o, int units_flag) {
  const char* unit = units_flag == 1 ? " ksi" : " MPa";
  // A given Fy takes precedence over the grade. A grade is looked up by the same case- and
  // blank-blind key.
  if (o.fy > 0.0) return {o.fy, "Fy = " + Short(o.fy) + unit + " (given)"};
  for (const SteelGrade& g : GradeTable()) {
    if (Key(g.grade) == Key(o.grade)) {
      const double fy = units_flag == 1 ? g.fy_ksi : g.fy_mpa;
      return {fy, g.grade + ", Fy = " + Short(fy) + unit};
    }
  }
  return {0.0, ""};
}

// Allowable moment and shear in the engine's units, per the problem's basis.
std::pair<double, double> Allowable(const Resolved& r, double fy, const ProblemResult& p) {
  // Sections tabulated per foot or per metre are scaled to the problem's reference width. For a
  // per-ft section, a reference width of 24 gives width 24 / 12 = 2.
  double width = 1.0;  // pile sections and given values stand for one reference width
  if (r.per == "ft") width = p.reference_width / 12.0;
  if (r.per == "m") width = p.reference_width;
  if (p.units == 1) {  // kip-in and kips to lbs-in and lbs
    // ksi times in³ gives kip-in and ksi times in² gives kips, and the factor 1000 turns them into
    // the engine's lbs-in and lbs.
    return {kBendingFactor * fy * r.S * 1000.0 * width, kShearFactor * fy * r.Av * 1000.0 * width};
  }
  // N-mm and N to kN-m and kN
  return {kBendingFactor * fy * r.S * 1.0e-6 * width, kShearFactor * fy * r.Av * 1.0e-3 * width};
}

// The largest utilisation found so far and where.
struct Governing {
  // Starts below zero so that the first ratio, even 0, is taken. A later equal ratio does not
  // replace it, so the earliest place wins ties.
  double ratio = -1.0;
  std::string where;

  void Take(double r, const std::string& w) {
    if (r > ratio) {
      ratio = r;
      where = w;
    }
  }
};

struct Peak {
  double value = 0.0, depth = 0.0;
};

template <typename Get>
Peak PeakIn(const ProblemResult& p, const WallSectionRow& w, Get get) {
  Peak peak;
  for (const StationRow& r : p.stations) {
    // Stations outside the section's depth range, allowing 1e-9 for rounding, are skipped.
    if (r.depth < w.top - 1.0e-9 || r.depth > w.bottom + 1.0e-9) continue;
    // The peak keeps its sign and the depth of the first station with the largest magnitude. With
    // no station in range it stays 0 at depth 0.
    if (std::fabs(get(r)) > std::fabs(peak.value)) peak = Peak{get(r), r.depth};
  }
  return peak;
}

class Checker {
 public:
  Checker(const std::vector<ProblemResult>& problems, const CheckOptions& o, DisplayChoice units)
      : problems_(problems), options_(o), choice_(units) {}

  // Units and yield stress come from the first solved problem only, and each later step appends to
  // text_ and json_ in order. Adequate needs at least one ratio, with the largest no more than 1.
  Verdict Run() {
    const ProblemResult* first = FirstSolved();
    if (first == nullptr)
      return Verdict{"  Check: no problem was solved; nothing was checked\n", "null", false};
    u_ = DisplayOf(first->units, choice_);
    const auto [fy, grade] = YieldOf(options_, first->units);
    text_ = "  Check (allowable stress: M_allow = " + Short(kBendingFactor) +
            " Fy S, V_allow = " + Short(kShearFactor) + " Fy Av" + (grade.empty() ? "" : "; " + grade) +
            ")\n";
    json_["method"] = "allowable stress";
    json_["bending_factor"] = kBendingFactor;
    json_["shear_factor"] = kShearFactor;
    json_["grade"] = grade;
    CheckSections(*first, fy);
    CheckTieBacks();
    const bool adequate = governing_.ratio >= 0.0 && governing_.ratio <= 1.0;
    if (governing_.ratio < 0.0) {
      text_ += "    nothing could be checked (give a section and a steel grade, or tie-back capacities)\n";
    } else {
      text_ += "    largest utilisation " + Fixed(governing_.ratio) + " (" + governing_.where +
               "): " + (adequate ? "adequate" : "NOT ADEQUATE") + "\n";
    }
    text_ += "    checked: " + checked_ + "; " + std::string(kNotChecked) + "\n";
    json_["largest_utilisation"] =
        governing_.ratio < 0.0 ? ordered_json(nullptr) : ordered_json(governing_.ratio);
    json_["governs"] = governing_.where;
    json_["adequate"] = adequate;
    json_["checked"] = checked_;
    // The JSON field drops the leading "not checked: " from the shared note, which relies on the
    // note beginning with that text.
    json_["not_checked"] = std::string(kNotChecked).substr(std::string("not checked: ").size());
    return Verdict{text_, json_.dump(), adequate};
  }

 private:
  // Utilisations show three decimals.
  static std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
  }

  const ProblemResult* FirstSolved() const {
    for (const ProblemResult& p : problems_) {
      if (Solved(p)) return &p;
    }
    return nullptr;
  }

  std::string Depth(double depth) const { return Short(u_.depth.Of(depth)) + " " + u_.depth.text; }

  void CheckSections(const ProblemResult& first, double fy) {
    ordered_json sections = ordered_json::array();
    // Sections come from the first solved problem and are checked against every solved stage. A
    // section lacking properties or a yield stress is reported and skipped, and adds no JSON
    // entry.
    for (std::size_t k = 0; k < first.wall_sections.size(); ++k) {
      const WallSectionRow& w = first.wall_sections[k];
      const std::string name = "wall section " + std::to_string(k + 1);
      text_ += "    " + name + " (" + Depth(w.top) + " to " + Depth(w.bottom) + "): ";
      const std::optional<Resolved> r = ResolveSection(w, options_, first.units);
      if (!r || fy <= 0.0) {
        text_ += std::string(!r ? "no section properties (name a table section or give S and Av)"
                                : "no steel grade (give a grade or Fy)") +
                 ": not checked\n";
        continue;
      }
      const auto [m_allow, v_allow] = Allowable(*r, fy, first);
      text_ += r->what + "\n      M_allow " + Short(u_.moment.Of(m_allow)) + " " + u_.moment.text +
               ", V_allow " + Short(u_.force.Of(v_allow)) + " " + u_.force.text + " (" + BasisOf(first).text +
               ")\n";
      sections.push_back(StageRatios(name, w, m_allow, v_allow));
      AddChecked("bending and shear of the wall sections");
    }
    json_["sections"] = std::move(sections);
  }

  ordered_json StageRatios(const std::string& name, const WallSectionRow& w, double m_allow, double v_allow) {
    ordered_json stages = ordered_json::array();
    double m_all = 0.0, v_all = 0.0;
    for (const ProblemResult& p : problems_) {
      if (!Solved(p)) continue;
      const Peak m = PeakIn(p, w, [](const StationRow& r) { return r.moment; });
      const Peak v = PeakIn(p, w, [](const StationRow& r) { return r.shear; });
      // Ratios use magnitudes, so positive and negative moments count alike. Each bending and
      // shear ratio competes for the governing place.
      const double mu = std::fabs(m.value) / m_allow, vu = std::fabs(v.value) / v_allow;
      text_ += "      problem " + std::to_string(p.number) + ": M/M_allow " + Fixed(mu) + " at " +
               Depth(m.depth) + ", V/V_allow " + Fixed(vu) + " at " + Depth(v.depth) + "\n";
      const std::string in = " of " + name + " in problem " + std::to_string(p.number);
      governing_.Take(mu, "bending" + in + " at " + Depth(m.depth));
      governing_.Take(vu, "shear" + in + " at " + Depth(v.depth));
      // The section's envelope is the largest ratio over the stages, starting at 0.
      m_all = std::max(m_all, mu);
      v_all = std::max(v_all, vu);
      stages.push_back(ordered_json{{"problem", p.number},
                                    {"moment_utilisation", mu},
                                    {"moment_depth", m.depth},
                                    {"shear_utilisation", vu},
                                    {"shear_depth", v.depth}});
    }
    text_ +=
        "      envelope over the stages: M/M_allow " + Fixed(m_all) + ", V/V_allow " + Fixed(v_all) + "\n";
    return ordered_json{{"section", name},
                        {"top", w.top},
                        {"bottom", w.bottom},
                        {"moment_allowable", m_allow},
                        {"shear_allowable", v_allow},
                        {"stages", std::move(stages)},
                        {"moment_utilisation", m_all},
                        {"shear_utilisation", v_all}};
  }

  void CheckTieBacks() {
    ordered_json tiebacks = ordered_json::array();
    if (options_.capacities.empty()) {
      json_["tiebacks"] = std::move(tiebacks);
      return;
    }
    for (const ProblemResult& p : problems_) {
      if (!Solved(p)) continue;
      for (const TieBackRow& t : p.tiebacks) {
        const auto k = static_cast<std::size_t>(t.number);
        // With one capacity, it applies to every tie-back. With a list, tie-back K uses entry K,
        // and tie-backs numbered 0 or beyond the list are skipped.
        if (k == 0 || (options_.capacities.size() > 1 && k > options_.capacities.size())) continue;
        const double capacity =
            options_.capacities.size() == 1 ? options_.capacities[0] : options_.capacities[k - 1];
        // Capacities are in kips (English) or kN; the engine's English force is pounds.
        const double ratio = std::fabs(t.force_per_tie_back) / (capacity * (p.units == 1 ? 1000.0 : 1.0));
        const std::string where =
            "tie-back " + std::to_string(t.number) + " in problem " + std::to_string(p.number);
        text_ += "    " + where + ": " + Short(u_.force.Of(std::fabs(t.force_per_tie_back))) + " " +
                 u_.force.text + " of " + Short(capacity) + (p.units == 1 ? " kips" : " kN") +
                 " capacity: " + Fixed(ratio) + "\n";
        governing_.Take(ratio, where);
        tiebacks.push_back(
            ordered_json{{"problem", p.number}, {"tieback", t.number}, {"utilisation", ratio}});
        AddChecked("tie-back force against its capacity");
      }
    }
    json_["tiebacks"] = std::move(tiebacks);
  }

  void AddChecked(const std::string& what) {
    // Each kind of check is named once, however many sections or tie-backs add it.
    if (checked_.find(what) != std::string::npos) return;
    checked_ += checked_.empty() ? what : ", " + what;
  }

  const std::vector<ProblemResult>& problems_;
  const CheckOptions& options_;
  DisplayChoice choice_;
  DisplayUnits u_;
  std::string text_;
  ordered_json json_;
  std::string checked_;
  Governing governing_;
};

}  // namespace

// Built from the embedded CSV on every call. Rows with fewer than ten fields are skipped, and
// unreadable numbers become 0.
std::vector<SteelSection> SectionTable() {
  std::vector<SteelSection> table;
  for (const std::vector<std::string>& f : CsvRows(kSteelSectionsCsv)) {
    if (f.size() < 10) continue;
    table.push_back(SteelSection{f[0], f[1], f[2], f[3], Number(f[4]), Number(f[5]), Number(f[6]),
                                 Number(f[7]), Number(f[8]), f[9]});
  }
  return table;
}

// Rows with fewer than four fields are skipped, and unreadable numbers become 0.
std::vector<SteelGrade> GradeTable() {
  std::vector<SteelGrade> table;
  for (const std::vector<std::string>& f : CsvRows(kSteelGradesCsv)) {
    if (f.size() < 4) continue;
    table.push_back(SteelGrade{f[0], Number(f[1]), Number(f[2]), f[3]});
  }
  return table;
}

// Every comma-separated field must parse completely as a finite number above zero. "100,150" gives
// {100, 150}, while "100,,150", "100kN" or "" fail. On false, values may still hold the fields
// read before the bad one.
bool ParsePositiveList(std::string_view text, std::vector<double>& values) {
  values.clear();
  for (const std::string& field : CsvFields(text)) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (error != std::errc() || end != field.data() + field.size() || !(v > 0.0) || !std::isfinite(v))
      return false;
    values.push_back(v);
  }
  return !values.empty();
}

// Why a JSON model's design block cannot be used ("" when it can): the
// same rules as the options (positive values, S and Av together).
std::string DesignFault(const input::DesignBasis& d) {
  // Negative values are caught first, in the order listed. Zero means not given, so only S and Av
  // together, or neither, pass the pairing rule. Each tie-back capacity must be above zero, and
  // NaN fails too.
  const std::pair<const char*, double> values[] = {
      {"section_modulus", d.section_modulus}, {"shear_area", d.shear_area}, {"yield_stress", d.yield_stress}};
  for (const auto& [name, value] : values) {
    if (value < 0.0) return std::string("/design/") + name + ": must be a positive number, not negative";
  }
  if ((d.section_modulus > 0.0) != (d.shear_area > 0.0))
    return "/design: section_modulus and shear_area go together (give both, or a section name)";
  for (std::size_t i = 0; i < d.tieback_capacities.size(); ++i) {
    if (!(d.tieback_capacities[i] > 0.0))
      return "/design/tieback_capacities/" + std::to_string(i) + ": must be a positive number";
  }
  return "";
}

// A field-by-field copy; no value is checked here.
CheckOptions ChecksOf(const input::DesignBasis& design) {
  CheckOptions o;
  o.section = design.section;
  o.given_S = design.section_modulus;
  o.given_Av = design.shear_area;
  o.grade = design.grade;
  o.fy = design.yield_stress;
  o.capacities = design.tieback_capacities;
  return o;
}

// A fresh Checker per call, so its text, JSON and governing ratio never carry over between calls.
Verdict CheckWall(const std::vector<ProblemResult>& problems, const CheckOptions& options,
                  DisplayChoice units) {
  return Checker(problems, options, units).Run();
}

}  // namespace tolven::host
