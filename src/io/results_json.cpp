// What the results of an analysis come to, and the results as JSON.
#include "tolven/results_json.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace tolven {
namespace {

using nlohmann::ordered_json;

// Spaced elements: the width for earth pressure is at least this multiple
// of the width for soil resistance (the close-spacing rule of the p-y
// generation treats the wall as continuous below it).
constexpr double kSpacedRatio = 1.1;

// Inches in a foot: English depths are in feet, the internal length unit
// in inches.
constexpr double kInchesPerFoot = 12.0;

// A relative tolerance scaled by b: Near(12.000005, 12) holds, since 5e-6 <= 1.2e-5. When b is
// zero, only an exact zero passes.
bool Near(double a, double b) { return std::fabs(a - b) <= 1.0e-6 * std::fabs(b); }

// A length in the internal unit (inches or metres) as text in the depth
// unit of the problem's own system.
std::string WidthText(double width, int units_flag) {
  // Any flag other than 1 is written as metres. With flag 1, a width of 144 inches becomes
  // Short(12), giving "12 ft".
  return units_flag == 1 ? Short(width / kInchesPerFoot) + " ft" : Short(width) + " m";
}

// A length in the internal unit (inches or metres) in the depth unit.
double DepthOf(double length, int units_flag) { return units_flag == 1 ? length / kInchesPerFoot : length; }

// Finds the row whose get value has the largest absolute value and keeps that value's sign.
// Because the comparison is strict, a tie keeps the earlier row: for values 3, -5, 5 it returns -5
// at its depth. With no rows it returns a default Extreme.
template <typename Get>
Extreme LargestOf(const std::vector<StationRow>& rows, Get get) {
  Extreme e;
  // The flag makes the first row win whatever the default e.value holds, so a large default cannot
  // hide the rows.
  bool first = true;
  for (const StationRow& r : rows) {
    if (first || std::fabs(get(r)) > std::fabs(e.value)) {
      e = Extreme{get(r), r.depth};
      first = false;
    }
  }
  return e;
}

// Two results share a grid when they have the same station count and each pair of depths differs
// by at most 1e-9 * (1 + |depth|). That allows about 1.01e-7 at depth 100, and stays absolute near
// depth zero.
bool SameGrid(const ProblemResult& a, const ProblemResult& b) {
  if (a.stations.size() != b.stations.size()) return false;
  for (std::size_t i = 0; i < a.stations.size(); ++i) {
    if (std::fabs(a.stations[i].depth - b.stations[i].depth) >
        1.0e-9 * (1.0 + std::fabs(a.stations[i].depth))) {
      return false;
    }
  }
  return true;
}

// std::fmin and std::fmax return the other argument when one is NaN, so a NaN value leaves both
// bounds as they were.
void Widen(double value, double& low, double& high) {
  low = std::fmin(low, value);
  high = std::fmax(high, value);
}

ordered_json ExtremeJson(const Extreme& e) { return ordered_json{{"value", e.value}, {"depth", e.depth}}; }

// Gives JSON null when MaximaOf has nothing, that is, for an unsolved problem or one without
// stations. The key is then present but empty rather than missing.
ordered_json MaximaJson(const ProblemResult& p) {
  const std::optional<Maxima> m = MaximaOf(p);
  if (!m) return nullptr;
  return ordered_json{{"deflection", ExtremeJson(m->deflection)},
                      {"moment", ExtremeJson(m->moment)},
                      {"shear", ExtremeJson(m->shear)},
                      {"soil_reaction", ExtremeJson(m->soil_reaction)}};
}

// The three widths are written as stored, in the internal length unit. Only the text goes through
// BasisOf.
ordered_json BasisJson(const ProblemResult& p) {
  const Basis b = BasisOf(p);
  return ordered_json{{"text", b.text},
                      {"per_element", b.per_element},
                      {"reference_width", p.reference_width},
                      {"width_earth_pressure", p.width_earth_pressure},
                      {"width_soil_resistance", p.width_soil_resistance}};
}

// Builds one summary per problem, unsolved ones included. Each tie-back is cut down to its number,
// depth and force per tie-back.
ordered_json StagesJson(const std::vector<ProblemResult>& problems) {
  ordered_json stages = ordered_json::array();
  for (const ProblemResult& p : problems) {
    ordered_json tiebacks = ordered_json::array();
    for (const TieBackRow& t : p.tiebacks) {
      tiebacks.push_back(ordered_json{
          {"number", t.number}, {"depth", t.depth}, {"force_per_tie_back", t.force_per_tie_back}});
    }
    stages.push_back(ordered_json{{"number", p.number},
                                  {"title", p.title},
                                  {"end_state", EndText(p)},
                                  {"solved", Solved(p)},
                                  {"maxima", MaximaJson(p)},
                                  {"tiebacks", std::move(tiebacks)}});
  }
  return stages;
}

ordered_json EnvelopeJson(const std::vector<ProblemResult>& problems) {
  std::vector<int> covered;
  // covered is filled only once at least two problems share a grid; otherwise rows is empty and
  // the envelope is null.
  const std::vector<EnvelopeRow> rows = EnvelopeOf(problems, &covered);
  if (rows.empty()) return nullptr;
  ordered_json table = ordered_json::array();
  for (const EnvelopeRow& e : rows) {
    table.push_back(ordered_json{{"station", e.station},
                                 {"depth", e.depth},
                                 {"deflection_min", e.deflection_min},
                                 {"deflection_max", e.deflection_max},
                                 {"moment_min", e.moment_min},
                                 {"moment_max", e.moment_max},
                                 {"shear_min", e.shear_min},
                                 {"shear_max", e.shear_max},
                                 {"soil_reaction_min", e.reaction_min},
                                 {"soil_reaction_max", e.reaction_max}});
  }
  // "problems" lists the numbers of the problems the envelope spans, in input order.
  return ordered_json{{"problems", covered}, {"stations", std::move(table)}};
}

ordered_json UnitsJson(const ResultUnits& u) {
  // Slope is reported in radians in every unit system; the other units come from the system's
  // ResultUnits.
  return ordered_json{
      {"system", u.system}, {"depth", u.depth}, {"deflection", u.deflection},  {"slope", "rad"},
      {"moment", u.moment}, {"force", u.force}, {"soil_reaction", u.reaction}, {"EI", u.rigidity}};
}

// Gives a lowercase label for ProblemJson's "ended". A value outside the listed enumerators gives
// an empty string.
const char* EndedText(ProblemEnd end) {
  switch (end) {
    case ProblemEnd::kCompleted:
      return "completed";
    case ProblemEnd::kInputFault:
      return "input fault";
    case ProblemEnd::kErrorStop:
      return "error stop";
    case ProblemEnd::kStopped:
      return "stopped";
    case ProblemEnd::kCancelled:
      return "cancelled";
  }
  return "";
}

// Station values are written as stored, without the depth conversion that AddTables applies.
ordered_json StationsJson(const ProblemResult& p) {
  ordered_json stations = ordered_json::array();
  for (const StationRow& r : p.stations) {
    stations.push_back(ordered_json{{"station", r.station},
                                    {"depth", r.depth},
                                    {"deflection", r.deflection},
                                    {"slope", r.slope},
                                    {"moment", r.moment},
                                    {"shear", r.shear},
                                    {"soil_reaction", r.soil_reaction},
                                    {"net_force", r.net_force},
                                    {"EI", r.EI}});
  }
  return stations;
}

ordered_json TieBacksJson(const ProblemResult& p) {
  ordered_json tiebacks = ordered_json::array();
  for (const TieBackRow& t : p.tiebacks) {
    tiebacks.push_back(ordered_json{{"number", t.number},
                                    {"station", t.station},
                                    {"depth", t.depth},
                                    {"horizontal_force_per_station", t.horizontal_force},
                                    {"force_per_station", t.force},
                                    {"force_per_tie_back", t.force_per_tie_back}});
  }
  return tiebacks;
}

ordered_json RestraintsJson(const ProblemResult& p) {
  ordered_json restraints = ordered_json::array();
  for (const RestraintRow& r : p.restraints) {
    restraints.push_back(ordered_json{{"record", r.record},
                                      {"station", r.station},
                                      {"depth", r.depth},
                                      {"force", r.force},
                                      {"moment", r.moment}});
  }
  return restraints;
}

// How the problem ended when not cleanly: its fault, error stop,
// cancellation or stop code.
void AddEnding(const ProblemResult& p, ordered_json& j) {
  // A recorded input fault is written whenever it is present, whatever p.end says.
  if (p.input_fault) {
    j["input_fault"] = ordered_json{{"line", p.input_fault->line},
                                    {"record", p.input_fault->record},
                                    {"field", p.input_fault->field},
                                    {"field_name", p.input_fault->field_name},
                                    {"message", p.input_fault->message}};
  }
  // Since p.end holds one value, at most one of these three keys appears. The "cancelled" key
  // carries the text held in p.error_stop.
  if (p.end == ProblemEnd::kErrorStop) j["error_stop"] = p.error_stop;
  if (p.end == ProblemEnd::kCancelled) j["cancelled"] = p.error_stop;
  if (p.end == ProblemEnd::kStopped) j["stop_code"] = p.stop_code;
  // Only a MAXDEFL end state adds the count of stations that exceeded.
  if (p.end_state == EndState::MAXDEFL) j["stations_exceeding"] = p.stations_exceeding;
}

// The tables a drawing of the problem needs (ResultsJsonOptions::tables).
void AddTables(const ProblemResult& p, ordered_json& j) {
  j["increments"] = p.increments;
  // Converted to the depth unit: 24 inches with units 1 becomes 2 ft. In the metric system the
  // value passes unchanged.
  j["increment_length"] = DepthOf(p.increment_length, p.units);
  ordered_json sections = ordered_json::array();
  // Section tops and bottoms are written as stored; only the pressure and curve depths below go
  // through DepthOf.
  for (const WallSectionRow& s : p.wall_sections) {
    sections.push_back(ordered_json{
        {"top", s.top}, {"bottom", s.bottom}, {"cross_section", s.cross_section}, {"name", s.name}});
  }
  j["wall_sections"] = std::move(sections);
  ordered_json pressure = ordered_json::array();
  for (const PressureRow& r : p.pressure) {
    pressure.push_back(ordered_json{{"depth", DepthOf(r.depth, p.units)},
                                    {"load", r.load},
                                    {"total", r.total},
                                    {"effective_active", r.effective_active},
                                    {"uniform_surcharge", r.uniform_surcharge},
                                    {"apparent", r.apparent},
                                    {"surcharge", r.surcharge},
                                    {"water", r.water}});
  }
  j["pressure"] = std::move(pressure);
  ordered_json curves = ordered_json::array();
  for (const SolverCurve& c : p.py_curves) {
    curves.push_back(ordered_json{{"station", c.station},
                                  {"depth", DepthOf(c.depth, p.units)},
                                  {"linked", c.linked},
                                  {"y", c.y},
                                  {"p", c.p}});
  }
  j["py_curves"] = std::move(curves);
}

// ordered_json keeps insertion order. The output therefore runs: identity and units, end state,
// basis, maxima, ending keys, station tables, warnings, likely cause, and then the drawing tables
// when requested.
ordered_json ProblemJson(const ProblemResult& p, const ResultsJsonOptions& options) {
  ordered_json j;
  j["number"] = p.number;
  j["title"] = p.title;
  j["stage_label"] = p.stage_label;
  j["units_flag"] = p.units;
  j["units"] = UnitsJson(UnitsOf(p.units));
  j["end_state"] = EndStateName(p.end_state);
  j["solved"] = Solved(p);
  j["iterations"] = p.iterations;
  j["ended"] = EndedText(p.end);
  j["basis"] = BasisJson(p);
  j["maxima"] = MaximaJson(p);
  // Called after maxima, so the ending keys sit between "maxima" and "stations", and only the keys
  // that apply appear.
  AddEnding(p, j);
  j["stations"] = StationsJson(p);
  j["tiebacks"] = TieBacksJson(p);
  j["restraints"] = RestraintsJson(p);
  ordered_json found = ordered_json::array();
  for (const Finding& f : p.findings) found.push_back(ordered_json{{"line", f.line}, {"text", f.message}});
  j["warnings"] = std::move(found);
  // Omitted when the note is empty, so readers must treat the key as optional.
  if (!p.end_note.empty()) j["likely_cause"] = p.end_note;
  // The drawing tables are added only when options.tables is set, which keeps the default output
  // smaller.
  if (options.tables) AddTables(p, j);
  return j;
}

}  // namespace

