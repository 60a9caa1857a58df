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
#include "tolven/units.hpp"

namespace tolven::host {

// The unit system results are shown in (kInput: the engineering units of
// the input's own system).
using DisplayChoice = tolven::UnitChoice;
using tolven::DisplayOf;
using tolven::DisplayUnits;
using tolven::ShownUnit;

// The library's results summaries, by their host names too.
using tolven::Basis;
using tolven::BasisOf;
using tolven::EnvelopeOf;
using tolven::EnvelopeRow;
using tolven::Extreme;
using tolven::Maxima;
using tolven::MaximaOf;
using tolven::Short;

// Parses "english", "si", "engine" or "input" (the engineering units of the
// input's own system); false for any other text.
bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice);

// The name a problem is shown by: its own title, with "Problem K" or
// "Problem K (stage K)" before it.
std::string ProblemHeading(const ProblemResult& problem);

// Shortest text that reads back to the same double.
std::string Exact(double value);

}  // namespace tolven::host
