// Free-format record reader for the input data file.
//
// A record starts on a new line and continues over further lines until its
// fields are read; values left on its last line are ignored. Values are
// separated by blanks or commas; a slash ends the record and leaves the
// remaining fields unchanged; "r*v" repeats v r times and "r*" skips r
// fields; an empty value between two commas leaves its field unchanged;
// texts may be quoted with apostrophes or double quotes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/os_file.hpp"
#include "tolven/findings.hpp"

namespace tolven {

// A fault in the input data file: the message is the complete report line,
// e.g. "     ERROR -- INPUT DATA FILE, LINE 12: WALL RECORD, FIELD 2
// (INCREMENT LENGTH): 'ABC' IS NOT A NUMBER".
class InputError : public std::runtime_error {
 public:
  // A fault of a record read from the given line: field is the field number
  // from 1 (0 for a whole-line record), fault the text after the field,
  // e.g. "'ABC' IS NOT A NUMBER".
  InputError(int line, std::string_view record, int field, std::string_view field_name,
             std::string_view fault);

  int line() const { return line_; }
  const std::string& record() const { return record_; }
  int field() const { return field_; }
  const std::string& field_name() const { return field_name_; }
  const std::string& fault() const { return fault_; }

 private:
  int line_ = 0;
  std::string record_;
  int field_ = 0;
  std::string field_name_;
  std::string fault_;
};

// One field of a record: its name for messages and where the value goes.
// A null target reads and checks the value but keeps it nowhere (fields that
// are present in the record but not used).
struct RecordField {
  std::string_view name;
  std::variant<std::int32_t*, double*, std::string*> target;
};

// Reads one line (without its line end, a carriage return before it kept)
// into line. False at the end of the file. A line longer than
// kMaxInputLineLength characters sets too_long and keeps only its start.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& too_long);

// A real in the notation a record's real field takes (decimal or exponent
// form with E, D or Q, or a signed exponent without a letter); false when
// the text is not a number or out of range. An underflow gives a zero.
bool ParseRealValue(std::string_view text, double& value);

class RecordReader {
 public:
  // Reads from a file; returns false if it cannot be opened.
  bool Open(const std::string& path);
  // Reads from text held in memory (tests).
  void OpenText(std::string text);
  void Close();

  // Reads one record into the fields. Throws InputError on a value of the
  // wrong kind or when the file ends before the fields are read.
  void Read(std::string_view record, std::initializer_list<RecordField> fields);
  void Read(std::string_view record, const std::vector<RecordField>& fields);

  // Reads one whole line, character by character (title record). Throws
  // InputError naming the record at the end of the file.
  std::string ReadLine(std::string_view record);

  // Every read throws InputError naming the line and the record for a line
  // longer than kMaxInputLineLength characters.

  // Number of the last line read (1-based); 0 before the first.
  int line_number() const { return line_number_; }

  // The last line read, as read (a whole-line record: its line), and what
  // follows the last value read on it (values a record leaves unread).
  const std::string& line() const { return line_; }
  std::string_view rest_of_line() const {
    return std::string_view(line_).substr(std::min(column_, line_.size()));
  }

  // Lines after the last one read: the first that holds more than blanks
  // (0 for none) and how many do. Reads the file to its end.
  struct UnreadLines {
    int first = 0;
    int count = 0;
  };
  UnreadLines ReadToEnd();

  // Optional log of the records read: each record is added to the given
  // list as it starts, which outlives the reading (null: no log; kept across
  // Open and Close). Lets a caller point at the line of a record; with
  // values, each record read through also keeps its values.
  void SetRecordLog(std::vector<InputRecord>* log, bool with_values = false) {
    log_ = log;
    log_values_ = with_values;
  }

 private:
  void ReadFields(std::string_view record, std::span<const RecordField> fields);
  // The values of the record just read, into its entry of the log.
  void LogValues(std::span<const RecordField> fields);
  // A repeat count "r*" in front of a value.
  struct Repeat {
    std::int64_t count = 1;
    bool given = false;
    bool malformed = false;  // zero, or beyond 32 bits
  };
  // Takes the repeat count at the current column into raw_ when there is
  // one.
  Repeat ScanRepeat();
  // Reads the value at the current column (a repeat count, a quoted or a
  // plain text) into the fields from index on; returns the index of the
  // next field to fill.
  std::size_t ReadValue(std::string_view record, std::span<const RecordField> fields, std::size_t index);
  bool NextLine(std::string& line);
  // The next line of the file, read in blocks (as ReadBoundedLine reads).
  bool ReadFileLine(std::string& line, bool& too_long);
  // Moves past blanks, tabs and line ends; false at the end of the file.
  bool SkipBlanks();
  // Scans a quoted text starting at the opening quote into raw_ and text_;
  // false if the file ends before the closing quote.
  bool ScanQuoted();
  void Store(std::string_view record, std::size_t index, const RecordField& field, int line,
             bool malformed) const;

  // Scanning state of the record being read.
  std::string_view record_;
  std::string line_;
  std::size_t column_ = 0;
  std::string raw_;   // the value as written (repeat count and quotes included)
  std::string text_;  // the value as taken (no repeat count, quotes removed)
  bool quoted_ = false;

  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  OsFile file_;
  std::string block_;  // file: the block read, taken from block_next_ on
  std::size_t block_next_ = 0;
  std::string memory_;  // in memory: the whole text, taken from memory_next_ on
  std::size_t memory_next_ = 0;
  bool in_memory_ = false;
  int line_number_ = 0;

  std::vector<InputRecord>* log_ = nullptr;
  bool log_values_ = false;
};

}  // namespace tolven