// Abnormal ends get an uppercase label; a completed problem falls through to the name of its end
// state. StagesJson uses this as "end_state".
std::string EndText(const ProblemResult& p) {
  switch (p.end) {
    case ProblemEnd::kInputFault:
      return "INPUT FAULT";
    case ProblemEnd::kErrorStop:
      return "ERROR STOP";
    case ProblemEnd::kStopped:
      return "STOPPED";
    case ProblemEnd::kCancelled:
      return "CANCELLED";
    case ProblemEnd::kCompleted:
      break;
  }
  return EndStateName(p.end_state);
}

Basis BasisOf(const ProblemResult& p) {
  const double w = p.reference_width;
  const double wa = p.width_earth_pressure;
  const double wp = p.width_soil_resistance;
  // The spaced-element case is tested first. For example, wa 36 and wp 30 qualify because 36 >=
  // 1.1 * 30 = 33, and the text then gives the pile spacing from the reference width.
  if (wa > 0.0 && wp > 0.0 && wa >= kSpacedRatio * wp) {
    return Basis{"per pile/shaft at " + WidthText(w, p.units) + " spacing", true};
  }
  if (p.units == 1 && Near(w, kInchesPerFoot)) return Basis{"per ft of wall", false};
  if (p.units == 2 && Near(w, 1.0)) return Basis{"per m of wall", false};
  // Checked before the last case because WidthText would print any unknown flag as metres; here
  // the bare number is shown instead.
  if (p.units != 1 && p.units != 2) return Basis{"per reference width " + Short(w), false};
  return Basis{"per " + WidthText(w, p.units) + " width of wall", false};
}

