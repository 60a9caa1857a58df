// Small numeric helpers shared by all subsystems.
#pragma once

#include <climits>
#include <cmath>

namespace tolven {

// Nearest integer, halves away from zero (add 0.5 for a nonnegative
// argument, -0.5 otherwise, then truncate). Values beyond the integer range
// (and NaN) give INT_MIN or INT_MAX, which every station check refuses.
inline int Nint(double x) {
  const double r = x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  if (!(r > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(r < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(r);
}

// A constant given in single precision, held in double precision.
constexpr double Single(float value) { return static_cast<double>(value); }

}  // namespace tolven
