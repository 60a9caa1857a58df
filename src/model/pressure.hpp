// Lateral earth pressure: the earth-pressure layer table with the current
// surcharge, the lines of the pressure distribution file, and the pressure
// table that loads the stations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// Kind of a surcharge record. The record keeps its code as given: the echo
// shows only these three kinds, the pressure at a depth takes any other code
// as a point load.
enum class SurchargeKind : std::int32_t { kPoint = 1, kLine = 2, kStrip = 3 };
inline std::optional<SurchargeKind> SurchargeKindOf(std::int32_t code) {
  if (code >= 1 && code <= 3) return static_cast<SurchargeKind>(code);
  return std::nullopt;
}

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

// The earth-pressure layers of one problem with the values copied from the
// wall-information and uniform-surcharge records.
struct EarthPressureLayers {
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

// Columns 3 to 12 of a line of the pressure distribution file (pressures;
// in the pressure table times the width).
struct PressureColumns {
  double active_water = 0.0;       // 3: active + backfill water, less the uniform-surcharge part
  double surcharge = 0.0;          // 4: surcharge of the loads + the uniform-surcharge part
  double passive = 0.0;            // 5: passive + water + surcharge
  double at_rest = 0.0;            // 6: at-rest + water + surcharge
  double effective_active = 0.0;   // 7: effective active, less the uniform-surcharge part
  double water = 0.0;              // 8: net water pressure
  double uniform_surcharge = 0.0;  // 9: uniform-surcharge part of the active pressure
  double load_surcharge = 0.0;     // 10: point, line and strip surcharge
  double apparent = 0.0;           // 11: apparent pressure (options 3 and 5)
  double total = 0.0;              // 12: total design pressure

  PressureColumns& operator*=(double width) {
    for (double* c : {&active_water, &surcharge, &passive, &at_rest, &effective_active, &water,
                      &uniform_surcharge, &load_surcharge, &apparent, &total})
      *c *= width;
    return *this;
  }
};

// One line of the pressure distribution file: depth below the top of the
// wall, total active pressure (active + backfill water + surcharge, less the
// excavation-side water) and columns 3 to 12.
struct PressureLine {
  double depth = 0.0;
  double total_active = 0.0;
  PressureColumns c;

  // The twelve values in file order.
  std::array<double, 12> Values() const {
    return {
        depth,   total_active,        c.active_water,   c.surcharge, c.passive, c.at_rest, c.effective_active,
        c.water, c.uniform_surcharge, c.load_surcharge, c.apparent,  c.total};
  }
};

// The fine depth grid of the pressure distribution file (point 1, the top
// of the wall, is line[0]) with the forces above the excavation level that
// the apparent-pressure diagrams take. Working data of the file writer.
struct PressureGrid {
  std::vector<PressureLine> line;
  int JH = 1;       // last grid point above the excavation level
  double FA = 0.0;  // active force above the excavation level
  double FE = 0.0;  // effective active force above the excavation level
  // Once the file is written: its count line, and whether the lines now
  // hold the values their text reads as (every field a plain number).
  std::int64_t count_line = 0;
  bool as_read = false;

  int count() const { return static_cast<int>(line.size()); }
  // Grid point j, from 1.
  const PressureLine& point(int j) const { return line.at(static_cast<std::size_t>(j - 1)); }
  PressureLine& point(int j) { return line.at(static_cast<std::size_t>(j - 1)); }
};

// One row of the pressure table: depth, load per station (pressure times
// width times h), columns 3 to 12 of the pressure distribution file times
// the width, the specified pressure and the surcharge pressure times the
// width (specified table).
struct PressureTableRow {
  double DEP = 0.0;
  double PR = 0.0;
  PressureColumns C;
  double AEP = 0.0;
  double SURC = 0.0;
};

// Pressure table that the station loads are interpolated from (rows
// 1..NAEP).
struct PressureTable {
  int NAEP = 0;
  Table1<PressureTableRow, kMaxPressureRows> row;
};

struct PressureTables {
  PressureTable table;
  // The grid of the pressure distribution file, kept from one problem to
  // the next so that its storage is reused.
  PressureGrid grid;
};

}  // namespace tolven
