// Clay p-y models: SOFT CLAY, STIFF CLAY WITH FREE WATER and STIFF CLAY
// WITHOUT FREE WATER.
#include <algorithm>
#include <cmath>

#include "py/models.hpp"

namespace tolven {
namespace {

// Strength, E50 and average unit weight at curve depth D, in this order.
struct ClayParameters {
  double cu = 0.0;
  double E50 = 0.0;
  double GA = 0.0;
};
ClayParameters ClayParametersAt(Run& run, double D) {
  ClayParameters p;
  p.cu = StrengthAt(run, D);
  p.E50 = E50At(run, D);
  p.GA = AverageUnitWeight(run, D);
  return p;
}

// Resistance of a continuous wall in stiff clay at depth x of the side:
// (2 cu + the vertical stress) b, with the slope factor on a sloping
// excavation side.
double StiffClayWallResistance(Run& run, int side, double x, double cu, double GA, double b, double beta,
                               double FS) {
  double pu = 0.0;
  if (side == 1) {
    pu = (2.0 * cu + GA * x) * b;
    if (std::fabs(beta) > 0.0) pu *= FS;
  } else {
    pu = (2.0 * cu + BackfillVerticalStress(run, x)) * b;
  }
  return pu;
}

}  // namespace

double ResistanceAbove(const PyGeneration& g, int k) {
  double sum = 0.0;
  for (int j = 1; j < k; ++j) sum += g.CR[j];
  return sum;
}

double SlopeFactor(double beta) { return 1.0 / (1.0 + std::tan(std::fabs(beta))); }

double LayerAverageStrength(Run& run, int k, double D, double s) {
  const PyGeneration& g = run.py;
  const int top = 2 * k - 1, bottom = 2 * k;
  if (D < 0.0) return 0.0;
  if (D - g.XS[top] < 1.0E-5) return s;
  const double dx = g.XS[bottom] - g.XS[top];
  if (dx < 1.0E-6) return 0.0;
  if (D > g.XS[bottom]) {
    // clang-format off
    run.files.out.Write(TOLVEN_LAYOUT("(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF THE/',5X,'INPUT CURVE FOR STRENGTH')"),
                        {D});
    // clang-format on
  }
  const double sd = g.S[top] + (g.S[bottom] - g.S[top]) * (D - g.XS[top]) / dx;
  return (g.S[top] + sd) / 2.0;
}

// ---- SOFT CLAY ----

double SoftClayNp(double cu, double ga, double xe, double b) {
  if (!(cu > 0.0)) return 0.0;
  return 3.0 + ga * xe / cu + 0.5 * xe / b;
}

double SoftClayCriticalDepth(double cu, double ga, double b) {
  const double den = ga * b + 0.5 * cu;
  const double XR = den != 0.0 ? 6.0 * cu * b / den : 0.0;
  return XR < 1.0E-6 ? b : XR;
}

double SoftClayP(double y, double pu, double y50, double xe, double XR, bool is_static) {
  if (y == 0.0) return 0.0;
  if (y <= 3.0 * y50 || (is_static && y <= 8.0 * y50)) return 0.5 * pu * std::pow(y / y50, 1.0 / 3.0);
  if (is_static) return pu;
  if (xe >= XR) return 0.72 * pu;
  if (y <= 15.0 * y50) return 0.72 * pu + (y - 3.0 * y50) * (0.72 * pu * xe / XR - 0.72 * pu) / (12.0 * y50);
  return 0.72 * pu * xe / XR;
}

SideCurve SoftClayDeflections(double y50) {
  static const double kFactor[kSidePoints] = {0.0,   0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.10, 0.15,
                                              0.225, 0.30,    0.40,   0.50,   0.65, 0.80, 1.0,  1.2};
  SideCurve c;
  const double Y8 = 8.0 * y50;
  for (int n = 1; n <= kSidePoints; ++n) c.y[n] = kFactor[n - 1] * Y8;
  return c;
}

void GenerateSoftClay(Run& run, int k) {
  PyGeneration& g = run.py;
  const int loading = run.records.loading_type;
  const auto [is_static, b, bw, beta, FS, l] = SetupLayer(run);
  TextFile& out = run.files.out;
  for (int m = g.FIRST[k]; m <= g.LAST[k]; ++m) {
    const auto [D, mult] = BeginCurve(run, k, m);
    const auto [cu, E50, GA] = ClayParametersAt(run, D);
    if (k > 1 && m == g.FIRST[k]) {
      g.HEQ[k] = ClayEquivalentDepth(ResistanceAbove(g, k), cu, GA, b, loading == 0);
    }
    const double y50 = 2.5 * E50 * bw;
    const double XR = SoftClayCriticalDepth(cu, GA, b);
    double pu1 = 0.0, xe1 = 0.0;
    for (int side = 1; side <= 2; ++side) {
      const double x = SideDepth(g, side, D);
      const double xe = EquivalentX(g, k, x);
      double pu = 0.0;
      if (ContinuousWall(g)) {
        if (side == 1) {
          pu = (GA * x + 2.0 * cu) * b;
          if (beta != 0.0) pu *= FS;
        } else {
          pu = (BackfillVerticalStress(run, x) + 2.0 * cu) * b;
        }
      } else {
        double Np = SoftClayNp(cu, GA, xe, b);
        if (side == 1 && beta > 0.0) Np *= FS;
        pu = std::min(Np, 9.0) * cu * b;
      }
      if (side == 1) {
        pu1 = pu;
        xe1 = xe;
      }
      WriteSideStart(run, m, side);
      // clang-format off
      out.Write(TOLVEN_LAYOUT("(/,9X,'DEPTH BELOW GS',7X,'DIAM',8X,'C',7X,'GAMMA AVG',6X,'E50',/,15X,A2,13X,A2,5X,A3,A1,A2,A2,A1,2X,A3,A1,A2,A2,A1)"),
                {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL, l.PW, l.C3});
      // clang-format on
      out.Write(TOLVEN_LAYOUT("(8X,F10.2,6X,F10.3,1X,1P,E11.4,1X,1P,E11.4,1X,1P,E12.4)"),
                {EchoDepth(run, x), b, cu, GA, E50});
      out.Write(TOLVEN_LAYOUT("(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)"), {l.LL, l.F3, l.SL, l.LL});
      SideCurve curve = SoftClayDeflections(y50);
      for (int n = 1; n <= kSidePoints; ++n) curve.p[n] = SoftClayP(curve.y[n], pu, y50, xe, XR, is_static);
      // Initial modulus for the small-deflection warning (0/0 when y50 is 0).
      const double modulus = y50 != 0.0 ? 0.5 * pu * std::pow(y50 / kSmallDeflection, 2.0 / 3.0) / y50
                                        : std::numeric_limits<double>::quiet_NaN();
      PointOptions options;
      options.small_deflection_modulus = &modulus;
      WriteSidePoints(run, TOLVEN_LAYOUT("(1X,20X,2F20.3)"), TOLVEN_LAYOUT("(I5,2(1X,1P,E10.3))"), curve,
                      mult, options);
    }
    if (m > g.FIRST[k]) {
      const double dz = D - g.D[m - 1];
      if (loading == 1) {
        g.CR[k] += pu1 * dz;
      } else if (loading == 0) {
        g.CR[k] += 0.72 * pu1 * dz;
        if (xe1 < XR) g.CR[k] += 0.72 * pu1 * (xe1 / XR) * dz;
      }
    }
  }
}

// ---- STIFF CLAY WITHOUT FREE WATER ----

double StiffClayP(double y, double pu, double y50, double LN, bool is_static) {
  if (y == 0.0) return 0.0;
  if (is_static) return y <= 16.0 * y50 ? 0.5 * pu * std::pow(y / y50, 0.25) : pu;
  const double factor = 1.0 + 0.6 * LN;
  if (!(factor > 0.0)) return pu;
  return std::min(0.5 * pu * std::pow(y / (y50 * factor), 0.25), pu);
}

SideCurve StiffClayDeflections(double y50, double LN, bool is_static) {
  static const double kFactor[14] = {0.00001, 0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01,
                                     0.025,   0.05,    0.075,  0.10,   0.25,  0.5,   1.0};
  SideCurve c;
  const double Y16 = 16.0 * y50;
  const double YE = is_static ? 20.0 * y50 : 1.25 * y50 * (16.0 + 9.6 * LN);
  c.y[1] = 0.0;
  for (int j = 0; j < 14; ++j) c.y[j + 2] = Y16 * kFactor[j];
  c.y[16] = (Y16 + YE) / 2.0;
  c.y[17] = YE;
  return c;
}

void GenerateStiffClayWithoutFreeWater(Run& run, int k) {
  PyGeneration& g = run.py;
  const auto [is_static, b, bw, beta, FS, l] = SetupLayer(run);
  TextFile& out = run.files.out;
  double pu_previous = 0.0;
  for (int m = g.FIRST[k]; m <= g.LAST[k]; ++m) {
    const auto [D, mult] = BeginCurve(run, k, m);
    const auto [cu, E50, GA] = ClayParametersAt(run, D);
    const double CA = LayerAverageStrength(run, k, D, cu);
    if (k > 1 && m == g.FIRST[k]) g.HEQ[k] = ClayEquivalentDepth(ResistanceAbove(g, k), cu, GA, b, false);
    if (is_static) run.records.cycles = 1.0;
    const double NC = run.records.cycles;
    const double LN = NC > 0.0 ? std::log10(NC) : 0.0;
    const double y50 = 2.5 * E50 * bw;
    double pu1 = 0.0;
    for (int side = 1; side <= 2; ++side) {
      const double x = SideDepth(g, side, D);
      const double xe = EquivalentX(g, k, x);
      double pu = 0.0;
      if (ContinuousWall(g)) {
        pu = StiffClayWallResistance(run, side, x, cu, GA, b, beta, FS);
      } else {
        double pu_wedge = (3.0 * CA + GA * xe + 0.5 * CA * xe / b) * b;
        if (side == 1 && std::fabs(beta) > 1.0E-20) pu_wedge *= FS;
        pu = std::min(pu_wedge, 9.0 * cu * b);
      }
      if (side == 1) pu1 = pu;
      WriteSideStart(run, m, side);
      // clang-format off
      out.Write(TOLVEN_LAYOUT("(/,/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50',/,16X,A2,12X,A2,5X,3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,5X,F10.3,1P,3E10.2,1P,E12.4,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)"),
                {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL,
                 l.PW, l.C3, EchoDepth(run, x), b, cu, CA, GA, E50, l.LL, l.F3, l.SL, l.LL});
      // clang-format on
      SideCurve curve = StiffClayDeflections(y50, LN, is_static);
      for (int n = 1; n <= kSidePoints; ++n) curve.p[n] = StiffClayP(curve.y[n], pu, y50, LN, is_static);
      WriteSidePoints(run, TOLVEN_LAYOUT("(1X,20X,2F20.5)"), TOLVEN_LAYOUT("(I5,1X,1P,E10.3,1X,1P,E10.3)"),
                      curve, mult);
    }
    if (m > g.FIRST[k]) g.CR[k] += (pu_previous + pu1) / 2.0 * (D - g.D[m - 1]);
    pu_previous = pu1;
  }
}

// ---- STIFF CLAY WITH FREE WATER ----

double StiffClayAS(double ratio) {
  static const RatioTable<6> kAS = {{0.0, 1.0, 2.0, 3.0, 4.0, 5.0}, {0.223, 0.46, 0.55, 0.59, 0.60, 0.60}};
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
      return pc * (0.5 * std::pow(y / y50, 0.5) - 0.055 * std::pow((y - A * y50) / (A * y50), 1.25));
    }
    if (y <= 18.0 * A * y50) {
      return 0.5 * pc * std::pow(6.0 * A, 0.5) - 0.411 * pc - (0.0625 * pc / y50) * (y - 6.0 * A * y50);
    }
    return pc * (0.5 * std::pow(6.0 * A, 0.5) - 0.75 * A) - 0.411 * pc;
  }
  const double YP = 4.1 * AS * y50;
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

