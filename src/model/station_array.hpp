// Arrays indexed by station number over a fixed range that may start below
// zero (imaginary stations above the top of the wall).
#pragma once

#include "model/table.hpp"

namespace tolven {

template <typename T, int First, int Last>
using StationArray = Table<T, First, Last>;

}  // namespace tolven
