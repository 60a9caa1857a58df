// What a run comes to for the engineer: units, basis, stages and envelope.
#include "outcome.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "summary.hpp"

namespace tolven::host {
namespace {

// Spaced elements: the width for earth pressure is at least this multiple
// of the width for soil resistance (the close-spacing rule of the p-y
// generation treats the wall as continuous below it).
constexpr double kSpacedRatio = 1.1;

bool Near(double a, double b) { return std::fabs(a - b) <= 1.0e-6 * std::fabs(b); }

// A length in the internal unit (inches or metres) as text in the depth
// unit of the problem's own system.
std::string WidthText(double width, int units_flag) {
  return units_flag == 1 ? Short(width / 12.0) + " ft" : Short(width) + " m";
}

template <typename Get>
Extreme LargestOf(const std::vector<StationRow>& rows, Get get) {
  Extreme e;
  bool first = true;
  for (const StationRow& r : rows) {
    if (first || std::fabs(get(r)) > std::fabs(e.value)) {
      e = Extreme{get(r), r.depth};
      first = false;
    }
  }
  return e;
}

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

void Widen(double value, double& low, double& high) {
  low = std::fmin(low, value);
  high = std::fmax(high, value);
}

}  // namespace

bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice) {
  if (text == "input") {
    choice = DisplayChoice::kInput;
  } else if (text == "english") {
    choice = DisplayChoice::kEnglish;
  } else if (text == "si") {
    choice = DisplayChoice::kSI;
  } else if (text == "engine") {
    choice = DisplayChoice::kEngine;
  } else {
    return false;
  }
  return true;
}

Basis BasisOf(const ProblemResult& p) {
  const double w = p.reference_width;
  const double wa = p.width_earth_pressure;
  const double wp = p.width_soil_resistance;
  if (wa > 0.0 && wp > 0.0 && wa >= kSpacedRatio * wp) {
    return Basis{"per pile/shaft at " + WidthText(w, p.units) + " spacing", true};
  }
  if (p.units == 1 && Near(w, 12.0)) return Basis{"per ft of wall", false};
  if (p.units == 2 && Near(w, 1.0)) return Basis{"per m of wall", false};
  if (p.units != 1 && p.units != 2) return Basis{"per reference width " + Short(w), false};
  return Basis{"per " + WidthText(w, p.units) + " width of wall", false};
}

std::optional<Maxima> MaximaOf(const ProblemResult& p) {
  if (!Solved(p) || p.stations.empty()) return std::nullopt;
  return Maxima{LargestOf(p.stations, [](const StationRow& r) { return r.deflection; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.moment; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.shear; }),
                LargestOf(p.stations, [](const StationRow& r) { return r.soil_reaction; })};
}

std::string ProblemHeading(const ProblemResult& p) {
  std::string text = "Problem " + std::to_string(p.number);
  if (p.stage == StageKind::kStage) text += " (stage " + std::to_string(p.number) + ")";
  if (p.stage == StageKind::kLongTerm) text += " (long term)";
  text += ": ";
  text += p.title.empty() ? p.stage_label : p.title;
  return text;
}

std::vector<EnvelopeRow> EnvelopeOf(const std::vector<ProblemResult>& problems, std::vector<int>* stages) {
  std::vector<const ProblemResult*> solved;
  for (const ProblemResult& p : problems) {
    if (!Solved(p) || p.stations.empty()) continue;
    if (solved.empty() || SameGrid(*solved.front(), p)) solved.push_back(&p);
  }
  std::vector<EnvelopeRow> rows;
  if (solved.size() < 2) return rows;
  if (stages != nullptr) {
    stages->clear();
    for (const ProblemResult* p : solved) stages->push_back(p->number);
  }
  for (const StationRow& r : solved.front()->stations) {
    rows.push_back(EnvelopeRow{r.station, r.depth, r.deflection, r.deflection, r.moment, r.moment, r.shear,
                               r.shear, r.soil_reaction, r.soil_reaction});
  }
  for (std::size_t k = 1; k < solved.size(); ++k) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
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

std::string Exact(double value) {
  if (!std::isfinite(value)) return "";  // no spreadsheet reads "nan" or "inf"
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("nan");
}

std::string Short(double value) {
  char text[32];
  const double magnitude = std::fabs(value);
  if (magnitude != 0.0 && (magnitude >= 1.0e5 || magnitude < 1.0e-3)) {
    std::snprintf(text, sizeof text, "%.3E", value);
  } else if (magnitude >= 1.0e3) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.4g", value);
  }
  return text;
}

}  // namespace tolven::host
