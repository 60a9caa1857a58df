// Soil models of the p-y generation against values worked by hand from the
// model formulas: ultimate resistances and their transitions, curve shapes,
// deflection lists, coefficient tables, rock curves and equivalent depths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "py/models.hpp"

namespace tolven {
namespace {

// The cases fit Np = 3 + GA x'/cu + 0.5 x'/b, capped at 9 and zero when cu is zero; at 60 in with
// cu 5, GA 0.03 and b 12 that is 3 + 0.36 + 2.5 = 5.86.
TEST(PyModels, SoftClayUltimateResistance) {
  struct Case {
    const char* name;
    double cu, ga, xe, b, Np;
  };
  // The cap case uses the depth where the two growing terms add to 6, which is 6 / (0.006 +
  // 0.041667) = 125.87 in, so Np lands on 9 exactly there.
  const std::vector<Case> cases = {
      {"surface: Np = 3", 5.0, 0.03, 0.0, 12.0, 3.0},
      {"60 in: 3 + 0.36 + 2.5", 5.0, 0.03, 60.0, 12.0, 5.86},
      {"cap depth: GA x'/cu + 0.5 x'/b = 6", 5.0, 0.03, 6.0 / (0.03 / 5.0 + 0.5 / 12.0), 12.0, 9.0},
      {"no strength", 0.0, 0.03, 60.0, 12.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(SoftClayNp(c.cu, c.ga, c.xe, c.b), c.Np, 1e-12) << c.name;
  // The critical depth is the depth where Np reaches 9; without strength it
  // is the width.
  EXPECT_NEAR(SoftClayCriticalDepth(5.0, 0.03, 12.0), 125.87412587412588, 1e-9);
  // With no cohesion the depth where Np reaches 9 cannot be formed from cu, so the width 12 comes
  // back whether or not GA is zero.
  EXPECT_DOUBLE_EQ(SoftClayCriticalDepth(0.0, 0.03, 12.0), 12.0);
  EXPECT_DOUBLE_EQ(SoftClayCriticalDepth(0.0, 0.0, 12.0), 12.0);
}

// The cases use pu 100 and y50 0.1 and fit p = 0.5 pu (y/y50)^(1/3) on the rising part; at 8 y50
// that is 0.5 × 2 = 1, so the static curve meets pu there and stays.
TEST(PyModels, SoftClayCurve) {
  struct Case {
    const char* name;
    double y, xe, XR;
    bool is_static;
    double p;
  };
  // pu = 100, y50 = 0.1.
  const std::vector<Case> cases = {
      {"zero deflection", 0.0, 50.0, 100.0, true, 0.0},
      {"y50 gives half pu", 0.1, 50.0, 100.0, true, 50.0},
      {"static cube root at 3 y50", 0.3, 50.0, 100.0, true, 50.0 * std::cbrt(3.0)},
      {"static reaches pu at 8 y50", 0.8, 50.0, 100.0, true, 100.0},
      {"static beyond 8 y50", 2.0, 50.0, 100.0, true, 100.0},
      {"cyclic at 3 y50", 0.3, 50.0, 100.0, false, 50.0 * std::cbrt(3.0)},
      {"cyclic below XR falls linearly", 0.9, 50.0, 100.0, false, 54.0},
      {"cyclic below XR at 15 y50", 1.5, 50.0, 100.0, false, 36.0},
      {"cyclic below XR stays", 3.0, 50.0, 100.0, false, 36.0},
      {"cyclic at XR stays at 0.72 pu", 0.9, 100.0, 100.0, false, 72.0},
  };
  // Cyclic cases with xe 50 below XR 100 fall linearly from 0.72 pu at 3 y50 to 0.72 pu xe/XR = 36
  // at 15 y50, then hold. At 9 y50 that is halfway down, 72 − 18 = 54. With xe equal to XR the end
  // value is 72, so the curve holds at 0.72 pu.
  for (const Case& c : cases) {
    EXPECT_NEAR(SoftClayP(c.y, 100.0, 0.1, c.xe, c.XR, c.is_static), c.p, 1e-9) << c.name;
  }
  // Points run from 1 to kSidePoints: point 1 at zero, point 2 at 0.002 y50, point 16 at 8 y50
  // where the static curve reaches pu, and point 17 at 9.6 y50.
  const SideCurve d = SoftClayDeflections(0.1);
  EXPECT_EQ(d.y[1], 0.0);
  EXPECT_NEAR(d.y[2], 0.0002, 1e-15);
  EXPECT_NEAR(d.y[16], 0.8, 1e-15);
  EXPECT_NEAR(d.y[17], 0.96, 1e-15);
}

// The curve gives half pu at y50 and pu at 16 y50, which fits a quarter-power law. With LN 2 the
// deflection scale is stretched by 2.2, so 2.2 y50 gives half pu.
TEST(PyModels, StiffClayWithoutFreeWater) {
  struct Case {
    const char* name;
    double y, LN;
    bool is_static;
    double p;
  };
  // pu = 100, y50 = 0.1; 100 cycles give LN = 2 and the factor 2.2.
  const std::vector<Case> cases = {
      {"static at y50", 0.1, 0.0, true, 50.0},         {"static reaches pu at 16 y50", 1.6, 0.0, true, 100.0},
      {"static beyond", 2.0, 0.0, true, 100.0},        {"cyclic at 2.2 y50", 0.22, 2.0, false, 50.0},
      {"cyclic capped at pu", 4.4, 2.0, false, 100.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(StiffClayP(c.y, 100.0, 0.1, c.LN, c.is_static), c.p, 1e-9) << c.name;

  // Static points: point 2 sits at 0.00016 y50 and points 15 to 17 at 16, 18 and 20 y50, so the
  // last two lie on the pu plateau.
  const SideCurve s = StiffClayDeflections(0.1, 0.0, true);
  EXPECT_NEAR(s.y[2], 1.6e-5, 1e-18);
  EXPECT_NEAR(s.y[15], 1.6, 1e-15);
  EXPECT_NEAR(s.y[16], 1.8, 1e-15);
  EXPECT_NEAR(s.y[17], 2.0, 1e-15);  // 20 y50
  // With LN 2 the last point is 1.25 y50 (16 + 19.2) = 44 y50 = 4.4, and point 16 sits at 30 y50.
  const SideCurve c = StiffClayDeflections(0.1, 2.0, false);
  EXPECT_NEAR(c.y[17], 4.4, 1e-12);  // 1.25 y50 (16 + 19.2) = 44 y50
  EXPECT_NEAR(c.y[16], 3.0, 1e-12);
}

// AS and AC are read by the ratio x/b. AS is 0.60 at both 5 and 7, and AC is 0.30 from 2.5 on, so
// deeper ratios keep the end value.
TEST(PyModels, StiffClayWithFreeWaterCoefficients) {
  struct Case {
    double ratio, AS, AC;
  };
  const std::vector<Case> cases = {
      {0.0, 0.223, 0.20}, {0.5, 0.3415, 0.245}, {2.5, 0.57, 0.30}, {5.0, 0.60, 0.30}, {7.0, 0.60, 0.30},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(StiffClayAS(c.ratio), c.AS, 1e-12) << c.ratio;
    EXPECT_NEAR(StiffClayAC(c.ratio), c.AC, 1e-12) << c.ratio;
  }
}

// Static: p = 0.5 pc sqrt(y/y50) up to AS y50, then less 0.055 pc ((y − AS y50)/(AS y50))^1.25 up
// to 6 AS y50, where the ratio is 5. A falling line then reaches the residual 0.5 pc sqrt(6 AS) −
// 0.411 pc − 0.75 AS pc = 86.6 − 37.5 − 41.1 ≈ 8.0 at 18 AS y50, and the curve holds there beyond.
TEST(PyModels, StiffClayWithFreeWaterCurve) {
  struct Case {
    const char* name;
    double y;
    bool is_static;
    double p;
  };
  // pc = 100, y50 = 0.1, AS = 0.5, AC = 0.3; YP = 0.205.
  const double peak = 100.0 * (0.5 * std::sqrt(3.0) - 0.055 * std::pow(5.0, 1.25));
  const double residual = 100.0 * (0.5 * std::sqrt(3.0) - 0.375) - 41.1;
  // Cyclic: YP = 4.1 AS y50 = 0.205, and the top AC pc = 30 comes at 0.45 YP. At 0.6 YP the
  // parabola term is (0.15/0.45)^2.5. Past 0.6 YP the drop 0.085 pc (y − 0.6 YP)/y50 reaches 20.91
  // at 1.8 YP, the same as 0.102 pc YP/y50, so the flat tail joins at 28.08 − 20.91 = 7.17.
  const std::vector<Case> cases = {
      {"static at A y50", 0.05, true, 50.0 * std::sqrt(0.5)},
      {"static at 6 A y50", 0.3, true, peak},
      {"static at 18 A y50 meets the residual", 0.9, true, residual},
      {"static residual beyond 18 A y50", 1.0, true, residual},
      {"cyclic at 0.45 YP", 0.45 * (4.1 * 0.5 * 0.1), false, 30.0},
      {"cyclic at 0.6 YP", 0.6 * (4.1 * 0.5 * 0.1), false, 30.0 * (1.0 - std::pow(1.0 / 3.0, 2.5))},
      {"cyclic at 1.8 YP", 0.369, false, 0.936 * 30.0 - 8.5 * 2.46},
      {"cyclic beyond 1.8 YP", 1.0, false, 0.936 * 30.0 - 0.102 * 100.0 * 0.205 / 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FreeWaterP(c.y, 100.0, 0.1, 0.5, 0.3, c.is_static), c.p, 1e-9) << c.name;
  }
  // Point 13 ends the rising branch and point 16 starts the static residual. The last point lies
  // at 200 AS y50 when static (10.0) and at 20 YP when cyclic (4.1).
  const SideCurve s = FreeWaterDeflections(0.1, 0.5, true);
  EXPECT_NEAR(s.y[13], 0.3, 1e-15);
  EXPECT_NEAR(s.y[16], 0.9, 1e-15);
  EXPECT_NEAR(s.y[17], 10.0, 1e-12);
  const SideCurve c = FreeWaterDeflections(0.1, 0.5, false);
  EXPECT_NEAR(c.y[13], 0.6 * 0.205, 1e-15);
  EXPECT_NEAR(c.y[17], 20.0 * 0.205, 1e-12);
}

// y[13] is fed back through FreeWaterP for several AS and y50 pairs. The expected value is the
// peak of the rising branch, so a product rounding past the branch end and landing on the next
// branch would show here.
TEST(PyModels, StiffClayWithFreeWaterPointsAtBranchEndsStayOnTheirBranch) {
  // Point 13 lies at 6 AS y50 (static) or 0.6 YP (cyclic): the end of the
  // rising branch, whichever way the products round. pc = 1000, AC = 0.3.
  struct Case {
    double AS, y50;
  };
  const std::vector<Case> cases = {{0.6, 0.09}, {0.5, 0.1}, {0.2243, 0.09}, {0.3, 0.05}};
  for (const Case& c : cases) {
    const SideCurve s = FreeWaterDeflections(c.y50, c.AS, true);
    const double peak = 1000.0 * (0.5 * std::sqrt(6.0 * c.AS) - 0.055 * std::pow(5.0, 1.25));
    EXPECT_NEAR(FreeWaterP(s.y[13], 1000.0, c.y50, c.AS, 0.3, true), peak, 1e-9) << c.AS << " " << c.y50;
    const SideCurve y = FreeWaterDeflections(c.y50, c.AS, false);
    // The cyclic top is AC pc (1 − (1/3)^2.5), with AC pc = 0.3 × 1000 = 300.
    const double top = 300.0 * (1.0 - std::pow(1.0 / 3.0, 2.5));
    EXPECT_NEAR(FreeWaterP(y.y[13], 1000.0, c.y50, c.AS, 0.3, false), top, 1e-9) << c.AS << " " << c.y50;
  }
}

// Static A falls from 2.83 at x/b 0 to 0.88, and B from 2.14 to 0.50, both flat from 5 on since 8
// gives the same. Cyclic A runs from 0.75 to 0.88 and B from 0.53 to 0.55, with 6 giving the end
// values.
TEST(PyModels, SandCoefficientTables) {
  struct Case {
    double ratio;
    bool is_static;
    double A, B;
  };
  const std::vector<Case> cases = {
      {0.0, true, 2.83, 2.14},    {0.25, true, 2.655, 1.985}, {3.5, true, 0.98, 0.62},
      {5.0, true, 0.88, 0.50},    {8.0, true, 0.88, 0.50},    {0.0, false, 0.75, 0.53},
      {1.25, false, 1.09, 0.845}, {6.0, false, 0.88, 0.55},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SandA(c.ratio, c.is_static), c.A, 1e-12) << c.ratio << " static " << c.is_static;
    EXPECT_NEAR(SandB(c.ratio, c.is_static), c.B, 1e-12) << c.ratio << " static " << c.is_static;
  }
}

// At 60 in the wedge value 361.7 is below the flow-around value 927.8, while at 600 in it is above
// (29488 against 9278). The flow-around value is exactly ten times larger at ten times the depth,
// so it is linear in depth.
TEST(PyModels, FrictionalResistances) {
  // Worked separately from the wedge, sloping-ground, flow-around and
  // continuous-wall formulas: phi 32 deg (SAND pi), GA 0.035, b 12, slope
  // 10 deg; SILT phi 30 deg with its pi and wall friction.
  const double phi = 32.0 * kPyPi / 180.0;
  // The slope turns 10 degrees into radians with the divisor 57.2958 rather than pi/180, and the
  // expected values are worked with that divisor.
  const double theta = 10.0 / 57.2958;
  const Wedge w = MakeWedge(phi, kPyPi);
  struct Case {
    const char* name;
    double got, want;
  };
  const double silt_phi = 30.0 * kPyPi / 180.0;
  // The silt wedge takes the full double literal of pi while the sand wedge uses kPyPi. The silt
  // wall-friction angle and its cosine are passed as literal values.
  const Wedge silt = MakeWedge(silt_phi, 3.141592653589793);
  const std::vector<Case> cases = {
      {"wedge at 60", WedgeResistance(w, 0.035, 60.0, 12.0, w.KA), 361.7247125872961},
      {"flow-around at 60", FlowAroundResistance(w, 0.035, 60.0, 12.0), 927.7593974201093},
      {"wedge at 600", WedgeResistance(w, 0.035, 600.0, 12.0, w.KA), 29487.908748376172},
      {"flow-around at 600", FlowAroundResistance(w, 0.035, 600.0, 12.0), 9277.593974201092},
      {"sloping-ground wedge at 60", SlopedWedgeResistance(w, 0.035, 60.0, 12.0, theta), 242.9698432057869},
      {"continuous wall, level", ContinuousWallKp(phi, phi / 2.0, std::cos(phi / 2.0), 0.0),
       5.774865018196501},
      {"continuous wall, sloping", ContinuousWallKp(phi, phi / 2.0, std::cos(phi / 2.0), theta),
       3.5711807309874706},
      {"continuous silt wall, sloping",
       ContinuousWallKp(silt_phi, 0.17453332245349884, 0.9848076840296858, theta), 2.774806300531228},
      {"sloping-ground coefficient", SlopedGroundKa(theta, silt_phi), 0.34951879863803764},
      {"silt wedge on sloping ground",
       WedgeResistance(silt, 0.035, 60.0, 12.0, SlopedGroundKa(theta, silt_phi)), 307.66858742899785},
  };
  // The tolerance is relative, 1e-10 of each expected value, because the values range from about
  // 0.35 to about 29500.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-10 * std::fabs(c.want)) << c.name;
}

// With bw 12: yu = 3 bw/80 = 0.45, ym = bw/60 = 0.2, M = (100 − 60)/0.25 = 160 and N = pm/(M ym) =
// 60/32 = 1.875. CP = pm/ym^(1/N), and the initial line p = ES y meets the parabola at YK =
// (CP/ES)^(N/(N−1)) = 0.01516.
TEST(PyModels, SandCurve) {
  // pu = 100, pm = 60, ES = 1000, bw = 12: yu = 0.45, ym = 0.2, M = 160,
  // N = 1.875, YK = 0.0151557 below ym / 5.
  SandCurve c = MakeSandCurve(100.0, 60.0, 1000.0, 10.0, 12.0, false);
  ASSERT_TRUE(c.parabola);
  EXPECT_NEAR(c.M, 160.0, 1e-12);
  EXPECT_NEAR(c.N, 1.875, 1e-12);
  EXPECT_NEAR(c.CP, 141.55827204090357, 1e-9);
  EXPECT_NEAR(c.YK, 0.015155683998210368, 1e-12);
  const SideCurve d = SandDeflections(c);
  // Point 2 sits at YK/2 and point 3 at YK. Points 3 to 13 go in ten equal steps up to ym, points
  // 13 to 16 in thirds up to yu, and point 17 at 1.2 yu. p follows ES y up to YK, then CP y^(1/N)
  // up to ym, then the line of slope M up to pu, and holds at pu.
  const double y[] = {0.0,        0.007577842,  0.015155684,  0.0336401156, 0.0521245472, 0.0706089788,
                      0.08909341, 0.107577842,  0.1260622736, 0.1445467052, 0.1630311368, 0.1815155684,
                      0.2,        0.2833333333, 0.3666666667, 0.45,         0.54};
  const double p[] = {0.0,         7.577841999, 15.155684,   23.18778377, 29.28809628, 34.43450801,
                      38.98099292, 43.10431631, 46.90804413, 50.45911444, 53.80379174, 56.9756544,
                      60.0,        73.33333333, 86.66666667, 100.0,       100.0};
  for (int n = 1; n <= kSidePoints; ++n) {
    EXPECT_NEAR(d.y[n], y[n - 1], 1e-8) << n;
    EXPECT_NEAR(SandP(c, d.y[n]), p[n - 1], 1e-6) << n;
  }

  // A soft initial line (YK beyond yu) rescales the curve to reach pu on
  // it: ym = ym (pu/ES)/yu, yu = pu/ES, YK = ym/10.
  SandCurve soft = MakeSandCurve(100.0, 60.0, 100.0, 10.0, 12.0, false);
  const SideCurve ds = SandDeflections(soft);
  EXPECT_NEAR(soft.yu, 1.0, 1e-12);
  EXPECT_NEAR(soft.ym, 0.2 / 0.45, 1e-12);
  EXPECT_NEAR(ds.y[3], 0.2 / 4.5, 1e-12);
  EXPECT_NEAR(ds.y[17], 1.2, 1e-12);
  EXPECT_NEAR(SandP(soft, ds.y[16]), 100.0, 1e-9);

  // YK beyond ym/5 starts the list at ym/10.
  SandCurve late = MakeSandCurve(100.0, 60.0, 300.0, 10.0, 12.0, false);
  ASSERT_GT(late.YK, late.ym / 5.0);
  ASSERT_LT(late.YK, late.yu);
  const SideCurve dl = SandDeflections(late);
  EXPECT_NEAR(dl.y[3], 0.02, 1e-15);
  EXPECT_NEAR(dl.y[2], 0.01, 1e-15);
}

TEST(PyModels, SandCurveDegenerateInputsStayFinite) {
  struct Case {
    const char* name;
    double pu, pm, ES, xe;
  };
  // Each case only has to give finite, nondecreasing points. In the third case M = 400 and N =
  // 80/(400 × 0.2) = 1, so N/(N−1) would divide by zero.
  const std::vector<Case> cases = {
      {"no resistance (friction angle 0)", 0.0, 0.0, 500.0, 10.0},
      {"no initial modulus (K = 0)", 100.0, 60.0, 0.0, 10.0},
      {"exponent near 1", 180.0, 80.0, 500.0, 10.0},  // N = pm / (M ym) = 1 nominally
      {"at the surface", 100.0, 60.0, 500.0, 0.0},
  };
  for (const Case& c : cases) {
    SandCurve s = MakeSandCurve(c.pu, c.pm, c.ES, c.xe, 12.0, false);
    const SideCurve d = SandDeflections(s);
    for (int n = 1; n <= kSidePoints; ++n) {
      EXPECT_TRUE(std::isfinite(d.y[n])) << c.name << " point " << n;
      EXPECT_TRUE(std::isfinite(SandP(s, d.y[n]))) << c.name << " point " << n;
      if (n > 1) {
        EXPECT_GE(d.y[n], d.y[n - 1]) << c.name << " point " << n;
      }
    }
  }
  // Without an initial modulus the curve is zero.
  SandCurve s = MakeSandCurve(100.0, 60.0, 0.0, 10.0, 12.0, false);
  const SideCurve d = SandDeflections(s);
  for (int n = 1; n <= kSidePoints; ++n) EXPECT_EQ(SandP(s, d.y[n]), 0.0) << n;
}

// Shape 1 means the parabola meets the initial line. Shape 2 means the initial line meets the
// straight pm–pu line first (ES 280 gives pu/ES 0.357, below yu). Shape 3 means pu/ES is beyond yu
// (ES 200 gives 0.5 > 0.45).
TEST(PyModels, SiltShapes) {
  struct Case {
    const char* name;
    double pu, pm, ES;
    int shape;
  };
  const std::vector<Case> cases = {
      {"parabola meets the initial line", 100.0, 60.0, 1000.0, 1},
      {"initial line meets the straight line", 100.0, 60.0, 280.0, 2},
      {"initial line reaches pu beyond yu", 100.0, 60.0, 200.0, 3},
      {"softening from pm to pu (abs M)", 100.0, 130.0, 1000.0, 1},
  };
  // pm 130 above pu 100 gives M = (100 − 130)/0.25 = −120, and N uses |M|: 130/(120 × 0.2) ≈ 5.42,
  // so the exponent stays positive.
  for (const Case& c : cases) EXPECT_EQ(MakeSiltCurve(c.pu, c.pm, c.ES, 10.0, 12.0).shape, c.shape) << c.name;

  // Softening: N is formed with abs(M) = 120.
  EXPECT_NEAR(MakeSiltCurve(100.0, 130.0, 1000.0, 10.0, 12.0).sand.N, 130.0 / (120.0 * 0.2), 1e-12);

  // Shape 2: YI = (pm - ym M) / (ES - M) = 28 / 120; points 8 and 9 at YI.
  SiltCurve two = MakeSiltCurve(100.0, 60.0, 280.0, 10.0, 12.0);
  const SideCurve d2 = SiltDeflections(two);
  const double YI = 28.0 / 120.0;
  EXPECT_NEAR(d2.y[2], 0.125 * YI, 1e-15);
  EXPECT_NEAR(d2.y[7], 0.875 * YI, 1e-15);
  EXPECT_EQ(d2.y[8], d2.y[9]);
  EXPECT_NEAR(d2.y[15], 0.45, 1e-15);
  EXPECT_NEAR(d2.y[17], 0.54, 1e-15);
  EXPECT_NEAR(SiltP(two, YI), 280.0 * YI, 1e-9);
  EXPECT_NEAR(SiltP(two, 0.45), 100.0, 1e-9);  // ES YI + M (yu - YI) = pu
  EXPECT_NEAR(SiltP(two, 0.5), 100.0, 1e-9);

  // Shape 3: linear up to YB = pu / ES = 0.5, then flat.
  SiltCurve three = MakeSiltCurve(100.0, 60.0, 200.0, 10.0, 12.0);
  const SideCurve d3 = SiltDeflections(three);
  EXPECT_NEAR(d3.y[13], 0.5, 1e-15);
  EXPECT_NEAR(d3.y[17], 0.6, 1e-15);
  EXPECT_NEAR(SiltP(three, 0.25), 50.0, 1e-12);
  EXPECT_NEAR(SiltP(three, 0.6), 100.0, 1e-12);
}

// Up to Y1, p = pm KIR y on the initial line. From P1 4800 the curved branch rises towards SU b =
// 6000 at Y2. Beyond Y2 comes the plateau 0.5 GA b x' = 0.5 × 0.04 × 12 × 100 = 24, where pm is
// not applied. The Y2 case is taken just below Y2 so it stays on the curved branch.
TEST(PyModels, Rock) {
  // S = 1000, b = 12: SU = 500, KIR = 1.0E6, Y1 = 0.0048, P1 = 4800,
  // Y2 = 0.0288 = 0.0024 b.
  const RockCurve c = MakeRockCurve(1000.0, 12.0);
  EXPECT_DOUBLE_EQ(c.SU, 500.0);
  EXPECT_NEAR(c.Y2, 0.0288, 1e-15);
  struct Case {
    const char* name;
    double y, pm, p;
  };
  const std::vector<Case> cases = {
      {"initial line", 0.0024, 1.0, 2400.0},
      {"initial line with p-multiplier", 0.0024, 0.5, 1200.0},
      {"knee", 0.0048, 1.0, 4800.0},
      {"approaching Y2: SU b", 0.0288 - 1e-12, 1.0, 6000.0},
      {"plateau 0.5 GA b x' without the multiplier", 0.03, 0.5, 0.5 * 0.04 * 12.0 * 100.0},
  };
  for (const Case& k : cases) EXPECT_NEAR(RockP(c, k.y, k.pm, 0.04, 12.0, 100.0), k.p, 1e-6) << k.name;
  // Without strength the peak deflection keeps 0.0024 b and the curve is
  // the plateau only.
  const RockCurve z = MakeRockCurve(0.0, 12.0);
  EXPECT_NEAR(z.Y2, 0.0288, 1e-15);
  EXPECT_EQ(RockP(z, 0.01, 1.0, 0.04, 12.0, 100.0), 0.0);
}

// AR = 1 − RQD/150: 1 at RQD 0, 1/3 at 100 and 2/3 at 50. PUR = AR QR b (1 + 1.4 XR/b) down to 3b
// and 5.2 AR QR b below, e.g. 2/3 × 12000 × 1.7 = 13600 at 6 in. KIR = EIR (100 + 400 XR/3b) down
// to 3b and 500 EIR below, and both branches agree at XR 36.
TEST(PyModels, WeakRock) {
  struct Case {
    const char* name;
    double RQD, XR, PUR, KIR;
  };
  const std::vector<Case> cases = {
      {"RQD 0: AR = 1", 0.0, 0.0, 12000.0, 1.0E7},
      {"RQD 100: AR = 1/3", 100.0, 0.0, 4000.0, 1.0E7},
      {"RQD 50 at 6 in", 50.0, 6.0, 13600.0, 1.0E5 * (100.0 + 400.0 * 6.0 / 36.0)},
      {"XR = 3b: both branches", 0.0, 36.0, 5.2 * 12000.0, 5.0E7},
      {"below 3b", 0.0, 40.0, 5.2 * 12000.0, 5.0E7},
  };
  for (const Case& c : cases) {
    const WeakRockCurve w = MakeWeakRockCurve(1000.0, c.RQD, 1.0E5, 0.0005, 12.0, c.XR);
    EXPECT_NEAR(w.PUR, c.PUR, 1e-6) << c.name;
    EXPECT_NEAR(w.KIR, c.KIR, 1e-3) << c.name;
  }
  // QR = 1000, EIR = 1.0E5, KRM = 0.0005, b = 12 at the layer top.
  const WeakRockCurve w = MakeWeakRockCurve(1000.0, 0.0, 1.0E5, 0.0005, 12.0, 0.0);
  EXPECT_NEAR(w.YRM, 0.006, 1e-15);
  EXPECT_NEAR(w.YA, 0.00027849533001676687, 1e-15);
  const SideCurve d = WeakRockDeflections(w.YRM);
  // Point 1 lies at 3.0E-6, on the initial line, with p = KIR y = 30. Point 14 at YRM gives PUR/2
  // = 6000. Points 15 to 17 at 4, 8 and 12 YRM give 6000 times 4^0.25, 8^0.25 and 12^0.25, still
  // below PUR.
  const double p[] = {30,      60,      180,     360,     540,  1200,    2400,    2969.54, 3190.98,
                      3374.05, 4242.64, 5045.38, 5583.63, 6000, 8485.28, 10090.8, 11167.3};
  EXPECT_NEAR(d.y[1], 3.0e-6, 1e-18);  // the first point is not at zero
  for (int n = 1; n <= kSidePoints; ++n) EXPECT_NEAR(WeakRockP(w, d.y[n]), p[n - 1], 1e-5 * p[n - 1]) << n;
  // No strain factor or no modulus: the initial line holds, finite.
  for (const WeakRockCurve& z : {MakeWeakRockCurve(1000.0, 0.0, 1.0E5, 0.0, 12.0, 0.0),
                                 MakeWeakRockCurve(0.0, 0.0, 0.0, 0.0005, 12.0, 0.0)}) {
    const SideCurve dz = WeakRockDeflections(z.YRM);
    for (int n = 1; n <= kSidePoints; ++n) EXPECT_TRUE(std::isfinite(WeakRockP(z, dz.y[n]))) << n;
  }
}

// The soft-clay resistance per depth is 3 cu b + (GA b + 0.5 cu) z = 180 + 2.86 z, so the integral
// to h is L h + Q h^2. Solving 1.43 h^2 + 180 h = 1000 gives 5.3299. Past XR the integral is I =
// 45314.7 and each inch adds 540, giving 125.874 + (1.0E5 − I)/540 = 227.14.
TEST(PyModels, ClayEquivalentDepth) {
  struct Case {
    const char* name;
    double sum, cu;
    bool cyclic;
    double heq;
  };
  // cu = 5, GA = 0.03, b = 12: Q = 1.43, L = 180, XR = 125.874, I = 45314.7
  // (static), 19032.2 (cyclic); deep rates 540 and 388.8.
  const std::vector<Case> cases = {
      {"nothing above", 0.0, 5.0, false, 0.0},
      {"root of the quadratic", 1000.0, 5.0, false, 5.3298733530952775},
      {"beyond XR at 9 cu b", 1.0E5, 5.0, false, 227.14322714322714},
      {"cyclic beyond the cyclic integral", 20000.0, 5.0, true, 128.3634061411839},
      {"cyclic deeper", 40000.0, 5.0, true, 179.8037353592909},
      {"cyclic below the switch uses the static root", 1000.0, 5.0, true, 5.3298733530952775},
      {"no strength: GA b z integrated", 1000.0, 0.0, false, 74.53559924999298},
  };
  // Cyclic sums past 19032.2 go on at 388.8 = 0.72 × 540 from XR, e.g. 125.874 + (20000 −
  // 19032.2)/388.8 = 128.36; smaller cyclic sums take the static root. Without cohesion the
  // integral is GA b h^2/2 = 0.18 h^2, so h = sqrt(1000/0.18) = 74.54.
  for (const Case& c : cases) {
    EXPECT_NEAR(ClayEquivalentDepth(c.sum, c.cu, 0.03, 12.0, c.cyclic), c.heq, 1e-9) << c.name;
  }
  // Continuous at the switch: the root at SUM = I is XR.
  const double I = 45314.68531468532;
  EXPECT_NEAR(ClayEquivalentDepth(I * (1 - 1e-12), 5.0, 0.03, 12.0, false), 125.87412587412588, 1e-6);
  EXPECT_NEAR(ClayEquivalentDepth(I * (1 + 1e-12), 5.0, 0.03, 12.0, false), 125.87412587412588, 1e-6);
}

// All cases share one 32-degree wedge: sand static and cyclic, and silt with cohesion 2. A zero
// sum must give zero depth.
TEST(PyModels, FrictionalEquivalentDepthGrowsContinuously) {
  struct Case {
    const char* name;
    bool silt;
    double cu;
    bool is_static;
  };
  const std::vector<Case> cases = {
      {"sand, static", false, 0.0, true},
      {"sand, cyclic", false, 0.0, false},
      {"silt", true, 2.0, true},
  };
  const Wedge w = MakeWedge(32.0 * kPyPi / 180.0, kPyPi);
  for (const Case& c : cases) {
    EXPECT_EQ(FrictionalEquivalentDepth(0.0, w, 0.035, 12.0, 12.0, 50.0, c.is_static, c.silt, c.cu), 0.0)
        << c.name;
    // Through the integration steps and past the last one, HEQ increases
    // without a jump.
    const double step = 50.0;
    double previous =
        FrictionalEquivalentDepth(1000.0, w, 0.035, 12.0, 12.0, 50.0, c.is_static, c.silt, c.cu);
    // Sums step by 50 up to 2.0E5, and each step must raise HEQ by more than zero and less than 2
    // in. A jump where one integration piece hands over to the next would fail here.
    for (double sum = 1000.0 + step; sum <= 2.0E5; sum += step) {
      const double heq =
          FrictionalEquivalentDepth(sum, w, 0.035, 12.0, 12.0, 50.0, c.is_static, c.silt, c.cu);
      ASSERT_GT(heq, previous) << c.name << " at " << sum;
      ASSERT_LT(heq - previous, 2.0) << c.name << " at " << sum;
      previous = heq;
    }
    EXPECT_GT(previous, 100.0) << c.name;  // the deep rate was reached
  }
  // Zero friction angle: C2 = 0 gives no wedge integral; finite.
  const Wedge flat = MakeWedge(0.0, kPyPi);
  EXPECT_TRUE(
      std::isfinite(FrictionalEquivalentDepth(1000.0, flat, 0.035, 12.0, 12.0, 50.0, true, false, 0.0)));
}

}  // namespace
}  // namespace tolven
