// Results for scripts and spreadsheets.
#include "export.hpp"

#include <algorithm>

#include "summary.hpp"
#include "tolven/check.hpp"

namespace tolven::host {
namespace {

// With an empty unit the bare name is the header, e.g. Head("slope", "rad") gives "slope (rad)"
// and an empty unit gives "slope".
std::string Head(const char* name, const char* unit) {
  std::string text = name;
  if (unit[0] != '\0') text += std::string(" (") + unit + ")";
  return text;
}

std::string Head(const char* name, const ShownUnit& unit) { return Head(name, unit.ascii); }

// A header with the basis of the forces: "moment (kN-m per m of wall)".
std::string Head(const char* name, const ShownUnit& unit, const std::string& basis) {
  // When the shown unit has no text the basis alone fills the parentheses, so a header never has
  // an empty unit before the basis.
  return std::string(name) + " (" + (unit.ascii[0] == '\0' ? basis : std::string(unit.ascii) + " " + basis) +
         ")";
}

// Joins the values with commas through Exact and ends the row; callers write any leading integer
// column themselves.
void Row(std::string& csv, std::initializer_list<double> values) {
  bool first = true;
  for (double v : values) {
    if (!first) csv += ',';
    csv += Exact(v);
    first = false;
  }
  csv += '\n';
}

}  // namespace

std::string StationsCsv(const ProblemResult& p, DisplayChoice units) {
  if (p.stations.empty()) return "";
  const DisplayUnits u = DisplayOf(p.units, units);
  const std::string basis = BasisOf(p).text;
  // Slope stays in radians, unconverted; every other column goes through the shown unit.
  std::string csv = "station," + Head("depth", u.depth) + "," + Head("deflection", u.deflection) + "," +
                    Head("slope", "rad") + "," + Head("moment", u.moment, basis) + "," +
                    Head("shear", u.force, basis) + "," + Head("soil_reaction", u.reaction, basis) + "," +
                    Head("net_force", u.force, basis) + "," + Head("EI", u.rigidity, basis) + "\n";
  // Each row starts with the integer station number, then the converted values.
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
  // Seven pressure columns follow depth, each in the reaction unit with the wall basis.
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
  // The header gets one tie-back column per tie-back of the problem that has the most; a problem
  // with fewer simply ends its row earlier, without empty cells.
  for (const ProblemResult& p : problems) most = std::max(most, p.tiebacks.size());
  std::string csv = "problem,title,end_state,iterations," + Head("max_deflection", u.deflection) + "," +
                    Head("deflection_depth", u.depth) + "," + Head("max_moment", u.moment, basis) + "," +
                    Head("moment_depth", u.depth) + "," + Head("max_shear", u.force, basis) + "," +
                    Head("shear_depth", u.depth);
  // Numbered from 1, these give the force per tie-back in the force unit without the wall basis.
  for (std::size_t k = 1; k <= most; ++k) {
    csv += ",tie-back " + std::to_string(k) + " force (" + u.force.ascii + " per tie-back)";
  }
  csv += '\n';
  for (const ProblemResult& p : problems) {
    std::string title = p.title;
    // Double quotes become single quotes so the quoted title stays one field.
    std::replace(title.begin(), title.end(), '"', '\'');
    csv += std::to_string(p.number) + ",\"" + title + "\"," + EndText(p) + "," + std::to_string(p.iterations);
    // An unsolved problem, with no maxima, keeps only its first four columns.
    if (const std::optional<Maxima> m = MaximaOf(p)) {
      csv += ',';
      std::string values;
      Row(values, {u.deflection.Of(m->deflection.value), u.depth.Of(m->deflection.depth),
                   u.moment.Of(m->moment.value), u.depth.Of(m->moment.depth), u.force.Of(m->shear.value),
                   u.depth.Of(m->shear.depth)});
      // Row ends with a newline, dropped here so the tie-back forces can follow on the same line.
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
  // An empty envelope gives no file; units and basis come from the first problem.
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
    // Unsolved problems and problems without tie-backs are skipped; the header is written once, in
    // the units of the first problem that qualifies.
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
  // E.g. a"b becomes "a""b"; carriage returns and line feeds turn into spaces so each finding
  // stays on one CSV row.
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c == '\n' || c == '\r' ? ' ' : c;
  }
  return field + "\"";
}

const char* SeverityText(Severity s) {
  // kStop, like any value not named in the switch, falls through to "stop".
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
  // The record and message are quoted because they may hold commas or quotes; the numbers are
  // written bare.
  const auto row = [&csv](const Finding& f) {
    csv += std::to_string(f.problem) + "," + SeverityText(f.severity) + "," + std::to_string(f.line) + "," +
           CsvText(f.record) + "," + std::to_string(f.field) + "," + CsvText(f.message) + "\n";
  };
  for (const ProblemResult& p : problems) {
    for (const Finding& f : p.findings) row(f);
    // The end finding, when EndFinding gives one, follows the problem's own findings, so rows stay
    // grouped by problem.
    if (const std::optional<Finding> end = EndFinding(p)) row(*end);
  }
  return csv;
}

}  // namespace tolven::host
