// The likely cause of how a problem ended early, in the user's words: an
// input fault next to a counted group, a line read as a comment or a title,
// a continuation code or stage missing at the end of the file, and the
// records of this input that can give an error stop, each with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"
#include "tolven/analysis.hpp"
#include "tolven/findings.hpp"

namespace tolven {

// The likely cause of how `problem`, the last problem of the run, ended (an
// input fault or an error stop); "" when none is known. `input` holds its
// records as far as they were read, `log` every record read.
std::string EndNote(const ProblemResult& problem, const ProblemRecords& input,
                    const std::vector<InputRecord>& log);

// The likely cause of a stop with the code (empty: none) and what the run
// met there.
std::string StopNote(std::string_view code, StopCause cause);

}  // namespace tolven
