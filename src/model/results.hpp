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

// The station results of one solution: rows 1..N+1.
struct StationResults {
  std::int32_t rows = 0;                           // M: N + 1
  Table1<StationResultRow, kLastStation + 1> row;  // 1-based
};

// The results of one tie-back.
struct TieBackResult {
  double HF = 0.0;  // horizontal force per station
  double FS = 0.0;  // force per station along the tie-back
  double FT = 0.0;  // force per tie-back
};

// The results of the most recent solution that reported them. A tie-back
// result is written for the tie-backs of that solution only: entries beyond
// them keep what an earlier solution left.
struct ResultStores {
  StationResults stations;                       // no rows until the first reported solution
  Table1<TieBackResult, kMaxTieBacks> tie_back;  // 1-based
};

}  // namespace tolven
