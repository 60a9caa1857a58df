// The RESULTS section of the output report: number of iterations, the
// failure messages (also to the iteration monitoring file), the station
// results table, the restraint results and the tie-back results.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"
#include "solver/iteration.hpp"

namespace tolven {

// Writes the section for the outcome of the solution: the failure message,
// or the results tables of a reported solution (its results stored).
void WriteResults(ReportSink& sink, const ProblemRecords& input, const StationTables& st,
                  const ResultStores& results, const SolutionOutcome& outcome);

}  // namespace tolven
