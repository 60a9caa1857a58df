// The solution step of a problem: the solution, its results and report.
#include "report/results_report.hpp"
#include "run/steps.hpp"
#include "solver/iteration.hpp"

namespace tolven {

SolutionOutcome SolveProblem(Run& run) {
  const SolutionOutcome outcome = RunSolution(run, run.curves);
  WriteResults(run, outcome);
  return outcome;
}

}  // namespace tolven
