// Working tables of the p-y curve generation: the p-y layers below the
// excavation level, the unit-weight and strength profiles, the curve depths
// and the per-layer resistance sums, with the generated p-y curve file while
// it is written and read back. Rebuilt at every generation.
#pragma once

#include <array>
#include <cstdint>

#include "format/layout.hpp"
#include "format/record_reader.hpp"
#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

struct PyGeneration {
  // Values of the wall-information record and of the run used throughout.
  double H = 0.0;      // free height: depth of the excavation level
  double WA = 0.0;     // width for earth pressure
  double WP = 0.0;     // width for soil resistance (b of every curve)
  double ZWB = 0.0;    // water table depth on the backfill side
  double QS = 0.0;     // uniform surface pressure on the backfill
  double slope = 0.0;  // excavation slope angle, degrees
  double LMAX = 0.0;   // deepest curve depth below the excavation level

  // Constants of the unit system.
  double GW0 = 0.0;         // unit weight of water
  double DELTA = 0.0;       // offset of the first and last curve of a layer
  double unit_width = 0.0;  // one foot in the internal length unit
  double echo_unit = 1.0;   // divisor of depths echoed in feet (12) or metres (1)

  // Spacing ratio WA / WP: raw, and kept at least 1.0.
  double SRraw = 0.0;
  double SR = 1.0;

  // p-y layers k = 1..nlay (depths below the excavation level).
  int nlay = 0;
  Table1<double, kMaxPyLayers> TOP;
  Table1<double, kMaxPyLayers> BOT;
  Table1<std::int32_t, kMaxPyLayers> TYPE;
  Table1<double, kMaxPyLayers> K;
  Table1<std::int32_t, kMaxPyLayers> FIRST;
  Table1<std::int32_t, kMaxPyLayers> LAST;
  Table1<double, kMaxPyLayers> CR;   // cumulative resistance
  Table1<double, kMaxPyLayers> HEQ;  // equivalent depth

  // Unit-weight profile, NG points: depth XG, effective unit weight GW.
  int NG = 0;
  Table1<double, 2 * kMaxPyLayers + 2> XG;
  Table1<double, 2 * kMaxPyLayers + 2> GW;

  // Strength profile, NS points (two per p-y layer); PHI in radians.
  int NS = 0;
  Table1<double, 2 * kMaxPyLayers> XS;
  Table1<double, 2 * kMaxPyLayers> S;
  Table1<double, 2 * kMaxPyLayers> PHI;
  Table1<double, 2 * kMaxPyLayers> E50;
  Table1<double, 2 * kMaxPyLayers> R;

  // Curve depths D(m), m = 1..curves, below the excavation level.
  int curves = 0;
  Table1<double, kMaxGeneratedCurves> D;

  // The generated p-y curve file: written here, then read back.
  TextFile file;
  RecordReader reader;
};

}  // namespace tolven
