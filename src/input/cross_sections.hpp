// Cross-section records, user EI sets and moment-curvature blocks.
#pragma once

#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/problem.hpp"
#include "model/sections.hpp"

namespace tolven {

// Cross sections, user EI sets, moment-curvature blocks, their echo and the
// rigidity tables (only when there are wall sections).
void ReadCrossSections(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                       const WallSections& wall_sections, SectionTables& sections);

}  // namespace tolven
