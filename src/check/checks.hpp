// Plausibility checks of a problem's input: values that read without a fault
// but give plausible-looking wrong results (a tie-back below the wall tip,
// soil layers ending above it, English values with the SI units flag, ...),
// each with the line of the record concerned. And, after a solution, the
// stations whose deflection went beyond the last point of their p-y curve.
#pragma once

#include <span>
#include <vector>

#include "model/problem_records.hpp"
#include "tolven/analysis.hpp"
#include "tolven/findings.hpp"

namespace tolven {

// The records of problem `problem` as read through (from its title record
// on): the warnings about them. `records` is the part of the input's record
// log that belongs to the problem.
std::vector<Finding> CheckProblem(const ProblemRecords& input, int problem,
                                  std::span<const InputRecord> records);

// The part of a record log that belongs to the last problem begun.
std::span<const InputRecord> LastProblemRecords(const std::vector<InputRecord>& log);

// After a solution: stations whose deflection lies beyond the ends of the
// p-y curves that act there (the resistance is then extrapolated from the
// last segment of the curve). One finding per problem at most.
std::vector<Finding> CheckDeflectionsOnCurves(const ProblemResult& problem);

}  // namespace tolven
