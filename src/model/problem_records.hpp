// The records of a problem and the wall model built from them: the groups
// of the run object that the steps of a problem read and fill.
#pragma once

#include "model/problem.hpp"
#include "model/records.hpp"
#include "model/results.hpp"
#include "model/sections.hpp"
#include "model/stations.hpp"

namespace tolven {

// The records of a problem as the input steps read them: read-only for
// every later step. The cross sections keep, besides their records, the
// rigidity tables built from them; nothing here is cleared between problems
// unless a record of the later problem writes it.
struct ProblemRecords {
  ControlRecord control;
  WallRecord wall;
  SpecifiedPoints specified;
  WallSections wall_sections;
  SectionTables sections;
  InputTables records;
};

// The wall model the steps build from the records: the station tables
// (rigidity, loads, springs, boundary rows, deflections) and the solver's
// p-y curve table.
struct WallModel {
  StationTables stations;
  CurveTable curves;
};

}  // namespace tolven