std::optional<Maxima> MaximaOf(const ProblemResult& p) {
  // Maxima exist only for a solved problem with at least one station. This keeps LargestOf from
  // running on an empty list.
  if (!Solved(p) || p.stations.empty()) return std::nullopt;
  return Maxima{LargestOf(p.stations, [](const StationRow& r) { return r.deflection; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.moment; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.shear; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.soil_reaction; })};
}

std::vector<EnvelopeRow> EnvelopeOf(const std::vector<ProblemResult>& problems, std::vector<int>* stages) {
  std::vector<const ProblemResult*> solved;
  for (const ProblemResult& p : problems) {
    if (!Solved(p) || p.stations.empty()) continue;
    // The first solved problem with stations fixes the grid. Each later one is compared only with
    // it, and problems on another grid are left out of the envelope.
    if (solved.empty() || SameGrid(*solved.front(), p)) solved.push_back(&p);
  }
  std::vector<EnvelopeRow> rows;
  // On this early return, *stages keeps whatever it held before the call.
  if (solved.size() < 2) return rows;
  if (stages != nullptr) {
    stages->clear();
    for (const ProblemResult* p : solved) stages->push_back(p->number);
  }
  // Seeds each row from the first problem, with its value as both minimum and maximum. Station
  // numbers and depths come from that problem too.
  for (const StationRow& r : solved.front()->stations) {
    rows.push_back(EnvelopeRow{r.station, r.depth, r.deflection, r.deflection, r.moment, r.moment, r.shear,
                               r.shear, r.soil_reaction, r.soil_reaction});
  }
  for (std::size_t k = 1; k < solved.size(); ++k) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Index i is valid because SameGrid ensured every problem in solved has as many stations as
      // the first.
      const StationRow& r = solved[k]->stations[i];
      EnvelopeRow& e = rows[i];
      Widen(r.deflection, e.deflection_min, e.deflection_max);
      Widen(r.moment, e.moment_min, e.moment_max);
      Widen(r.shear, e.shear_min, e.shear_max);
      Widen(r.soil_reaction, e.reaction_min, e.reaction_max);
    }
  }
  return rows;
}

