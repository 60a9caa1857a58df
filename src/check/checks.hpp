// Plausibility checks of a problem's input: values that read without a fault
// but give plausible-looking wrong results (a tie-back below the wall tip,
// soil layers ending above it, English values with the SI units flag, ...),
// each with the line of the record concerned; how the problems of the input
// ended (lines left unread, a stage count that disagrees). And, after a
// solution, the stations whose deflection went beyond the last point of
// their p-y curve and a wall that is not in equilibrium.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/pressure.hpp"
#include "model/problem_records.hpp"
#include "tolven/analysis.hpp"
#include "tolven/findings.hpp"

namespace tolven {

// What the checks of a problem's records look at: the records as read, the
// part of the input's record log that belongs to the problem (from its
// title record on), the title line as read (its full length) and the
// specified pressure table.
struct ProblemInput {
  const ProblemRecords& records;
  const PressureTable& pressure;
  int problem = 0;
  std::span<const InputRecord> log;
  std::string_view title_line;
};

// The warnings about the records read before the p-y curves (run before the
// p-y curves are generated, so that a stop there still has them), and about
// the user p-y curve records (run once they are read).
std::vector<Finding> CheckRecordsBeforeCurves(const ProblemInput& input);
std::vector<Finding> CheckCurveRecords(const ProblemInput& input);

// The continuation code of a problem and the rest of its line: a line that
// reads like the first record of one more soil layer (soil type 1 to 7 and
// a bottom below the last layer's) says that the count of soil layers is
// one short.
std::vector<Finding> CheckContinuation(const ProblemInput& input, const InputRecord& continuation,
                                       std::int32_t code, std::string_view rest_of_line);

// How the problems of an input ended: the number read, the last problem's
// control record and continuation code, and the lines left unread after it.
struct RunEnd {
  int problems = 0;
  std::int32_t stages = 0;
  int control_line = 0;
  std::int32_t continuation = 0;
  int continuation_line = 0;
  int unread_first = 0;  // first line left unread that holds more than blanks; 0 for none
  int unread_count = 0;
};
std::vector<Finding> CheckRunEnd(const RunEnd& end);

// After a solution: the wall is not in equilibrium when the loads on it are
// not balanced by the soil, the springs and the supports (a wall without
// effective soil resistance: every p-y curve flat).
std::vector<Finding> CheckEquilibrium(const ProblemResult& result, const ProblemRecords& records,
                                      const StationTables& stations);

// The part of a record log that belongs to the last problem begun.
std::span<const InputRecord> LastProblemRecords(const std::vector<InputRecord>& log);

// After a solution: stations whose deflection lies beyond the ends of the
// p-y curves that act there (the resistance is then extrapolated from the
// last segment of the curve). One finding per problem at most.
std::vector<Finding> CheckDeflectionsOnCurves(const ProblemResult& problem);

}  // namespace tolven
