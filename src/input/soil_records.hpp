// p-y modification factors, and the soil and surcharge input of the earth
// pressure and p-y generation.
#pragma once

#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/problem.hpp"
#include "model/records.hpp"

namespace tolven {

// p-y modification factors.
void ReadPyFactors(RecordReader& in, ReportSink& sink, const ControlRecord& control, InputTables& records);

// Reads, in this order, the wall-information record, the uniform-surcharge
// record, the surcharge records and the soil records into the input tables.
// Nothing is echoed.
void ReadSoilAndSurchargeRecords(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                                 InputTables& records);

}  // namespace tolven
