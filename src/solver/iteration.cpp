// Nonlinear iteration: linearised soil springs, the solution sequence,
// hinges at tie-backs, damping and the ITERATION MONITORING lines.
#include "solver/iteration.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/numeric.hpp"
#include "solver/results.hpp"
#include "solver/wall_model.hpp"
#include "stations/span.hpp"

namespace tolven {
namespace {

// A solution alternates when every deflection is back within the tolerance
// of the one two iterations before, and so is the previous one.
bool Alternates(const StationTables& st, int n, double tol) {
  for (int s = 0; s <= n; ++s) {
    if (!(std::abs(st.Y[s] - st.YP2[s]) <= tol) || !(std::abs(st.YP1[s] - st.YP3[s]) <= tol)) return false;
  }
  return true;
}

// The flexural rigidity after an iteration: from the new deflections, then
// hinges (zero moment) at every tie-back but the first when asked for.
void UpdateRigidity(const ProblemRecords& input, StationTables& st) {
  ComputeStationEI(input, st);
  const int tie_backs = std::min(input.records.tie_back_count, kMaxTieBacks);
  if (tie_backs <= 0 || input.control.hinge_option != 1) return;
  for (int t = 2; t <= tie_backs; ++t) {
    const int s = input.records.tie_back[t].station;
    if (s >= StationTable::kFirst && s <= StationTable::kLast) st.EI[s] = 0.0;
  }
}

// The springs of an iteration start from the wall's own loads and
// stiffnesses; the soil springs are added to them.
void ResetSprings(StationTables& st, int n) {
  for (int s = -1; s <= n + 1; ++s) {
    st.QIT[s] = st.Q[s];
    st.SIT[s] = st.S[s];
    st.SOILR[s] = 0.0;
  }
}

// Stations whose deflection moved by more than the tolerance since the last
// iteration: a station is open unless its change is known to be within the
// tolerance (a change that is not a number never closes).
int OpenStations(const StationTables& st, int n, double tol) {
  int open = 0;
  for (int s = 0; s <= n; ++s) {
    if (!(std::abs(st.Y[s] - st.YP1[s]) <= tol)) ++open;
  }
  return open;
}

// A solve whose deflections are not all finite ends the problem.
void CheckDeflectionsFinite(ReportSink& sink, const StationTables& st, int n) {
  if (const std::optional<int> s = FirstNonFiniteDeflection(st, n)) NotFiniteStop(sink, *s, "DEFLECTION");
}

// An alternating solution is pulled towards the previous one, each damping
// with the next weight.
void DampAlternation(StationTables& st, int n, int& dampings, int& divisor) {
  const double w = DampingWeight(dampings, divisor);
  for (int s = 0; s <= n; ++s) st.Y[s] = w * st.Y[s] + (1.0 - w) * st.YP1[s];
  ++dampings;
}

// The deflections of the last three iterations move one place back; the
// older ones start to be kept from the third and fourth iteration on.
void KeepHistory(StationTables& st, int n, int iteration) {
  for (int s = 0; s <= n; ++s) {
    if (iteration >= 4) st.YP3[s] = st.YP2[s];
    if (iteration >= 3) st.YP2[s] = st.YP1[s];
    st.YP1[s] = st.Y[s];
  }
}

// Every curve of the table must be usable before any spring is added: a
// curve flagged as missing ends the analysis, too many curves or points
// stop it.
void CheckCurveTable(ReportSink& sink, const CurveTable& curves) {
  const int npy = curves.count;
  if (npy > kMaxCurves) TooMuchData(sink);
  for (int k = 1; k <= npy; ++k) {
    const PyCurve& c = curves.curve[k];
    if (c.flag < 0) throw EndOfAnalysis{};
    if (c.count > kMaxCurvePoints) TooMuchData(sink);
  }
}

// The far curve of the link that starts with curve k: the first curve at a
// deeper station (further curves at the start station are passed over).
// Beyond the table's count when there is none.
int FarCurveOfLink(ReportSink& sink, const CurveTable& curves, int k) {
  const int a = curves.curve[k].station;
  int j = k + 1;
  while (j <= curves.count && curves.curve[j].station <= a) {
    if (curves.curve[j].station < a) {
      ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR STOP -- STATIONS NOT IN ORDER')"));
    }
    ++j;
  }
  return j;
}

void WriteMonitoringHeader(TextFile& monitor) {
  monitor.Write(TOLVEN_LAYOUT(
      "(/,/,'     ITERATION MONITORING',/,"
      "'     --------------------',/,/,"
      "'    ITER     NODES      MAX. CHANGE     DEF.  ','      DEF.        DEF.        DEF. ',/,"
      "'            EXC. TOL.    DEFLECTION    NODE 0 ','     NODE 1      NODE 2      NODE 3',/,"
      "'    ----    ---------   -----------    ------ ','     ------      ------      ------')"));
}

}  // namespace

SoilSpring LineariseCurve(const PyCurve& curve, double y) {
  const int n = std::min<int>(curve.count, kMaxCurvePoints);
  if (n < 2) return {};  // no segment
  int hi = n;            // beyond the last point: the last segment, extrapolated
  if (n > 2) {
    for (int i = 2; i <= n; ++i) {
      if (curve.y[i] >= y) {
        hi = i;
        break;
      }
    }
  }
  const double y_lo = curve.y[hi - 1];
  const double y_hi = curve.y[hi];
  const double p_lo = curve.p[hi - 1];
  const double p_hi = curve.p[hi];
  if (y_hi == y_lo) return {};
  SoilSpring spring;
  const double g = (p_hi - p_lo) / (y_hi - y_lo);
  spring.K = -g;
  spring.p0 = p_lo + spring.K * y_lo;
  spring.p = p_lo - spring.K * (y - y_lo);
  return spring;
}

void AddSoilSprings(ReportSink& sink, const WallRecord& wall, const CurveTable& curves, StationTables& st) {
  CheckCurveTable(sink, curves);
  const int npy = curves.count;
  const int n = wall.increments;
  const double h = wall.h;
  auto add = [&](int s, double weight, const SoilSpring& spring) {
    st.SIT[s] += weight * spring.K;
    st.QIT[s] += weight * spring.p0;
    st.SOILR[s] += weight * spring.p / h;
  };

  int k = 1;
  while (k <= npy) {
    const PyCurve& first = curves.curve[k];
    if (first.flag == 0) {  // a curve standing alone
      const int s = first.station;
      if (s >= DeflectionTable::kFirst && s <= n) add(s, 1.0, LineariseCurve(first, st.Y[s]));
      ++k;
      continue;
    }
    if (k == npy) break;  // a link without a far curve

    const int j = FarCurveOfLink(sink, curves, k);
    if (j > npy) break;
    const int a = first.station;
    const PyCurve& far = curves.curve[j];
    const int b = far.station;
    if (a < n) {
      VisitSpanStations(a, std::min(b, n), DeflectionTable::kFirst, n, [&](int s, double weight) {
        const SoilSpring near_spring = LineariseCurve(first, st.Y[s]);
        const SoilSpring far_spring = LineariseCurve(far, st.Y[s]);
        SoilSpring spring;
        spring.K = SpanValue(near_spring.K, far_spring.K, s, a, b);
        spring.p0 = SpanValue(near_spring.p0, far_spring.p0, s, a, b);
        spring.p = SpanValue(near_spring.p, far_spring.p, s, a, b);
        add(s, weight, spring);
      });
    }
    k = far.flag != 0 ? j : j + 1;
  }
}

double DampingWeight(int j, int& divisor) {
  if (j == 0) return 0.5;
  if (j < 3) {
    divisor = 2;
  } else if (j < 7) {
    divisor = 4;
  } else if (j < 15) {
    divisor = 8;
  } else if (j < 31) {
    divisor = 16;
  } else if (j < 63) {
    divisor = 32;
  } else if (j < 127) {
    divisor = 64;
  }
  return (j - divisor + 1 + 0.5) * Single(1.0f / static_cast<float>(divisor));
}

SolutionOutcome RunSolution(ReportSink& sink, const ProblemRecords& input, const CurveTable& curves,
                            StationTables& st, const Cancellation& cancel) {
  const int n = input.wall.increments;
  const double tol = input.wall.tolerance;
  const int max_iterations = input.wall.max_iterations;
  TextFile& monitor = sink.monitor;

  ComputeStationEI(input, st);
  st.Y.Fill(-3, n + 3, 0.0);

  WriteMonitoringHeader(monitor);
  int limit = max_iterations;
  if (max_iterations == 0) {
    monitor.Write(TOLVEN_LAYOUT("(/,'                    ')"));
    limit = 1;
  }
  for (DeflectionTable* history : {&st.YP1, &st.YP2, &st.YP3}) history->Fill(0, n, 0.0);

  int iteration = 1;
  int dampings = 0;
  int divisor = 2;
  for (;;) {
    PollCancellation(cancel, iteration);
    ResetSprings(st, n);
    if (curves.count > 0) AddSoilSprings(sink, input.wall, curves, st);
    const SolveChanges changes = SolveOnce(input, st);
    if (max_iterations == 0) {
      CheckDeflectionsFinite(sink, st, n);
      return {EndState::SINGLE, 1, changes.nmax};
    }

    monitor.Write(TOLVEN_LAYOUT("(3X,I4,6X,I4,6X,1P,5E12.3)"),
                  {std::int64_t{iteration}, std::int64_t{changes.nexc}, changes.dmax, st.Y[1], st.Y[2],
                   st.Y[3], st.Y[4]});
    CheckDeflectionsFinite(sink, st, n);
    if (changes.nmax > 0) return {EndState::MAXDEFL, iteration, changes.nmax};

    if (OpenStations(st, n, tol) == 0) return {EndState::CLOSED, iteration, changes.nmax};

    if (iteration > 40 && Alternates(st, n, tol)) DampAlternation(st, n, dampings, divisor);
    KeepHistory(st, n, iteration);
    UpdateRigidity(input, st);

    if (!NextIteration(iteration, limit)) return {EndState::ITLIMIT, limit, changes.nmax};
  }
}

bool NextIteration(int& iteration, int limit) {
  if (iteration >= limit) return false;
  ++iteration;
  return true;
}

}  // namespace tolven
