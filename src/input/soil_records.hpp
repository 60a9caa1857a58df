// Soil and surcharge input of the earth pressure and p-y generation.
#pragma once

#include "model/run.hpp"

namespace tolven {

// Reads, in this order, the wall-information record, the uniform-surcharge
// record, the surcharge records and the soil records into the run's input
// tables. Nothing is echoed.
void ReadSoilAndSurchargeRecords(Run& run);

}  // namespace tolven
