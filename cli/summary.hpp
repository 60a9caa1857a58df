// The terminal summary of a problem and its units.
#pragma once

#include <string>

#include "tolven/analysis.hpp"

namespace tolven::host {

// Unit texts of the results by the units flag (empty texts for a flag other
// than 1 or 2, which has no units).
struct ResultUnits {
  const char* system;      // "English", "SI" or "none"
  const char* depth;       // ft, m
  const char* deflection;  // in, m
  const char* moment;      // lbs-in, kN-m
  const char* force;       // lbs, kN
  const char* reaction;    // lbs/in, kN/m
  const char* rigidity;    // lbs-in2, kN-m2
};
ResultUnits UnitsOf(int units_flag);

// The end state in words: "CLOSED", "SINGLE", "MAXDEFL", "ITLIMIT",
// "INPUT FAULT", "ERROR STOP", "STOPPED" or "CANCELLED".
std::string EndText(const ProblemResult& problem);

// One short block: title or stage label, end state and iterations, largest
// deflection, moment and shear with their depths, each tie-back's force.
std::string SummaryBlock(const ProblemResult& problem);

}  // namespace tolven::host
