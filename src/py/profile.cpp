// Soil profile of the p-y generation and its lookups.
#include "py/profile.hpp"

#include <algorithm>
#include <cmath>

#include "py/curve_writer.hpp"

namespace tolven {
namespace {

// Builds the p-y layers from the input layers below the excavation level,
// with their unit-weight and strength points and curve depths.
void WalkInputLayers(Run& run) {
  PyGeneration& g = run.py;
  const InputTables& rec = run.records;
  const int nl = std::clamp<int>(rec.layer_count, 0, kMaxSoilLayers);
  const double H = g.H;
  int k = 0;
  int nscut = 0;
  double BK = 0.0;  // running depth below the excavation level
  double ZB = 0.0;  // running bottom depth below the wall top
  for (int i = 1; i <= nl; ++i) {
    const SoilLayer& layer = rec.layer[i];
    ZB += layer.THK;
    double thickness = layer.THK;
    if (k == 0) {
      // Layers ending at or above the excavation level do not resist.
      if (ZB <= H) continue;
      thickness = ZB - H;
    }
    ++k;
    g.TOP[k] = BK;
    BK += thickness;
    g.BOT[k] = BK;

    // Unit-weight points, split at the water table.
    const double gam = layer.top.GAM;
    const double buoyant = gam - g.GW0;
    const int t = 2 * k - 1, b = 2 * k;
    g.XG[t] = g.TOP[k];
    g.XG[b] = g.BOT[k];
    g.GW[t] = H + g.TOP[k] >= g.ZWB ? buoyant : gam;
    if (k > 1) g.XG[t] = std::min(g.TOP[k], g.XG[t - 1]);
    if (H + g.XG[t] < g.ZWB && H + g.BOT[k] > g.ZWB) {
      g.XG[b] = g.ZWB - H;
      g.GW[b] = gam;
    } else {
      g.GW[b] = H + g.BOT[k] > g.ZWB ? buoyant : gam;
    }

    // Strength points; a layer reaching below LMAX is cut there.
    g.XS[t] = g.TOP[k];
    g.S[t] = layer.top.S;
    g.PHI[t] = layer.top.PHI;
    g.E50[t] = layer.top.E50;
    g.R[t] = layer.top.sixth;
    if (g.LMAX < g.BOT[k] + 1.0E-8) {
      const double uncut = g.BOT[k];
      g.XS[b] = g.LMAX;
      g.BOT[k] = g.LMAX;
      const double span = uncut - g.TOP[k];
      const double f = span != 0.0 ? (g.LMAX - g.TOP[k]) / span : 0.0;
      g.S[b] = layer.top.S + (layer.bottom.S - layer.top.S) * f;
      g.PHI[b] = layer.top.PHI + (layer.bottom.PHI - layer.top.PHI) * f;
      g.E50[b] = layer.top.E50 + (layer.bottom.E50 - layer.top.E50) * f;
      g.R[b] = layer.top.sixth + (layer.bottom.sixth - layer.top.sixth) * f;
      if (nscut == 0) nscut = b;
    } else {
      g.XS[b] = g.BOT[k];
      g.S[b] = layer.bottom.S;
      g.PHI[b] = layer.bottom.PHI;
      g.E50[b] = layer.bottom.E50;
      g.R[b] = layer.bottom.sixth;
    }
    g.TYPE[k] = layer.type;
    g.K[k] = layer.top.K;

    // Five curve depths.
    const double top = g.TOP[k], bottom = g.BOT[k];
    g.D[5 * k - 4] = top + g.DELTA;
    g.D[5 * k - 3] = top + 0.25 * (bottom - top);
    g.D[5 * k - 2] = top + 0.5 * (bottom - top);
    g.D[5 * k - 1] = top + 0.75 * (bottom - top);
    g.D[5 * k] = bottom - g.DELTA;
  }
  g.NG = 2 * k;
  if (nscut != 0 && nscut < 2 * k) {
    g.nlay = nscut / 2;
    g.NS = nscut;
  } else {
    g.nlay = k;
    g.NS = 2 * k;
  }
  for (int j = 1; j <= g.NS; ++j) g.PHI[j] = g.PHI[j] * kPyPi / 180.0;
}

// Two buoyant points down to the last strength depth when the last layer
// was split at the water table.
void CompleteUnitWeightProfile(PyGeneration& g) {
  if (g.NS < 1 || g.NG < 1 || !(g.XS[g.NS] > g.XG[g.NG])) return;
  const double gw = g.GW[g.NG] - g.GW0;
  g.XG[g.NG + 1] = g.XG[g.NG];
  g.XG[g.NG + 2] = g.XS[g.NS];
  g.GW[g.NG + 1] = gw;
  g.GW[g.NG + 2] = gw;
  g.NG += 2;
}

// Curve m belongs to the first layer whose bottom is at or below it (strictly
// below for the first curve); a layer passed over gets no curve.
void AssignCurvesToLayers(PyGeneration& g) {
  for (int k = 1; k <= g.nlay; ++k) {
    g.FIRST[k] = 0;
    g.LAST[k] = 0;
  }
  if (g.nlay == 0) return;
  int k = 1;
  for (int m = 1; m <= g.curves; ++m) {
    while (k < g.nlay && !(m == 1 ? g.BOT[k] > g.D[m] : g.BOT[k] >= g.D[m])) {
      ++k;
      g.LAST[k] = g.LAST[k - 1];
    }
    if (g.FIRST[k] == 0) g.FIRST[k] = m;
    g.LAST[k] = m;
  }
  for (int j = k + 1; j <= g.nlay; ++j) g.LAST[j] = g.LAST[j - 1];
  g.LAST[g.nlay] = g.curves;
}

// First strength point j >= 2 at or below x; 0 if none.
int FindStrengthPoint(const PyGeneration& g, double x) {
  for (int j = 2; j <= g.NS; ++j) {
    if (g.XS[j] >= x) return j;
  }
  return 0;
}

template <typename Column>
double InterpolateStrengthProfile(const PyGeneration& g, const Column& v, int j, double x) {
  const double dx = g.XS[j] - g.XS[j - 1];
  if (dx == 0.0) return v[j];
  return v[j - 1] + (v[j] - v[j - 1]) * (x - g.XS[j - 1]) / dx;
}

[[noreturn]] void StrengthBeyondProfile(Run& run, double x) {
  for (int i = 0; i < 2; ++i) {
    // clang-format off
    WriteErrorLines(run, TOLVEN_LAYOUT("(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',G9.1,'IS BEYOND THE EXTENT OF',/,5X,'THE INPUT STRENGTH CURVE')"),
                    {x});
    // clang-format on
  }
  Stop("1");
}

// E50, friction angle and R: at a layer boundary the mean of the two
// values, or the one that is not zero.
template <typename Column>
double BoundaryRuleAt(Run& run, const Column& v, double x, bool phi) {
  const PyGeneration& g = run.py;
  const int j = FindStrengthPoint(g, x);
  if (j == 0) {
    if (!phi) StrengthBeyondProfile(run, x);
    for (int i = 0; i < 2; ++i) {
      // clang-format off
      WriteErrorLines(run, TOLVEN_LAYOUT("(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',G9.1,' IS BEYOND THE EXTENT OF',/,5X,'THE INPUT PHI CURVE')"),
                      {x});
      // clang-format on
    }
    Stop("");
  }
  if (x == g.XS[g.NS]) return v[j];
  if (j < g.NS && x == g.XS[j] && g.XS[j + 1] == g.XS[j]) {
    const double U = v[j], V = v[j + 1];
    if (V < kZeroStrength) return U;
    if (U < kZeroStrength) return V;
    return (U + V) / 2.0;
  }
  return InterpolateStrengthProfile(g, v, j, x);
}

}  // namespace

void BuildSoilProfile(Run& run) {
  PyGeneration& g = run.py;
  const InputTables& rec = run.records;
  const WallInformation& w = rec.wall_info;
  const bool si = run.control.units == 2;
  g.H = w.H;
  g.WA = w.WA;
  g.WP = w.WP;
  g.ZWB = w.ZWB;
  g.QS = rec.uniform.QS;
  g.slope = w.excavation_slope;
  g.GW0 = si ? Single(9.81f) : Single(0.036f);
  g.DELTA = si ? 0.01 : 0.1;
  g.unit_width = rec.foot;
  // Depths are echoed in feet in English units only.
  g.echo_unit = run.control.units == 1 ? 12.0 : 1.0;
  g.LMAX = run.wall.length() + 2.0 * run.wall.h - g.H;

  g.TOP.Clear();
  g.BOT.Clear();
  g.TYPE.Clear();
  g.K.Clear();
  g.CR.Clear();
  g.HEQ.Clear();
  g.XG.Clear();
  g.GW.Clear();
  g.XS.Clear();
  g.S.Clear();
  g.PHI.Clear();
  g.E50.Clear();
  g.R.Clear();
  g.D.Clear();

  WalkInputLayers(run);
  CompleteUnitWeightProfile(g);
  g.curves = 5 * g.nlay;
  AssignCurvesToLayers(g);

  g.SRraw = 0.0;
  g.SR = 1.0;
  if (g.WP > 0.0) {
    g.SRraw = g.WA / g.WP;
    g.SR = std::max(g.SRraw, 1.0);
  }
}

double StrengthAt(Run& run, double x) {
  const PyGeneration& g = run.py;
  const int j = FindStrengthPoint(g, x);
  if (j == 0) StrengthBeyondProfile(run, x);
  if (x == g.XS[g.NS]) return g.S[j];
  if (j < g.NS && x == g.XS[j] && g.XS[j + 1] == g.XS[j])
    return g.S[j + 1] >= kZeroStrength ? g.S[j + 1] : g.S[j];
  return InterpolateStrengthProfile(g, g.S, j, x);
}

double E50At(Run& run, double x) { return BoundaryRuleAt(run, run.py.E50, x, false); }
double FrictionAngleAt(Run& run, double x) { return BoundaryRuleAt(run, run.py.PHI, x, true); }
double RAt(Run& run, double x) { return BoundaryRuleAt(run, run.py.R, x, false); }

double AverageUnitWeight(Run& run, double x) {
  const PyGeneration& g = run.py;
  const double top = g.TOP[1];
  if (x < top || g.NG < 2) return 0.0;
  if (x - top < kSmallDepth) {
    for (int j = 1; j <= g.NG; ++j) {
      if (g.GW[j] > 0.0) return g.GW[j];
    }
    return g.GW[g.NG];
  }
  if (x > g.XG[g.NG]) Stop("4");
  double sum = 0.0;
  for (int j = 2; j <= g.NG; ++j) {
    if (g.XG[j] <= x) {
      sum += (g.GW[j - 1] + g.GW[j]) / 2.0 * (g.XG[j] - g.XG[j - 1]);
      continue;
    }
    const double segment = g.XG[j] - g.XG[j - 1];
    if (segment >= kSmallDepth) {
      const double gx = g.GW[j - 1] + (g.GW[j] - g.GW[j - 1]) * (x - g.XG[j - 1]) / segment;
      sum += (g.GW[j - 1] + gx) / 2.0 * (x - g.XG[j - 1]);
    }
    break;
  }
  return sum / (x - top);
}

double BackfillVerticalStress(Run& run, double x) {
  const PyGeneration& g = run.py;
  const InputTables& rec = run.records;
  const int nl = std::clamp<int>(rec.layer_count, 0, kMaxSoilLayers);
  double sv = g.QS;
  double top = 0.0;
  bool submerged = false;  // the first sand layer reaching below the water table is passed
  for (int i = 1; i <= nl; ++i) {
    const SoilLayer& layer = rec.layer[i];
    const double bottom = top + layer.THK;
    const bool sand = layer.type == 4;
    if (x <= bottom) {
      sv += layer.top.GAM * (x - top);
      if (sand) {
        if (submerged) {
          sv -= g.GW0 * (x - top);
        } else if (bottom > g.ZWB) {
          sv -= g.GW0 * (x - g.ZWB);
        }
      }
      return sv;
    }
    sv += layer.top.GAM * layer.THK;
    if (sand) {
      if (submerged) {
        sv -= g.GW0 * layer.THK;
      } else if (bottom > g.ZWB) {
        sv -= g.GW0 * (bottom - g.ZWB);
        submerged = true;
      }
    }
    top = bottom;
  }
  // clang-format off
  run.files.out.Write(TOLVEN_LAYOUT("(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,'THE INPUT CURVE FOR UNIT WEIGHT')"),
                      {x});
  // clang-format on
  Stop("4");
}

Multipliers MultipliersAt(const Run& run, double z) {
  const PyGeneration& g = run.py;
  const InputTables& rec = run.records;
  const int nm = std::min<int>(run.control.py_factors, kMaxPyFactors);

  double spacing = 1.0;
  if (g.SRraw >= kContinuousWallRatio && g.SRraw < kCloseSpacingEnd && z >= g.H) {
    spacing = Single(0.5292f) * std::pow(g.SRraw, Single(0.5659f));
  }
  const double f = (nm == 0 || (nm > 0 && rec.close_spacing == 1)) ? spacing : 1.0;

  Multipliers m;
  if (nm < 2 || z < rec.factor[1].depth || z > rec.factor[nm].depth) {
    m.p = f;
    return m;
  }
  int r = nm;
  for (int j = 2; j <= nm; ++j) {
    if (rec.factor[j].depth >= z) {
      r = j;
      break;
    }
  }
  const PyFactor& row = rec.factor[r];
  if (z == rec.factor[nm].depth) {
    m.p = row.pm;
    m.y = row.ym;
  } else if (z == row.depth && r < nm) {
    const PyFactor& use = rec.factor[r + 1].depth == row.depth ? rec.factor[r + 1] : row;
    m.p = use.pm;
    m.y = use.ym;
  } else {
    const PyFactor& above = rec.factor[r - 1];
    const double t = (z - above.depth) / (row.depth - above.depth);
    m.p = above.pm + (row.pm - above.pm) * t;
    m.y = above.ym + (row.ym - above.ym) * t;
  }
  m.p *= f;
  return m;
}

}  // namespace tolven
