// Input tables of the load, restraint, tie-back, earth pressure, soil,
// surcharge and user p-y curve records.
//
// Records are read into their storage here, so a record cut short by a slash
// keeps, in the fields it leaves out, whatever its slot held before (the same
// record of an earlier problem of the run, or zero). The tables live for the
// whole run; every problem is expected to give its records in full.
#pragma once

#include <array>
#include <cstdint>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// Load record: range code, stations, transverse load, couple, axial load.
struct LoadRecord {
  std::int32_t code = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  double Q = 0.0;
  double T = 0.0;
  double P = 0.0;
};

// Couple of a load record for the results: its from-station and T/(2h);
// the force is 0 for a record without couple.
struct Couple {
  std::int32_t station = 0;
  double force = 0.0;
};

// Restraint record: stations, range code, transverse and rotational
// stiffness.
struct RestraintRecord {
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t code = 0;
  double S = 0.0;
  double R = 0.0;
};

// Tie-back record as read, with the derived station, stiffness and load per
// station. Kept across problems for the closing block of the plot file.
struct TieBack {
  double depth = 0.0;  // feet (English) or metres
  double area = 0.0;
  double modulus = 0.0;
  double unbonded = 0.0;  // feet or metres
  double angle = 0.0;     // degrees
  double spacing = 0.0;   // feet or metres
  double prestress = 0.0;
  std::int32_t station = 0;
  double stiffness = 0.0;  // per station
  double load = 0.0;       // per station
};

// p-y modification factor row: depth below the wall top, multipliers.
struct PyFactor {
  double depth = 0.0;
  double pm = 0.0;
  double ym = 0.0;
};

// Wall-information record of the earth pressure and p-y generation input.
struct WallInformation {
  double H = 0.0;                 // free height of the wall (excavation level)
  double WA = 0.0;                // width for earth pressure
  double WP = 0.0;                // width for soil resistance
  double ZWB = 0.0;               // water table depth, backfill side
  double ZWE = 0.0;               // water table depth, excavation side
  double AMOD = 0.0;              // modification for active earth pressure
  std::int32_t IWF = 0;           // water pressure flag
  double BETA = 0.0;              // backfill slope, degrees
  double excavation_slope = 0.0;  // excavation ground slope, degrees
};

// Uniform-surcharge record: the current surcharge.
struct UniformSurcharge {
  double QS = 0.0;    // uniform surface pressure
  double X0 = 0.0;    // offset
  double QP0 = 0.0;   // point load
  double QL0 = 0.0;   // line load
  double QST0 = 0.0;  // strip load
  double B0 = 0.0;    // strip width
};

// Surcharge record (kind 1 point, 2 line, 3 strip load). XS, BS and ZS are
// in metres for SI units (given in millimetres).
struct Surcharge {
  std::int32_t KIND = 0;
  double LOAD = 0.0;
  double XS = 0.0;  // horizontal distance from the wall (strip: to its middle)
  double BS = 0.0;  // strip width
  double ZS = 0.0;  // vertical distance
  double FS = 0.0;  // load factor
};

// The six soil values at the top or the bottom of a layer.
struct SoilValues {
  double GAM = 0.0;    // total unit weight
  double S = 0.0;      // cohesion or undrained strength (rock strength)
  double PHI = 0.0;    // friction angle, degrees
  double E50 = 0.0;    // strain (rock strain factor for weak rock)
  double K = 0.0;      // initial modulus slope (rock mass modulus)
  double sixth = 0.0;  // earth pressure coefficient, or RQD for weak rock
};

struct SoilLayer {
  std::int32_t type = 0;  // soil type code 1..7
  double THK = 0.0;       // thickness
  SoilValues top;
  SoilValues bottom;
};

// One point of a user p-y curve as read: deflection y, resistance p.
struct UserPoint {
  double y = 0.0;
  double p = 0.0;
};

// User p-y curve: record values, flag and points as read (1-based); the
// curve proper is (ym * y, pm * p).
struct UserCurve {
  std::int32_t station = 0;
  std::int32_t count = 0;
  double pm = 1.0;
  double ym = 1.0;
  std::int32_t flag = 0;
  Table1<UserPoint, kMaxCurvePoints> point;
};

struct InputTables {
  // Load records of the problem and their couples (1-based).
  std::int32_t load_count = 0;
  Table1<LoadRecord, kMaxLoadRecords> load;
  Table1<Couple, kMaxLoadRecords> couple;

  // Restraint records (1-based).
  std::int32_t restraint_count = 0;
  Table1<RestraintRecord, kMaxRestraints> restraint;

  // Tie-backs (1-based) and the number read: the control record's count
  // when the problem reads them, 0 when it has no wall sections.
  std::int32_t tie_back_count = 0;
  Table1<TieBack, kMaxTieBacks> tie_back;

  // Supports: first and last support depth (internal length unit; kept from
  // earlier problems when no row sets them) and the number of supports.
  double H1 = 0.0;
  double HN = 0.0;
  std::int32_t NSUP = 0;

  // p-y modification factors (their number is the control record's).
  std::int32_t close_spacing = 0;
  Table1<PyFactor, kMaxPyFactors> factor;

  // Wall information with what its reading sets.
  WallInformation wall_info;
  bool wall_info_read = false;
  double pressure_width = 0.0;  // width in force for the pressure distribution
  double foot = 12.0;           // one foot in the internal length unit

  // Surcharges.
  UniformSurcharge uniform;
  std::int32_t surcharge_count = 0;  // NS
  Table1<Surcharge, kMaxSurcharges> surcharge;

  // Soil layers.
  std::int32_t layer_count = 0;   // NL
  std::int32_t loading_type = 0;  // 1 static, 0 cyclic
  double cycles = 0.0;
  Table1<SoilLayer, kMaxSoilLayers> layer;

  // User p-y curves (1-based), and the values of the last curve record,
  // which a record cut short keeps.
  std::int32_t user_curve_count = 0;
  Table1<UserCurve, kMaxUserCurves> user_curve;
  std::int32_t curve_station = 0;
  std::int32_t curve_points = 0;
  double curve_pm = 1.0;
  double curve_ym = 1.0;
};

}  // namespace tolven
