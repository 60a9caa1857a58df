// Structured results of a problem, read from the run at the end of the
// problem.
#pragma once

#include "run/run.hpp"
#include "solver/iteration.hpp"
#include "tolven/analysis.hpp"

namespace tolven {

// The results of problem `number`. records_read: every record before the
// solution was read (the pressure table and the p-y curves belong to it);
// outcome: the solution's, or null when there was none.
ProblemResult CaptureProblem(const Run& run, int number, bool records_read, const SolutionOutcome* outcome);

}  // namespace tolven
