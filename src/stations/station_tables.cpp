// Station tables: clearing per problem and specified points.
#include "stations/station_tables.hpp"

namespace tolven {

void ClearStationTables(StationTables& st, const WallRecord& wall) {
  const int n = wall.increments;
  // The elimination reads RA, RB and RC two rows back, so only rows -3 and -2 need clearing; the
  // later rows are written before they are read. Y(N+2) is cleared only when it lies inside the
  // deflection table.
  for (StationTable* table : {&st.EI, &st.Q, &st.S, &st.T, &st.R, &st.P}) table->Fill(-3, n + 3, 0.0);
  for (StationTable* table : {&st.RA, &st.RB, &st.RC}) table->Fill(-3, -2, 0.0);
  if (n + 2 <= DeflectionTable::kLast) st.Y[n + 2] = 0.0;
}

void ClearBoundaryCodes(SpecifiedPoints& sp, const WallRecord& wall) {
  // With the count reset, the next SetSpecifiedPoint stores its values at index 1, the first index
  // SolveOnce reads.
  sp.code.Fill(-3, wall.increments + 3, BoundaryCode::kFree);
  sp.count = 0;
}

void ClearStationArrays(StationTables& st, SpecifiedPoints& sp, const WallRecord& wall) {
  ClearStationTables(st, wall);
  ClearBoundaryCodes(sp, wall);
}

void SetSpecifiedPoint(ReportSink& sink, SpecifiedPoints& sp, int station, int case_code, double deflection,
                       double slope) {
  // The capacity is checked before any code is written.
  CheckCapacity(sink, sp.count + 1, kMaxSpecifiedPoints);
  if (case_code <= 1) {
    sp.code[station] = BoundaryCode::kDeflection;
  } else if (case_code == 2) {
    // Case 2 marks only the stations on either side of k, leaving k itself free.
    sp.code[station - 1] = BoundaryCode::kAboveSlope;
    sp.code[station + 1] = BoundaryCode::kBelowSlope;
  } else {
    sp.code[station - 1] = BoundaryCode::kAboveSlope;
    sp.code[station] = BoundaryCode::kSlopeDeflection;
    sp.code[station + 1] = BoundaryCode::kBelowSlope;
  }
  ++sp.count;
  // The increment comes first, so the values are stored from index 1 in record order.
  sp.point[sp.count] = SpecifiedValues{deflection, slope};
}

}  // namespace tolven
