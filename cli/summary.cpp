// The terminal summary of a problem.
#include "summary.hpp"

#include <cmath>
#include <cstdio>

namespace tolven::host {
namespace {

// Four significant digits (whole numbers from 1000 on); the exponent form
// for very large or small values.
std::string Value(double value) {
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

std::string WithUnit(double value, const char* unit) {
  std::string text = Value(value);
  if (unit[0] != '\0') {
    text += ' ';
    text += unit;
  }
  return text;
}

// The row of the largest magnitude of a column.
template <typename Get>
const StationRow* Largest(const std::vector<StationRow>& rows, Get get) {
  const StationRow* best = nullptr;
  for (const StationRow& r : rows) {
    if (best == nullptr || std::fabs(get(r)) > std::fabs(get(*best))) best = &r;
  }
  return best;
}

}  // namespace

ResultUnits UnitsOf(int units_flag) {
  if (units_flag == 1) return {"English", "ft", "in", "lbs-in", "lbs", "lbs/in", "lbs-in2"};
  if (units_flag == 2) return {"SI", "m", "m", "kN-m", "kN", "kN/m", "kN-m2"};
  return {"none", "", "", "", "", "", ""};
}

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

std::string SummaryBlock(const ProblemResult& p) {
  const ResultUnits u = UnitsOf(p.units);
  std::string block = "  Problem " + std::to_string(p.number) + ": ";
  block += p.stage_label.empty() ? p.title : p.stage_label;
  block += '\n';
  const std::string state = EndText(p);
  block += "    " + state;
  if (p.end == ProblemEnd::kCompleted && p.end_state != EndState::NOT_SOLVED) {
    block += p.end_state == EndState::SINGLE ? " (one linear solve)"
                                             : " after " + std::to_string(p.iterations) +
                                                   (p.iterations == 1 ? " iteration" : " iterations");
  }
  if (!Solved(p)) block += "  *** NOT SOLVED: no results ***";
  block += '\n';
  if (!Solved(p) || p.stations.empty()) return block;

  const auto at = [&](const StationRow& r) { return " at " + WithUnit(r.depth, u.depth); };
  const StationRow* d = Largest(p.stations, [](const StationRow& r) { return r.deflection; });
  const StationRow* m = Largest(p.stations, [](const StationRow& r) { return r.moment; });
  const StationRow* v = Largest(p.stations, [](const StationRow& r) { return r.shear; });
  block += "    max deflection  " + WithUnit(d->deflection, u.deflection) + at(*d) + '\n';
  block += "    max moment      " + WithUnit(m->moment, u.moment) + at(*m) + '\n';
  block += "    max shear       " + WithUnit(v->shear, u.force) + at(*v) + '\n';
  for (const TieBackRow& t : p.tiebacks) {
    block += "    tie-back " + std::to_string(t.number) + " at " + WithUnit(t.depth, u.depth) + ": " +
             WithUnit(t.force_per_tie_back, u.force) + " per tie-back" +
             (t.force_per_tie_back < 0.0 ? " (tension)" : "") + "\n";
  }
  return block;
}

}  // namespace tolven::host
