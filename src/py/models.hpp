// Soil models of the p-y generation: one generator per soil type, and the
// formulas of each model (ultimate resistance, curve shape, deflections,
// equivalent depth) as plain functions.
#pragma once

#include <string_view>

#include "model/run.hpp"
#include "py/curve_writer.hpp"
#include "py/profile.hpp"

namespace tolven {

// Unit labels of the parameter blocks: short depth, short length, short
// force, slash, power, two, three.
struct ReportLabels {
  std::string_view L2, LL, F3, SL, PW, C2, C3;
};

// What the generators of a layer take from the run before their curves: the
// loading (static: loading type 1), the width for soil resistance b, the
// width of the deflections bw, the excavation slope angle beta (radians), its
// slope factor FS and the report labels.
struct LayerSetup {
  bool is_static = false;
  double b = 0.0;
  double bw = 0.0;
  double beta = 0.0;
  double FS = 1.0;
  ReportLabels l;
};
LayerSetup SetupLayer(const Run& run);

// Curve m of layer k: its depth D below the excavation level and the
// multipliers at D + H. The first curve of the layer resets CR(k).
struct CurveDepth {
  double D = 0.0;
  Multipliers mult;
};
CurveDepth BeginCurve(Run& run, int k, int m);

// Depth below the ground surface of the side: D (excavation) or D + H.
inline double SideDepth(const PyGeneration& g, int side, double D) { return side == 1 ? D : D + g.H; }

// Depth of the ultimate-resistance formulas: the equivalent depth below the
// first layer.
inline double EquivalentX(const PyGeneration& g, int k, double x) {
  return k > 1 ? x - g.TOP[k] + g.HEQ[k] : x;
}

// Writes the curve header of curve m before side 1, then the side heading.
void WriteSideStart(Run& run, int m, int side);

// Generators: write the curves FIRST(k)..LAST(k) of p-y layer k for both
// sides to the report and the generated p-y curve file, and sum CR(k).
void GenerateSoftClay(Run& run, int k);
void GenerateStiffClayWithFreeWater(Run& run, int k);
void GenerateStiffClayWithoutFreeWater(Run& run, int k);
void GenerateSand(Run& run, int k);
void GenerateSilt(Run& run, int k);
void GenerateRock(Run& run, int k);
void GenerateWeakRock(Run& run, int k);

// Sum of the cumulative resistances of the layers above layer k.
double ResistanceAbove(const PyGeneration& g, int k);

// Average strength from the top of p-y layer k to depth D (side 1), with
// the strength s at D: the mean of the layer's top strength and the strength
// interpolated in the layer; s within 1.0E-5 of the layer top; 0 above the
// excavation level or for a layer without thickness. A depth below the
// layer's last point gets a warning on the report.
double LayerAverageStrength(Run& run, int k, double D, double s);

// Slope factor of the excavation side, 1 / (1 + tan abs(beta)).
double SlopeFactor(double beta);

// ---- SOFT CLAY ----
// Np = 3 + GA x'/cu + 0.5 x'/b for cu > 0, else 0 (before the slope factor
// and the cap of 9).
double SoftClayNp(double cu, double ga, double xe, double b);
// Critical depth XR = 6 cu b / (GA b + 0.5 cu), b when below 1.0E-6.
double SoftClayCriticalDepth(double cu, double ga, double b);
// p at deflection y (static: loading type 1).
double SoftClayP(double y, double pu, double y50, double xe, double XR, bool is_static);
// The 17 deflections, multiples of 8 y50.
SideCurve SoftClayDeflections(double y50);

// ---- STIFF CLAY WITHOUT FREE WATER ----
double StiffClayP(double y, double pu, double y50, double LN, bool is_static);
SideCurve StiffClayDeflections(double y50, double LN, bool is_static);

// ---- STIFF CLAY WITH FREE WATER ----
// Coefficients AS (static) and AC (cyclic) at x / b.
double StiffClayAS(double ratio);
double StiffClayAC(double ratio);
// p at y before the limit ES y (static: A = AS; cyclic: YP = 4.1 AS y50).
double FreeWaterP(double y, double pc, double y50, double AS, double AC, bool is_static);
SideCurve FreeWaterDeflections(double y50, double AS, bool is_static);

// ---- SAND and SILT ----
// Friction angle (radians) and the wedge quantities derived from it.
struct Wedge {
  double phi = 0.0;
  double ALPHA = 0.0;
  double BETA = 0.0;
  double K0 = 0.4;
  double KA = 0.0;  // tan^2(PI/4 - phi/2)
  double KP = 0.0;  // tan^2(PI/4 + phi/2)
};
Wedge MakeWedge(double phi, double pi);

// Coefficients A and B against the depth ratio (static or cyclic rows).
double SandA(double ratio, bool is_static);
double SandB(double ratio, bool is_static);

// Wedge resistance PST in the plain form (with the coefficient KW) and in
// the sloping-ground form of SAND, flow-around resistance PSD.
double WedgeResistance(const Wedge& w, double ga, double xe, double b, double KW);
double SlopedWedgeResistance(const Wedge& w, double ga, double xe, double b, double theta);
double FlowAroundResistance(const Wedge& w, double ga, double xe, double b);
// Passive coefficient of a continuous wall (wall friction DW, ground slope
// TH).
double ContinuousWallKp(double phi, double DW, double cosDW, double TH);
// Coefficient of the SILT wedge on sloping ground.
double SlopedGroundKa(double theta, double phi);

// Curve of SAND (and SILT shape 1): initial line, parabola, straight line,
// plateau.
struct SandCurve {
  double pu = 0.0, pm = 0.0, yu = 0.0, ym = 0.0;
  double ES = 0.0;  // initial modulus K x'
  double M = 0.0, N = 1.0, CP = 0.0, YK = 0.0;
  bool parabola = false;  // N, CP and YK were formed
};
// Sets M, and for x' > 0 N, CP and YK (with abs(M) in N when absolute_m);
// YK = 2 bw when they cannot be formed.
SandCurve MakeSandCurve(double pu, double pm, double ES, double xe, double bw, bool absolute_m);
// Rescales the curve when yu < YK and returns the 17 deflections.
SideCurve SandDeflections(SandCurve& c);
double SandP(const SandCurve& c, double y);

// SILT shapes: 1 SAND curve, 2 initial line then straight line, 3 initial
// line then plateau.
struct SiltCurve {
  SandCurve sand;
  int shape = 1;
  double YI = 0.0;
  double YB = 0.0;
};
SiltCurve MakeSiltCurve(double pu, double pm, double ES, double xe, double bw);
SideCurve SiltDeflections(SiltCurve& c);
double SiltP(const SiltCurve& c, double y);

// ---- Equivalent depth ----
// Clays: SOFT CLAY with cyclic (loading type 0) uses the cyclic integral.
double ClayEquivalentDepth(double sum, double cu, double ga, double b, bool cyclic_soft_clay);
// SAND (cu = 0, 100 steps) and SILT (cu, 50 steps): A from the static or
// cyclic row at z / bw; xc the curve depth.
double FrictionalEquivalentDepth(double sum, const Wedge& w, double ga, double b, double bw, double xc,
                                 bool is_static, bool silt, double cu);

// ---- ROCK and WEAK ROCK ----
struct RockCurve {
  double SU = 0.0, KIR = 0.0, Y1 = 0.0, P1 = 0.0, Y2 = 0.0;
};
RockCurve MakeRockCurve(double S, double b);
// p at y with the p-multiplier pm (the plateau beyond Y2 is 0.5 GA b x'
// without it).
double RockP(const RockCurve& c, double y, double pm, double ga, double b, double xe);

struct WeakRockCurve {
  double PUR = 0.0, KIR = 0.0, YRM = 0.0, YA = 0.0;
};
WeakRockCurve MakeWeakRockCurve(double QR, double RQD, double EIR, double KRM, double b, double XR);
double WeakRockP(const WeakRockCurve& c, double y);
SideCurve WeakRockDeflections(double YRM);

}  // namespace tolven
