// Station grid and station tables of the finite-difference wall model.
#pragma once

#include "model/capacity.hpp"
#include "model/station_array.hpp"

namespace tolven {

using StationTable = StationArray<double, kFirstStation, kLastStation>;
using DeflectionTable = StationArray<double, kFirstDeflStation, kLastDeflStation>;

struct StationTables {
  StationTable EI;     // flexural rigidity
  StationTable Q;      // transverse load per station
  StationTable S;      // transverse spring stiffness
  StationTable T;      // couple per station
  StationTable R;      // rotational restraint stiffness
  StationTable P;      // axial load
  StationTable QIT;    // load of the current solve: Q plus the soil springs
  StationTable SIT;    // stiffness of the current solve: S plus the soil springs
  StationTable SOILR;  // soil reaction per unit length of wall
  StationTable RA;     // recursion coefficients of each row:
  StationTable RB;     //   Y(s) = RA(s) Y(s+2) + RB(s) Y(s+1) + RC(s)
  StationTable RC;
  DeflectionTable Y;    // deflection, positive towards the excavation side
  DeflectionTable YP1;  // deflections of the three previous iterations
  DeflectionTable YP2;
  DeflectionTable YP3;
  StationTable SL;  // slope of the last solution (results)
};

}  // namespace tolven
