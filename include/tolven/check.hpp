// Checks of an input data file without analysing it: every problem's records
// are read by the engine's readers (no solution) and checked for values that
// read without a fault but give plausible-looking wrong results.
//
//   for (const tolven::Finding& f : tolven::Check(input_text)) ...
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tolven/analysis.hpp"
#include "tolven/findings.hpp"

namespace tolven {

// The findings of every problem in order: its warnings (Analysis gives the
// same on ProblemResult::findings), then how it ended when it did not end
// cleanly (an input fault or error stop with severity kError, a stop with
// kStop). Never throws for faults of the input.
std::vector<Finding> Check(std::string_view input_text);

// How a problem ended as a finding, or none when its records were read
// through (ProblemEnd::kCompleted); a cancelled problem is a kError with the
// report's line. An input fault or error stop whose likely cause is known
// (ProblemResult::end_note) ends its message with "; likely cause: " and it.
std::optional<Finding> EndFinding(const ProblemResult& problem);

}  // namespace tolven
