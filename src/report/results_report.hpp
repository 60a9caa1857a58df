// The RESULTS section of the output report: number of iterations, the
// failure messages (also to the iteration monitoring file), the station
// results table, the restraint results and the tie-back results.
#pragma once

#include "model/run.hpp"
#include "solver/iteration.hpp"

namespace tolven {

// Writes the section for the outcome of the solution, computing the
// results as the tables need them, and sets the solution failure flag.
void WriteResults(Run& run, const SolutionOutcome& outcome);

}  // namespace tolven
