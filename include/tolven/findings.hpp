// Findings about an input data file, each pointing at the problem, line,
// record and field concerned: the plausibility warnings of its values, and
// the input faults, error stops and stops that end a problem.
#pragma once

#include <string>

namespace tolven {

enum class Severity {
  kWarning,  // read without a fault, but likely wrong
  kError,    // an input fault or an error stop: the problem ended there
  kStop,     // a stop: the run ended there
};

struct Finding {
  Severity severity = Severity::kWarning;
  int problem = 0;     // problem number, from 1
  int line = 0;        // line of the input data file; 0 when no record is concerned
  std::string record;  // the record concerned, e.g. "TIE-BACK RECORD"; empty when none
  int field = 0;       // field number from 1; 0 for the whole record
  std::string message;
};

// Where a record of the input started: its name and the line of its first
// value (whole-line records: their line).
struct RecordStart {
  std::string record;
  int line = 0;
};

}  // namespace tolven
