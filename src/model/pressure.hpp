// Working storage of the lateral earth pressure: the earth-pressure layer
// table with the current surcharge, the fine pressure grid of the pressure
// distribution file, and the pressure table that loads the stations.
#pragma once

#include <array>
#include <cstdint>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// One earth-pressure layer: a soil layer, split at the excavation level and
// at the backfill water table.
struct EarthPressureLayer {
  double THK = 0.0;   // thickness
  double ZTOP = 0.0;  // depth of the layer top
  double S = 0.0;     // cohesion or undrained strength
  double PHI = 0.0;   // friction angle, degrees
  double GAM = 0.0;   // total unit weight
  double K6 = 0.0;    // optional earth pressure coefficient
  bool DRAINED = false;
  double AM = 0.0;  // modification factor for active earth pressure
  bool SUBMERGED = false;
  double SV = 0.0;   // effective overburden stress at the top
  double KA = 0.0;   // active coefficient
  double SKA = 0.0;  // square root of KA used in the cohesion term
  double KP = 0.0;   // passive coefficient
  double SKP = 0.0;  // its square root
  double K0 = 0.0;   // at-rest coefficient
  // Resultant active forces and their depths, water forces (negative).
  double PA1 = 0.0, PA2 = 0.0, PA3 = 0.0, PA4 = 0.0;
  double Z1 = -1000.0, Z2 = -1000.0, Z3 = -1.0e-5;
  double LPOS = 0.0;
  double PW1 = 0.0, PW2 = 0.0;
};

// Point, line and strip load of the surcharge in force, with its offset
// from the wall and the strip width.
struct CurrentSurcharge {
  double X = 0.0;
  double QP = 0.0;
  double QL = 0.0;
  double QST = 0.0;
  double B = 0.0;
};

// Earth-pressure generation of one problem.
struct EarthPressureWork {
  // Values copied from the wall-information and uniform-surcharge records.
  double H = 0.0;        // free height: the excavation level
  double ZWB = 0.0;      // backfill water table
  double ZWE = 0.0;      // excavation-side water table
  double QS = 0.0;       // uniform surface pressure
  std::int32_t IWF = 0;  // water pressure flag
  double GW = 0.0;       // unit weight of water

  int n = 0;   // number of earth-pressure layers
  int IH = 0;  // layer whose top is the excavation level
  int IW = 0;  // layer whose top is the backfill water table
  bool overflow = false;
  double ZBOT = 0.0;  // bottom of the soil profile
  // Layers 1..n; entry n+1 holds ZTOP(n+1) = ZBOT.
  Table1<EarthPressureLayer, kMaxPressureLayers + 1> layer;

  CurrentSurcharge surcharge;
};

// The fine depth grid of the pressure distribution file: per grid point
// (point 1 is the top of the wall) the twelve values of its file line,
// columns 1..12 (column 1 the depth).
struct PressureGrid {
  int count = 0;
  int JH = 1;       // last grid point above the excavation level
  double FA = 0.0;  // active force above the excavation level
  double FE = 0.0;  // effective active force above the excavation level
  Table1<std::array<double, 13>, kMaxPressureGridPoints> point;
};

// Pressure table that the station loads are interpolated from (rows
// 1..NAEP): depth, load per station, columns 3 to 12 of the pressure
// distribution file times the width, specified pressure and surcharge
// pressure times the width.
struct PressureTable {
  int NAEP = 0;
  Table1<double, kMaxPressureRows> DEP;
  Table1<double, kMaxPressureRows> PR;
  Table1<std::array<double, 13>, kMaxPressureRows> C;  // C[i][3..12]
  Table1<double, kMaxPressureRows> AEP;
  Table1<double, kMaxPressureRows> SURC;
};

struct PressureTables {
  EarthPressureWork work;
  PressureGrid grid;
  PressureTable table;
};

}  // namespace tolven
