// Station, restraint and tie-back results from the deflections of the last
// solve.
#include "solver/results.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/numeric.hpp"

namespace tolven {
namespace {

// Deflection of a station; stations outside the deflection table hold none.
double DeflectionAt(const StationTables& st, int s) {
  // A station outside the deflection table counts as undeflected, so a tie-back or restraint
  // placed past the tables gives a force from its load alone.
  if (s < DeflectionTable::kFirst || s > DeflectionTable::kLast) return 0.0;
  return st.Y[s];
}

// An empty list counts as finite. The first NaN or infinity ends the scan.
bool Finite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The first station result row holding a value that is not finite, and
// which: its station, or -1.
int FirstNonFiniteRow(const StationResults& results, const StationTables& st, std::string_view& quantity) {
  // Rows are numbered from 1 and row u holds station u-1. The slope is read from SL, which
  // ComputeStationResults has just filled, because the row has no slope field. The order of the
  // pairs decides which quantity is named when several in one row are not finite.
  for (int u = 1; u <= results.rows; ++u) {
    const StationResultRow& r = results.row[u];
    const int s = u - 1;
    const std::pair<double, std::string_view> values[] = {{r.deflection, "DEFLECTION"},
                                                          {st.SL[s], "SLOPE"},
                                                          {r.moment, "MOMENT"},
                                                          {r.shear, "SHEAR"},
                                                          {r.soil_reaction, "SOIL REACTION"},
                                                          {r.net_force, "NET FORCE"},
                                                          {r.EI, "FLEXURAL RIGIDITY"}};
    for (const auto& [value, name] : values) {
      if (!std::isfinite(value)) {
        quantity = name;
        return s;
      }
    }
  }
  return -1;
}

}  // namespace

void NotFiniteStop(ReportSink& sink, int station, std::string_view quantity) {
  // The station goes to the layout as text, like the quantity, because both fill A fields.
  const std::string at = std::to_string(station);
  ErrorStop(sink,
            TOLVEN_LAYOUT("(/,/,'     ERROR -- THE SOLUTION IS NOT FINITE AT STATION ',A,' (',A,')',/,"
                          "'     CHECK FOR A TIE-BACK SPACING, UNBONDED LENGTH OR WALL WIDTH OF 0, A WALL',/,"
                          "'     WITHOUT STIFFNESS (NO WALL SECTIONS), A LAST CURVATURE OF 0 IN A',/,"
                          "'     MOMENT-CURVATURE TABLE, OR LOADS OR STIFFNESSES TOO LARGE TO HOLD')"),
            {std::string_view(at), quantity});
}

std::optional<int> FirstNonFiniteDeflection(const StationTables& st, int n) {
  // Scanning from station 0 downward returns the topmost bad station. With n below 0 nothing is
  // scanned and the result is empty.
  for (int s = 0; s <= n; ++s) {
    if (!std::isfinite(st.Y[s])) return s;
  }
  return std::nullopt;
}

void CheckResultsFinite(ReportSink& sink, const ProblemRecords& input, StationTables& st) {
  const StationResults stations = ComputeStationResults(input, st);
  std::string_view quantity;
  // ComputeStationResults also rewrites Y(-2), Y(N+2) and SL, so this check changes the tables it
  // is given.
  if (const int s = FirstNonFiniteRow(stations, st, quantity); s >= 0) NotFiniteStop(sink, s, quantity);
  // The count is capped at kMaxTieBacks so the loop stays inside the tie-back records.
  const int tie_backs = std::min(input.control.tie_backs, kMaxTieBacks);
  for (int t = 1; t <= tie_backs; ++t) {
    const TieBack& tb = input.records.tie_back[t];
    const TieBackResult r = ComputeTieBackResult(input.control, input.wall, st, tb);
    if (!Finite({r.HF, r.FS, r.FT})) {
      const std::string name = "TIE-BACK " + std::to_string(t) + " FORCE";
      NotFiniteStop(sink, tb.station, name);
    }
  }
  // A negative count gives no loop.
  const int restraints = std::clamp<int>(input.records.restraint_count, 0, kMaxRestraints);
  for (int i = 1; i <= restraints; ++i) {
    const RestraintRecord& record = input.records.restraint[static_cast<std::size_t>(i)];
    // The record's range is clipped to the station table, and from > to checks nothing. Each
    // station is checked on its own, so the stop names the station that failed rather than the
    // record's first one.
    for (int s = std::max(record.from, StationTable::kFirst); s <= std::min(record.to, StationTable::kLast);
         ++s) {
      const RestraintResult r = ComputeRestraintResult(st, record, s);
      if (!Finite({r.force, r.moment})) {
        const std::string name = "RESTRAINT " + std::to_string(i) + " FORCE";
        NotFiniteStop(sink, s, name);
      }
    }
  }
}

double ReportedDepth(const ProblemRecords& input, int s) {
  // For example, s = 10 and h = 6 give 60, reported as 5.0 for English units.
  const double x = static_cast<double>(s) * input.wall.h;
  return input.control.english() ? x / 12.0 : x;
}

StationResults ComputeStationResults(const ProblemRecords& input, StationTables& st) {
  const int n = input.wall.increments;
  const double h = input.wall.h;
  const double h2 = input.wall.h2();
  const double two_h = input.wall.two_h();
  DeflectionTable& Y = st.Y;
  const InputTables& records = input.records;
  const int loads = std::clamp<int>(records.load_count, 0, kMaxLoadRecords);
  StationResults results;
  // Linear extrapolation makes Y(-1) the midpoint of Y(-2) and Y(0). The slope at -1 reads Y(-2),
  // and the moment at N+1 and the slope at N+1 read Y(N+2).
  Y[-2] = 2.0 * Y[-1] - Y[0];
  Y[n + 2] = 2.0 * Y[n + 1] - Y[n];
  // Clearing first leaves the slope 0 outside -1..N+1, which ComputeRestraintResult relies on.
  st.SL.Clear();

  double m_prev2 = 0.0;  // moment two stations up
  double m_prev = 0.0;   // moment of the station above
  // Each pass computes the moment one station ahead (m_next). The station's own moment is m_prev,
  // and the moment above it is m_prev2; both start at 0 for station -1. For example, with moments
  // 10, 20, 40 at s-1, s, s+1 and h = 2, shear = (40-10)/4 = 7.5 and net = (40-40+10)/2 = 5.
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
      // A couple at s takes its whole force off the shear. A couple one station away takes half,
      // and adds the force to the net force or removes it, with opposite signs above and below.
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
    // Rows -1 and N+1 are computed only to feed the moments and slopes of their neighbours; only
    // stations 0..N become rows.
    if (s >= 0 && s <= n) {
      StationResultRow& row = results.row[s + 1];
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
  results.rows = n + 1;
  return results;
}

void StoreResults(const ProblemRecords& input, StationTables& st, ResultStores& results) {
  results.stations = ComputeStationResults(input, st);
  // A negative count stores nothing.
  const int tie_backs = std::min(input.records.tie_back_count, kMaxTieBacks);
  for (int t = 1; t <= tie_backs; ++t) {
    results.tie_back[t] = ComputeTieBackResult(input.control, input.wall, st, input.records.tie_back[t]);
  }
}

RestraintResult ComputeRestraintResult(const StationTables& st, const RestraintRecord& r, int s) {
  RestraintResult result;
  result.force = r.S * DeflectionAt(st, s);
  // Outside the slope table the slope is 0, matching DeflectionAt, so such a station gets no
  // restraint moment.
  const double slope = s >= StationTable::kFirst && s <= StationTable::kLast ? st.SL[s] : 0.0;
  result.moment = r.R * slope;
  return result;
}

TieBackResult ComputeTieBackResult(const ControlRecord& control, const WallRecord& wall,
                                   const StationTables& st, const TieBack& tb) {
  TieBackResult result;
  // The tie-back load, negative for prestress, minus the spring force. For example, load -5,
  // stiffness 100 and y = 0.02 give HF = -7.
  result.HF = tb.load - tb.stiffness * DeflectionAt(st, tb.station);
  // Degrees are turned to radians with a single-precision 3.1416, as in TieBackSpring.
  result.FS = result.HF / std::cos(tb.angle * Single(3.1416f) / 180.0);
  result.FT = result.FS;
  // For example, English units with FS = 2, spacing 8 and width 12 give FT = 2·12·8/12 = 16. Units
  // that are neither English nor SI leave FT equal to FS.
  if (control.english()) {
    result.FT = result.FS * 12.0 * tb.spacing / wall.wall_width;
  } else if (control.si()) {
    result.FT = result.FS * tb.spacing / wall.wall_width;
  }
  return result;
}

}  // namespace tolven
