// What a run comes to for the engineer: each problem's results in the units
// engineers read (kip-ft and kips, kN·m and kN, inches and millimetres), the
// width every force and moment is per, the table of stages side by side and
// the envelope over the stages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tolven/analysis.hpp"
#include "tolven/results_json.hpp"

namespace tolven::host {

// The library's results summaries, by their host names too.
using tolven::Basis;
using tolven::BasisOf;
using tolven::EnvelopeOf;
using tolven::EnvelopeRow;
using tolven::Extreme;
using tolven::Maxima;
using tolven::MaximaOf;
using tolven::Short;

// The unit system results are shown in: that of the input (kEngineering,
// the default), always English, always SI, or the engine's own units
// (lbs-in and metres of deflection, as the report prints them).
enum class DisplayChoice { kEngineering, kEnglish, kSI, kEngine };

// Parses "english", "si", "engine" or "input" (the engineering units of the
// input's own system); false for any other text.
bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice);

// A shown unit: its text for people ("kN·m"), its ASCII text for file
// headers ("kN-m") and the factor from the engine's result unit.
struct ShownUnit {
  const char* text = "";
  const char* ascii = "";
  double scale = 1.0;

  double Of(double engine_value) const { return engine_value * scale; }
};

// The units results of a problem are shown in.
struct DisplayUnits {
  const char* system = "none";  // "English", "SI" or "none"
  ShownUnit depth, deflection, moment, force, reaction, rigidity;
};

// The shown units for a problem's units flag (a flag other than 1 or 2 has
// no units: every factor 1, empty texts).
DisplayUnits DisplayOf(int units_flag, DisplayChoice choice);

// The name a problem is shown by: its own title, with "Problem K" or
// "Problem K (stage K)" before it.
std::string ProblemHeading(const ProblemResult& problem);

// Shortest text that reads back to the same double.
std::string Exact(double value);

}  // namespace tolven::host
