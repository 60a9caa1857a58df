// The checks of a wall an engineer signs: bending and shear of each wall
// section against allowable values from a steel grade and the section's
// elastic modulus and shear area (given, or from the table of common
// sections), and each tie-back's force against its capacity; the largest
// utilisation with "adequate" or "not adequate", and what was not checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outcome.hpp"
#include "tolven/analysis.hpp"
#include "tolven/input_model.hpp"

namespace tolven::host {

// A row of the section table: properties in the units of published tables
// (English: in4, in3, in2, ksi, kip-in2; SI: mm4, mm3, mm2, MPa, kN-m2),
// per pile or per ft or m of wall.
struct SteelSection {
  std::string name, system, kind, per;
  double I = 0.0, S = 0.0, Av = 0.0, E = 0.0, EI = 0.0;
  std::string source;
};

struct SteelGrade {
  std::string grade;
  double fy_ksi = 0.0, fy_mpa = 0.0;
  std::string source;
};

// The tables shipped with the project.
std::vector<SteelSection> SectionTable();
std::vector<SteelGrade> GradeTable();

// Allowable stress factors of the method: bending 0.60 Fy on the elastic
// modulus, shear 0.40 Fy on the shear area.
inline constexpr double kBendingFactor = 0.60;
inline constexpr double kShearFactor = 0.40;

// What to check with. Values given are in the published units of the
// input's own system (S in3 or mm3, Av in2 or mm2, Fy ksi or MPa, tie-back
// capacities in kips or kN per tie-back).
struct CheckOptions {
  std::string section;             // a name of the section table, for every wall section
  double given_S = 0.0;            // or the section's elastic modulus ...
  double given_Av = 0.0;           // ... and shear area, per the problem's basis
  std::string grade;               // a grade of the grade table
  double fy = 0.0;                 // or the yield stress
  std::vector<double> capacities;  // per tie-back number from 1; one value: every tie-back

  bool Asked() const {
    return !section.empty() || given_S > 0.0 || !grade.empty() || fy > 0.0 || !capacities.empty();
  }
};

// The options of a JSON model's design block, and why they cannot be used
// ("" when they can).
CheckOptions ChecksOf(const input::DesignBasis& design);
std::string DesignFault(const input::DesignBasis& design);

// Parses "S,AV" and "C1,C2,..." option values; false when a value is not a
// positive number.
bool ParsePositiveList(std::string_view text, std::vector<double>& values);

// The verdict over all problems of an input, as summary text and as the
// JSON object of a "verdict" member.
struct Verdict {
  std::string text;
  std::string json;
  bool adequate = true;
};
Verdict CheckWall(const std::vector<ProblemResult>& problems, const CheckOptions& options,
                  DisplayChoice units);

// What the checks leave out, said in every output with a verdict.
inline constexpr std::string_view kNotChecked =
    "not checked: anchor pull-out (grout-ground bond), anchor tendon and head, basal heave, global (overall) "
    "stability, hydraulic failure and piping, axial load and buckling of the wall, combined bending and "
    "axial stress, local buckling of the section, the deflection tolerable by neighbouring structures";

}  // namespace tolven::host
