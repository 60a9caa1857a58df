// Station tables of a problem: clearing them per problem and the specified
// deflections and slopes with their boundary codes. The input readers, the
// problem loop and the solver share these.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem.hpp"
#include "model/stations.hpp"

namespace tolven {

// Per problem, before the specified points and any record is distributed:
// EI, Q, S, T, R, P = 0 and boundary codes = 1 for stations -3..N+3; the
// recursion rows -3 and -2 and Y(N+2) = 0; no specified values. The reader
// of the first records does it in two steps: the boundary codes when the
// specified points are read, the tables before the wall sections.
void ClearStationArrays(StationTables& st, SpecifiedPoints& sp, const WallRecord& wall);
void ClearBoundaryCodes(SpecifiedPoints& sp, const WallRecord& wall);
void ClearStationTables(StationTables& st, const WallRecord& wall);

// One specified-deflection record at station k: case 1 (or below) fixes the
// deflection, case 2 the slope, case 3 (or above) both; the values go to
// SPDEFL/SPSLOPE in record order. More than 20 records is "TOO MUCH DATA FOR
// AVAILABLE STORAGE". The caller checks the station order of the records.
void SetSpecifiedPoint(ReportSink& sink, SpecifiedPoints& sp, int station, int case_code, double deflection,
                       double slope);

}  // namespace tolven
