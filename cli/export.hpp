// Results for scripts and spreadsheets: NAME.json for a whole input and one
// CSV file per problem's station table.
#pragma once

#include <string>
#include <vector>

#include "tolven/analysis.hpp"

namespace tolven::host {

// Per problem: title and stage label, units, end state, iterations, how it
// ended, the station table, tie-back and restraint results, and its
// warnings (its findings).
std::string ResultsJson(const std::string& input_name, const std::vector<ProblemResult>& problems);

// The station table of a problem with a header row naming the units; ""
// when the problem has no station table.
std::string StationsCsv(const ProblemResult& problem);

}  // namespace tolven::host
