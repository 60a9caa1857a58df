// Tie-back spring.
#include "stations/tie_back.hpp"

#include <cmath>

#include "model/numeric.hpp"

namespace tolven {

TieBackSpringValues TieBackSpring(const TieBack& record, UnitSystem units, double h, double W) {
  // Degrees are turned to radians with the same single-precision 3.1416 as ComputeTieBackResult.
  const double angle = record.angle * Single(3.1416f) / 180.0;
  const double cs = std::cos(angle);
  const double A = record.area;
  const double E = record.modulus;
  const double F = record.prestress;
  TieBackSpringValues v;
  if (units == UnitSystem::kEnglish) {
    // Depth in feet is multiplied by 12 before dividing by h and rounding to the nearest station:
    // 10 ft with h = 6 gives station 20.
    v.station = Nint(12.0 * record.depth / h);
    v.stiffness = A * E * cs / (12.0 * record.unbonded * (12.0 * record.spacing / W));
    // Negative, so prestress pulls the wall towards the backfill.
    v.load = -(W / (12.0 * record.spacing)) * F * cs;
  } else {
    v.station = Nint(record.depth / h);
    v.stiffness = A * E * cs / ((record.spacing / W) * record.unbonded);
    v.load = -(W / record.spacing) * F * cs;
  }
  return v;
}

}  // namespace tolven
