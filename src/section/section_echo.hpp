// The "* CROSS SECTIONS *" echo of the output file: one block per cross
// section of the problem, elastic (tapered or not) or nonlinear.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

// Writes the echo of cross sections 1..sections.count.
void WriteCrossSectionEcho(ReportSink& sink, const SectionTables& sections);

}  // namespace tolven
