// Soil models of the p-y generation. Each model is a law: a pure function
// from a curve site (the depths, the widths, the soil values at the curve
// depth, the loading, the wall type and the slope) to the curve of one side
// (ultimate resistance, the 17 points, its named intermediate values and its
// share of the layer's cumulative resistance). A law writes nothing: the
// report's echo of a law (py/law_echo.hpp) reads the site and the named
// values. The generation frame (py/generation.cpp) reads the profile, calls
// the law of each layer's soil type through the model table and hands the
// results to the echo and the curve file.
//
// Units: L is the internal length unit (inches or metres), F the force unit
// (pounds or kilonewtons). Resistances p are per unit length of wall (F/L),
// deflections y in L, strengths and stresses in F/L^2, unit weights in
// F/L^3, angles in radians unless said otherwise.
#pragma once

#include <array>
#include <optional>

#include "model/py_generation.hpp"
#include "py/profile.hpp"

namespace tolven {

// Points of one side of a curve, 1-based, as the law computes them (before
// the multipliers of the frame).
inline constexpr int kSidePoints = 17;
struct SideCurve {
  std::array<double, kSidePoints + 1> y{};
  std::array<double, kSidePoints + 1> p{};
};

// Soil values at the curve depth D, found on the excavation side and used
// on both sides. Each model reads only what it names (see the model table).
struct CurveSoil {
  double cu = 0.0;   // strength at D (F/L^2): undrained strength; rock: compressive strength
  double E50 = 0.0;  // strain at half the maximum stress (-); weak rock: strain factor KRM (-)
  double phi = 0.0;  // friction angle at D (radians)
  double R = 0.0;    // sixth value at D; weak rock: RQD (percent)
  double GA = 0.0;   // average effective unit weight from the excavation level to D (F/L^3)
  double CA = 0.0;   // average strength (F/L^2): CA of the stiff clays, QR of weak rock
  double K = 0.0;    // per-layer constant: initial modulus slope (F/L^3); weak rock: EIR (F/L^2)
  double LN = 0.0;   // log10 of the number of cycles (0 without cycles)
  double SVB = 0.0;  // vertical stress on the backfill side at x (F/L^2; continuous wall, side 2)
};

// One side of one curve.
struct CurveSite {
  Side side = Side::kExcavation;
  double D = 0.0;           // curve depth below the excavation level (L)
  double x = 0.0;           // depth below the side's ground surface: D, or D + H on side 2 (L)
  double xe = 0.0;          // depth of the resistance formulas: x - TOP(k) + HEQ(k) below layer 1 (L)
  double x_layer = 0.0;     // x - TOP(k), depth below the layer top (L)
  double x_profile = 0.0;   // x - TOP(1) (L)
  double b = 0.0;           // width for soil resistance WP (L)
  double bw = 0.0;          // width of the deflections and ratios: the unit width on a continuous wall (L)
  bool continuous = false;  // spacing ratio below 1.1
  Loading loading = Loading::kStatic;
  double beta = 0.0;  // excavation slope angle (radians)
  double FS = 1.0;    // slope factor 1 / (1 + tan abs(beta)) (-)
  double pm = 1.0;    // p-multiplier at the curve (ROCK applies it inside its curve)
  CurveSoil soil;
};

// Share of the layer's cumulative resistance CR(k) that the excavation
// side of a curve gives, by the model's rule (see ShareRule): up to two
// rates (F/L, each added as rate x dz) and a factor on the trapezoid.
struct ResistanceShare {
  std::array<double, 2> rate{};
  int count = 0;
  double factor = 1.0;
};

// Named intermediate values of a side law that are not site values (0 where
// the law has none).
struct LawValues {
  double A = 0.0;    // SAND, SILT: factor of pu on the governing resistance (-)
  double B = 0.0;    // SAND, SILT: factor of pm on the governing resistance (-)
  double PST = 0.0;  // SAND, open wall: wedge resistance (F/L)
  double PSD = 0.0;  // SAND, open wall: flow-around resistance (F/L)
  double PS = 0.0;   // SAND: governing resistance, not below 0 (F/L)
  double PC = 0.0;   // SILT: cohesion resistance (F/L)
  double PF = 0.0;   // SILT: friction resistance, not below 0 (F/L)
  double SU = 0.0;   // ROCK: half the compressive strength (F/L^2)
};

// What a law gives for one side.
struct SideResult {
  double pu = 0.0;  // ultimate resistance (F/L)
  ResistanceShare share;
  SideCurve curve;
  LawValues values;
  // When set: the small-deflection warning with this modulus (F/L^2) after
  // every point from the second on whose written deflection is below
  // 1.0E-14.
  std::optional<double> small_deflection_modulus;
};

// How a model adds the shares of its curves to CR(k), from the second curve
// of the layer on, with dz = D(m) - D(m-1):
enum class ShareRule {
  kNone,               // nothing (rock)
  kPerCurve,           // each rate x dz
  kTrapezoid,          // (previous rate + rate) / 2 x factor x dz
  kTrapezoidToBottom,  // the same, and at the layer's last curve (BOT(k) - D(m)) x rate
};

// Which average strength a model takes into CurveSoil::CA.
enum class AverageStrength {
  kNone,
  kLayer,      // mean from the layer top to D (LayerAverageStrength)
  kFreeWater,  // layer 1 as kLayer; below it the running mean of the strengths at the layer's curves
  kWeakRock,   // layer 1 as kLayer; below it (strength at the layer top + strength at D) / 2
};

// How a model changes the run's number of cycles.
enum class CyclesRule {
  kNone,
  kStaticSetsOne,  // at every curve, with static loading: 1
  kZeroSetsOne,    // at the start of the layer, when it is exactly 0: 1
};

// A stop that a law raises; the frame writes its message and stops.
enum class LawStop { kRockWithoutStrength };

// The soil values a model reads at the curve depth, in this order: friction
// angle, strength (then the law's check of it), E50, R, average unit weight.
struct SoilReads {
  bool phi = false;
  bool strength = false;
  bool E50 = false;
  bool R = false;
  bool GA = false;
  bool backfill_stress = false;  // SVB on side 2 of a continuous wall
};

// The physics of a soil model; its echo is SoilModelEcho (py/law_echo.hpp).
struct SoilModel {
  SoilType type;
  SoilReads reads;
  // A stop raised on the strength at D (first: the layer's first curve).
  std::optional<LawStop> (*check_strength)(double strength, bool first);
  AverageStrength average;
  CyclesRule cycles;
  // Equivalent depth of the layer from the resistance of the layers above
  // (sum, F) and the excavation side of its first curve; null: not used.
  double (*equivalent_depth)(double sum, const CurveSite& first);
  SideResult (*law)(const CurveSite& site);
  ShareRule share;
  bool p_multiplier_inside;  // the law applies the p-multiplier itself
};

// The model of a soil type.
const SoilModel& ModelOf(SoilType type);

// The entries of the model table, beside their laws.
extern const SoilModel kSoftClayModel;
extern const SoilModel kStiffClayWithFreeWaterModel;
extern const SoilModel kStiffClayWithoutFreeWaterModel;
extern const SoilModel kSandModel;
extern const SoilModel kSiltModel;
extern const SoilModel kRockModel;
extern const SoilModel kWeakRockModel;

// Slope factor of the excavation side, 1 / (1 + tan abs(beta)) (-); beta
// radians.
double SlopeFactor(double beta);

// ---- SOFT CLAY ----
// Np = 3 + GA x'/cu + 0.5 x'/b for cu > 0, else 0 (before the slope factor
// and the cap of 9). cu F/L^2, GA F/L^3, x' and b L.
double SoftClayNp(double cu, double ga, double xe, double b);
// Critical depth XR = 6 cu b / (GA b + 0.5 cu) (L), b when below 1.0E-6.
double SoftClayCriticalDepth(double cu, double ga, double b);
// p at deflection y: pu F/L, y50 and y L, x' and XR L.
double SoftClayP(double y, double pu, double y50, double xe, double XR, bool is_static);
// The 17 deflections (L), multiples of 8 y50 (L).
SideCurve SoftClayDeflections(double y50);
// Side law: pu from Np (or the continuous-wall form), y50 = 2.5 E50 bw.
SideResult SoftClayLaw(const CurveSite& site);

// ---- STIFF CLAY WITHOUT FREE WATER ----
// p (F/L) at y (pu F/L, y and y50 L; LN = log10 of the number of cycles,
// -).
double StiffClayP(double y, double pu, double y50, double LN, bool is_static);
// The 17 deflections (L) from y50 (L) and LN (-).
SideCurve StiffClayDeflections(double y50, double LN, bool is_static);
SideResult StiffClayLaw(const CurveSite& site);

// ---- STIFF CLAY WITH FREE WATER ----
// Coefficients AS (static) and AC (cyclic) (-) at the ratio x / b (-).
double StiffClayAS(double ratio);
double StiffClayAC(double ratio);
// p (F/L) at y before the limit ES y (static: A = AS; cyclic: YP = 4.1 AS
// y50); pc F/L, y and y50 L, AS and AC (-).
double FreeWaterP(double y, double pc, double y50, double AS, double AC, bool is_static);
// The 17 deflections (L) from y50 (L) and AS (-).
SideCurve FreeWaterDeflections(double y50, double AS, bool is_static);
SideResult FreeWaterLaw(const CurveSite& site);

// ---- SAND and SILT ----
// Friction angle and the wedge quantities derived from it (angles in
// radians, coefficients -).
struct Wedge {
  double phi = 0.0;
  double ALPHA = 0.0;
  double BETA = 0.0;
  double K0 = 0.4;
  double KA = 0.0;  // tan^2(PI/4 - phi/2)
  double KP = 0.0;  // tan^2(PI/4 + phi/2)
};
// phi radians; pi the value of pi the model works with.
Wedge MakeWedge(double phi, double pi);

// Coefficients A and B (-) against the depth ratio (-) (static or cyclic
// rows).
double SandA(double ratio, bool is_static);
double SandB(double ratio, bool is_static);

// Wedge resistance PST in the plain form (with the coefficient KW) and in
// the sloping-ground form of SAND, flow-around resistance PSD (F/L): GA
// F/L^3, x' and b L, theta radians.
double WedgeResistance(const Wedge& w, double ga, double xe, double b, double KW);
double SlopedWedgeResistance(const Wedge& w, double ga, double xe, double b, double theta);
double FlowAroundResistance(const Wedge& w, double ga, double xe, double b);
// Passive coefficient (-) of a continuous wall (friction angle phi, wall
// friction DW, ground slope TH, radians; cosDW its cosine).
double ContinuousWallKp(double phi, double DW, double cosDW, double TH);
// Coefficient (-) of the SILT wedge on sloping ground (theta, phi
// radians).
double SlopedGroundKa(double theta, double phi);

// Curve of SAND (and SILT shape 1): initial line, parabola, straight line,
// plateau. pu, pm F/L; yu, ym, YK L; ES F/L^2.
struct SandCurve {
  double pu = 0.0, pm = 0.0, yu = 0.0, ym = 0.0;
  double ES = 0.0;  // initial modulus K x'
  double M = 0.0, N = 1.0, CP = 0.0, YK = 0.0;
  bool parabola = false;  // N, CP and YK were formed
};
// Sets M, and for x' > 0 N, CP and YK (with abs(M) in N when absolute_m);
// YK = 2 bw when they cannot be formed. pu, pm F/L, ES F/L^2, x' and bw L.
SandCurve MakeSandCurve(double pu, double pm, double ES, double xe, double bw, bool absolute_m);
// Rescales the curve when yu < YK and returns the 17 deflections (L).
SideCurve SandDeflections(SandCurve& c);
// p (F/L) at y (L).
double SandP(const SandCurve& c, double y);
SideResult SandLaw(const CurveSite& site);

// SILT shapes: 1 SAND curve, 2 initial line then straight line, 3 initial
// line then plateau. YI and YB deflections (L).
struct SiltCurve {
  SandCurve sand;
  int shape = 1;
  double YI = 0.0;
  double YB = 0.0;
};
// pu, pm F/L, ES F/L^2, x' and bw L.
SiltCurve MakeSiltCurve(double pu, double pm, double ES, double xe, double bw);
// The 17 deflections (L).
SideCurve SiltDeflections(SiltCurve& c);
// p (F/L) at y (L).
double SiltP(const SiltCurve& c, double y);
SideResult SiltLaw(const CurveSite& site);

// ---- Equivalent depth (L) ----
// Clays: SOFT CLAY with cyclic loading uses the cyclic integral. sum F, cu
// F/L^2, GA F/L^3, b L.
double ClayEquivalentDepth(double sum, double cu, double ga, double b, bool cyclic_soft_clay);
// SAND (cu = 0, 100 steps) and SILT (cu, 50 steps): A from the static or
// cyclic row at z / bw; xc the curve depth (L); sum F, GA F/L^3, b and bw
// L, cu F/L^2.
double FrictionalEquivalentDepth(double sum, const Wedge& w, double ga, double b, double bw, double xc,
                                 bool is_static, bool silt, double cu);
// The same for the model of a layer, at the excavation side of its first
// curve (sum F).
double SoftClayEquivalentDepth(double sum, const CurveSite& first);
double StiffClayEquivalentDepth(double sum, const CurveSite& first);
double SandEquivalentDepth(double sum, const CurveSite& first);
double SiltEquivalentDepth(double sum, const CurveSite& first);

// ---- ROCK and WEAK ROCK ----
// ROCK: S the strength (F/L^2), of which half is used; b L. SU and KIR
// F/L^2, Y1 and Y2 L, P1 F/L.
struct RockCurve {
  double SU = 0.0, KIR = 0.0, Y1 = 0.0, P1 = 0.0, Y2 = 0.0;
};
RockCurve MakeRockCurve(double S, double b);
// p (F/L) at y (L) with the p-multiplier pm (-) (the plateau beyond Y2 is
// 0.5 GA b x' without it; GA F/L^3, b and x' L).
double RockP(const RockCurve& c, double y, double pm, double ga, double b, double xe);
SideResult RockLaw(const CurveSite& site);

// WEAK ROCK: QR average compressive strength (F/L^2), RQD percent, EIR rock
// mass modulus (F/L^2), KRM strain factor (-), b L, XR depth below the layer
// top (L). PUR F/L, KIR F/L^2, YRM and YA L.
struct WeakRockCurve {
  double PUR = 0.0, KIR = 0.0, YRM = 0.0, YA = 0.0;
};
WeakRockCurve MakeWeakRockCurve(double QR, double RQD, double EIR, double KRM, double b, double XR);
// p (F/L) at y (L).
double WeakRockP(const WeakRockCurve& c, double y);
// The 17 deflections (L) from YRM (L).
SideCurve WeakRockDeflections(double YRM);
SideResult WeakRockLaw(const CurveSite& site);
// A strength at D (F/L^2) below 1.0E-10 after the layer's first curve stops
// the run.
std::optional<LawStop> WeakRockStrengthCheck(double strength, bool first);

}  // namespace tolven
