// Lines of the p-y block of the plot output file. The closing block is
// WriteClosingBlock (run/steps.hpp).
#pragma once

#include <cstdint>

#include "model/run.hpp"

namespace tolven {

// Count line: the units flag and the number of curves that follow.
void WritePyCountLine(Run& run, std::int64_t count);
// Header line of a user curve: its station and number of points.
void WritePyCurveLine(Run& run, std::int64_t station, std::int64_t points);
// Point line of a curve: deflection and soil reaction per unit length.
void WritePyPointLine(Run& run, double y, double p);

}  // namespace tolven
