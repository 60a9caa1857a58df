// Soil profile of the p-y generation: the p-y layers below the excavation
// level, the unit-weight and strength profiles and the curve depths, and the
// lookups the generation makes in them.
#pragma once

#include <array>
#include <cstddef>

#include "format/report_sink.hpp"
#include "model/numeric.hpp"
#include "model/problem.hpp"
#include "model/py_generation.hpp"
#include "model/records.hpp"

namespace tolven {

// pi of the friction-angle conversions (single precision).
inline constexpr double kPyPi = Single(3.1416f);

// Tolerances of the profile lookups and the curves.
inline constexpr double kSmallDeflection = 1.0E-14;
inline constexpr double kSmallDepth = 1.0E-6;
inline constexpr double kZeroStrength = 1.0E-20;

// Spacing ratio below which a wall is continuous, and the upper end of the
// close-spacing range.
inline constexpr double kContinuousWallRatio = 1.1;
inline constexpr double kCloseSpacingEnd = 3.1;

// What the generation reads from the problem: the control record (units,
// number of modification factors and of user curves), the wall record
// (increment length and wall length) and the input tables (wall
// information, uniform surcharge, soil layers, loading, modification
// factors, user curves).
struct PyGenerationInput {
  const ControlRecord& control;
  const WallRecord& wall;
  const InputTables& records;
};

// The values of the wall information and the constants of the unit system,
// the p-y layers, the two profiles, the curve depths, the curves of each
// layer and the spacing ratio. Writes nothing.
PyProfile BuildSoilProfile(const PyGenerationInput& in);

// Strength, E50, friction angle (radians) and sixth value R at depth x below
// the excavation level, from the strength profile. A depth beyond the
// profile stops the run: the strength warning twice on the error stream and
// stop code "1" (the phi warning and an empty code for the friction angle).
double StrengthAt(const PyProfile& g, ReportSink& sink, double x);
double E50At(const PyProfile& g, ReportSink& sink, double x);
double FrictionAngleAt(const PyProfile& g, ReportSink& sink, double x);
double RAt(const PyProfile& g, ReportSink& sink, double x);

// Average effective unit weight from the excavation level to depth x
// (GAMMA AVG). Beyond the unit-weight profile: stop code "4".
double AverageUnitWeight(const PyProfile& g, double x);

// Vertical stress on the backfill side at depth x below the wall top, from
// the input layers. Beyond the last layer: the unit-weight warning on the
// report and stop code "4".
double BackfillVerticalStress(const PyProfile& g, const InputTables& records, ReportSink& sink, double x);

// Average strength from the top of p-y layer k to depth D (side 1), with
// the strength s at D: the mean of the layer's top strength and the strength
// interpolated in the layer; s within 1.0E-5 of the layer top; 0 above the
// excavation level or for a layer without thickness. A depth below the
// layer's last point gets a warning on the report.
double LayerAverageStrength(const PyProfile& g, ReportSink& sink, int k, double D, double s);

// Sum of the cumulative resistances of the layers above layer k.
double ResistanceAbove(const PyProfile& g, int k);

// p-multiplier (close-spacing factor included) and y-multiplier at depth z
// below the wall top.
struct Multipliers {
  double p = 1.0;
  double y = 1.0;
};
Multipliers MultipliersAt(const PyProfile& g, const PyGenerationInput& in, double z);

// A table of values against depth ratios, with linear interpolation; the
// last segment is extended beyond the last ratio (and the first before the
// first).
template <std::size_t N>
struct RatioTable {
  std::array<double, N> ratio;
  std::array<double, N> value;
};
template <std::size_t N>
double CoefficientAt(const RatioTable<N>& t, double ratio) {
  std::size_t i = N - 1;
  for (std::size_t j = 1; j < N; ++j) {
    if (t.ratio[j] > ratio) {
      i = j;
      break;
    }
  }
  return t.value[i - 1] +
         (t.value[i] - t.value[i - 1]) * (ratio - t.ratio[i - 1]) / (t.ratio[i] - t.ratio[i - 1]);
}

// A wall with spacing ratio below 1.1 is continuous.
inline bool ContinuousWall(const PyProfile& g) { return g.SR < kContinuousWallRatio; }

// Width of the characteristic deflections and coefficient ratios: one foot
// for a continuous wall, else the width for soil resistance.
inline double DeflectionWidth(const PyProfile& g) { return ContinuousWall(g) ? g.unit_width : g.WP; }

// Excavation slope angle in radians.
inline double ExcavationSlope(const PyProfile& g) { return g.slope / 57.2958; }

}  // namespace tolven
