// Surcharge pressures: the horizontal pressure of point, line and strip
// loads behind a rigid wall, as ratios m = x/H and n = z/H of the free
// height, at a depth (all surcharge records) and as the force of the current
// surcharge on one earth-pressure layer.
#include <cmath>

#include "pressure/pressure.hpp"

namespace tolven {
namespace {

// Near loads (m up to 0.4) and far loads take different formulas.
constexpr double kNearLoad = Single(0.4f);
constexpr double kNearSquare = Single(0.16f);
constexpr double kPointNear = Single(0.28f);
constexpr double kPointFar = Single(1.77f);
constexpr double kLineNear = Single(0.203f);
// Line and strip constants of the pressure at a depth (quotients of the
// single-precision values, taken in double precision) and of the layer force.
constexpr double kLineAtDepth = Single(4.0f) / Single(3.1416f);
constexpr double kStripAtDepth = Single(2.0f) / Single(3.1416f);
constexpr double kLineOfLayer = Single(1.273f);
constexpr double kStripOfLayer = Single(0.6366f);
// A current load counts above this value.
constexpr double kLoadThreshold = Single(1.0e-4f);
// Depth grid of the pressure at a depth: steps over the wall length.
constexpr int kSurchargeSteps = 200;
// Sample depths of the layer force.
constexpr int kLayerSamples = 10;

// Largest k in 1..200 with k DZ < zs; 0 when there is none.
int SampleIndex(double zs, double DZ) {
  if (!(zs > DZ)) return 0;
  const double ratio = zs / DZ;
  int k = ratio > kSurchargeSteps ? kSurchargeSteps : static_cast<int>(std::ceil(ratio)) - 1;
  if (k < 1) k = 1;
  while (k < kSurchargeSteps && (k + 1) * DZ < zs) ++k;
  while (k > 1 && !(k * DZ < zs)) --k;
  return k;
}

}  // namespace

double PointLoadPressure(double Q, double m, double n, double H) {
  const double n2 = n * n;
  if (m <= kNearLoad) {
    const double c = kNearSquare + n2;
    return kPointNear * Q * n2 / (H * H * (c * c * c));
  }
  const double m2 = m * m;
  const double c = m2 + n2;
  return kPointFar * Q * m2 * n2 / (H * H * (c * c * c));
}

double LineLoadPressure(double Q, double m, double n, double H, double CL) {
  const double n2 = n * n;
  if (m <= kNearLoad) {
    const double c = kNearSquare + n2;
    return kLineNear * Q * n / (H * (c * c));
  }
  const double m2 = m * m;
  const double c = m2 + n2;
  return CL * Q * m2 * n / (H * (c * c));
}

double StripLoadPressure(double q, double x, double b, double z, double DS) {
  const double a1 = std::atan((x - b / 2.0) / z);
  const double a2 = std::atan((x + b / 2.0) / z);
  const double beta = a2 - a1;
  return DS * q * (beta - std::sin(beta) * std::cos(a1 + a2));
}

double SurchargePressureAt(const InputTables& rec, double wall_length, double z0) {
  if (rec.surcharge_count <= 0) return 0.0;
  const double H = rec.wall_info.H;
  const double DZ = wall_length / kSurchargeSteps;
  double pressure = 0.0;
  for (int s = 1; s <= rec.surcharge_count && s <= kMaxSurcharges; ++s) {
    const Surcharge& load = rec.surcharge[s];
    const double zs = z0 + load.ZS;
    const double Q = load.LOAD * load.FS;
    const double m = load.XS / H;
    // Sampled at the grid depth just above the depth below the load.
    const int k = SampleIndex(zs, DZ);
    if (k == 0) continue;
    const double z = k * DZ;
    switch (SurchargeKindOf(load.KIND).value_or(SurchargeKind::kPoint)) {
      case SurchargeKind::kLine:
        pressure += LineLoadPressure(Q, m, z / H, H, kLineAtDepth);
        break;
      case SurchargeKind::kStrip:
        pressure += StripLoadPressure(Q, load.XS, load.BS, z, kStripAtDepth);
        break;
      case SurchargeKind::kPoint:
        pressure += PointLoadPressure(Q, m, z / H, H);
        break;
    }
  }
  return pressure;
}

double LayerSurchargeForce(const EarthPressureLayers& w, int i) {
  const CurrentSurcharge& c = w.surcharge;
  const EarthPressureLayer& layer = w.layer[i];
  const double H = w.H;
  const double T = layer.THK;
  const double m = c.X / H;
  const double share = T / kLayerSamples;
  // Sample depth j of the layer and its ratio to the free height.
  const auto z = [&](int j) { return layer.ZTOP + j * T / kLayerSamples; };
  double force = 0.0;
  if (c.QP > kLoadThreshold) {
    for (int j = 1; j <= kLayerSamples; ++j) force += PointLoadPressure(c.QP, m, z(j) / H, H) * share;
  }
  if (c.QL > kLoadThreshold) {
    for (int j = 1; j <= kLayerSamples; ++j)
      force += LineLoadPressure(c.QL, m, z(j) / H, H, kLineOfLayer) * share;
  }
  if (c.QST > kLoadThreshold) {
    for (int j = 1; j <= kLayerSamples; ++j)
      force += StripLoadPressure(c.QST, c.X, c.B, z(j), kStripOfLayer) * share;
  }
  return force;
}

}  // namespace tolven
