// Free-format record reader for the input data file.
//
// Values follow the list-directed conventions: a line end counts as a blank;
// blanks and tabs around a comma form one separator; a comma that follows a
// separator (or stands first in a record) gives a null value; a quoted text
// may continue over a line end, which adds nothing to it. Reals take
// decimal and exponent notation with E, D or Q as the exponent letter, or a
// signed exponent without a letter ("1.5-3"); INF and NAN are refused.
//
// Messages (one line each, the line number is that of the line where the
// value stands):
//   ... LINE n: <RECORD>, FIELD k (<NAME>): 'X' IS NOT A NUMBER
//   ... LINE n: <RECORD>, FIELD k (<NAME>): 'X' IS NOT AN INTEGER
//   ... LINE n: <RECORD>, FIELD k (<NAME>): 'X' IS OUT OF RANGE
//   ... LINE n: <RECORD>, FIELD k (<NAME>): 'X' IS NOT A TEXT
// where X is the value as written, repeat count and quotes included. At the
// end of the file n is the number of the last line of the file (0 for an
// empty file) and k the first field that has not received a value:
//   ... LINE n: <RECORD>, FIELD k (<NAME>): END OF FILE BEFORE THE RECORD IS COMPLETE
//   ... LINE n: <RECORD>: END OF FILE          (whole-line records)
// A line longer than kMaxInputLineLength characters (n is its number):
//   ... LINE n: <RECORD>: LINE LONGER THAN 4194304 CHARACTERS
#include "format/record_reader.hpp"

#include <algorithm>
#include <limits>
#include <streambuf>
#include <type_traits>
#include <utility>

#include "format/decimal.hpp"
#include "model/capacity.hpp"

namespace tolven {
namespace {

constexpr std::string_view kErrorStart = "     ERROR -- INPUT DATA FILE, LINE ";
constexpr std::string_view kEndOfRecordFile = "END OF FILE BEFORE THE RECORD IS COMPLETE";
// Exponents beyond this magnitude are held at it: the value is then far out
// of the range of a double either way.
constexpr long long kExponentHold = 100000000;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool EndsValue(char c) { return IsBlank(c) || c == ',' || c == '/'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsQuote(char c) { return c == '\'' || c == '"'; }

std::string FaultLine(int line, std::string_view record, int field, std::string_view name,
                      std::string_view fault) {
  std::string message(kErrorStart);
  message += std::to_string(line);
  message += ": ";
  message += record;
  if (field > 0) {
    message += ", FIELD ";
    message += std::to_string(field);
    message += " (";
    message += name;
    message += ")";
  }
  message += ": ";
  message += fault;
  return message;
}

InputError FieldError(int line, std::string_view record, std::size_t index, std::string_view name,
                      std::string_view fault) {
  return InputError(line, record, static_cast<int>(index + 1), name, fault);
}

std::string ValueFault(std::string_view raw, std::string_view fault) {
  std::string text = "'";
  text += raw;
  text += "' ";
  text += fault;
  return text;
}

// An optionally signed string of digits within 32 bits.
bool ParseInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

enum class RealParse { kValue, kNotNumber, kOutOfRange };

// What the scan of a real found.
struct RealScan {
  bool negative = false;
  std::size_t mantissa_begin = 0;  // the mantissa is text[mantissa_begin, mantissa_end)
  std::size_t mantissa_end = 0;
  std::size_t digits = 0;  // digits in the mantissa
  long long exponent = 0;
};

// The mantissa [digits][.digits] from scan.mantissa_begin on.
void ScanMantissa(std::string_view text, RealScan& scan) {
  std::size_t i = scan.mantissa_begin;
  while (i < text.size() && IsDigit(text[i])) ++i;
  scan.digits = i - scan.mantissa_begin;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    scan.digits += i - fraction;
  }
  scan.mantissa_end = i;
}

bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q'; }

// The exponent that follows the mantissa (text: the rest of the value, not
// empty): a letter E, D or Q with an optional sign, or a sign alone,
// followed by at least one digit; a magnitude beyond kExponentHold is held
// at it. False when the text has another form.
bool ScanExponent(std::string_view text, RealScan& scan) {
  std::size_t i = 0;
  const bool letter = IsExponentLetter(text[i]);
  if (!letter && text[i] != '+' && text[i] != '-') return false;
  if (letter) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  long long exponent = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    if (exponent < kExponentHold) exponent = exponent * 10 + (text[i] - '0');
  }
  if (exponent > kExponentHold) exponent = kExponentHold;
  scan.exponent = negative ? -exponent : exponent;
  return true;
}

// [sign] mantissa [exponent]: the mantissa holds at least one digit and at
// most one point. False when the text has another form.
bool ScanReal(std::string_view text, RealScan& scan) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    scan.negative = text[0] == '-';
    scan.mantissa_begin = 1;
  }
  ScanMantissa(text, scan);
  if (scan.digits == 0) return false;
  return scan.mantissa_end == text.size() || ScanExponent(text.substr(scan.mantissa_end), scan);
}

