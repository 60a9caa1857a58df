// Results for scripts and spreadsheets.
#include "export.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "summary.hpp"

namespace tolven::host {
namespace {

using nlohmann::ordered_json;

// Shortest text that reads back to the same double; an empty field for a
// value that is not finite (no spreadsheet reads "nan" or "inf").
std::string Exact(double value) {
  if (!std::isfinite(value)) return "";
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string();
}

std::string Head(const char* name, const char* unit) {
  std::string text = name;
  if (unit[0] != '\0') text += std::string(" (") + unit + ")";
  return text;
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

std::string ResultsJson(const std::string& input_name, const std::vector<ProblemResult>& problems) {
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
    doc["problems"].push_back(std::move(j));
  }
  // Titles and file names are bytes as the input gives them (a degree sign
  // of a Latin-1 editor): what is not UTF-8 becomes U+FFFD.
  return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string StationsCsv(const ProblemResult& p) {
  if (p.stations.empty()) return "";
  const ResultUnits u = UnitsOf(p.units);
  std::string csv = "station," + Head("depth", u.depth) + "," + Head("deflection", u.deflection) + "," +
                    Head("slope", "rad") + "," + Head("moment", u.moment) + "," + Head("shear", u.force) +
                    "," + Head("soil_reaction", u.reaction) + "," + Head("net_force", u.force) + "," +
                    Head("EI", u.rigidity) + "\n";
  for (const StationRow& r : p.stations) {
    csv += std::to_string(r.station);
    for (double v : {r.depth, r.deflection, r.slope, r.moment, r.shear, r.soil_reaction, r.net_force, r.EI}) {
      csv += ',';
      csv += Exact(v);
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace tolven::host
