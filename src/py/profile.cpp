// Soil profile of the p-y generation and its lookups.
#include "py/profile.hpp"

#include <algorithm>
#include <cmath>

namespace tolven {
namespace {

// The unit-weight points of p-y layer k (unit weight gam), split at the
// water table.
void SetWeightPoints(PyProfile& g, int k, double gam) {
  const PyLayer& layer = g.layer[k];
  const double H = g.H;
  // Below the water table ZWB, measured from the wall top, a point takes the buoyant weight gam -
  // GW0.
  const double buoyant = gam - g.GW0;
  WeightPoint& wt = g.weight[2 * k - 1];
  WeightPoint& wb = g.weight[2 * k];
  wt.XG = layer.TOP;
  wb.XG = layer.BOT;
  wt.GW = H + layer.TOP >= g.ZWB ? buoyant : gam;
  // After a split at the water table in the layer above, this top point moves up to that split.
  if (k > 1) wt.XG = std::min(layer.TOP, g.weight[2 * k - 2].XG);
  // A layer straddling the table ends its full-weight points there: H = 10, ZWB = 15 and a layer 0
  // to 10 put the bottom point at 5.
  if (H + wt.XG < g.ZWB && H + layer.BOT > g.ZWB) {
    wb.XG = g.ZWB - H;
    wb.GW = gam;
  } else {
    wb.GW = H + layer.BOT > g.ZWB ? buoyant : gam;
  }
}

// The strength points of p-y layer k from its input layer; a layer reaching
// below LMAX is cut there (true), its bottom values interpolated.
bool SetStrengthPoints(PyProfile& g, int k, const SoilLayer& input) {
  PyLayer& layer = g.layer[k];
  StrengthPoint& st = g.strength[2 * k - 1];
  StrengthPoint& sb = g.strength[2 * k];
  st = {layer.TOP, input.top.S, input.top.PHI, input.top.E50, input.top.sixth};
  if (!(g.LMAX < layer.BOT + 1.0E-8)) {
    sb = {layer.BOT, input.bottom.S, input.bottom.PHI, input.bottom.E50, input.bottom.sixth};
    return false;
  }
  const double uncut = layer.BOT;
  // Cutting BOT also moves the curve depths set later; TOP = 0, an uncut bottom of 20 and LMAX =
  // 15 give f = 0.75.
  layer.BOT = g.LMAX;
  const double span = uncut - layer.TOP;
  const double f = span != 0.0 ? (g.LMAX - layer.TOP) / span : 0.0;
  sb.XS = g.LMAX;
  sb.S = input.top.S + (input.bottom.S - input.top.S) * f;
  sb.PHI = input.top.PHI + (input.bottom.PHI - input.top.PHI) * f;
  sb.E50 = input.top.E50 + (input.bottom.E50 - input.top.E50) * f;
  sb.R = input.top.sixth + (input.bottom.sixth - input.top.sixth) * f;
  return true;
}

// The five curve depths of p-y layer k.
void SetCurveDepths(PyProfile& g, int k) {
  const double top = g.layer[k].TOP, bottom = g.layer[k].BOT;
  // End curves are inset by DELTA: TOP = 0, BOT = 100 and DELTA = 0.1 give 0.1, 25, 50, 75 and
  // 99.9.
  g.D[5 * k - 4] = top + g.DELTA;
  g.D[5 * k - 3] = top + 0.25 * (bottom - top);
  g.D[5 * k - 2] = top + 0.5 * (bottom - top);
  g.D[5 * k - 1] = top + 0.75 * (bottom - top);
  g.D[5 * k] = bottom - g.DELTA;
}

// Builds the p-y layers from the input layers below the excavation level,
// with their unit-weight and strength points and curve depths.
void WalkInputLayers(PyProfile& g, const InputTables& rec) {
  const int nl = std::clamp<int>(rec.layer_count, 0, kMaxSoilLayers);
  const double H = g.H;
  int k = 0;
  int nscut = 0;
  double BK = 0.0;  // running depth below the excavation level
  double ZB = 0.0;  // running bottom depth below the wall top
  for (int i = 1; i <= nl; ++i) {
    const SoilLayer& input = rec.layer[i];
    ZB += input.THK;
    double thickness = input.THK;
    // ZB runs from the wall top; with H = 10 and thicknesses 6 and 8 the first layer is skipped
    // and the second kept 4 thick.
    if (k == 0) {
      // Layers ending at or above the excavation level do not resist.
      if (ZB <= H) continue;
      thickness = ZB - H;
    }
    ++k;
    PyLayer& layer = g.layer[k];
    layer.TOP = BK;
    BK += thickness;
    layer.BOT = BK;

    SetWeightPoints(g, k, input.top.GAM);
    // Only the first cut layer ends the strength profile.
    if (SetStrengthPoints(g, k, input) && nscut == 0) nscut = 2 * k;
    layer.code = input.type;
    layer.type = SoilTypeOf(input.type);
    layer.K = input.top.K;

    SetCurveDepths(g, k);
  }
  g.NG = 2 * k;
  // Layers after the first cut keep their weight points in NG but leave nlay and NS, so no curve
  // reaches them.
  if (nscut != 0 && nscut < 2 * k) {
    g.nlay = nscut / 2;
    g.NS = nscut;
  } else {
    g.nlay = k;
    g.NS = 2 * k;
  }
  // Input friction angles are in degrees; only the points in use are converted.
  for (int j = 1; j <= g.NS; ++j) g.strength[j].PHI = g.strength[j].PHI * kPyPi / 180.0;
}

// Two buoyant points down to the last strength depth when the last layer
// was split at the water table.
void CompleteUnitWeightProfile(PyProfile& g) {
  if (g.NS < 1 || g.NG < 1 || !(g.strength[g.NS].XS > g.weight[g.NG].XG)) return;
  // The last point holds the full weight at the table, so the two added points are buoyant.
  const double gw = g.weight[g.NG].GW - g.GW0;
  g.weight[g.NG + 1] = {g.weight[g.NG].XG, gw};
  g.weight[g.NG + 2] = {g.strength[g.NS].XS, gw};
  g.NG += 2;
}

// Curve m belongs to the first layer whose bottom is at or below it (strictly
// below for the first curve); a layer passed over gets no curve.
void AssignCurvesToLayers(PyProfile& g) {
  if (g.nlay == 0) return;
  int k = 1;
  for (int m = 1; m <= g.curves; ++m) {
    // The first curve needs a bottom strictly below it; k stops at nlay, so deeper curves stay in
    // the last layer.
    while (k < g.nlay && !(m == 1 ? g.layer[k].BOT > g.D[m] : g.layer[k].BOT >= g.D[m])) {
      ++k;
      // A layer passed over keeps FIRST at 0 and inherits LAST.
      g.layer[k].LAST = g.layer[k - 1].LAST;
    }
    if (g.layer[k].FIRST == 0) g.layer[k].FIRST = m;
    g.layer[k].LAST = m;
  }
  for (int j = k + 1; j <= g.nlay; ++j) g.layer[j].LAST = g.layer[j - 1].LAST;
  g.layer[g.nlay].LAST = g.curves;
}

// First strength point j >= 2 at or below x; 0 if none.
int FindStrengthPoint(const PyProfile& g, double x) {
  // Starting at 2 keeps j - 1 valid as the upper bracket.
  for (int j = 2; j <= g.NS; ++j) {
    if (g.strength[j].XS >= x) return j;
  }
  return 0;
}

double InterpolateStrengthProfile(const PyProfile& g, double StrengthPoint::*v, int j, double x) {
  const StrengthPoint& a = g.strength[j - 1];
  const StrengthPoint& c = g.strength[j];
  const double dx = c.XS - a.XS;
  // Equal depths at a boundary give the lower point's value rather than divide by zero.
  if (dx == 0.0) return c.*v;
  return a.*v + (c.*v - a.*v) * (x - a.XS) / dx;
}

[[noreturn]] void StrengthBeyondProfile(ReportSink& sink, double x) {
  // Written twice, then the run stops.
  for (int i = 0; i < 2; ++i) {
    sink.ErrorLines(TOLVEN_LAYOUT("(/,"
                                  "29X,'**** WARNING ****',/,"
                                  "5X,'THE VALUE OF X =',G9.1,'IS BEYOND THE EXTENT OF',/,"
                                  "5X,'THE INPUT STRENGTH CURVE')"),
                    {x});
  }
  Stop("1", StopCause::kBeyondStrengthCurve);
}

// E50, friction angle and R: at a layer boundary the mean of the two
// values, or the one that is not zero.
double BoundaryRuleAt(const PyProfile& g, ReportSink& sink, double StrengthPoint::*v, double x, bool phi) {
  const int j = FindStrengthPoint(g, x);
  if (j == 0) {
    // The friction angle has its own message and stops without a code.
    if (!phi) StrengthBeyondProfile(sink, x);
    for (int i = 0; i < 2; ++i) {
      sink.ErrorLines(TOLVEN_LAYOUT("(/,"
                                    "29X,'**** WARNING ****',/,"
                                    "5X,'THE VALUE OF X =',G9.1,' IS BEYOND THE EXTENT OF',/,"
                                    "5X,'THE INPUT PHI CURVE')"),
                      {x});
    }
    Stop("", StopCause::kBeyondStrengthCurve);
  }
  if (x == g.strength[g.NS].XS) return g.strength[j].*v;
  // At a boundary, values below kZeroStrength count as absent: U = 0, V = 0.03 give 0.03; U =
  // 0.01, V = 0.03 give 0.02.
  if (j < g.NS && x == g.strength[j].XS && g.strength[j + 1].XS == g.strength[j].XS) {
    const double U = g.strength[j].*v, V = g.strength[j + 1].*v;
    if (V < kZeroStrength) return U;
    if (U < kZeroStrength) return V;
    return (U + V) / 2.0;
  }
  return InterpolateStrengthProfile(g, v, j, x);
}

}  // namespace

PyProfile BuildSoilProfile(const PyGenerationInput& in) {
  const InputTables& rec = in.records;
  const WallInformation& w = rec.wall_info;
  const bool si = in.control.si();
  PyProfile g;
  g.H = w.H;
  g.WA = w.WA;
  g.WP = w.WP;
  g.ZWB = w.ZWB;
  g.QS = rec.uniform.QS;
  g.slope = w.excavation_slope;
  // GW0 is the unit weight of water in each unit system.
  g.GW0 = si ? Single(9.81f) : Single(0.036f);
  g.DELTA = si ? 0.01 : 0.1;
  g.unit_width = rec.foot;
  // Depths are echoed in feet in English units only.
  g.echo_unit = in.control.english() ? 12.0 : 1.0;
  // LMAX is the deepest depth below the excavation level that has soil values.
  g.LMAX = in.wall.length() + 2.0 * in.wall.h - g.H;

  // Order matters: completing the weights needs NS, and assigning curves needs their count.
  WalkInputLayers(g, rec);
  CompleteUnitWeightProfile(g);
  g.curves = 5 * g.nlay;
  AssignCurvesToLayers(g);

  if (g.WP > 0.0) {
    g.SRraw = g.WA / g.WP;
    // SRraw keeps the unclamped ratio for the close-spacing test; with WP = 0 both keep their
    // defaults.
    g.SR = std::max(g.SRraw, 1.0);
  }
  return g;
}

double StrengthAt(const PyProfile& g, ReportSink& sink, double x) {
  const int j = FindStrengthPoint(g, x);
  if (j == 0) StrengthBeyondProfile(sink, x);
  if (x == g.strength[g.NS].XS) return g.strength[j].S;
  // Strength at a boundary takes the deeper layer's value unless it is zero, with no mean.
  if (j < g.NS && x == g.strength[j].XS && g.strength[j + 1].XS == g.strength[j].XS)
    return g.strength[j + 1].S >= kZeroStrength ? g.strength[j + 1].S : g.strength[j].S;
  return InterpolateStrengthProfile(g, &StrengthPoint::S, j, x);
}

double E50At(const PyProfile& g, ReportSink& sink, double x) {
  return BoundaryRuleAt(g, sink, &StrengthPoint::E50, x, false);
}
double FrictionAngleAt(const PyProfile& g, ReportSink& sink, double x) {
  return BoundaryRuleAt(g, sink, &StrengthPoint::PHI, x, true);
}
double RAt(const PyProfile& g, ReportSink& sink, double x) {
  return BoundaryRuleAt(g, sink, &StrengthPoint::R, x, false);
}

double AverageUnitWeight(const PyProfile& g, double x) {
  const double top = g.layer[1].TOP;
  if (x < top || g.NG < 2) return 0.0;
  // Too close to the top to average, so the first positive point weight is used.
  if (x - top < kSmallDepth) {
    for (int j = 1; j <= g.NG; ++j) {
      if (g.weight[j].GW > 0.0) return g.weight[j].GW;
    }
    return g.weight[g.NG].GW;
  }
  if (x > g.weight[g.NG].XG) Stop("4");
  double sum = 0.0;
  // Trapezoids down to x over the depth: points (0, 0.07), (5, 0.07), (5, 0.034), (20, 0.034) and
  // x = 10 give 0.52 / 10 = 0.052.
  for (int j = 2; j <= g.NG; ++j) {
    const WeightPoint& a = g.weight[j - 1];
    const WeightPoint& c = g.weight[j];
    if (c.XG <= x) {
      sum += (a.GW + c.GW) / 2.0 * (c.XG - a.XG);
      continue;
    }
    const double segment = c.XG - a.XG;
    // Segments shorter than kSmallDepth add nothing.
    if (segment >= kSmallDepth) {
      const double gx = a.GW + (c.GW - a.GW) * (x - a.XG) / segment;
      sum += (a.GW + gx) / 2.0 * (x - a.XG);
    }
    break;
  }
  return sum / (x - top);
}

double BackfillVerticalStress(const PyProfile& g, const InputTables& rec, ReportSink& sink, double x) {
  const int nl = std::clamp<int>(rec.layer_count, 0, kMaxSoilLayers);
  // x is measured from the wall top; the stress starts from the surcharge QS.
  double sv = g.QS;
  double top = 0.0;
  bool submerged = false;  // the first sand layer reaching below the water table is passed
  for (int i = 1; i <= nl; ++i) {
    const SoilLayer& layer = rec.layer[i];
    const double bottom = top + layer.THK;
    const bool sand = layer.type == static_cast<std::int32_t>(SoilType::kSand);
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
    // Only sand loses water weight; the first sand layer crossing ZWB marks later ones fully
    // submerged. Sand 0 to 20, GAM 0.07, ZWB = 10, x = 15: 1.05 - 0.18 = 0.87.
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
  sink.out.Write(TOLVEN_LAYOUT("(/,"
                               "29X,'**** WARNING ****',/,"
                               "5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',"
                               "5X,'THE INPUT CURVE FOR UNIT WEIGHT')"),
                 {x});
  Stop("4");
}

double LayerAverageStrength(const PyProfile& g, ReportSink& sink, int k, double D, double s) {
  const StrengthPoint& top = g.strength[2 * k - 1];
  const StrengthPoint& bottom = g.strength[2 * k];
  if (D < 0.0) return 0.0;
  // Near the top the strength s at D stands for the mean; a zero-thickness layer gives 0.
  if (D - top.XS < 1.0E-5) return s;
  const double dx = bottom.XS - top.XS;
  if (dx < 1.0E-6) return 0.0;
  if (D > bottom.XS) {
    sink.out.Write(TOLVEN_LAYOUT("(/,"
                                 "29X,'**** WARNING ****',/,"
                                 "5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF THE/',"
                                 "5X,'INPUT CURVE FOR STRENGTH')"),
                   {D});
  }
  const double sd = top.S + (bottom.S - top.S) * (D - top.XS) / dx;
  // Mean of a linear profile: S 500 to 1500 over 0 to 10 and D = 5 give sd = 1000 and 750.
  return (top.S + sd) / 2.0;
}

double ResistanceAbove(const PyProfile& g, int k) {
  double sum = 0.0;
  // Resistance of the layers above k, from their CR.
  for (int j = 1; j < k; ++j) sum += g.layer[j].CR;
  return sum;
}

Multipliers MultipliersAt(const PyProfile& g, const PyGenerationInput& in, double z) {
  const InputTables& rec = in.records;
  const int nm = std::min<int>(in.control.py_factors, kMaxPyFactors);

  double spacing = 1.0;
  // Close spacing reduces p at and below the excavation level: SRraw = 2 gives about 0.783.
  if (g.SRraw >= kContinuousWallRatio && g.SRraw < kCloseSpacingEnd && z >= g.H) {
    spacing = Single(0.5292f) * std::pow(g.SRraw, Single(0.5659f));
  }
  // Applies with no factor rows, or with rows and close_spacing 1.
  const double f = (nm == 0 || (nm > 0 && rec.close_spacing == 1)) ? spacing : 1.0;

  Multipliers m;
  // Outside the rows only p gets the spacing factor.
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
  // At the deepest depth the first row at that depth is used.
  if (z == rec.factor[nm].depth) {
    m.p = row.pm;
    m.y = row.ym;
  } else if (z == row.depth && r < nm) {
    // A repeated depth takes the second row of the pair.
    const PyFactor& use = rec.factor[r + 1].depth == row.depth ? rec.factor[r + 1] : row;
    m.p = use.pm;
    m.y = use.ym;
  } else {
    // v_a + (v_b - v_a) (z - a) / (b - a), left to right as every
    // interpolation of the run.
    const PyFactor& above = rec.factor[r - 1];
    const double span = row.depth - above.depth;
    m.p = above.pm + (row.pm - above.pm) * (z - above.depth) / span;
    m.y = above.ym + (row.ym - above.ym) * (z - above.depth) / span;
  }
  // The spacing factor scales p only.
  m.p *= f;
  return m;
}

}  // namespace tolven
