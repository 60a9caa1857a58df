// Factor of safety by strength reduction, and the shortest wall that reaches
// a target factor: the soil's strengths divided by F (the input rewritten in
// the records the engine reads), every problem analysed afresh, and F found
// by bisection as the largest for which every stage still closes within the
// allowable deflection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolven::host {

// Bounds of the search.
inline constexpr double kSafetyCeiling = 10.0;     // F above this is reported as "more than"
inline constexpr double kSafetyTolerance = 0.005;  // relative width of the final bracket

struct SafetyTrial {
  double factor = 0.0;
  bool holds = false;
  int failing_problem = 0;  // first problem that did not close
  std::string end;          // its end state
};

struct Safety {
  double factor = 0.0;         // largest F for which every stage closes (0: not even F = 1)
  bool above_ceiling = false;  // every stage still closes at kSafetyCeiling
  int governing_problem = 0;   // the stage that fails first beyond F
  std::string governing_end;   // how it fails (MAXDEFL, ITLIMIT, ...)
  std::vector<SafetyTrial> trials;
  std::string fault;  // why no factor could be found ("" otherwise)
};

// The factor of safety of an input data file's problems.
Safety FactorOfSafety(std::string_view input_text);

// The note every factor carries: the method, what counts as failure, and
// what it does not check.
std::string SafetyNote();

// The summary lines of a factor.
std::string SafetyText(const Safety& safety);

// The JSON object of a factor.
std::string SafetyJson(const Safety& safety);

}  // namespace tolven::host
