// Soil profile of the p-y generation: the p-y layers below the excavation
// level, the unit-weight and strength profiles and the curve depths, and the
// lookups the soil models make in them.
#pragma once

#include <array>

#include "model/numeric.hpp"
#include "model/run.hpp"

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

// Sets the values of the wall information and the constants of the unit
// system, builds the p-y layers, the two profiles, the curve depths, the
// curves of each layer and the spacing ratio. Writes nothing.
void BuildSoilProfile(Run& run);

// Strength, E50, friction angle (radians) and sixth value R at depth x below
// the excavation level, from the strength profile. A depth beyond the
// profile stops the run: the strength warning twice on the error stream and
// stop code "1" (the phi warning and an empty code for the friction angle).
double StrengthAt(Run& run, double x);
double E50At(Run& run, double x);
double FrictionAngleAt(Run& run, double x);
double RAt(Run& run, double x);

// Average effective unit weight from the excavation level to depth x
// (GAMMA AVG). Beyond the unit-weight profile: stop code "4".
double AverageUnitWeight(Run& run, double x);

// Vertical stress on the backfill side at depth x below the wall top, from
// the input layers. Beyond the last layer: the unit-weight warning on the
// report and stop code "4".
double BackfillVerticalStress(Run& run, double x);

// p-multiplier (close-spacing factor included) and y-multiplier at depth z
// below the wall top.
struct Multipliers {
  double p = 1.0;
  double y = 1.0;
};
Multipliers MultipliersAt(const Run& run, double z);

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
inline bool ContinuousWall(const PyGeneration& g) { return g.SR < kContinuousWallRatio; }

// Width of the characteristic deflections and coefficient ratios: one foot
// for a continuous wall, else the width for soil resistance.
inline double DeflectionWidth(const PyGeneration& g) { return ContinuousWall(g) ? g.unit_width : g.WP; }

// Excavation slope angle in radians.
inline double ExcavationSlope(const PyGeneration& g) { return g.slope / 57.2958; }

}  // namespace tolven
