// Soil and surcharge input of the earth pressure and p-y generation.
#pragma once

#include "model/run.hpp"

namespace tolven {

// Reads, in this order, the wall-information record, the uniform-surcharge
// record, the surcharge records and the soil records into the input tables.
// Nothing is echoed.
void ReadSoilAndSurchargeRecords(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                                 InputTables& records);

}  // namespace tolven
