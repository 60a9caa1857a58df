// Rock p-y models: ROCK and WEAK ROCK. Neither uses the equivalent depth nor
// adds to the cumulative resistance.
#include <cmath>
#include <limits>

#include "py/models.hpp"

namespace tolven {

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

double RockP(const RockCurve& c, double y, double pm, double ga, double b, double xe) {
  if (y < c.Y1) return c.KIR * y * pm;
  if (y < c.Y2) return (100.0 * c.SU * (y - c.Y1) + c.P1) * pm;
  return 0.5 * ga * b * xe;
}

void GenerateRock(Run& run, int k) {
  PyGeneration& g = run.py;
  const double b = g.WP;
  const UnitLabels& l = run.labels;
  TextFile& out = run.files.out;
  for (int m = g.FIRST[k]; m <= g.LAST[k]; ++m) {
    const auto [D, mult] = BeginCurve(run, k, m);
    const double S = StrengthAt(run, D);
    const double GA = AverageUnitWeight(run, D);
    const RockCurve c = MakeRockCurve(S, b);
    for (int side = 1; side <= 2; ++side) {
      const double depth = side == 1 ? D : D + g.H;
      const double xe = depth - g.TOP[1];
      const std::initializer_list<FieldValue> values = {l.short_length(),
                                                        l.short_length(),
                                                        l.short_force(),
                                                        l.slash(),
                                                        l.short_length(),
                                                        l.power(),
                                                        l.two(),
                                                        depth,
                                                        b,
                                                        c.SU,
                                                        l.short_length(),
                                                        l.short_force(),
                                                        l.slash(),
                                                        l.short_length()};
      if (side == 1) {
        WriteCurveHeader(run, m);
        // clang-format off
        out.Write(TOLVEN_LAYOUT("(/,/,17X,'DEPTH-EXCAVATION SIDE',5X,'DIAM',8X,'C',7X,/,30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,24X,F10.2,5X,F10.3,1P,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)"),
                  values);
        // clang-format on
      } else {
        // clang-format off
        out.Write(TOLVEN_LAYOUT("(/,/,17X,'DEPTH-BACKFILL SIDE  ',5X,'DIAM',8X,'C',7X,/,30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,24X,F10.2,5X,F10.3,1P,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)"),
                  values);
        // clang-format on
      }
      SideCurve curve;
      for (int n = 1; n <= kSidePoints; ++n) {
        curve.y[n] = (n - 1) * c.Y2 / 15.0;
        curve.p[n] = RockP(c, curve.y[n], mult.p, GA, b, xe);
      }
      // The p-multiplier is inside the curve; only y is multiplied here.
      Multipliers written;
      written.y = mult.y;
      PointOptions options;
      options.multiplier_line = false;
      WriteSidePoints(run, TOLVEN_LAYOUT("(1X,20X,2G20.3)"), TOLVEN_LAYOUT("(I5,1X,1P,2E10.3)"), curve,
                      written, options);
    }
  }
}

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
  const double den = std::pow(c.YRM, 0.25) * c.KIR;
  if (den > 0.0 && std::isfinite(den)) {
    const double base = 0.5 * c.PUR / den;
    c.YA = base > 0.0 ? std::pow(base, 4.0 / 3.0) : 0.0;
  }
  return c;
}

double WeakRockP(const WeakRockCurve& c, double y) {
  if (y < c.YA) return c.KIR * y;
  return std::min(0.5 * c.PUR * std::pow(y / c.YRM, 0.25), c.PUR);
}

SideCurve WeakRockDeflections(double YRM) {
  static const double kFactor[kSidePoints] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                                              0.10,   0.25,  0.5,   0.75,  1.0,   4.0,  8.0,  12.0};
  SideCurve c;
  for (int n = 1; n <= kSidePoints; ++n) c.y[n] = kFactor[n - 1] * YRM;
  return c;
}

void GenerateWeakRock(Run& run, int k) {
  PyGeneration& g = run.py;
  InputTables& rec = run.records;
  if (rec.cycles == 0.0) rec.cycles = 1.0;
  const double b = g.WP;
  const double EIR = g.K[k];
  const UnitLabels& l = run.labels;
  TextFile& out = run.files.out;
  for (int m = g.FIRST[k]; m <= g.LAST[k]; ++m) {
    const auto [D, mult] = BeginCurve(run, k, m);
    const double qu = StrengthAt(run, D);
    if (m > g.FIRST[k] && qu < 1.0E-10) {
      // clang-format off
      WriteErrorLines(run, TOLVEN_LAYOUT("(/,7X,'--------------------WARNING----------------------',/,7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')"));
      // clang-format on
      Stop("");
    }
    const double KRM = E50At(run, D);
    const double RQD = RAt(run, D);
    const double GA = AverageUnitWeight(run, D);
    const double QR = k == 1 ? LayerAverageStrength(run, k, D, qu) : (g.S[2 * k - 1] + qu) / 2.0;
    for (int side = 1; side <= 2; ++side) {
      const double x = side == 1 ? D : D + g.H;
      const WeakRockCurve c = MakeWeakRockCurve(QR, RQD, EIR, KRM, b, x - g.TOP[k]);
      WriteSideStart(run, m, side);
      // clang-format off
      out.Write(TOLVEN_LAYOUT("(/,/,14X,'DEPTH',5X,'DIAM',7X,'Qu',7X,' Eu ',3X,'GAMMA AVG',6X,'E50',/,16X,A2,7X,A2,4X,3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,F10.3,1P,3E10.2,1P,E12.3,/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)"),
                {l.short_depth(), l.short_length(), l.short_force(), l.slash(), l.short_length(), l.power(),
                 l.two(), l.short_force(), l.slash(), l.short_length(), l.power(), l.two(), l.short_force(),
                 l.slash(), l.short_length(), l.power(), l.three(), EchoDepth(run, x), b, qu, EIR, GA, KRM,
                 l.short_length(), l.short_force(), l.slash(), l.short_length()});
      // clang-format on
      SideCurve curve = WeakRockDeflections(c.YRM);
      for (int n = 1; n <= kSidePoints; ++n) curve.p[n] = WeakRockP(c, curve.y[n]);
      PointOptions options;
      options.multiplier_line = false;
      WriteSidePoints(run, TOLVEN_LAYOUT("(21X,2E20.3)"), TOLVEN_LAYOUT("(I5,2(2X,E10.3))"), curve, mult,
                      options);
    }
  }
}

}  // namespace tolven
