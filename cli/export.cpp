// Results for scripts and spreadsheets.
#include "export.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "summary.hpp"
#include "tolven/check.hpp"

namespace tolven::host {
namespace {

using nlohmann::ordered_json;

std::string Head(const char* name, const char* unit) {
  std::string text = name;
  if (unit[0] != '\0') text += std::string(" (") + unit + ")";
  return text;
}

std::string Head(const char* name, const ShownUnit& unit) { return Head(name, unit.ascii); }

// A header with the basis of the forces: "moment (kN-m per m of wall)".
std::string Head(const char* name, const ShownUnit& unit, const std::string& basis) {
  return std::string(name) + " (" + (unit.ascii[0] == '\0' ? basis : std::string(unit.ascii) + " " + basis) +
         ")";
}

void Row(std::string& csv, std::initializer_list<double> values) {
  bool first = true;
  for (double v : values) {
    if (!first) csv += ',';
    csv += Exact(v);
    first = false;
  }
  csv += '\n';
}

ordered_json ExtremeJson(const Extreme& e) { return ordered_json{{"value", e.value}, {"depth", e.depth}}; }

ordered_json MaximaJson(const ProblemResult& p) {
  const std::optional<Maxima> m = MaximaOf(p);
  if (!m) return nullptr;
  return ordered_json{{"deflection", ExtremeJson(m->deflection)},
                      {"moment", ExtremeJson(m->moment)},
                      {"shear", ExtremeJson(m->shear)},
                      {"soil_reaction", ExtremeJson(m->soil_reaction)}};
}

ordered_json BasisJson(const ProblemResult& p) {
  const Basis b = BasisOf(p);
  return ordered_json{{"text", b.text},
                      {"per_element", b.per_element},
                      {"reference_width", p.reference_width},
                      {"width_earth_pressure", p.width_earth_pressure},
                      {"width_soil_resistance", p.width_soil_resistance}};
}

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
  return ordered_json{{"problems", covered}, {"stations", std::move(table)}};
}

ordered_json UnitsJson(const ResultUnits& u) {
  return ordered_json{
      {"system", u.system}, {"depth", u.depth}, {"deflection", u.deflection},  {"slope", "rad"},
      {"moment", u.moment}, {"force", u.force}, {"soil_reaction", u.reaction}, {"EI", u.rigidity}};
}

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

}  // namespace

