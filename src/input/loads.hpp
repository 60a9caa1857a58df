// Stiffness and load data: section rows, load, restraint and tie-back
// records.
#pragma once

#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/problem.hpp"
#include "model/records.hpp"
#include "model/sections.hpp"
#include "model/stations.hpp"

namespace tolven {

// Section rows, load, restraint and tie-back records: their echo, the
// records and the station tables they add to.
void ReadStiffnessAndLoads(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                           const WallRecord& wall, const WallSections& sections, const SectionTables& tables,
                           InputTables& records, StationTables& st);

}  // namespace tolven
