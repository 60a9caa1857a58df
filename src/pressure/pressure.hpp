// Lateral earth pressure: Rankine coefficients and layer pressures, surcharge
// pressures, the pressure distribution file and the station loads.
#pragma once

#include "model/numeric.hpp"
#include "model/run.hpp"

namespace tolven {

// Depth tolerance of the earth-pressure layers.
inline constexpr double kDepthTolerance = Single(1.0e-5f);

// Rankine coefficients of one layer for a backfill slope BETA (degrees).
// slope_warning: the slope is not smaller than the friction angle, so the
// coefficient of the flat backfill was taken.
struct RankineCoefficients {
  double KA = 0.0;
  double SKA = 0.0;
  double KP = 0.0;
  double SKP = 0.0;
  double K0 = 0.0;
  bool slope_warning = false;
};
RankineCoefficients ComputeRankineCoefficients(double PHI, double BETA);

// Horizontal pressure of a surcharge on a rigid wall of free height H at
// n = z/H, with m = x/H. CL and DS are the line and strip constants of the
// caller.
double PointLoadPressure(double Q, double m, double n, double H);
double LineLoadPressure(double Q, double m, double n, double H, double CL);
double StripLoadPressure(double q, double x, double b, double z, double DS);

// Sum of the pressures of all surcharge records at depth z0 below the top
// of the wall (0 without surcharge records).
double SurchargePressureAt(const Run& run, double z0);
// Force per unit width of the current surcharge on earth-pressure layer i.
double LayerSurchargeForce(const Run& run, int i);

// Apparent-pressure trapezoid: rising to depth R1, flat to R2, falling to
// zero over RB. False when z lies in none of its parts.
struct ApparentDiagram {
  double R1 = 0.0;
  double R2 = 0.0;
  double RB = 0.0;
};
bool ApparentPressure(const ApparentDiagram& diagram, double intensity, double z, double& value);

// Earth-pressure layers, their echo, coefficients and layer forces, then the
// pressure distribution file. Stops the run with code "1" when no layer
// starts at the excavation level and "2" when the layers overflow.
void GenerateEarthPressures(Run& run);
// Writes the pressure distribution file from the earth-pressure layers.
void WritePressureDistribution(Run& run);

// The pressure table of the problem: the specified table (option 1) or the
// generated pressures read back from the pressure distribution file, with
// the echo and the pressure block of the plot output file.
void BuildPressureTable(Run& run);
// Adds the pressure table to the station loads Q; with earth pressure
// option 4 the retained soil above the excavation level becomes spring
// curves (user p-y curves of the generation) instead.
void ApplyStationPressures(Run& run);

}  // namespace tolven