std::string Short(double value) {
  char text[32];
  const double magnitude = std::fabs(value);
  // Zero and magnitudes from 1e-3 up to below 1e5 stay in fixed form. Others use three-decimal
  // scientific form: 123456 gives "1.235E+05".
  if (magnitude != 0.0 && (magnitude >= 1.0e5 || magnitude < 1.0e-3)) {
    std::snprintf(text, sizeof text, "%.3E", value);
  } else if (magnitude >= 1.0e3) {
    // Values from 1e3 up to 1e5 are rounded to whole numbers: 12345.6 gives "12346".
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    // Small values keep four significant digits: 123.456 gives "123.5", 0.5 gives "0.5".
    std::snprintf(text, sizeof text, "%.4g", value);
  }
  return text;
}

std::string ResultsJson(const std::string& input_name, const std::vector<ProblemResult>& problems,
                        const std::string& extra_json, const ResultsJsonOptions& options) {
  ordered_json doc;
  doc["input"] = input_name;
  doc["problems"] = ordered_json::array();
  for (const ProblemResult& p : problems) doc["problems"].push_back(ProblemJson(p, options));
  // Stages and envelope are built from the same problem list as "problems", so their numbers refer
  // to the entries there.
  doc["stages"] = StagesJson(problems);
  doc["envelope"] = EnvelopeJson(problems);
  if (!extra_json.empty()) {
    // nlohmann's parse throws on text that is not valid JSON, so a malformed extra aborts the
    // whole result.
    const ordered_json extra = ordered_json::parse(extra_json);
    // The top-level keys of extra are copied onto the document. A same-named key such as
    // "envelope" is replaced, and new keys go after the built-in ones.
    for (const auto& [key, value] : extra.items()) doc[key] = value;
  }
  // Titles and file names are bytes as the input gives them (a degree sign
  // of a Latin-1 editor): what is not UTF-8 becomes U+FFFD.
  if (options.compact) return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace tolven
