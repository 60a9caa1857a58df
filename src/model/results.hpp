// The solver's p-y curve table and the result stores that persist across the
// problems of a run (read by the closing block of the plot output file).
#pragma once

#include <array>
#include <cstdint>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// One p-y curve of the solver table: points 1-based, y increasing; p is the
// soil force per station (reaction per length times the p-multiplier times h).
struct PyCurve {
  std::int32_t station = 0;
  std::int32_t flag = 0;  // nonzero: interpolated to the next curve
  std::int32_t count = 0;
  Table1<double, kMaxCurvePoints> y;
  Table1<double, kMaxCurvePoints> p;
};

struct CurveTable {
  std::int32_t count = 0;             // NPY
  Table1<PyCurve, kMaxCurves> curve;  // 1-based
};

// One row of the station results store: station s = row - 1.
struct StationResultRow {
  double x = 0.0;  // s * h, internal length unit
  double deflection = 0.0;
  double moment = 0.0;
  double shear = 0.0;
  double net_force = 0.0;
  double EI = 0.0;
  double soil_reaction = 0.0;
};

struct ResultStores {
  std::int32_t rows = 0;                           // M: 0 until the first successful solution
  Table1<StationResultRow, kLastStation + 1> row;  // 1-based
  // Tie-back results of the most recent solution: HF, FS, FT per tie-back.
  Table1<double, kMaxTieBacks> HF;
  Table1<double, kMaxTieBacks> FS;
  Table1<double, kMaxTieBacks> FT;
};

}  // namespace tolven
