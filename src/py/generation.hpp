// p-y curve generation (p-y option 2) and the read-back of the generated p-y
// curve file into the solver's p-y curve table.
#pragma once

#include "model/run.hpp"

namespace tolven {

// Builds the p-y layers and profiles from the soil records, echoes "SOIL
// LAYERS AND STRENGTH DATA", and writes the generated p-y curve file: the
// user curves, then one curve of 34 rows (17 on the excavation side, 17 on
// the backfill side) for each of the five curve depths of every p-y layer,
// with the curves in the report.
void GeneratePyCurves(Run& run);

// Reads the generated p-y curve file back into the solver's curve table:
// user curves keep the points read from the input, generated curves become
// 33-point curves mirrored about the origin. Writes the p-y block of the
// plot output file and the count of curves to the error stream.
void ReadGeneratedCurveTable(Run& run);

}  // namespace tolven