std::string ResultsJson(const std::string& input_name, const std::vector<ProblemResult>& problems,
                        const std::string& extra_json) {
  ordered_json doc;
  doc["input"] = input_name;
  doc["problems"] = ordered_json::array();
  for (std::size_t k = 0; k < problems.size(); ++k) {
    const ProblemResult& p = problems[k];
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
    if (p.input_fault) {
      j["input_fault"] = ordered_json{{"line", p.input_fault->line},
                                      {"record", p.input_fault->record},
                                      {"field", p.input_fault->field},
                                      {"field_name", p.input_fault->field_name},
                                      {"message", p.input_fault->message}};
    }
    if (p.end == ProblemEnd::kErrorStop) j["error_stop"] = p.error_stop;
    if (p.end == ProblemEnd::kCancelled) j["cancelled"] = p.error_stop;
    if (p.end == ProblemEnd::kStopped) j["stop_code"] = p.stop_code;
    if (p.end_state == EndState::MAXDEFL) j["stations_exceeding"] = p.stations_exceeding;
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
    j["stations"] = std::move(stations);
    ordered_json tiebacks = ordered_json::array();
    for (const TieBackRow& t : p.tiebacks) {
      tiebacks.push_back(ordered_json{{"number", t.number},
                                      {"station", t.station},
                                      {"depth", t.depth},
                                      {"horizontal_force_per_station", t.horizontal_force},
                                      {"force_per_station", t.force},
                                      {"force_per_tie_back", t.force_per_tie_back}});
    }
    j["tiebacks"] = std::move(tiebacks);
    ordered_json restraints = ordered_json::array();
    for (const RestraintRow& r : p.restraints) {
      restraints.push_back(ordered_json{{"record", r.record},
                                        {"station", r.station},
                                        {"depth", r.depth},
                                        {"force", r.force},
                                        {"moment", r.moment}});
    }
    j["restraints"] = std::move(restraints);
    ordered_json found = ordered_json::array();
    for (const Finding& f : p.findings) found.push_back(ordered_json{{"line", f.line}, {"text", f.message}});
    j["warnings"] = std::move(found);
    if (!p.end_note.empty()) j["likely_cause"] = p.end_note;
    doc["problems"].push_back(std::move(j));
  }
  doc["stages"] = StagesJson(problems);
  doc["envelope"] = EnvelopeJson(problems);
  if (!extra_json.empty()) {
    const ordered_json extra = ordered_json::parse(extra_json);
    for (const auto& [key, value] : extra.items()) doc[key] = value;
  }
  // Titles and file names are bytes as the input gives them (a degree sign
  // of a Latin-1 editor): what is not UTF-8 becomes U+FFFD.
  return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string StationsCsv(const ProblemResult& p, DisplayChoice units) {
  if (p.stations.empty()) return "";
  const DisplayUnits u = DisplayOf(p.units, units);
  const std::string basis = BasisOf(p).text;
  std::string csv = "station," + Head("depth", u.depth) + "," + Head("deflection", u.deflection) + "," +
                    Head("slope", "rad") + "," + Head("moment", u.moment, basis) + "," +
                    Head("shear", u.force, basis) + "," + Head("soil_reaction", u.reaction, basis) + "," +
                    Head("net_force", u.force, basis) + "," + Head("EI", u.rigidity, basis) + "\n";
  for (const StationRow& r : p.stations) {
    csv += std::to_string(r.station) + ',';
    Row(csv,
        {u.depth.Of(r.depth), u.deflection.Of(r.deflection), r.slope, u.moment.Of(r.moment),
         u.force.Of(r.shear), u.reaction.Of(r.soil_reaction), u.force.Of(r.net_force), u.rigidity.Of(r.EI)});
  }
  return csv;
}

std::string PressureCsv(const ProblemResult& p, DisplayChoice units) {
  if (p.pressure.empty()) return "";
  const DisplayUnits u = DisplayOf(p.units, units);
  const std::string basis = BasisOf(p).text;
  // Pressure depths are in the internal length unit: inches for English units.
  const double to_depth = p.units == 1 ? 1.0 / 12.0 : 1.0;
  std::string csv = Head("depth", u.depth);
  for (const char* name :
       {"load", "total", "effective_active", "uniform_surcharge", "apparent", "surcharge", "water"}) {
    csv += ',';
    csv += Head(name, u.reaction, basis);
  }
  csv += '\n';
  for (const PressureRow& r : p.pressure) {
    Row(csv, {u.depth.Of(r.depth * to_depth), u.reaction.Of(r.load), u.reaction.Of(r.total),
              u.reaction.Of(r.effective_active), u.reaction.Of(r.uniform_surcharge),
              u.reaction.Of(r.apparent), u.reaction.Of(r.surcharge), u.reaction.Of(r.water)});
  }
  return csv;
}

std::string StagesCsv(const std::vector<ProblemResult>& problems, DisplayChoice units) {
  if (problems.empty()) return "";
  const ProblemResult& first = problems.front();
  const DisplayUnits u = DisplayOf(first.units, units);
  const std::string basis = BasisOf(first).text;
  std::size_t most = 0;
  for (const ProblemResult& p : problems) most = std::max(most, p.tiebacks.size());
  std::string csv = "problem,title,end_state,iterations," + Head("max_deflection", u.deflection) + "," +
                    Head("deflection_depth", u.depth) + "," + Head("max_moment", u.moment, basis) + "," +
                    Head("moment_depth", u.depth) + "," + Head("max_shear", u.force, basis) + "," +
                    Head("shear_depth", u.depth);
  for (std::size_t k = 1; k <= most; ++k) {
    csv += ",tie-back " + std::to_string(k) + " force (" + u.force.ascii + " per tie-back)";
  }
  csv += '\n';
  for (const ProblemResult& p : problems) {
    std::string title = p.title;
    std::replace(title.begin(), title.end(), '"', '\'');
    csv += std::to_string(p.number) + ",\"" + title + "\"," + EndText(p) + "," + std::to_string(p.iterations);
    if (const std::optional<Maxima> m = MaximaOf(p)) {
      csv += ',';
      std::string values;
      Row(values, {u.deflection.Of(m->deflection.value), u.depth.Of(m->deflection.depth),
                   u.moment.Of(m->moment.value), u.depth.Of(m->moment.depth), u.force.Of(m->shear.value),
                   u.depth.Of(m->shear.depth)});
      values.pop_back();
      csv += values;
      for (const TieBackRow& t : p.tiebacks) csv += ',' + Exact(u.force.Of(t.force_per_tie_back));
    }
    csv += '\n';
  }
  return csv;
}

std::string EnvelopeCsv(const std::vector<ProblemResult>& problems, DisplayChoice units) {
  const std::vector<EnvelopeRow> rows = EnvelopeOf(problems);
  if (rows.empty()) return "";
  const DisplayUnits u = DisplayOf(problems.front().units, units);
  const std::string basis = BasisOf(problems.front()).text;
  std::string csv = "station," + Head("depth", u.depth) + "," + Head("deflection_min", u.deflection) + "," +
                    Head("deflection_max", u.deflection) + "," + Head("moment_min", u.moment, basis) + "," +
                    Head("moment_max", u.moment, basis) + "," + Head("shear_min", u.force, basis) + "," +
                    Head("shear_max", u.force, basis) + "," + Head("soil_reaction_min", u.reaction, basis) +
                    "," + Head("soil_reaction_max", u.reaction, basis) + "\n";
  for (const EnvelopeRow& e : rows) {
    csv += std::to_string(e.station) + ',';
    Row(csv, {u.depth.Of(e.depth), u.deflection.Of(e.deflection_min), u.deflection.Of(e.deflection_max),
              u.moment.Of(e.moment_min), u.moment.Of(e.moment_max), u.force.Of(e.shear_min),
              u.force.Of(e.shear_max), u.reaction.Of(e.reaction_min), u.reaction.Of(e.reaction_max)});
  }
  return csv;
}

std::string TieBacksCsv(const std::vector<ProblemResult>& problems, DisplayChoice units) {
  std::string csv;
  for (const ProblemResult& p : problems) {
    if (p.tiebacks.empty() || !Solved(p)) continue;
    const DisplayUnits u = DisplayOf(p.units, units);
    const std::string basis = BasisOf(p).text;
    if (csv.empty()) {
      csv = "problem,tie-back,station," + Head("depth", u.depth) + "," +
            Head("horizontal_force", u.force, basis) + "," + Head("force", u.force, basis) + "," +
            Head("force_per_tie_back", u.force) + "," + Head("prestress", u.force) + "\n";
    }
    for (const TieBackRow& t : p.tiebacks) {
      csv +=
          std::to_string(p.number) + ',' + std::to_string(t.number) + ',' + std::to_string(t.station) + ',';
      Row(csv, {u.depth.Of(t.depth), u.force.Of(t.horizontal_force), u.force.Of(t.force),
                u.force.Of(t.force_per_tie_back), u.force.Of(t.prestress)});
    }
  }
  return csv;
}

namespace {

// A text field of a CSV file: quoted, its quotes doubled.
std::string CsvText(std::string_view text) {
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c == '\n' || c == '\r' ? ' ' : c;
  }
  return field + "\"";
}

const char* SeverityText(Severity s) {
  switch (s) {
    case Severity::kWarning:
      return "warning";
    case Severity::kError:
      return "error";
    case Severity::kStop:
      break;
  }
  return "stop";
}

}  // namespace

std::string FindingsCsv(const std::vector<ProblemResult>& problems) {
  std::string csv = "problem,severity,line,record,field,message\n";
  const auto row = [&csv](const Finding& f) {
    csv += std::to_string(f.problem) + "," + SeverityText(f.severity) + "," + std::to_string(f.line) + "," +
           CsvText(f.record) + "," + std::to_string(f.field) + "," + CsvText(f.message) + "\n";
  };
  for (const ProblemResult& p : problems) {
    for (const Finding& f : p.findings) row(f);
    if (const std::optional<Finding> end = EndFinding(p)) row(*end);
  }
  return csv;
}

}  // namespace tolven::host
