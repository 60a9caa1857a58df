// Variants of an input data file written into the records the engine reads:
// the soil's strength parameters divided by a factor F (strength
// reduction: earth pressures and p-y curves are generated afresh from the
// reduced soil), and another wall length (the tip moved).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolven {

// A soil layer's top or bottom record as the engine read it: the line of the
// input text that holds its six values.
struct StrengthRecord {
  int problem = 0;
  int line = 0;  // 1-based line of the input text
};

struct StrengthRecords {
  std::vector<StrengthRecord> records;
  std::string fault;  // why the input cannot be reduced ("" when it can)
};

// The soil layer top and bottom records of every problem, found by reading
// the input with the engine's record readers (nothing is solved). A record
// whose six values are not on its first line, or that repeats (r*v) or ends
// early (slash), is a fault: its values cannot be rewritten in place.
StrengthRecords FindStrengthRecords(std::string_view input_text);

// The input text with, in every soil layer record, the cohesion, undrained
// strength or rock strength S divided by F and the friction angle replaced
// by atan(tan(PHI) / F); everything else kept byte for byte. F must be
// positive.
std::string ReduceStrength(std::string_view input_text, const StrengthRecords& records, double factor);

// The records that fix the wall's length in every problem: the wall record
// (number of increments N, height of wall) and the bottom of the last wall
// section.
struct LengthRecords {
  struct Problem {
    int wall_line = 0;     // 1-based line of the wall record
    int section_line = 0;  // of the last wall section record (0: none)
    int increments = 0;
    double h = 0.0;
    int units = 1;
  };
  std::vector<Problem> problems;
  std::string fault;
};
LengthRecords FindLengthRecords(std::string_view input_text);

// The input text with every problem's wall N increments long: N in the wall
// record, N times h as the height of wall (inches or metres) and as the
// bottom of the last wall section (feet or metres).
std::string WithIncrements(std::string_view input_text, const LengthRecords& records, int increments);

}  // namespace tolven
