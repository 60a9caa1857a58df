// Lines of the plot output file: the p-y block lines of user curves and the
// closing block of a problem.
#pragma once

#include <cstdint>

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

// Count line: the units flag and the number of curves that follow.
void WritePyCountLine(ReportSink& sink, std::int32_t units, std::int64_t count);
// Header line of a user curve: its station and number of points.
void WritePyCurveLine(ReportSink& sink, std::int64_t station, std::int64_t points);
// Point line of a curve: deflection and soil reaction per unit length.
void WritePyPointLine(ReportSink& sink, double y, double p);

// Closing block with the given plot code: the station results and the
// tie-back results of the most recent reported solution (a short block
// after a solution failure).
void WriteClosingBlock(ReportSink& sink, const ProblemRecords& input, const ResultStores& results,
                       int plot_code, bool solution_failure);

}  // namespace tolven
