// Frictional p-y models: SAND and SILT, with their equivalent depth.
#include <algorithm>
#include <cmath>
#include <limits>

#include "py/models.hpp"

namespace tolven {
namespace {

// Depth ratios of the coefficient tables A and B.
constexpr std::array<double, 10> kRatios = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
const RatioTable<10> kAStatic = {kRatios, {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88}};
const RatioTable<10> kBStatic = {kRatios, {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50}};
const RatioTable<10> kACyclic = {kRatios, {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88}};
const RatioTable<10> kBCyclic = {kRatios, {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55}};

// SILT: pi, and the wall friction angle of a continuous wall (10 degrees).
constexpr double kSiltPi = 3.141592653589793;
constexpr double kSiltWallFriction = 0.17453332245349884;
constexpr double kSiltCosWallFriction = 0.9848076840296858;

}  // namespace

// BETA is pi/4 + phi/2, and KA and KP are the squared tangents of pi/4 ∓ phi/2. For phi = 30° this
// gives KA ≈ 1/3 and KP ≈ 3. K0 is not set here.
Wedge MakeWedge(double phi, double pi) {
  Wedge w;
  w.phi = phi;
  w.ALPHA = phi / 2.0;
  w.BETA = pi / 4.0 + phi / 2.0;
  const double ta = std::tan(pi / 4.0 - phi / 2.0);
  w.KA = ta * ta;
  const double tp = std::tan(w.BETA);
  w.KP = tp * tp;
  return w;
}

double SandA(double ratio, bool is_static) { return CoefficientAt(is_static ? kAStatic : kACyclic, ratio); }
double SandB(double ratio, bool is_static) { return CoefficientAt(is_static ? kBStatic : kBCyclic, ratio); }

// KW takes the place of the active coefficient in the last term: SandLaw passes the wedge's KA,
// SiltLaw its sloped-ground value.
double WedgeResistance(const Wedge& w, double ga, double xe, double b, double KW) {
  const double tb = std::tan(w.BETA), tbp = std::tan(w.BETA - w.phi), tp = std::tan(w.phi);
  const double ta = std::tan(w.ALPHA), sb = std::sin(w.BETA), ca = std::cos(w.ALPHA);
  return ga * xe *
         (w.K0 * xe * tp * sb / (tbp * ca) + (tb / tbp) * (b + xe * tb * ta) +
          w.K0 * xe * tb * (tp * sb - ta) - KW * b);
}

// T grows with the slope. With theta = 0, T = 0, F = 1 and G = 1, and the expression reduces
// exactly to WedgeResistance with KW = KA.
double SlopedWedgeResistance(const Wedge& w, double ga, double xe, double b, double theta) {
  const double tb = std::tan(w.BETA), tbp = std::tan(w.BETA - w.phi), tp = std::tan(w.phi);
  const double ta = std::tan(w.ALPHA), sb = std::sin(w.BETA), ca = std::cos(w.ALPHA);
  const double T = std::tan(theta) * tb;
  const double F = 1.0 / (1.0 + T);
  const double TF = T * F;
  const double G = 4.0 * TF * TF * TF - 3.0 * TF * TF + 1.0;
  return ga * xe *
         ((tb / tbp) * (b + xe * tb * ta * F) * F - w.KA * b + G * w.K0 * xe * tp * sb / (tbp * ca) +
          G * w.K0 * xe * tb * (tp * sb - ta));
}

// This is the flow-around resistance; the callers take the smaller of it and the wedge resistance.
double FlowAroundResistance(const Wedge& w, double ga, double xe, double b) {
  const double tb = std::tan(w.BETA);
  return (w.KA * (std::pow(tb, 8.0) - 1.0) + w.K0 * std::tan(w.phi) * std::pow(tb, 4.0)) * b * ga * xe;
}

// DW is the wall friction angle and TH the ground slope. With TH = 0 and DW = 0 this reduces to
// cos²phi/(1 − sin phi)².
double ContinuousWallKp(double phi, double DW, double cosDW, double TH) {
  const double cp = std::cos(phi);
  // A ground slope steeper than the friction angle leaves no passive wedge
  // term under the root.
  const double arg = std::max(std::sin(phi + DW) * std::sin(phi - TH) / (cosDW * std::cos(TH)), 0.0);
  const double d = 1.0 - std::sqrt(arg);
  return cp * cp / (cosDW * d * d);
}

// For theta = 0, R is sin phi and the result is (1 − sin phi)/(1 + sin phi), the level-ground KA.
// With theta at or above phi, R is 0 and the result is cos theta.
double SlopedGroundKa(double theta, double phi) {
  const double ct = std::cos(theta), cp = std::cos(phi);
  const double R = std::sqrt(std::max(ct * ct - cp * cp, 0.0));
  return ct * (ct - R) / (ct + R);
}

// For bw = 1 this gives yu = 0.0375 and ym ≈ 0.01667; M is the slope of the line from (ym, pm) to
// (yu, pu). YK keeps 2·bw, which is above yu, unless a parabola is built.
SandCurve MakeSandCurve(double pu, double pm, double ES, double xe, double bw, bool absolute_m) {
  SandCurve c;
  c.pu = pu;
  c.pm = pm;
  c.ES = ES;
  c.yu = 3.0 * bw / 80.0;
  c.ym = bw / 60.0;
  c.M = (pu - pm) / (c.yu - c.ym);
  c.YK = 2.0 * bw;
  if (!(xe > 0.0)) return c;
  // The parabola needs a slope, a resistance and an initial modulus, and an
  // exponent other than 1.
  const double Mn = absolute_m ? std::fabs(c.M) : c.M;
  if (Mn == 0.0 || pm == 0.0 || !(ES > 0.0) || !(c.ym > 0.0)) return c;
  // N makes the parabola CP·y^(1/N) pass through (ym, pm) with slope M there. YK is where it meets
  // the initial line ES·y.
  const double N = pm / (Mn * c.ym);
  // N = 1 would divide by zero in the exponent N/(N − 1).
  if (!std::isfinite(N) || N == 0.0 || N == 1.0) return c;
  const double CP = pm / std::pow(c.ym, 1.0 / N);
  const double YK = std::pow(CP / ES, N / (N - 1.0));
  if (!std::isfinite(CP) || !std::isfinite(YK)) return c;
  c.N = N;
  c.CP = CP;
  c.YK = YK;
  c.parabola = true;
  return c;
}

// This changes c, and SandP must read the changed curve, as the laws do. With no parabola, or a
// knee beyond yu, yu becomes pu/ES, ym keeps its ratio to yu, and YK becomes ym/10.
SideCurve SandDeflections(SandCurve& c) {
  if (c.yu < c.YK && c.ES > 0.0) {
    c.ym = c.ym * (c.pu / c.ES) / c.yu;
    c.yu = c.pu / c.ES;
    c.YK = c.ym / 10.0;
  }
  // Example: ym = 0.01 with YK beyond ym/5 gives Y1 = 0.001, then y[4] = 0.0019 through y[12] =
  // 0.0091, then y[13] = ym.
  const double Y1 = c.YK <= c.ym / 5.0 ? c.YK : c.ym / 10.0;
  SideCurve s;
  s.y[1] = 0.0;
  s.y[2] = Y1 / 2.0;
  s.y[3] = Y1;
  for (int j = 1; j <= 9; ++j) s.y[3 + j] = Y1 + j * (c.ym - Y1) / 10.0;
  s.y[13] = c.ym;
  s.y[14] = (c.yu + 2.0 * c.ym) / 3.0;
  s.y[15] = (2.0 * c.yu + c.ym) / 3.0;
  s.y[16] = c.yu;
  s.y[17] = 1.2 * c.yu;
  return s;
}

// Every branch is capped by ES·y, so no point lies above the initial line.
double SandP(const SandCurve& c, double y) {
  if (y == 0.0) return 0.0;
  double p = 0.0;
  if (y >= c.ym) {
    p = y < c.yu ? c.pm + c.M * (y - c.ym) : c.pu;
  } else if (!c.parabola || y <= c.YK) {
    p = c.ES * y;
  } else {
    p = c.CP * std::pow(y, 1.0 / c.N);
  }
  return std::min(p, c.ES * y);
}

// Shape 1 keeps the sand curve when its parabola knee lies in [0, ym). Otherwise YI is where ES·y
// meets pm + M·(y − ym). If ES equals M, YI is NaN; the comparisons then fail and the ES > 0
// branch decides between shape 3 and shape 1.
SiltCurve MakeSiltCurve(double pu, double pm, double ES, double xe, double bw) {
  SiltCurve s;
  s.sand = MakeSandCurve(pu, pm, ES, xe, bw, true);
  const SandCurve& c = s.sand;
  s.shape = 1;
  if (c.parabola && c.YK >= 0.0 && c.YK < c.ym) return s;
  const double den = ES - c.M;
  s.YI = den != 0.0 ? (pm - c.ym * c.M) / den : std::numeric_limits<double>::quiet_NaN();
  if (s.YI >= c.ym && s.YI < c.yu) {
    s.shape = 2;
  } else if (ES > 0.0) {
    s.YB = pu / ES;
    if (c.yu <= s.YB) s.shape = 3;
  }
  return s;
}

// For shape 1, a first knee Y1 above 0.75·ym respaces points 2 to 12 in sixths up to Y1 and then
// up to ym. Shape 3 puts 13 equal steps up to YB and then steps of 5% up to 1.2·YB.
SideCurve SiltDeflections(SiltCurve& s) {
  SideCurve d;
  if (s.shape == 1) {
    d = SandDeflections(s.sand);
    const double Y1 = d.y[3], ym = s.sand.ym;
    if (0.75 * ym < Y1) {
      for (int j = 1; j <= 5; ++j) d.y[1 + j] = j * Y1 / 6.0;
      d.y[7] = Y1;
      for (int j = 1; j <= 5; ++j) d.y[7 + j] = Y1 + j * (ym - Y1) / 6.0;
    }
  } else if (s.shape == 2) {
    static const double kFraction[8] = {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.875, 1.0};
    const double YI = s.YI, yu = s.sand.yu;
    for (int n = 1; n <= 8; ++n) d.y[n] = kFraction[n - 1] * YI;
    d.y[9] = YI;
    for (int j = 1; j <= 5; ++j) d.y[9 + j] = YI + j * (yu - YI) / 6.0;
    d.y[15] = yu;
    d.y[16] = 1.1 * yu;
    d.y[17] = 1.2 * yu;
  } else {
    for (int j = 0; j <= 12; ++j) d.y[1 + j] = j * s.YB / 12.0;
    d.y[14] = 1.05 * s.YB;
    d.y[15] = 1.1 * s.YB;
    d.y[16] = 1.15 * s.YB;
    d.y[17] = 1.2 * s.YB;
  }
  return d;
}

// Shape 2 follows the initial line to YI, then slope M to yu, then pu. Shape 3 is linear up to YB
// and flat after it.
double SiltP(const SiltCurve& s, double y) {
  if (s.shape == 1) return SandP(s.sand, y);
  if (y == 0.0) return 0.0;
  const SandCurve& c = s.sand;
  double p = 0.0;
  if (s.shape == 2) {
    if (y <= s.YI) {
      p = c.ES * y;
    } else if (y < c.yu) {
      p = c.ES * s.YI + c.M * (y - s.YI);
    } else {
      p = c.pu;
    }
  } else {
    p = y <= s.YB ? c.ES * y : c.pu;
  }
  return std::min(p, c.ES * y);
}

// This finds the depth at which the integral of the ultimate resistance from the top equals sum. A
// sum of zero, a negative sum or NaN gives 0.
double FrictionalEquivalentDepth(double sum, const Wedge& w, double ga, double b, double bw, double xc,
                                 bool is_static, bool silt, double cu) {
  if (!(sum > 0.0)) return 0.0;
  const double tb = std::tan(w.BETA), ta = std::tan(w.ALPHA), tp = std::tan(w.phi);
  const double C1 = w.KP - w.KA;
  const double C2 = tb * (w.KP * ta + w.K0 * (tp * std::sin(w.BETA) * (1.0 + 1.0 / std::cos(w.ALPHA)) - ta));
  const double C3 = w.KP * w.KP * (w.KP + w.K0 * tp) - w.KA;
  // ZT is the depth where C1 + C2·z/b reaches C3. Non-positive or non-finite values drop the
  // shallow part.
  double ZT = C2 != 0.0 ? b * (C3 - C1) / C2 : 0.0;
  if (!(ZT > 0.0) || !std::isfinite(ZT)) ZT = 0.0;
  const int steps = silt ? 50 : 100;
  double S = 0.0;
  if (ZT > 0.0) {
    const double DZ = ZT / steps;
    // Right-end rectangles of width DZ. Once the running total passes sum, the crossing is
    // interpolated linearly inside the step.
    for (int i = 1; i <= steps; ++i) {
      const double z = i * DZ;
      const double r = z / b;
      const double PST = ga * b * b * (C1 * r + C2 * r * r);
      double f = SandA(z / bw, is_static) * PST;
      if (silt) f += 3.0 * b * cu + ga * b * z + 0.5 * cu * z;
      const double S1 = S + f * DZ;
      if (S1 > sum) return z - DZ * (S1 - sum) / (S1 - S);
      S = S1;
    }
  }
  // Beyond ZT the rate is constant. Example: S = 100 at ZT = 5, sum = 150 and deep = 25 give 5 +
  // 50/25 = 7.
  const double deep = 0.88 * C3 * ga * b * xc + (silt ? 9.0 * b * cu : 0.0);
  return deep > 0.0 ? ZT + (sum - S) / deep : ZT;
}

// ---- Side laws ----

SideResult SandLaw(const CurveSite& s) {
  // A and B are read at x/bw, whereas SiltLaw uses xe/bw. The initial modulus ES grows with xe.
  const CurveSoil& soil = s.soil;
  const double phi = soil.phi, GA = soil.GA, b = s.b, x = s.x, xe = s.xe, bw = s.bw;
  const bool is_static = s.loading == Loading::kStatic;
  const double theta = std::fabs(s.beta);
  const Wedge w = MakeWedge(phi, kPyPi);
  const double ES = soil.K * xe;
  const double A = SandA(x / bw, is_static);
  const double B = SandB(x / bw, is_static);
  const bool sloped = s.side == Side::kExcavation && theta > 1.0E-15;
  double PST = 0.0, PSD = 0.0, PS = 0.0;
  // For a continuous wall, the wall friction is phi/2 and the slope counts only on the excavation
  // side. The backfill side takes its vertical stress from SVB instead of GA·x.
  if (s.continuous) {
    const double DW = phi / 2.0;
    const double KPC = ContinuousWallKp(phi, DW, std::cos(DW), sloped ? theta : 0.0);
    PS = s.side == Side::kExcavation ? GA * x * b * KPC : soil.SVB * b * KPC;
  } else {
    PST = sloped ? SlopedWedgeResistance(w, GA, xe, b, theta) : WedgeResistance(w, GA, xe, b, w.KA);
    PSD = FlowAroundResistance(w, GA, xe, b);
    PS = std::min(PST, PSD);
  }
  // No resistance below zero (a friction angle at or near 0).
  PS = std::max(PS, 0.0);
  // The ultimate pu and the point pm at ym are fixed fractions A and B of the same PS.
  const double pu = A * PS;
  const double pm = B * PS;
  SideResult r;
  r.pu = pu;
  r.values.A = A;
  r.values.B = B;
  r.values.PST = PST;
  r.values.PSD = PSD;
  r.values.PS = PS;
  SandCurve c = MakeSandCurve(pu, pm, ES, xe, bw, false);
  r.curve = SandDeflections(c);
  for (int n = 1; n <= kSidePoints; ++n) r.curve.p[n] = SandP(c, r.curve.y[n]);
  r.share.rate = {pu, 0.0};
  r.share.count = 1;
  return r;
}

// Unlike sand, pm is 1.5·PF + PC. B is reported but does not enter the curve.
SideResult SiltLaw(const CurveSite& s) {
  const CurveSoil& soil = s.soil;
  const double phi = soil.phi, cu = soil.cu, GA = soil.GA, b = s.b, x = s.x, xe = s.xe, bw = s.bw;
  const bool is_static = s.loading == Loading::kStatic;
  // FS, a function of abs(beta), is the slope factor of theta.
  const double theta = std::fabs(s.beta);
  const Wedge w = MakeWedge(phi, kSiltPi);
  // The wedge coefficient: sloping ground on both sides.
  const double KW = theta > 1.0E-10 ? SlopedGroundKa(theta, phi) : w.KA;
  const double ES = soil.K * xe;
  const double A = SandA(xe / bw, is_static);
  const double B = SandB(xe / bw, is_static);
  const bool sloped = s.side == Side::kExcavation && theta > 1.0E-20;
  double PC = 0.0, PF = 0.0;
  if (s.continuous) {
    const double KPC = ContinuousWallKp(phi, kSiltWallFriction, kSiltCosWallFriction,
                                        s.side == Side::kExcavation ? theta : 0.0);
    PC = 2.0 * cu * b * std::sqrt(std::max(KPC, 0.0));
    if (sloped) PC *= s.FS;
    PF = s.side == Side::kExcavation ? GA * x * b * KPC : soil.SVB * b * KPC;
  } else {
    if (cu != 0.0) {
      // Example: GA = 0.06, xe = 10, cu = 1 and b = 2 give NP = 0.6 + 3 + 2.5 = 6.1 and PC = 12.2.
      // Any NP of 9 or more is held at 9. A cu of zero leaves PC at 0.
      double NP = GA * xe / cu + 3.0 + 0.5 * xe / b;
      if (sloped) NP *= s.FS;
      PC = NP >= 9.0 ? 9.0 * cu * b : NP * cu * b;
    }
    PF = std::min(WedgeResistance(w, GA, xe, b, KW), FlowAroundResistance(w, GA, xe, b));
  }
  // No friction resistance below zero (a friction angle at or near 0).
  PF = std::max(PF, 0.0);
  const double pu = A * PF;
  const double pm = 1.5 * PF + PC;
  SideResult r;
  r.pu = pu;
  r.values.A = A;
  r.values.B = B;
  r.values.PC = PC;
  r.values.PF = PF;
  SiltCurve c = MakeSiltCurve(pu, pm, ES, xe, bw);
  r.curve = SiltDeflections(c);
  for (int n = 1; n <= kSidePoints; ++n) r.curve.p[n] = SiltP(c, r.curve.y[n]);
  r.share.rate = {pu, 0.0};
  r.share.count = 1;
  return r;
}

// Uses the first site's phi, GA, widths and loading, with its D as the depth of the deep rate.
double SandEquivalentDepth(double sum, const CurveSite& first) {
  const CurveSoil& soil = first.soil;
  const Wedge w = MakeWedge(soil.phi, kPyPi);
  return FrictionalEquivalentDepth(sum, w, soil.GA, first.b, first.bw, first.D,
                                   first.loading == Loading::kStatic, false, 0.0);
}

double SiltEquivalentDepth(double sum, const CurveSite& first) {
  const CurveSoil& soil = first.soil;
  const double theta = std::fabs(first.beta);
  Wedge w = MakeWedge(soil.phi, kSiltPi);
  // The wedge coefficient of the silt curves.
  if (theta > 1.0E-10) w.KA = SlopedGroundKa(theta, soil.phi);
  return FrictionalEquivalentDepth(sum, w, soil.GA, first.b, first.bw, first.D,
                                   first.loading == Loading::kStatic, true, soil.cu);
}

// ---- Models ----

const SoilModel kSandModel = {
    .type = SoilType::kSand,
    .reads = {.phi = true, .GA = true, .backfill_stress = true},
    .check_strength = nullptr,
    .average = AverageStrength::kNone,
    .cycles = CyclesRule::kNone,
    .equivalent_depth = SandEquivalentDepth,
    .law = SandLaw,
    .share = ShareRule::kTrapezoidToBottom,
    .p_multiplier_inside = false,
};

// Silt also reads the strength, because cu enters both PC and the equivalent depth.
const SoilModel kSiltModel = {
    .type = SoilType::kSilt,
    .reads = {.phi = true, .strength = true, .GA = true, .backfill_stress = true},
    .check_strength = nullptr,
    .average = AverageStrength::kNone,
    .cycles = CyclesRule::kNone,
    .equivalent_depth = SiltEquivalentDepth,
    .law = SiltLaw,
    .share = ShareRule::kTrapezoidToBottom,
    .p_multiplier_inside = false,
};

}  // namespace tolven
