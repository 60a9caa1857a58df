// The solution step of a problem.
#pragma once

#include "format/report_sink.hpp"
#include "model/cancellation.hpp"
#include "model/problem_records.hpp"
#include "model/results.hpp"
#include "solver/iteration.hpp"

namespace tolven {

// Solution, results and results report of the problem; the results of a
// reported solution replace the stored ones.
SolutionOutcome SolveProblem(ReportSink& sink, const ProblemRecords& input, WallModel& model,
                             ResultStores& results, const Cancellation& cancel = {});

}  // namespace tolven
