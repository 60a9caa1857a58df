// Plain-words explanations of how a problem or a run ended, for the
// terminal: stop codes, error stops and input faults with their likely cause.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tolven/findings.hpp"

namespace tolven::host {

// A stop: the code ("1", "2", "4" or empty) and the engine's console lines,
// which tell the stops of one code apart.
std::string ExplainStop(std::string_view code, std::string_view console);

// An error stop or error message of the report (leading blanks removed,
// e.g. "ERROR STOP -- STATIONS NOT IN ORDER"): the likely cause, or "".
std::string ExplainErrorStop(std::string_view message);

// An input fault read after the records in `log` (the failing record last
// when it started): the count record that likely disagrees with the records
// given, e.g. "the count NUMBER OF LOAD RECORDS at line 14 may not match the
// LOAD RECORD lines given", or "" when the fault is not next to a counted group.
std::string CountHint(const std::vector<InputRecord>& log, std::string_view failing_record, bool end_of_file);

}  // namespace tolven::host
