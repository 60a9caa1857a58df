// The solver's p-y curve table and the result stores that persist across the
// problems of a run (read by the closing block of the plot output file).
#pragma once

#include <array>
#include <cstdint>

#include "tolven/capacity.hpp"

namespace tolven {

// One p-y curve of the solver table: points 1-based, y increasing; p is the
// soil force per station (reaction per length times the p-multiplier times h).
struct PyCurve {
  std::int32_t station = 0;
  std::int32_t flag = 0;  // nonzero: interpolated to the next curve
  std::int32_t count = 0;
  std::array<double, kMaxCurvePoints + 1> y{};
  std::array<double, kMaxCurvePoints + 1> p{};
};

struct CurveTable {
  std::int32_t count = 0;                       // NPY
  std::array<PyCurve, kMaxCurves + 1> curve{};  // 1-based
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
  std::int32_t rows = 0;                                 // M: 0 until the first successful solution
  std::array<StationResultRow, kLastStation + 2> row{};  // 1-based
  // Tie-back results of the most recent solution: HF, FS, FT per tie-back.
  std::array<double, kMaxTieBacks + 1> HF{};
  std::array<double, kMaxTieBacks + 1> FS{};
  std::array<double, kMaxTieBacks + 1> FT{};
};

}  // namespace tolven
