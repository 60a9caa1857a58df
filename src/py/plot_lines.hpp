// Lines of the p-y block of the plot output file, written by the user curve
// records and by the p-y curve table.
#pragma once

#include <cstdint>

#include "format/report_sink.hpp"

namespace tolven {

// Count line: the units flag and the number of curves that follow.
void WritePyCountLine(ReportSink& sink, std::int32_t units, std::int64_t count);
// Header line of a user curve: its station and number of points.
void WritePyCurveLine(ReportSink& sink, std::int64_t station, std::int64_t points);
// Point line of a curve: deflection and soil reaction per unit length.
void WritePyPointLine(ReportSink& sink, double y, double p);

}  // namespace tolven
