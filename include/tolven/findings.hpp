// Findings about an input data file, each pointing at the problem, line,
// record and field concerned: the plausibility warnings of its values, and
// the input faults, error stops and stops that end a problem.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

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

// A value of a record as read.
using RecordValue = std::variant<std::int32_t, double, std::string>;

// A record of the input as read: its name, the line of its first value
// (whole-line records: their line) and, when the reading keeps them, its
// values once it is read: what its fields hold (a field left out by a slash
// or a null value keeps what its storage held), in field order, a field
// without target giving a zero of its kind; a whole-line record gives its
// line as one text value.
struct InputRecord {
  std::string record;
  int line = 0;
  std::vector<RecordValue> values;
};

}  // namespace tolven
