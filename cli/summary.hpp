// The terminal summary of a problem and its units.
#pragma once

#include <string>

#include "outcome.hpp"
#include "tolven/analysis.hpp"

namespace tolven::host {

using tolven::EndText;
using tolven::ResultUnits;
using tolven::UnitsOf;

// One short block: the problem's own title, end state and iterations,
// largest deflection, moment and shear with their depths and the width
// they are per, each tie-back's force; in the shown units.
std::string SummaryBlock(const ProblemResult& problem, DisplayChoice units = DisplayChoice::kEngineering);

// With two or more problems: the table of stages side by side (end state,
// largest deflection, moment and shear with depths, each tie-back's force)
// and the range of the envelope over the solved stages; "" otherwise.
std::string StagesBlock(const std::vector<ProblemResult>& problems, DisplayChoice units);

}  // namespace tolven::host
