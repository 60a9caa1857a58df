// Rock p-y models: ROCK and WEAK ROCK. Neither uses the equivalent depth nor
// adds to the cumulative resistance.
#include <cmath>
#include <limits>
#include <optional>

#include "py/models.hpp"

namespace tolven {

// SU is half of S and the initial modulus KIR is 2000·SU. The second line runs from (Y1, P1) with
// slope 100·SU until it reaches b·SU, so Y2 always works out to 0.0024·b, with or without
// strength. Example: S = 200 and b = 2 give SU = 100, KIR = 200000, Y1 = 0.0008, P1 = 160 and Y2 =
// 40/10000 + 0.0008 = 0.0048.
RockCurve MakeRockCurve(double S, double b) {
  RockCurve c;
  c.SU = S / 2.0;
  c.KIR = 2000.0 * c.SU;
  c.Y1 = 0.0004 * b;
  c.P1 = c.KIR * c.Y1;
  // Without strength the peak deflection keeps its limit 0.0024 b.
  c.Y2 = c.SU != 0.0 ? (b * c.SU - c.P1) / (100.0 * c.SU) + c.Y1 : 0.0024 * b;
  return c;
}

// The two rising branches are scaled by pm. Past Y2 the value is 0.5·ga·b·xe, which neither SU nor
// pm enters.
double RockP(const RockCurve& c, double y, double pm, double ga, double b, double xe) {
  if (y < c.Y1) return c.KIR * y * pm;
  if (y < c.Y2) return (100.0 * c.SU * (y - c.Y1) + c.P1) * pm;
  return 0.5 * ga * b * xe;
}

// AR falls from 1 at RQD 0 to 1/3 at RQD 100. At XR = 3b the shallow branch gives PUR = AR·QR·b·(1
// + 4.2) = 5.2·AR·QR·b and KIR = EIR·(100 + 400) = 500·EIR, so both values are continuous with the
// deep branch.
WeakRockCurve MakeWeakRockCurve(double QR, double RQD, double EIR, double KRM, double b, double XR) {
  WeakRockCurve c;
  const double AR = 1.0 - RQD / 150.0;
  if (XR <= 3.0 * b) {
    c.PUR = AR * QR * b * (1.0 + 1.4 * XR / b);
    c.KIR = EIR * (100.0 + 400.0 * XR / (3.0 * b));
  } else {
    c.PUR = 5.2 * AR * QR * b;
    c.KIR = 500.0 * EIR;
  }
  c.YRM = KRM * b;
  // Without a positive knee (zero modulus or strain factor) the initial line
  // holds throughout.
  c.YA = std::numeric_limits<double>::infinity();
  // YA is where the initial line KIR·y meets 0.5·PUR·(y/YRM)^0.25. Solving y^0.75 =
  // 0.5·PUR/(KIR·YRM^0.25) gives y = base^(4/3).
  const double den = std::pow(c.YRM, 0.25) * c.KIR;
  if (den > 0.0 && std::isfinite(den)) {
    const double base = 0.5 * c.PUR / den;
    c.YA = base > 0.0 ? std::pow(base, 4.0 / 3.0) : 0.0;
  }
  return c;
}

// The quarter-power branch reaches the PUR cap only at y = 16·YRM. At the largest point of
// WeakRockDeflections, 12·YRM, it gives about 0.93·PUR.
double WeakRockP(const WeakRockCurve& c, double y) {
  if (y < c.YA) return c.KIR * y;
  return std::min(0.5 * c.PUR * std::pow(y / c.YRM, 0.25), c.PUR);
}

// Each point is a fixed multiple of YRM, stored from index 1.
SideCurve WeakRockDeflections(double YRM) {
  static const double kFactor[kSidePoints] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                                              0.10,   0.25,  0.5,   0.75,  1.0,   4.0,  8.0,  12.0};
  SideCurve c;
  for (int n = 1; n <= kSidePoints; ++n) c.y[n] = kFactor[n - 1] * YRM;
  return c;
}

// ---- Side laws ----

SideResult RockLaw(const CurveSite& s) {
  // The points are equal steps of Y2/15 from zero, so the 16th lies on Y2 and the 17th on the flat
  // branch beyond it.
  const CurveSoil& soil = s.soil;
  const RockCurve c = MakeRockCurve(soil.cu, s.b);
  SideResult r;
  r.values.SU = c.SU;
  for (int n = 1; n <= kSidePoints; ++n) {
    r.curve.y[n] = (n - 1) * c.Y2 / 15.0;
    r.curve.p[n] = RockP(c, r.curve.y[n], s.pm, soil.GA, s.b, s.x_profile);
  }
  return r;
}

SideResult WeakRockLaw(const CurveSite& s) {
  // The record values map in order: CA to QR, R to RQD, K to EIR, E50 to KRM, and the depth below
  // the layer top to XR.
  const CurveSoil& soil = s.soil;
  const WeakRockCurve c = MakeWeakRockCurve(soil.CA, soil.R, soil.K, soil.E50, s.b, s.x_layer);
  SideResult r;
  r.pu = c.PUR;
  r.curve = WeakRockDeflections(c.YRM);
  for (int n = 1; n <= kSidePoints; ++n) r.curve.p[n] = WeakRockP(c, r.curve.y[n]);
  return r;
}

// Strength below 1.0E-10 stops the law, except when first is set.
std::optional<LawStop> WeakRockStrengthCheck(double strength, bool first) {
  if (!first && strength < 1.0E-10) return LawStop::kRockWithoutStrength;
  return std::nullopt;
}

// ---- Models ----

const SoilModel kRockModel = {
    .type = SoilType::kRock,
    .reads = {.strength = true, .GA = true},
    .check_strength = nullptr,
    .average = AverageStrength::kNone,
    .cycles = CyclesRule::kNone,
    .equivalent_depth = nullptr,
    .law = RockLaw,
    .share = ShareRule::kNone,
    .p_multiplier_inside = true,
};

// The weak rock law never reads s.pm, so the p-multiplier is applied outside it; RockLaw passes pm
// into RockP itself.
const SoilModel kWeakRockModel = {
    .type = SoilType::kWeakRock,
    .reads = {.strength = true, .E50 = true, .R = true, .GA = true},
    .check_strength = WeakRockStrengthCheck,
    .average = AverageStrength::kWeakRock,
    .cycles = CyclesRule::kZeroSetsOne,
    .equivalent_depth = nullptr,
    .law = WeakRockLaw,
    .share = ShareRule::kNone,
    .p_multiplier_inside = false,
};

}  // namespace tolven
