// Finite-difference wall model: the flexural rigidity of each station and
// the solve of the five-term difference equation.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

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
