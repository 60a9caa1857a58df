// Tie-back spring: the station, spring stiffness and load per station that
// a tie-back record stands for.
#pragma once

#include <cstdint>

#include "model/problem.hpp"
#include "model/records.hpp"

namespace tolven {

struct TieBackSpringValues {
  std::int32_t station = 0;
  double stiffness = 0.0;  // per station
  double load = 0.0;       // per station; prestress pulls towards the backfill
};

// English units take depth, unbonded length and spacing in feet; SI and
// unlabelled units take them in the internal length unit (the SI form). h is the increment length, W the
// reference wall width.
TieBackSpringValues TieBackSpring(const TieBack& record, UnitSystem units, double h, double W);

}  // namespace tolven
