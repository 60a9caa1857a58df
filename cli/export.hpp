// Results for scripts and spreadsheets: NAME.json for a whole input, one CSV
// file per problem's station and pressure tables, and the stage, envelope
// and tie-back tables of the whole input.
#pragma once

#include <string>
#include <vector>

#include "outcome.hpp"
#include "tolven/analysis.hpp"
#include "tolven/results_json.hpp"

namespace tolven::host {

// NAME.json: the library's results JSON.
using tolven::ResultsJson;

// The station table of a problem in the shown units, with a header row
// naming them; "" when the problem has no station table.
std::string StationsCsv(const ProblemResult& problem, DisplayChoice units = DisplayChoice::kInput);

// The pressure table of a problem (depth, load and its parts per length of
// wall); "" when it has none.
std::string PressureCsv(const ProblemResult& problem, DisplayChoice units);

// One row per problem: end state, largest deflection, moment and shear with
// their depths, each tie-back's force per tie-back.
std::string StagesCsv(const std::vector<ProblemResult>& problems, DisplayChoice units);

// The envelope over the solved stages, one row per station; "" with fewer
// than two solved stages.
std::string EnvelopeCsv(const std::vector<ProblemResult>& problems, DisplayChoice units);

// Every tie-back of every solved problem; "" when there is none.
std::string TieBacksCsv(const std::vector<ProblemResult>& problems, DisplayChoice units);

// Every finding of every problem, one row each: its warnings, then how it
// ended when it did not end cleanly (problem, severity, line, record, field,
// message, the likely cause in the message); the header alone when there is
// none.
std::string FindingsCsv(const std::vector<ProblemResult>& problems);

}  // namespace tolven::host
