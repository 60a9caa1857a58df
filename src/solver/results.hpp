// Results of a solution that closed (or a single linear solve): slope,
// moment, shear, net force per station and soil reaction at every station,
// restraint forces and moments, tie-back forces.
#pragma once

#include "model/records.hpp"
#include "model/run.hpp"

namespace tolven {

// Fills the slope table SL (stations -1..N+1) and rows 1..N+1 of the
// station results store (row s+1 for station s); the row count becomes N+1.
// Extrapolates Y(-2) and Y(N+2) first.
void ComputeStationResults(Run& run);

// Force and moment in restraint record r at station s: the record's own S
// and R times the deflection and slope of the station.
struct RestraintResult {
  double force = 0.0;
  double moment = 0.0;
};
RestraintResult ComputeRestraintResult(const Run& run, const RestraintRecord& r, int s);

// Horizontal force per station, force per station along the tie-back and
// force per tie-back of tie-backs 1..NTB, into the tie-back results store.
void ComputeTieBackResults(Run& run);

// Depth of station s as the report shows it: s h, in feet for English units.
double ReportedDepth(const Run& run, int s);

}  // namespace tolven
