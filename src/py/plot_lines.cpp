// Lines of the p-y block of the plot output file.
#include "py/plot_lines.hpp"

namespace tolven {

void WritePyCountLine(ReportSink& sink, std::int32_t units, std::int64_t count) {
  sink.plot.WriteFree({std::int64_t{units}, count});
}

void WritePyCurveLine(ReportSink& sink, std::int64_t station, std::int64_t points) {
  sink.plot.WriteFree({station, points});
}

void WritePyPointLine(ReportSink& sink, double y, double p) { sink.plot.WriteFree({y, p}); }

}  // namespace tolven
