// Station, restraint and tie-back results from the deflections of the last
// solve.
#include "solver/results.hpp"

#include <algorithm>
#include <cmath>

#include "model/numeric.hpp"

namespace tolven {
namespace {

// Deflection of a station; stations outside the deflection table hold none.
double DeflectionAt(const Run& run, int s) {
  if (s < DeflectionTable::kFirst || s > DeflectionTable::kLast) return 0.0;
  return run.stations.Y[s];
}

}  // namespace

double ReportedDepth(const Run& run, int s) {
  const double x = static_cast<double>(s) * run.wall.h;
  return run.control.english() ? x / 12.0 : x;
}

void ComputeStationResults(Run& run) {
  const int n = run.wall.increments;
  const double h = run.wall.h;
  const double h2 = run.wall.h2();
  const double two_h = run.wall.two_h();
  StationTables& st = run.stations;
  DeflectionTable& Y = st.Y;
  const InputTables& records = run.records;
  const int loads = std::clamp<int>(records.load_count, 0, kMaxLoadRecords);
  ResultStores& store = run.results;

  Y[-2] = 2.0 * Y[-1] - Y[0];
  Y[n + 2] = 2.0 * Y[n + 1] - Y[n];
  st.SL.Clear();

  double m_prev2 = 0.0;  // moment two stations up
  double m_prev = 0.0;   // moment of the station above
  for (int s = -1; s <= n + 1; ++s) {
    st.SL[s] = (Y[s + 1] - Y[s - 1]) / two_h;
    const double m_next = st.EI[s + 1] * (Y[s] - 2.0 * Y[s + 1] + Y[s + 2]) / h2;
    const double moment = m_prev;
    double shear = (m_next - m_prev2) / two_h;
    double net = (m_next - 2.0 * m_prev + m_prev2) / h;
    // The difference equation carries a couple T at station k as the force
    // pair +T/(2h) at k-1 and -T/(2h) at k+1; take the pair out again.
    for (int i = 1; i <= loads; ++i) {
      const Couple& couple = records.couple[i];
      const double f = couple.force;
      if (couple.station == s) {
        shear -= f;
      } else if (couple.station == s - 1) {
        shear -= 0.5 * f;
        net += f;
      } else if (couple.station == s + 1) {
        shear -= 0.5 * f;
        net -= f;
      }
    }
    if (s >= 0 && s <= n) {
      StationResultRow& row = store.row[s + 1];
      row.x = static_cast<double>(s) * h;
      row.deflection = Y[s];
      row.moment = moment;
      row.shear = shear;
      row.net_force = net;
      row.EI = st.EI[s];
      row.soil_reaction = st.SOILR[s];
    }
    m_prev2 = m_prev;
    m_prev = m_next;
  }
  store.rows = n + 1;
}

RestraintResult ComputeRestraintResult(const Run& run, const RestraintRecord& r, int s) {
  RestraintResult result;
  result.force = r.S * DeflectionAt(run, s);
  const double slope = s >= StationTable::kFirst && s <= StationTable::kLast ? run.stations.SL[s] : 0.0;
  result.moment = r.R * slope;
  return result;
}

void ComputeTieBackResults(Run& run) {
  const int tie_backs = std::min(run.control.tie_backs, kMaxTieBacks);
  const double width = run.wall.wall_width;
  ResultStores& store = run.results;
  for (int t = 1; t <= tie_backs; ++t) {
    const auto i = static_cast<std::size_t>(t);
    const TieBack& tb = run.records.tie_back[i];
    const double hf = tb.load - tb.stiffness * DeflectionAt(run, tb.station);
    const double fs = hf / std::cos(tb.angle * Single(3.1416f) / 180.0);
    double ft = fs;
    if (run.control.english()) {
      ft = fs * 12.0 * tb.spacing / width;
    } else if (run.control.si()) {
      ft = fs * tb.spacing / width;
    }
    store.HF[i] = hf;
    store.FS[i] = fs;
    store.FT[i] = ft;
  }
}

}  // namespace tolven