void GenerateStiffClayWithFreeWater(Run& run, int k) {
  PyGeneration& g = run.py;
  const int loading = run.records.loading_type;
  const auto [is_static, b, bw, beta, FS, l] = SetupLayer(run);
  const double ES_slope = g.K[k];
  TextFile& out = run.files.out;
  double pc_previous = 0.0;
  double cu_previous = 0.0;
  double integral = 0.0;  // of cu over the layer's curve depths
  for (int m = g.FIRST[k]; m <= g.LAST[k]; ++m) {
    const auto [D, mult] = BeginCurve(run, k, m);
    const auto [cu, E50, GA] = ClayParametersAt(run, D);
    double CA = cu;
    if (k == 1) {
      CA = LayerAverageStrength(run, k, D, cu);
    } else if (m > g.FIRST[k]) {
      integral += (cu_previous + cu) / 2.0 * (D - g.D[m - 1]);
      const double span = D - g.D[g.FIRST[k]];
      CA = span != 0.0 ? integral / span : cu;
    }
    cu_previous = cu;
    const double y50 = E50 * bw;
    double pc1 = 0.0, AS1 = 0.0, AC1 = 0.0;
    for (int side = 1; side <= 2; ++side) {
      const double x = SideDepth(g, side, D);
      const double AS = StiffClayAS(x / b);
      const double AC = StiffClayAC(x / b);
      double pc = 0.0;
      if (ContinuousWall(g)) {
        pc = StiffClayWallResistance(run, side, x, cu, GA, b, beta, FS);
      } else {
        double pct = 2.0 * CA * b + GA * b * x + 2.83 * CA * x;
        if (side == 1 && std::fabs(beta) > 1.0E-20) pct *= FS;
        const double pcd = 11.0 * cu * b;
        pc = std::min(pct, pcd);
      }
      const double ES = ES_slope * x;
      if (side == 1) {
        pc1 = pc;
        AS1 = AS;
        AC1 = AC;
      }
      WriteSideStart(run, m, side);
      // clang-format off
      out.Write(TOLVEN_LAYOUT("(/,/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50',/,15X,A2,13X,A2,5X,2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,1P,E10.2),1P,E12.4)"),
                {l.L2, l.LL, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL, l.PW, l.C2, l.F3, l.SL, l.LL,
                 l.PW, l.C3, EchoDepth(run, x), b, cu, CA, GA, E50});
      // clang-format on
      SideCurve curve = FreeWaterDeflections(y50, AS, is_static);
      for (int n = 1; n <= kSidePoints; ++n) {
        const double y = curve.y[n];
        curve.p[n] = std::min(FreeWaterP(y, pc, y50, AS, AC, is_static), ES * y);
      }
      WriteSidePoints(run, TOLVEN_LAYOUT("(21X,2F20.3)"), TOLVEN_LAYOUT("(I5,1X,1P,E10.3,1X,1P,E10.3)"),
                      curve, mult);
    }
    if (m > g.FIRST[k]) {
      double F = 0.0;
      if (loading == 1) {
        F = 1.225 * std::pow(AS1, 0.5) - 0.75 * AS1 - 0.411;
      } else if (loading == 0) {
        F = 0.936 * AC1 - 0.418 * AS1;
      }
      g.CR[k] += (pc_previous + pc1) / 2.0 * F * (D - g.D[m - 1]);
    }
    pc_previous = pc1;
  }
}

// ---- Equivalent depth of the clays ----

double ClayEquivalentDepth(double sum, double cu, double ga, double b, bool cyclic_soft_clay) {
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

}  // namespace tolven
