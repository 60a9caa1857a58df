// Results of a solution that closed (or a single linear solve): slope,
// moment, shear, net force per station and soil reaction at every station,
// restraint forces and moments, tie-back forces.
#pragma once

#include <optional>
#include <string_view>

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"
#include "model/records.hpp"

namespace tolven {

// Fills the slope table SL (stations -1..N+1) after extrapolating Y(-2) and
// Y(N+2), and returns rows 1..N+1 of the station results (row s+1 for
// station s).
StationResults ComputeStationResults(const ProblemRecords& input, StationTables& st);

// Force and moment in restraint record r at station s: the record's own S
// and R times the deflection and slope of the station.
struct RestraintResult {
  double force = 0.0;
  double moment = 0.0;
};
RestraintResult ComputeRestraintResult(const StationTables& st, const RestraintRecord& r, int s);

// Horizontal force per station, force per station along the tie-back and
// force per tie-back of one tie-back.
TieBackResult ComputeTieBackResult(const ControlRecord& control, const WallRecord& wall,
                                   const StationTables& st, const TieBack& tb);

// The results of a reported solution: the station results and the results
// of the problem's tie-backs replace the stored ones (tie-backs beyond the
// problem's keep theirs).
void StoreResults(const ProblemRecords& input, StationTables& st, ResultStores& results);

// Ends the problem with an error stop for a solution that is not finite
// (a division by zero or an overflow in the records): names the station and
// the quantity, and what to check in the input.
[[noreturn]] void NotFiniteStop(ReportSink& sink, int station, std::string_view quantity);

// The first station 0..N whose deflection is not finite, if any.
std::optional<int> FirstNonFiniteDeflection(const StationTables& st, int n);

// Computes the results of a reported solution as StoreResults would and
// ends the problem with NotFiniteStop at the first value that is not
// finite: station results (by station), then tie-backs, then restraints.
void CheckResultsFinite(ReportSink& sink, const ProblemRecords& input, StationTables& st);

// Depth of station s as the report shows it: s h, in feet for English units.
double ReportedDepth(const ProblemRecords& input, int s);

}  // namespace tolven