// [sign] mantissa [exponent] (see ScanReal and ScanExponent). Underflow gives
// a zero of the sign of the mantissa; overflow is out of range.
RealParse ParseReal(std::string_view text, double& value) {
  RealScan scan;
  if (!ScanReal(text, scan)) return RealParse::kNotNumber;
  const std::string_view mantissa = text.substr(scan.mantissa_begin, scan.mantissa_end - scan.mantissa_begin);
  double result = 0.0;
  if (ReadDecimal(scan.negative, mantissa, scan.exponent, result) == DecimalRange::kOverflow) {
    return RealParse::kOutOfRange;
  }
  value = result;
  return RealParse::kValue;
}

InputError EndOfRecord(int line, std::string_view record, std::size_t index, std::string_view name) {
  return FieldError(line, record, index, name, kEndOfRecordFile);
}

}  // namespace

bool ParseRealValue(std::string_view text, double& value) {
  return ParseReal(text, value) == RealParse::kValue;
}

InputError::InputError(int line, std::string_view record, int field, std::string_view field_name,
                       std::string_view fault)
    : std::runtime_error(FaultLine(line, record, field, field_name, fault)),
      line_(line),
      record_(record),
      field_(field),
      field_name_(field_name),
      fault_(fault) {}

bool ReadBoundedLine(std::istream& in, std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  std::streambuf* buffer = in.rdbuf();
  constexpr int kEnd = std::char_traits<char>::eof();
  int c = buffer != nullptr ? buffer->sbumpc() : kEnd;
  if (c == kEnd) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  for (; c != kEnd && c != '\n'; c = buffer->sbumpc()) {
    if (line.size() >= static_cast<std::size_t>(kMaxInputLineLength)) {
      too_long = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return true;
}

bool RecordReader::Open(const std::string& path) {
  Close();
  return file_.OpenForReading(path);
}

void RecordReader::OpenText(std::string text) {
  Close();
  in_memory_ = true;
  memory_ = std::move(text);
}

void RecordReader::Close() {
  file_.Close();
  block_.clear();
  block_next_ = 0;
  memory_.clear();
  memory_next_ = 0;
  in_memory_ = false;
  line_number_ = 0;
  line_.clear();
  column_ = 0;
}

bool RecordReader::ReadFileLine(std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  bool any = false;
  for (;;) {
    if (block_next_ >= block_.size()) {
      block_.resize(kBlockSize);
      block_.resize(file_.Read(block_.data(), block_.size()));
      block_next_ = 0;
      if (block_.empty()) return any;
    }
    any = true;
    const std::string_view available = std::string_view(block_).substr(block_next_);
    const std::size_t end = available.find('\n');
    const std::size_t n = end != std::string_view::npos ? end : available.size();
    const std::size_t room = static_cast<std::size_t>(kMaxInputLineLength) - line.size();
    if (n > room) {
      // Taken up to the limit and one character more, as a reader of one
      // character at a time would stop.
      line.append(available.substr(0, room));
      block_next_ += room + 1;
      too_long = true;
      return true;
    }
    line.append(available.substr(0, n));
    block_next_ += n;
    if (end != std::string_view::npos) {
      ++block_next_;
      return true;
    }
  }
}

bool RecordReader::NextLine(std::string& line) {
  bool too_long = false;
  if (in_memory_) {
    if (memory_next_ >= memory_.size()) return false;
    std::size_t end = memory_.find('\n', memory_next_);
    if (end == std::string::npos) end = memory_.size();
    line.assign(memory_, memory_next_, end - memory_next_);
    memory_next_ = end + 1;
    too_long = line.size() > static_cast<std::size_t>(kMaxInputLineLength);
  } else if (!file_.is_open() || !ReadFileLine(line, too_long)) {
    return false;
  }
  ++line_number_;
  if (too_long) {
    line.clear();
    throw InputError(line_number_, record_, 0, {},
                     "LINE LONGER THAN " + std::to_string(kMaxInputLineLength) + " CHARACTERS");
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A byte-order mark that an editor put at the start of the file is no
  // part of the title.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line_number_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  return true;
}

RecordReader::UnreadLines RecordReader::ReadToEnd() {
  UnreadLines unread;
  std::string line;
  for (;;) {
    bool held = false;
    try {
      if (!NextLine(line)) break;
      held = line.find_first_not_of(" \t") != std::string::npos;
    } catch (const InputError&) {
      held = true;  // a line too long to read
    }
    if (!held) continue;
    if (unread.first == 0) unread.first = line_number_;
    ++unread.count;
  }
  return unread;
}

std::string RecordReader::ReadLine(std::string_view record) {
  record_ = record;
  column_ = 0;
  if (!NextLine(line_)) {
    throw InputError(line_number_, record, 0, {}, "END OF FILE");
  }
  if (log_ != nullptr) {
    log_->push_back(InputRecord{std::string(record), line_number_, {}});
    if (log_values_) log_->back().values.emplace_back(line_);
  }
  return line_;
}

void RecordReader::Read(std::string_view record, std::initializer_list<RecordField> fields) {
  const std::span<const RecordField> span(fields.begin(), fields.size());
  ReadFields(record, span);
  LogValues(span);
}

void RecordReader::Read(std::string_view record, const std::vector<RecordField>& fields) {
  const std::span<const RecordField> span(fields.data(), fields.size());
  ReadFields(record, span);
  LogValues(span);
}

void RecordReader::LogValues(std::span<const RecordField> fields) {
  if (log_ == nullptr || !log_values_ || fields.empty()) return;
  InputRecord& entry = log_->back();
  entry.values.reserve(fields.size());
  for (const RecordField& field : fields) {
    std::visit(
        [&entry](auto* target) {
          using Value = std::remove_pointer_t<decltype(target)>;
          entry.values.emplace_back(target != nullptr ? *target : Value{});
        },
        field.target);
  }
}

bool RecordReader::SkipBlanks() {
  for (;;) {
    while (column_ < line_.size() && IsBlank(line_[column_])) ++column_;
    if (column_ < line_.size()) return true;
    if (!NextLine(line_)) return false;
    column_ = 0;
  }
}

bool RecordReader::ScanQuoted() {
  const char quote = line_[column_];
  raw_ += quote;
  ++column_;
  for (;;) {
    if (column_ >= line_.size()) {
      // The text goes on at the start of the next line.
      if (!NextLine(line_)) return false;
      column_ = 0;
      continue;
    }
    const char c = line_[column_++];
    raw_ += c;
    if (c == quote) {
      if (column_ < line_.size() && line_[column_] == quote) {
        raw_ += quote;
        text_ += quote;
        ++column_;
        continue;
      }
      return true;
    }
    text_ += c;
  }
}

void RecordReader::ReadFields(std::string_view record, std::span<const RecordField> fields) {
  record_ = record;
  column_ = 0;
  if (fields.empty()) {
    // A record without fields takes one line.
    ReadLine(record);
    return;
  }
  if (!NextLine(line_)) throw EndOfRecord(line_number_, record, 0, fields[0].name);

  std::size_t index = 0;
  bool after_value = false;
  bool started = false;
  while (index < fields.size()) {
    if (!SkipBlanks()) throw EndOfRecord(line_number_, record, index, fields[index].name);
    if (log_ != nullptr && !started) log_->push_back(InputRecord{std::string(record), line_number_, {}});
    started = true;
    if (after_value && line_[column_] == ',') {
      // The comma that separates this item from the value before it.
      ++column_;
      if (!SkipBlanks()) throw EndOfRecord(line_number_, record, index, fields[index].name);
    }
    after_value = false;
    if (line_[column_] == ',') {
      // A null value: the field is left as it is.
      ++column_;
      ++index;
      continue;
    }
    if (line_[column_] == '/') return;
    index = ReadValue(record, fields, index);
    after_value = true;
  }
}

RecordReader::Repeat RecordReader::ScanRepeat() {
  Repeat repeat;
  std::size_t stop = column_;
  while (stop < line_.size() && IsDigit(line_[stop])) ++stop;
  if (stop == column_ || stop == line_.size() || line_[stop] != '*') return repeat;
  repeat.given = true;
  repeat.count = 0;
  for (std::size_t i = column_; i < stop; ++i) {
    repeat.count = repeat.count * 10 + (line_[i] - '0');
    if (repeat.count > std::numeric_limits<std::int32_t>::max()) break;
  }
  repeat.malformed = repeat.count == 0 || repeat.count > std::numeric_limits<std::int32_t>::max();
  raw_.append(line_, column_, stop + 1 - column_);
  column_ = stop + 1;
  return repeat;
}

std::size_t RecordReader::ReadValue(std::string_view record, std::span<const RecordField> fields,
                                    std::size_t index) {
  const int value_line = line_number_;
  raw_.clear();
  text_.clear();
  quoted_ = false;
  const Repeat repeat = ScanRepeat();
  bool malformed = repeat.malformed;

  if (repeat.given && (column_ >= line_.size() || EndsValue(line_[column_]))) {
    // "r*": r null values.
    if (malformed) Store(record, index, fields[index], value_line, true);
    const auto remaining = static_cast<std::int64_t>(fields.size() - index);
    return index + static_cast<std::size_t>(repeat.count < remaining ? repeat.count : remaining);
  }

  if (IsQuote(line_[column_])) {
    quoted_ = true;
    if (!ScanQuoted()) throw EndOfRecord(line_number_, record, index, fields[index].name);
    if (column_ < line_.size() && !EndsValue(line_[column_])) malformed = true;
  }
  // Plain text, or what follows a closing quote (which makes the value malformed).
  const std::size_t start = column_;
  while (column_ < line_.size() && !EndsValue(line_[column_])) ++column_;
  raw_.append(line_, start, column_ - start);
  if (!quoted_) text_.assign(line_, start, column_ - start);
  if (malformed) Store(record, index, fields[index], value_line, true);

  // Each repetition is taken by its field as if it were written out.
  for (std::int64_t i = 0; i < repeat.count && index < fields.size(); ++i, ++index) {
    Store(record, index, fields[index], value_line, false);
  }
  return index;
}

void RecordReader::Store(std::string_view record, std::size_t index, const RecordField& field, int line,
                         bool malformed) const {
  const auto fail = [&](std::string_view fault) {
    return FieldError(line, record, index, field.name, ValueFault(raw_, fault));
  };
  if (auto* const* integer = std::get_if<std::int32_t*>(&field.target)) {
    std::int32_t value = 0;
    if (malformed || quoted_ || !ParseInteger(text_, value)) throw fail("IS NOT AN INTEGER");
    if (*integer != nullptr) **integer = value;
  } else if (auto* const* real = std::get_if<double*>(&field.target)) {
    double value = 0.0;
    const RealParse parse = (malformed || quoted_) ? RealParse::kNotNumber : ParseReal(text_, value);
    if (parse == RealParse::kNotNumber) throw fail("IS NOT A NUMBER");
    if (parse == RealParse::kOutOfRange) throw fail("IS OUT OF RANGE");
    if (*real != nullptr) **real = value;
  } else if (auto* const* text = std::get_if<std::string*>(&field.target)) {
    if (malformed) throw fail("IS NOT A TEXT");
    if (*text != nullptr) **text = text_;
  }
}

}  // namespace tolven
