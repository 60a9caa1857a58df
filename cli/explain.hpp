// Plain-words explanations of stop codes for the terminal (the engine
// explains input faults and error stops: ProblemResult::end_note).
#pragma once

#include <string>
#include <string_view>

namespace tolven::host {

// A stop: the code ("1", "2", "4" or empty) and the engine's console lines,
// which tell the stops of one code apart.
std::string ExplainStop(std::string_view code, std::string_view console);

}  // namespace tolven::host
