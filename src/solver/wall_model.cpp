// Finite-difference wall model: station flexural rigidity, the recursion
// solve and the check below the wall.
#include "solver/wall_model.hpp"

#include <algorithm>
#include <cmath>

#include "model/numeric.hpp"

namespace tolven {
namespace {

// The specified values by their running index; indexes past the storage
// read 0.
SpecifiedValues Specified(const SpecifiedPoints& sp, int i) {
  return i >= 1 && i <= kMaxSpecifiedPoints ? sp.point[i] : SpecifiedValues{};
}

// Secant rigidity of a nonlinear cross section at curvature phi; false when
// the table has fewer than two points (the station keeps its EI).
bool SecantRigidity(const CurvatureLevel& level, double phi, double& ei) {
  const int n = std::min<int>(level.count, kMaxCurvaturePoints);
  if (n < 2) return false;
  const auto& pt = level.point;
  if (phi <= Single(1.0e-8f)) {
    ei = pt[2].M / pt[2].phi;
  } else if (phi >= pt[n].phi) {
    ei = pt[n].M / pt[n].phi;
  } else {
    int p = 2;
    while (p < n && pt[p].phi < phi) ++p;
    const CurvaturePoint& a = pt[p - 1];
    const CurvaturePoint& b = pt[p];
    ei = (a.M + (phi - a.phi) * (b.M - a.M) / (b.phi - a.phi)) / phi;
  }
  return true;
}

}  // namespace

void ComputeStationEI(const ProblemRecords& input, StationTables& st) {
  const WallSections& ws = input.wall_sections;
  const int nsec = std::min(ws.count, kMaxWallSections);
  if (nsec < 1) return;
  const SectionTables& sections = input.sections;
  const int n = input.wall.increments;
  // Wall-section depths are in feet for English units: the depth of a
  // station grows by h/12 there.
  const double step = input.control.english() ? input.wall.h / 12.0 : input.wall.h;
  double z = 0.0;
  for (int s = 0; s <= n; ++s, z += step) {
    const WallSection* section = &ws.section[1];
    enum { kTop, kBottom, kInside } where = kInside;
    if (z <= ws.section[1].top) {
      where = kTop;
    } else if (z >= ws.section[nsec].bottom) {
      section = &ws.section[nsec];
      where = kBottom;
    } else {
      int j = 1;
      while (j < nsec && ws.section[j].bottom < z) ++j;
      section = &ws.section[j];
    }
    const int k = section->cross_section;
    if (k < 1 || k > kMaxCrossSections) continue;
    if (sections.rigidity[k].nonlinear_flag != 0) {
      const double phi = std::abs(st.Y[s - 1] - 2.0 * st.Y[s] + st.Y[s + 1]) / input.wall.h2();
      double ei = 0.0;
      if (SecantRigidity(sections.FirstLevel(k), phi, ei)) st.EI[s] = ei;
    } else if (where == kTop) {
      st.EI[s] = sections.EItop(k);
    } else if (where == kBottom) {
      st.EI[s] = sections.EIbot(k);
    } else {
      st.EI[s] = sections.EItop(k) + (z - section->top) * (sections.EIbot(k) - sections.EItop(k)) /
                                         (section->bottom - section->top);
    }
  }
}

SolveChanges SolveOnce(const ProblemRecords& input, StationTables& st) {
  const int n = input.wall.increments;
  const double h = input.wall.h;
  const double h4 = h / 4.0;
  const double h2 = input.wall.h2();
  const double h3 = input.wall.h3();
  const double two_h = input.wall.two_h();
  const SpecifiedPoints& sp = input.specified;
  const StationTable& EI = st.EI;
  const StationTable& P = st.P;
  const StationTable& R = st.R;
  const StationTable& T = st.T;
  StationTable& RA = st.RA;
  StationTable& RB = st.RB;
  StationTable& RC = st.RC;

  // Forward elimination: Y(s) = RA(s) Y(s+2) + RB(s) Y(s+1) + RC(s).
  int i = 1;
  double D3 = 0.0, RA3 = 0.0, RB3 = 0.0, RC3 = 0.0;  // row above a specified slope
  for (int s = -1; s <= n + 1; ++s) {
    const double A1 = EI[s - 1] - h4 * (h * P[s - 1] + R[s - 1]);
    const double A2 = -2.0 * (EI[s - 1] + EI[s]);
    const double A3 = EI[s - 1] + 4.0 * EI[s] + EI[s + 1] + st.SIT[s] * h3 +
                      h4 * (h * (P[s - 1] + P[s + 1]) + R[s - 1] + R[s + 1]);
    const double A4 = -2.0 * (EI[s] + EI[s + 1]);
    const double A5 = EI[s + 1] - h4 * (h * P[s + 1] + R[s + 1]);
    const double F = st.QIT[s] * h3 - (h2 / 2.0) * (T[s - 1] - T[s + 1]);

    const double E = A1 * RB[s - 2] + A2;
    const double DEN = A3 + E * RB[s - 1] + A1 * RA[s - 2];
    const double D = DEN == 0.0 ? 0.0 : -1.0 / DEN;
    RA[s] = D * A5;
    RB[s] = D * (A4 + E * RA[s - 1]);
    RC[s] = D * (E * RC[s - 1] + A1 * RC[s - 2] - F);

    // A code outside 1..5 (no record sets one) acts as a specified
    // deflection below 1, as the deflection at a specified slope above 5.
    BoundaryCode code = sp.code[s];
    if (code < BoundaryCode::kFree) code = BoundaryCode::kDeflection;
    if (code > BoundaryCode::kBelowSlope) code = BoundaryCode::kSlopeDeflection;
    switch (code) {
      case BoundaryCode::kFree:
        break;
      case BoundaryCode::kDeflection:
        RA[s] = 0.0;
        RB[s] = 0.0;
        RC[s] = Specified(sp, i).SPDEFL;
        ++i;
        break;
      case BoundaryCode::kSlopeDeflection:
        RA[s] = 0.0;
        RB[s] = 0.0;
        RC[s] = Specified(sp, i).SPDEFL;
        break;
      case BoundaryCode::kAboveSlope:
        D3 = D;
        RA3 = RA[s];
        RB3 = RB[s];
        RC3 = RC[s];
        RA[s] = 1.0;
        RB[s] = 0.0;
        RC[s] = -two_h * Specified(sp, i).SPSLOPE;
        break;
      case BoundaryCode::kBelowSlope: {
        const double theta = Specified(sp, i).SPSLOPE;
        const double G = 1.0 / (1.0 - D * (RA3 - 1.0 + RB[s - 1] * RB3) / D3);
        RA[s] = RA[s] * G;
        RB[s] = (RB[s] + D * RA[s - 1] * RB3 / D3) * G;
        RC[s] = (RC[s] + D * (two_h * theta + RC3 + RC[s - 1] * RB3) / D3) * G;
        ++i;
        break;
      }
    }
  }

  // Back-substitution, watching the change of every real station.
  SolveChanges changes;
  DeflectionTable& Y = st.Y;
  Y[n + 2] = 0.0;
  Y[n + 3] = 0.0;
  const double tol = input.wall.tolerance;
  const double ymax = input.wall.max_deflection;
  for (int s = n + 1; s >= -1; --s) {
    const double y = RB[s] * Y[s + 1] + RA[s] * Y[s + 2] + RC[s];
    if (s >= 0 && s <= n) {
      const double change = std::abs(y - Y[s]);
      changes.dmax = std::max(changes.dmax, change);
      // Not known to be within the tolerance or the allowable deflection
      // (a value that is not a number) counts as beyond it.
      if (!(change <= tol)) ++changes.nexc;
      if (!(std::abs(y) <= ymax)) ++changes.nmax;
    }
    Y[s] = y;
  }
  return changes;
}

void CheckBeyondEnd(ReportSink& sink, const WallRecord& wall, const StationTables& st) {
  const int n = wall.increments;
  const double beyond = st.EI[n + 1] + st.Q[n + 1] + st.S[n + 1] + st.T[n + 1] + st.R[n + 1] + st.P[n + 1] +
                        st.EI[n + 2] + st.T[n + 2] + st.R[n + 2] + st.P[n + 2];
  if (beyond != 0.0) ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END')"));
}

}  // namespace tolven
