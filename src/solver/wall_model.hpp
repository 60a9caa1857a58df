// Finite-difference wall model: the station tables of a problem, specified
// deflections and slopes, the flexural rigidity of each station and the
// solve of the five-term difference equation.
#pragma once

#include "model/run.hpp"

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

// Flexural rigidity of stations 0..N from the wall sections and, for
// nonlinear sections, the curvature of the current deflections.
void ComputeStationEI(const ProblemRecords& input, StationTables& st);

// What the back-substitution saw over stations 0..N: the largest change of
// deflection, the number of changes above the closure tolerance and the
// number of deflections above the maximum allowable deflection.
struct SolveChanges {
  double dmax = 0.0;
  int nexc = 0;
  int nmax = 0;
};

// Forward elimination over rows -1..N+1 with EI, QIT, SIT, T, R, P and the
// boundary codes, then back-substitution into Y.
SolveChanges SolveOnce(const ProblemRecords& input, StationTables& st);

// Refuses stiffness or load data beyond the bottom of the wall: "ERROR --
// NON-ZERO TABLE 4 DATA BEYOND END", then the end of analysis.
void CheckBeyondEnd(ReportSink& sink, const WallRecord& wall, const StationTables& st);

}  // namespace tolven
