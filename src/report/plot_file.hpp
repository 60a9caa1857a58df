// The closing block of a problem in the plot output file (the lines of its
// p-y block are py/plot_lines.hpp).
#pragma once

#include <cstdint>

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

// Closing block with the given plot code: the station results and the
// tie-back results of the most recent reported solution (a short block
// after a solution failure).
void WriteClosingBlock(ReportSink& sink, const ProblemRecords& input, const ResultStores& results,
                       int plot_code, bool solution_failure);

}  // namespace tolven
