// Clay p-y models: SOFT CLAY, STIFF CLAY WITH FREE WATER and STIFF CLAY
// WITHOUT FREE WATER.
#include <algorithm>
#include <cmath>
#include <limits>

#include "py/models.hpp"

namespace tolven {
namespace {

// Resistance of a continuous wall in stiff clay on the side of the site:
// (2 cu + the vertical stress) b, with the slope factor on a sloping
// excavation side.
double StiffClayWallResistance(const CurveSite& s) {
  const CurveSoil& soil = s.soil;
  double pu = 0.0;
  // On the excavation side the vertical term grows with the depth x, and any nonzero beta of
  // either sign applies FS. On the backfill side SVB is taken as it stands at every depth.
  if (s.side == Side::kExcavation) {
    pu = (2.0 * soil.cu + soil.GA * s.x) * s.b;
    if (std::fabs(s.beta) > 0.0) pu *= s.FS;
  } else {
    pu = (2.0 * soil.cu + soil.SVB) * s.b;
  }
  return pu;
}

}  // namespace
// The sign of beta is dropped: beta = 0 gives 1, and beta = ±π/4 gives 1/(1 + 1) = 0.5.
double SlopeFactor(double beta) { return 1.0 / (1.0 + std::tan(std::fabs(beta))); }

// ---- SOFT CLAY ----

double SoftClayNp(double cu, double ga, double xe, double b) {
  // A zero, negative or NaN cu returns 0 instead of dividing by it.
  if (!(cu > 0.0)) return 0.0;
  // Example: cu = 1, ga = 0.5, xe = 2, b = 1 gives 3 + 1 + 1 = 5. SoftClayLaw caps the result at
  // 9.
  return 3.0 + ga * xe / cu + 0.5 * xe / b;
}

double SoftClayCriticalDepth(double cu, double ga, double b) {
  const double den = ga * b + 0.5 * cu;
  // XR is the depth where SoftClayNp reaches 9: solving 3 + ga x/cu + 0.5 x/b = 9 gives this
  // quotient, which is 6 for cu = 1, ga = 0.5, b = 1. A zero denominator or a value below 1e-6
  // falls back to b.
  const double XR = den != 0.0 ? 6.0 * cu * b / den : 0.0;
  return XR < 1.0E-6 ? b : XR;
}

double SoftClayP(double y, double pu, double y50, double xe, double XR, bool is_static) {
  if (y == 0.0) return 0.0;
  // At 8 y50 the cube root is 2, so the static branch ends exactly at pu. At 3 y50 the cyclic
  // branch ends near 0.72 pu, where the later branches start.
  if (y <= 3.0 * y50 || (is_static && y <= 8.0 * y50)) return 0.5 * pu * std::pow(y / y50, 1.0 / 3.0);
  if (is_static) return pu;
  if (xe >= XR) return 0.72 * pu;
  // Above XR the cyclic curve falls linearly from 0.72 pu at 3 y50 to 0.72 pu xe/XR at 15 y50,
  // then stays there.
  if (y <= 15.0 * y50) return 0.72 * pu + (y - 3.0 * y50) * (0.72 * pu * xe / XR - 0.72 * pu) / (12.0 * y50);
  return 0.72 * pu * xe / XR;
}

SideCurve SoftClayDeflections(double y50) {
  static const double kFactor[kSidePoints] = {0.0,   0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.10, 0.15,
                                              0.225, 0.30,    0.40,   0.50,   0.65, 0.80, 1.0,  1.2};
  SideCurve c;
  const double Y8 = 8.0 * y50;
  // The factor 1.0 puts point 16 at 8 y50, the end of the static rising branch, and point 17 at
  // 9.6 y50.
  for (int n = 1; n <= kSidePoints; ++n) c.y[n] = kFactor[n - 1] * Y8;
  return c;
}

// ---- STIFF CLAY WITHOUT FREE WATER ----

double StiffClayP(double y, double pu, double y50, double LN, bool is_static) {
  if (y == 0.0) return 0.0;
  // At 16 y50 the fourth root is 2, so the static curve meets pu there and then stays flat.
  if (is_static) return y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
  const double factor = 1.0 + 0.6 * LN;
  if (!(factor > 0.0)) return pu;
  // Cyclic loading stretches y50 by 1 + 0.6 LN, so the curve reaches pu at 16 y50 (1 + 0.6 LN). A
  // non-positive stretch returns pu outright.
  return std::min(0.5 * pu * std::pow(y / (y50 * factor), 0.25), pu);
}

SideCurve StiffClayDeflections(double y50, double LN, bool is_static) {
  static const double kFactor[14] = {0.00001, 0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01,
                                     0.025,   0.05,    0.075,  0.10,   0.25,  0.5,   1.0};
  SideCurve c;
  const double Y16 = 16.0 * y50;
  // The cyclic end equals 1.25 times that stretched peak deflection. For LN = 0 it matches the
  // static 20 y50.
  const double YE = is_static ? 20.0 * y50 : 1.25 * y50 * (16.0 + 9.6 * LN);
  c.y[1] = 0.0;
  for (int j = 0; j < 14; ++j) c.y[j + 2] = Y16 * kFactor[j];
  c.y[16] = (Y16 + YE) / 2.0;
  c.y[17] = YE;
  return c;
}

// ---- STIFF CLAY WITH FREE WATER ----

double StiffClayAS(double ratio) {
  static const RatioTable<6> kAS = {{0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, {0.223, 0.46, 0.55, 0.59, 0.60, 0.60}};
  // The coefficients level off at 0.60 from a ratio of 4.
  return CoefficientAt(kAS, ratio);
}

double StiffClayAC(double ratio) {
  static const RatioTable<4> kAC = {{0.0, 1.0, 2.0, 3.0}, {0.20, 0.29, 0.30, 0.30}};
  return CoefficientAt(kAC, ratio);
}

double FreeWaterP(double y, double pc, double y50, double AS, double AC, bool is_static) {
  if (y == 0.0) return 0.0;
  if (is_static) {
    const double A = AS;
    if (y <= A * y50) return 0.5 * pc * std::pow(y / y50, 0.5);
    if (y <= 6.0 * A * y50) {
      // This branch meets the next one at 6 A y50, because 0.055 × 5^1.25 ≈ 0.411.
      return pc * (0.5 * std::pow(y / y50, 0.5) - 0.055 * std::pow((y - A * y50) / (A * y50), 1.25));
    }
    if (y <= 18.0 * A * y50) {
      // A slope of 0.0625 pc/y50 over 12 A y50 removes 0.75 A pc, which gives the residual of the
      // last branch.
      return 0.5 * pc * std::pow(6.0 * A, 0.5) - 0.411 * pc - (0.0625 * pc / y50) * (y - 6.0 * A * y50);
    }
    return pc * (0.5 * std::pow(6.0 * A, 0.5) - 0.75 * A) - 0.411 * pc;
  }
  const double YP = 4.1 * AS * y50;
  // At 0.6 YP the bracket is 1 − (1/3)^2.5 ≈ 0.936, so this branch joins the linear fall; that
  // fall over 1.2 YP removes 0.085 × 1.2 = 0.102 pc YP/y50.
  if (y <= 0.6 * YP) return AC * pc * (1.0 - std::pow(std::fabs((y - 0.45 * YP) / (0.45 * YP)), 2.5));
  if (y <= 1.8 * YP) return 0.936 * AC * pc - 0.085 * pc * (y - 0.6 * YP) / y50;
  return 0.936 * AC * pc - 0.102 * pc * YP / y50;
}

SideCurve FreeWaterDeflections(double y50, double AS, bool is_static) {
  // The deflections at the ends of the curve branches (A y50, 6 A y50 and
  // 18 A y50; 0.6 YP and 1.8 YP) are formed exactly as the branch limits of
  // FreeWaterP, so that each such point lies on the branch it closes.
  SideCurve c;
  c.y[1] = 0.0;
  if (is_static) {
    for (int j = 1; j <= 12; ++j) c.y[j + 1] = 0.5 * j * AS * y50;
    c.y[14] = 10.0 * AS * y50;
    c.y[15] = 14.0 * AS * y50;
    c.y[16] = 18.0 * AS * y50;
    c.y[17] = 200.0 * AS * y50;
  } else {
    const double YP = 4.1 * AS * y50;
    for (int j = 1; j <= 12; ++j) c.y[j + 1] = j / 20.0 * YP;
    c.y[14] = 1.0 * YP;
    c.y[15] = 1.4 * YP;
    c.y[16] = 1.8 * YP;
    c.y[17] = 20.0 * YP;
  }
  return c;
}

// ---- Equivalent depth of the clays ----

double ClayEquivalentDepth(double sum, double cu, double ga, double b, bool cyclic_soft_clay) {
  // A zero, negative or NaN sum gives depth 0.
  if (!(sum > 0.0)) return 0.0;
  const double Q = 0.5 * b * ga + 0.25 * cu;
  const double L = 3.0 * b * cu;
  const double den = ga * b + 0.5 * cu;
  const double XR = den != 0.0 ? 6.0 * cu * b / den : 0.0;
  double I = 0.0, PD = 0.0;
  if (cyclic_soft_clay) {
    I = 0.72 * (b * XR * XR * ga / 3.0 + 1.5 * XR * b * cu + XR * XR * cu / 6.0);
    PD = 0.72 * 9.0 * b * cu;
  } else {
    I = (Q * XR + L) * XR;
    PD = 9.0 * b * cu;
  }
  if (sum <= I || !(PD > 0.0)) {
    // Root of the static quadratic Q z^2 + L z = SUM (its linear form when
    // Q is 0).
    const double disc = L * L + 4.0 * sum * Q;
    if (Q != 0.0 && disc >= 0.0) return (std::sqrt(disc) - L) / (2.0 * Q);
    return L > 0.0 ? sum / L : 0.0;
  }
  return XR + (sum - I) / PD;
}

// ---- Side laws ----

SideResult SoftClayLaw(const CurveSite& s) {
  const CurveSoil& soil = s.soil;
  const double cu = soil.cu, GA = soil.GA, b = s.b;
  // Here y50 is 2.5 E50 bw, while FreeWaterLaw takes E50 bw without the 2.5.
  const double y50 = 2.5 * soil.E50 * s.bw;
  const double XR = SoftClayCriticalDepth(cu, GA, b);
  double pu = 0.0;
  if (s.continuous) {
    if (s.side == Side::kExcavation) {
      pu = (GA * s.x + 2.0 * cu) * b;
      if (s.beta != 0.0) pu *= s.FS;
    } else {
      pu = (soil.SVB + 2.0 * cu) * b;
    }
  } else {
    double Np = SoftClayNp(cu, GA, s.xe, b);
    // Unlike the continuous branch, only a positive beta scales Np here, and it does so before the
    // cap of 9.
    if (s.side == Side::kExcavation && s.beta > 0.0) Np *= s.FS;
    pu = std::min(Np, 9.0) * cu * b;
  }
  SideResult r;
  r.pu = pu;
  r.curve = SoftClayDeflections(y50);
  const bool is_static = s.loading == Loading::kStatic;
  for (int n = 1; n <= kSidePoints; ++n) r.curve.p[n] = SoftClayP(r.curve.y[n], pu, y50, s.xe, XR, is_static);
  // Initial modulus for the small-deflection warning (0/0 when y50 is 0).
  r.small_deflection_modulus = y50 != 0.0 ? 0.5 * pu * std::pow(y50 / kSmallDeflection, 2.0 / 3.0) / y50
                                          : std::numeric_limits<double>::quiet_NaN();
  // Static: pu; cyclic: 0.72 pu, and above XR 0.72 pu x'/XR; other loading
  // types add nothing.
  if (s.loading == Loading::kStatic) {
    r.share.rate = {pu, 0.0};
    r.share.count = 1;
  } else if (s.loading == Loading::kCyclic) {
    r.share.rate = {0.72 * pu, 0.72 * pu * (s.xe / XR)};
    // Two rates apply only above XR, where the cyclic residual 0.72 pu xe/XR lies below 0.72 pu.
    r.share.count = s.xe < XR ? 2 : 1;
  }
  return r;
}

SideResult StiffClayLaw(const CurveSite& s) {
  const CurveSoil& soil = s.soil;
  const double cu = soil.cu, CA = soil.CA, GA = soil.GA, b = s.b, xe = s.xe;
  const bool is_static = s.loading == Loading::kStatic;
  const double y50 = 2.5 * soil.E50 * s.bw;
  double pu = 0.0;
  if (s.continuous) {
    pu = StiffClayWallResistance(s);
  } else {
    double pu_wedge = (3.0 * CA + GA * xe + 0.5 * CA * xe / b) * b;
    // The slope factor acts on the wedge value before the 9 cu b cap, and only for |beta| above
    // 1e-20.
    if (s.side == Side::kExcavation && std::fabs(s.beta) > 1.0E-20) pu_wedge *= s.FS;
    pu = std::min(pu_wedge, 9.0 * cu * b);
  }
  SideResult r;
  r.pu = pu;
  r.curve = StiffClayDeflections(y50, soil.LN, is_static);
  for (int n = 1; n <= kSidePoints; ++n) r.curve.p[n] = StiffClayP(r.curve.y[n], pu, y50, soil.LN, is_static);
  r.share.rate = {pu, 0.0};
  r.share.count = 1;
  return r;
}

SideResult FreeWaterLaw(const CurveSite& s) {
  const CurveSoil& soil = s.soil;
  const double cu = soil.cu, CA = soil.CA, GA = soil.GA, b = s.b, x = s.x;
  const bool is_static = s.loading == Loading::kStatic;
  const double y50 = soil.E50 * s.bw;
  // AS and AC are taken at the depth x over b, not at xe as in the stiff-clay wedge.
  const double AS = StiffClayAS(x / b);
  const double AC = StiffClayAC(x / b);
  double pc = 0.0;
  if (s.continuous) {
    pc = StiffClayWallResistance(s);
  } else {
    double pct = 2.0 * CA * b + GA * b * x + 2.83 * CA * x;
    if (s.side == Side::kExcavation && std::fabs(s.beta) > 1.0E-20) pct *= s.FS;
    const double pcd = 11.0 * cu * b;
    // The smaller of the wedge value and the deep value 11 cu b is used.
    pc = std::min(pct, pcd);
  }
  const double ES = soil.K * x;
  SideResult r;
  r.pu = pc;
  r.curve = FreeWaterDeflections(y50, AS, is_static);
  for (int n = 1; n <= kSidePoints; ++n) {
    const double y = r.curve.y[n];
    // Each point is capped by the initial line K x y, so the curve follows that line wherever it
    // is lower.
    r.curve.p[n] = std::min(FreeWaterP(y, pc, y50, AS, AC, is_static), ES * y);
  }
  // The residual ratio F weighs the trapezoid.
  r.share.rate = {pc, 0.0};
  r.share.count = 1;
  if (s.loading == Loading::kStatic) {
    // F is the last static branch of FreeWaterP over pc: 0.5 √(6 AS) ≈ 1.225 √AS, less 0.75 AS and
    // 0.411.
    r.share.factor = 1.225 * std::pow(AS, 0.5) - 0.75 * AS - 0.411;
  } else if (s.loading == Loading::kCyclic) {
    // Cyclic: 0.936 AC − 0.102 × 4.1 AS ≈ 0.936 AC − 0.418 AS, the last cyclic branch over pc.
    r.share.factor = 0.936 * AC - 0.418 * AS;
  } else {
    r.share.factor = 0.0;
  }
  return r;
}

double SoftClayEquivalentDepth(double sum, const CurveSite& first) {
  const CurveSoil& soil = first.soil;
  // Only cyclic loading selects the 0.72-scaled form. Static and other loading types take the
  // static integral, as stiff clay always does.
  return ClayEquivalentDepth(sum, soil.cu, soil.GA, first.b, first.loading == Loading::kCyclic);
}

double StiffClayEquivalentDepth(double sum, const CurveSite& first) {
  return ClayEquivalentDepth(sum, first.soil.cu, first.soil.GA, first.b, false);
}

// ---- Models ----

const SoilModel kSoftClayModel = {
    .type = SoilType::kSoftClay,
    .reads = {.strength = true, .E50 = true, .GA = true, .backfill_stress = true},
    .check_strength = nullptr,
    .average = AverageStrength::kNone,
    .cycles = CyclesRule::kNone,
    .equivalent_depth = SoftClayEquivalentDepth,
    .law = SoftClayLaw,
    .share = ShareRule::kPerCurve,
    .p_multiplier_inside = false,
};

// This model names no equivalent-depth function, unlike the two other clay models.
const SoilModel kStiffClayWithFreeWaterModel = {
    .type = SoilType::kStiffClayWithFreeWater,
    .reads = {.strength = true, .E50 = true, .GA = true, .backfill_stress = true},
    .check_strength = nullptr,
    .average = AverageStrength::kFreeWater,
    .cycles = CyclesRule::kNone,
    .equivalent_depth = nullptr,
    .law = FreeWaterLaw,
    .share = ShareRule::kTrapezoid,
    .p_multiplier_inside = false,
};

const SoilModel kStiffClayWithoutFreeWaterModel = {
    .type = SoilType::kStiffClayWithoutFreeWater,
    .reads = {.strength = true, .E50 = true, .GA = true, .backfill_stress = true},
    .check_strength = nullptr,
    .average = AverageStrength::kLayer,
    .cycles = CyclesRule::kStaticSetsOne,
    .equivalent_depth = StiffClayEquivalentDepth,
    .law = StiffClayLaw,
    .share = ShareRule::kTrapezoid,
    .p_multiplier_inside = false,
};

}  // namespace tolven
