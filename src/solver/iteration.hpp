// Nonlinear iteration of the wall: soil springs from the p-y curve table,
// the solution sequence with its end states, hinges at tie-backs and the
// damping of alternating solutions.
#pragma once

#include "format/report_sink.hpp"
#include "model/cancellation.hpp"
#include "model/problem_records.hpp"
#include "model/results.hpp"
#include "tolven/analysis.hpp"

namespace tolven {

// How a solution ended (EndState of tolven/analysis.hpp): CLOSED, the
// deflections closed within the tolerance; MAXDEFL, a deflection exceeded the
// maximum allowable deflection; ITLIMIT, the iteration limit was reached
// without closing; SINGLE, one linear solve (maximum number of iterations 0).

struct SolutionOutcome {
  EndState state = EndState::SINGLE;
  int iterations = 1;  // the count to report
  int nmax = 0;        // stations whose deflection exceeds the allowable one
};

// One p-y curve linearised at a deflection: spring stiffness K, force at
// zero deflection p0 and force p at the deflection, on the segment line.
struct SoilSpring {
  double K = 0.0;
  double p0 = 0.0;
  double p = 0.0;
};

SoilSpring LineariseCurve(const PyCurve& curve, double y);

// Adds the linearised springs of every curve of the table at the current
// deflections to QIT, SIT and SOILR: single curves at their station, linked
// curves interpolated over the stations between them.
void AddSoilSprings(ReportSink& sink, const WallRecord& wall, const CurveTable& curves, StationTables& st);

// Weight of damping number j (0, 1, 2, ...): 0.5, 0.25, 0.75, 0.125, ...
// The divisor is kept from one damping to the next.
double DampingWeight(int j, int& divisor);

// Moves the iteration counter on; false, leaving it unchanged, once it has
// reached the limit. It compares before it counts, so the largest limit a
// record can hold (2147483647) ends the iteration like any other.
bool NextIteration(int& iteration, int limit);

// The solution of a problem with the given p-y curve table (user curves or
// curves read back from the generated p-y curve file). Writes the ITERATION
// MONITORING table; leaves Y, EI and SOILR of the last solve in the station
// tables. Polls the cancellation at every iteration (CancelRun).
SolutionOutcome RunSolution(ReportSink& sink, const ProblemRecords& input, const CurveTable& curves,
                            StationTables& st, const Cancellation& cancel = {});

// A solution whose results are reported: it closed, or it was one linear
// solve. The others (MAXDEFL, ITLIMIT) are solution failures.
inline bool Reported(const SolutionOutcome& outcome) {
  return outcome.state != EndState::MAXDEFL && outcome.state != EndState::ITLIMIT;
}

}  // namespace tolven
