// Fixed capacities of the working storage. Every count read from the input
// is checked against these before it is used.
#pragma once

namespace tolven {

// Station grid: station arrays hold stations kFirstStation..kLastStation;
// deflection arrays kFirstDeflStation..kLastDeflStation.
inline constexpr int kFirstStation = -5;
inline constexpr int kLastStation = 410;
inline constexpr int kFirstDeflStation = -3;
inline constexpr int kLastDeflStation = 412;
// The model needs N + 2 <= kLastStation.
inline constexpr int kMaxIncrements = kLastStation - 2;

inline constexpr int kMaxSpecifiedPoints = 20;
inline constexpr int kMaxWallSections = 20;

// Cross sections and flexural rigidity tables.
inline constexpr int kMaxCrossSections = 20;
inline constexpr int kMaxBars = 100;  // bars, strands and list entries
inline constexpr int kMaxUserEISets = 20;
inline constexpr int kMaxUserEIPoints = 100;
inline constexpr int kMaxThrustLevels = 100;
inline constexpr int kMaxCurvaturePoints = 200;

// Loads, restraints, tie-backs, pressures.
inline constexpr int kMaxLoadRecords = 55;
inline constexpr int kMaxRestraints = 20;
inline constexpr int kMaxTieBacks = 20;
inline constexpr int kMaxPressureRows = 2000;
// Earth-pressure layers (soil layers split at the excavation level and the
// water table) and points of the fine pressure grid, the top point included.
inline constexpr int kMaxPressureLayers = 21;
inline constexpr int kMaxPressureGridPoints = 20001;

// p-y curves.
inline constexpr int kMaxUserCurves = 400;
inline constexpr int kMaxCurves = 263;      // solver curve table
inline constexpr int kMaxCurvePoints = 33;  // points per solver curve

// Soil and surcharge input. The modification rows are typed row by row
// like the other tables of reals, which hold 100.
inline constexpr int kMaxPyFactors = 100;  // p-y modification factor rows
inline constexpr int kMaxSurcharges = 20;
// Soil layers: the profile itself is not limited by what it makes. Layers
// above the excavation level make no p-y layer, and only the split into
// earth-pressure layers (kMaxPressureLayers) and the read-back of the curve
// file (kMaxCurves) refuse a profile that makes too many. The bound only
// keeps the storage of one problem finite.
inline constexpr int kMaxSoilLayers = 100;

// p-y generation: p-y layers (at most one per soil layer), five curve depths
// per layer, and the curves the read-back of the generated p-y curve file
// accepts. The generation writes every curve of the profile; the read-back
// refuses a file of more curves than the solver's table holds.
inline constexpr int kMaxPyLayers = kMaxSoilLayers;
inline constexpr int kMaxGeneratedCurves = 5 * kMaxPyLayers;
inline constexpr int kMaxCurveFileCurves = 400;

// Longest line of an input data file, NAMES.dat or a file read back, line
// end not counted: far beyond any record, it bounds what one line costs.
inline constexpr int kMaxInputLineLength = 4 * 1024 * 1024;

// Text lengths.
inline constexpr int kTitleLength = 70;
inline constexpr int kTitleStorage = 80;
inline constexpr int kFileNameLength = 255;
inline constexpr int kVersionLength = 12;

// Column-notation layouts: largest width, digit count, repeat count or
// scale factor in a layout text.
inline constexpr int kMaxLayoutNumber = 9999;

}  // namespace tolven
