// Working tables of the p-y curve generation: the p-y layers below the
// excavation level, the unit-weight and strength profiles and the curve
// depths. Built by the generation step for its own use and rebuilt at every
// generation; nothing here outlives the step except what it returns.
#pragma once

#include <cstdint>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// Soil type of a soil layer. The soil records give it as a code 1..7; a code
// outside 2..7 is generated as soft clay.
enum class SoilType : std::int32_t {
  kSoftClay = 1,
  kStiffClayWithFreeWater = 2,
  kStiffClayWithoutFreeWater = 3,
  kSand = 4,
  kSilt = 5,
  kRock = 6,
  kWeakRock = 7,
};
inline SoilType SoilTypeOf(std::int32_t code) {
  return code >= 2 && code <= 7 ? static_cast<SoilType>(code) : SoilType::kSoftClay;
}

// Loading type of the soil record: 1 static, 0 cyclic; any other value
// follows the cyclic curve shapes but adds to the cumulative resistance as
// the model says.
enum class Loading { kStatic, kCyclic, kOther };
inline Loading LoadingOf(std::int32_t code) {
  return code == 1 ? Loading::kStatic : code == 0 ? Loading::kCyclic : Loading::kOther;
}

// One p-y layer: depths below the excavation level, the soil type (with the
// code as given, which the echo shows), the per-layer constant K, its curves
// FIRST..LAST (FIRST = 0: none), and what its generation sums up: the
// cumulative resistance CR and the equivalent depth HEQ.
struct PyLayer {
  double TOP = 0.0;
  double BOT = 0.0;
  std::int32_t code = 0;
  SoilType type = SoilType::kSoftClay;
  double K = 0.0;
  std::int32_t FIRST = 0;
  std::int32_t LAST = 0;
  double CR = 0.0;
  double HEQ = 0.0;
};

// Point of the unit-weight profile: depth XG below the excavation level and
// effective unit weight GW.
struct WeightPoint {
  double XG = 0.0;
  double GW = 0.0;
};

// Point of the strength profile: depth XS below the excavation level,
// strength S, friction angle PHI (radians), E50 and the sixth value R.
struct StrengthPoint {
  double XS = 0.0;
  double S = 0.0;
  double PHI = 0.0;
  double E50 = 0.0;
  double R = 0.0;
};

struct PyProfile {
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

  int nlay = 0;  // p-y layers 1..nlay
  Table1<PyLayer, kMaxPyLayers> layer;
  int NG = 0;  // unit-weight points 1..NG: two per p-y layer, two more at the end
  Table1<WeightPoint, 2 * kMaxPyLayers + 2> weight;
  int NS = 0;  // strength points 1..NS: two per p-y layer
  Table1<StrengthPoint, 2 * kMaxPyLayers> strength;
  int curves = 0;  // curve depths D(m), m = 1..curves, below the excavation level
  Table1<double, kMaxGeneratedCurves> D;
};

}  // namespace tolven
