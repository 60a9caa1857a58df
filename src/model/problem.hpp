// Run state and the first records of a problem: control record, wall record,
// specified deflections and slopes, wall sections.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/capacity.hpp"
#include "model/station_array.hpp"

namespace tolven {

// Kept across the problems of one run.
struct RunState {
  int problem_counter = 0;
  std::string title = std::string(kTitleStorage, ' ');
  std::string first_title = std::string(kTitleStorage, ' ');
  int plot_code = 1;
  int solution_failure = 0;
  int label_selector = 0;
  int continuation = 0;
  std::string version = std::string(kVersionLength, ' ');

  // A title record read: the problem counter moves on; the first problem's
  // title is also the first title.
  void StartProblem(const std::string& title_record) {
    title = title_record;
    ++problem_counter;
    if (problem_counter == 1) first_title = title_record;
  }

  // The problem label of the report and the iteration monitoring file, as
  // written after its six blanks: by the number of stages of the control
  // record and the problem counter.
  std::string ProblemLabel(int stages) const {
    const std::string_view first = std::string_view(first_title).substr(0, kTitleLength);
    if (stages > 1) {
      std::string number = std::to_string(problem_counter);
      if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
      if (number.size() > 2) number = "**";
      return "Stage No :" + number + "  " + std::string(first);
    }
    if (problem_counter == 1) return title.substr(0, kTitleLength);
    return "Long Term :  " + std::string(first);
  }
};

// Unit system of the units flag: 1 English, 2 SI, any other value
// unlabelled (the report shows no unit texts).
enum class UnitSystem { kUnlabelled, kEnglish, kSI };
inline UnitSystem UnitSystemOf(std::int32_t units) {
  if (units == 1) return UnitSystem::kEnglish;
  if (units == 2) return UnitSystem::kSI;
  return UnitSystem::kUnlabelled;
}

// Earth pressure option of the control record: below 0 no earth pressure
// and no pressure block in the plot output file; 0 no earth pressure; 1 the
// specified active earth pressure table; 2 and more generated from the soil
// records: 2 (and any option above 5) Rankine pressures, 3 with an
// apparent-pressure diagram from the active force above the excavation
// level, 4 with the retained soil above the excavation level as springs, 5
// with an apparent-pressure diagram from the active pressure at the
// excavation level (and K6 as the active coefficient of every layer).
enum class EarthPressure {
  kOmitted,
  kNone,
  kSpecifiedTable,
  kRankine,
  kActiveForceDiagram,
  kSprings,
  kExcavationPressureDiagram,
};
inline EarthPressure EarthPressureOf(std::int32_t option) {
  switch (option) {
    case 0:
      return EarthPressure::kNone;
    case 1:
      return EarthPressure::kSpecifiedTable;
    case 3:
      return EarthPressure::kActiveForceDiagram;
    case 4:
      return EarthPressure::kSprings;
    case 5:
      return EarthPressure::kExcavationPressureDiagram;
    default:
      return option < 0 ? EarthPressure::kOmitted : EarthPressure::kRankine;
  }
}

// Control record, twelve integers.
struct ControlRecord {
  std::int32_t units = 1;  // units flag, echoed as given
  std::int32_t specified_points = 0;
  std::int32_t wall_sections = 0;
  std::int32_t cross_sections = 0;
  std::int32_t py_factors = 0;
  std::int32_t earth_pressure_option = 0;  // echoed as given
  std::int32_t py_option = 0;
  std::int32_t user_curves = 0;
  std::int32_t stages = 0;
  std::int32_t user_ei_sets = 0;
  std::int32_t tie_backs = 0;
  std::int32_t hinge_option = 0;

  UnitSystem unit_system() const { return UnitSystemOf(units); }
  bool english() const { return unit_system() == UnitSystem::kEnglish; }
  bool si() const { return unit_system() == UnitSystem::kSI; }

  EarthPressure earth_pressure() const { return EarthPressureOf(earth_pressure_option); }
  // The earth pressure is generated from the soil records (option 2 or more).
  bool generates_pressure() const { return earth_pressure_option >= 2; }
};

// Wall record, ten values, and the grid values derived from it.
struct WallRecord {
  std::int32_t increments = 0;  // N
  double h = 0.0;               // increment length
  double max_deflection = 0.0;
  double tolerance = 0.0;
  double excavation_level = 0.0;
  double wall_width = 0.0;  // reference wall width
  double height = 0.0;
  std::int32_t max_iterations = 0;
  std::int32_t unused9 = 0;
  std::int32_t unused10 = 0;

  double h2() const { return h * h; }               // h squared
  double two_h() const { return 2.0 * h; }          // 2h
  double h3() const { return h * h * h; }           // h cubed
  double length() const { return increments * h; }  // N times h
};

// Boundary code of a station: how its row of the wall model is closed.
enum class BoundaryCode : std::int32_t {
  kFree = 1,             // no specified value
  kDeflection = 2,       // specified deflection
  kAboveSlope = 3,       // row above a specified slope
  kSlopeDeflection = 4,  // deflection at a specified slope
  kBelowSlope = 5,       // row below a specified slope
};

// Side of the wall: the excavation side (in front, below the excavation
// level) and the backfill side (retained soil).
enum class Side { kExcavation = 1, kBackfill = 2 };

// The values of one specified-deflection record.
struct SpecifiedValues {
  double SPDEFL = 0.0;   // deflection
  double SPSLOPE = 0.0;  // slope
};

// Specified deflections and slopes: boundary code per station and the
// values in record order.
struct SpecifiedPoints {
  int count = 0;
  StationArray<BoundaryCode, -3, kLastStation + 3> code{};
  Table1<SpecifiedValues, kMaxSpecifiedPoints> point;  // 1-based
};

struct WallSection {
  double top = 0.0;     // depth of the section top (feet or metres)
  double bottom = 0.0;  // depth of the section bottom
  std::int32_t cross_section = 0;
};

struct WallSections {
  int count = 0;
  Table1<WallSection, kMaxWallSections> section;  // 1-based
};

}  // namespace tolven
