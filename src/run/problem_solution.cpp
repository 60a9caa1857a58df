// The solution step of a problem: the solution, its results and report.
#include "run/problem_solution.hpp"

#include "report/results_report.hpp"
#include "solver/iteration.hpp"
#include "solver/results.hpp"

namespace tolven {

SolutionOutcome SolveProblem(ReportSink& sink, const ProblemRecords& input, WallModel& model,
                             ResultStores& results, const Cancellation& cancel) {
  const SolutionOutcome outcome = RunSolution(sink, input, model.curves, model.stations, cancel);
  if (Reported(outcome)) {
    CheckResultsFinite(sink, input, model.stations);
    StoreResults(input, model.stations, results);
  }
  WriteResults(sink, input, model.stations, results, outcome);
  return outcome;
}

}  // namespace tolven
