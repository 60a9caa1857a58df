// Column-notation writer: the interpretation of parsed layouts against a
// list of values, straight into the text of the file that receives the
// lines.
//
// Number forms follow the usual formatted-output conventions to the byte:
//  - Fw.d: the leading 0 of a value below 1 is written only when the field
//    has room for it; a negative value that rounds to zero keeps its sign
//    ("-0.00"); with kP the value is shown times 10**k (decimal shift).
//  - Ew.d: 0.ddd form (0. only when there is room), with kP > 0 k digits
//    before the point and d-k+1 after, with kP < 0 -k zeros after the point;
//    exponents beyond 99 in magnitude drop the E ("0.100+101").
//  - Gw.d: a value of magnitude from 0.1 up to below 10**d, judged on the
//    value as given, is written as F(w-4).(d-k) followed by 4 blanks, where
//    10**(k-1) <= |v| < 10**k (the scale factor does not apply); any other
//    value, zero included, as Ew.d with the scale factor in force.
//  - Infinity and NaN are written as "Infinity", "Inf" or "NaN" by width.
//  - Decimal conversion is correctly rounded (ties to even on the exact
//    binary value) and does not depend on the locale.
//
// Blanks of nX items are written only when something follows them on the
// line: a line ended by '/', by reversion or by the end of the values holds
// no blanks for the positions left over. A line left open by '$' keeps them,
// since the next write continues it.
#include "format/layout.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "format/decimal.hpp"
#include "model/capacity.hpp"

namespace tolven {

namespace {

// ---------------------------------------------------------------------------
// Number forms

void Stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

void Pad(std::string& out, int n) {
  if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

void PutInfNan(std::string& out, double v, int w) {
  if (w < 3) return Stars(out, w);
  if (std::isnan(v)) {
    Pad(out, w - 3);
    out += "NaN";
    return;
  }
  if (std::signbit(v)) {
    if (w == 3) return Stars(out, w);
    if (w > 8) {
      Pad(out, w - 9);
      out += "-Infinity";
    } else {
      Pad(out, w - 4);
      out += "-Inf";
    }
    return;
  }
  if (w > 7) {
    Pad(out, w - 8);
    out += "Infinity";
  } else {
    Pad(out, w - 3);
    out += "Inf";
  }
}

// The text of round(a * 10**places) in fixed notation, "iii.fff" (with
// places digits after the point; "iii" without): at least one digit before
// the point. The text lives in `small` when it fits, else in `large`.
using SmallText = std::array<char, 128>;
std::string_view FixedText(double a, int places, SmallText& small, std::string& large) {
  DecimalDigits scaled;
  scaled.Scaled(a, places);
  const std::string_view digits = scaled.digits();
  const auto p = static_cast<std::size_t>(places);
  const std::size_t whole = digits.size() > p ? digits.size() - p : 1;
  const std::size_t size = whole + p + (p > 0 ? 1 : 0);
  char* text = small.data();
  if (size > small.size()) {
    large.resize(size);
    text = large.data();
  }
  // The digits right-aligned on whole + p positions, zeros in front.
  const std::size_t zeros = whole + p - digits.size();
  std::fill(text, text + zeros, '0');
  std::copy(digits.begin(), digits.end(), text + zeros);
  if (p > 0) {
    std::copy_backward(text + whole, text + whole + p, text + size);
    text[whole] = '.';
  }
  return std::string_view(text, size);
}

// The digits of a number printed in fixed notation, "iii.fff" or "iii",
// seen without the point and with `zeros` zeros in front of them.
class FixedDigits {
 public:
  FixedDigits(std::string_view text, std::size_t zeros) : zeros_(zeros) {
    const std::size_t point = text.find('.');
    integer_ = text.substr(0, point);
    if (point != std::string_view::npos) fraction_ = text.substr(point + 1);
  }
  std::size_t integer_size() const { return integer_.size(); }
  std::size_t size() const { return zeros_ + integer_.size() + fraction_.size(); }
  char operator[](std::size_t i) const {
    if (i < zeros_) return '0';
    i -= zeros_;
    return i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
  }
  // Appends the digits [from, to).
  void Append(std::string& out, std::size_t from, std::size_t to) const {
    for (; from < to && from < zeros_; ++from) out.push_back('0');
    if (from >= to) return;
    const std::size_t i = from - zeros_, j = to - zeros_;
    if (i < integer_.size()) out.append(integer_.substr(i, std::min(j, integer_.size()) - i));
    if (j > integer_.size()) {
      const std::size_t k = i > integer_.size() ? i - integer_.size() : 0;
      out.append(fraction_.substr(k, j - integer_.size() - k));
    }
  }

 private:
  std::size_t zeros_;
  std::string_view integer_;
  std::string_view fraction_;
};

// The start of an F or E field whose number takes `body` columns (digits,
// point and exponent; no sign): the blanks that right-align it, the minus
// sign, and a 0 before the point when no digit stands there and the field
// has room for it. False, with the field written as asterisks, when the
// number does not fit.
bool PutLead(std::string& out, int w, int body, bool negative, bool digits_before_point) {
  int blanks = w - body - (negative ? 1 : 0);
  const bool lead_zero = !digits_before_point && blanks > 0;
  if (lead_zero) --blanks;
  if (blanks < 0 || w == 1 || (w == 2 && negative)) {
    Stars(out, w);
    return false;
  }
  Pad(out, blanks);
  if (negative) out.push_back('-');
  if (lead_zero) out.push_back('0');
  return true;
}

void PutFixed(std::string& out, double v, int w, int d, int scale) {
  if (!std::isfinite(v)) {
    // F0.d takes the narrowest text: "Inf", "-Inf" or "NaN".
    return PutInfNan(out, v, w != 0 ? w : (std::isinf(v) && std::signbit(v) ? 4 : 3));
  }
  // A zero carries no sign, whichever sign bit the arithmetic left on it; a
  // negative value that rounds to zero keeps its minus sign.
  const bool negative = v < 0.0;
  const int places = d + scale;
  if (places < 0) throw std::logic_error("layout: scale factor leaves no digits in an F item");
  SmallText small;
  std::string large;
  const std::string_view text = FixedText(std::fabs(v), places, small, large);
  // Shift the point by the scale factor: the digits before it are those up
  // to `point`, leading zeros dropped.
  long point =
      static_cast<long>(text.find('.') == std::string_view::npos ? text.size() : text.find('.')) + scale;
  std::size_t zeros = 0;
  if (point < 0) {
    zeros = static_cast<std::size_t>(-point);
    point = 0;
  }
  const FixedDigits all(text, zeros);
  const auto end_before = static_cast<std::size_t>(point);
  std::size_t first = 0;
  while (first < end_before && all[first] == '0') ++first;
  const int nbefore = static_cast<int>(end_before - first);
  if (w == 0) {
    w = nbefore + d + (negative ? 1 : 0) + 1;
    if (w == 1) w = 2;
  }
  if (!PutLead(out, w, nbefore + d + 1, negative, nbefore > 0)) return;
  all.Append(out, first, end_before);
  out.push_back('.');
  all.Append(out, end_before, all.size());
}

// The significant digits of a magnitude, without the point, and its decimal
// exponent in the 0.ddd form: a = 0.digits * 10**exponent (a zero: count
// zeros and exponent 0). The digits may live in the object itself: it is
// neither copied nor moved.
class SignificantDigits {
 public:
  SignificantDigits(double a, int count) {
    if (a == 0.0) {
      zeros_.assign(static_cast<std::size_t>(count), '0');
      digits_ = zeros_;
      return;
    }
    decimal_.Significant(a, count);
    digits_ = decimal_.digits();
    exponent_ = decimal_.exponent();
  }
  SignificantDigits(const SignificantDigits&) = delete;
  SignificantDigits& operator=(const SignificantDigits&) = delete;

  std::string_view digits() const { return digits_; }
  int exponent() const { return exponent_; }

 private:
  DecimalDigits decimal_;
  std::string zeros_;
  std::string_view digits_;
  int exponent_ = 0;
};

// The exponent of an E field: "E+nn" up to 99 in magnitude, then "+nnn"
// (the caller has checked that it has at most three digits).
void PutExponentPart(std::string& out, int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude <= 99) out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  if (magnitude > 99) out.push_back(static_cast<char>('0' + magnitude / 100));
  out.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
}

// The longest digit count whose value is read back from the digits.
constexpr int kReadDigits = 9;

// Writes the E field; true when its text is a plain number, [-][0].ddd
// with an exponent E+ee or E-ee. Then, given `read` and without a scale
// factor, *read is the value that text reads as (the double nearest the
// decimal number written).
bool PutExponent(std::string& out, double v, int w, int d, int scale, double* read = nullptr) {
  if (!std::isfinite(v)) {
    PutInfNan(out, v, w);
    return false;
  }
  if (scale <= -d || scale >= d + 2)
    throw std::logic_error("layout: scale factor out of range for an E item");
  const double a = std::fabs(v);
  const int count = scale > 0 ? d + 1 : d + scale;
  const SignificantDigits significant(a, count);
  // A zero is written with exponent 0 whatever the scale factor.
  const int exponent = a == 0.0 ? 0 : significant.exponent() - scale;
  if (exponent > 999 || exponent < -999) {
    Stars(out, w);
    return false;
  }
  const int nbefore = scale > 0 ? scale : 0;
  const int nzero = scale < 0 ? -scale : 0;
  const int nafter = scale > 0 ? d - scale + 1 : d;  // zeros included
  // A zero carries no sign.
  const bool negative = v < 0.0;
  if (!PutLead(out, w, nbefore + nafter + 1 + 4, negative, nbefore > 0)) return false;
  const std::string_view digits = significant.digits();
  out.append(digits.substr(0, static_cast<std::size_t>(nbefore)));
  out.push_back('.');
  out.append(static_cast<std::size_t>(nzero), '0');
  out.append(digits.substr(static_cast<std::size_t>(nbefore)));
  PutExponentPart(out, exponent);
  if (exponent > 99 || exponent < -99) return false;
  if (read != nullptr) {
    if (scale != 0 || count > kReadDigits)
      throw std::logic_error("layout: E field not read back from its digits");
    std::uint32_t n = 0;
    for (const char c : digits) n = n * 10 + static_cast<std::uint32_t>(c - '0');
    *read = DecimalValue(negative, n, exponent - count);
  }
  return true;
}

// Exact powers of ten up to 1e22; beyond that the nearest double.
double PowerOfTen(int k) {
  static const std::array<double, 23> kExact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (k >= 0 && k < static_cast<int>(kExact.size())) return kExact[static_cast<std::size_t>(k)];
  return std::pow(10.0, k);
}

void PutGeneral(std::string& out, double v, int w, int d, int scale) {
  if (!std::isfinite(v)) return PutInfNan(out, v, w);
  const double a = std::fabs(v);
  if (a >= 0.1 && a < PowerOfTen(d)) {
    int k = 0;
    while (a >= PowerOfTen(k)) ++k;
    if (w - 4 < 1) return Stars(out, w);
    const std::size_t mark = out.size();
    PutFixed(out, v, w - 4, d - k, 0);
    if (out[mark] == '*') {
      out.resize(mark);
      return Stars(out, w);
    }
    out += "    ";
    return;
  }
  PutExponent(out, v, w, d, scale);
}

void PutInteger(std::string& out, std::int64_t v, int w, int m, bool has_m) {
  const bool negative = v < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char buf[32];
  int n = 0;
  if (!(has_m && m == 0 && magnitude == 0)) {
    n = static_cast<int>(std::to_chars(buf, buf + sizeof buf, magnitude).ptr - buf);
  }
  const int zeros = has_m && m > n ? m - n : 0;
  const int length = (negative ? 1 : 0) + zeros + n;
  if (w == 0) w = length == 0 ? 1 : length;
  if (length > w) return Stars(out, w);
  Pad(out, w - length);
  if (negative) out.push_back('-');
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, static_cast<std::size_t>(n));
}

void PutText(std::string& out, std::string_view s, int w, bool has_w) {
  if (!has_w) {
    out.append(s);
  } else if (static_cast<int>(s.size()) >= w) {
    out.append(s.substr(0, static_cast<std::size_t>(w)));
  } else {
    Pad(out, w - static_cast<int>(s.size()));
    out.append(s);
  }
}

// ---------------------------------------------------------------------------
// Interpretation

const char* ItemName(ItemKind kind) {
  switch (kind) {
    case ItemKind::kInteger:
      return "I";
    case ItemKind::kFixed:
      return "F";
    case ItemKind::kExponent:
      return "E";
    case ItemKind::kGeneral:
      return "G";
    case ItemKind::kLogical:
      return "L";
    default:
      return "A";
  }
}

// A literal's text as written, a doubled quote written once.
void PutLiteral(std::string& out, std::string_view text, const LayoutItem& item) {
  const std::string_view raw = text.substr(item.begin, item.size);
  if (!item.doubled) {
    out.append(raw);
    return;
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out.push_back(raw[i]);
    if (raw[i] != item.quote) continue;
    // Blanks may stand between the two quotes.
    for (++i; raw[i] != item.quote; ++i) {
    }
  }
}

class Formatter {
 public:
  Formatter(std::string_view text, std::span<const LayoutItem> items, std::size_t reversion, bool has_data,
            bool reversion_has_data, std::span<const FieldValue> values, std::string& out)
      : text_(text),
        items_(items),
        reversion_(reversion),
        has_data_(has_data),
        reversion_has_data_(reversion_has_data),
        values_(values),
        out_(out) {}

  // True when the layout leaves its last line open.
  bool Run() {
    if (!values_.empty() && !has_data_) Fail("values given to a layout without data items");
    bool more = Walk(0, items_.size());
    while (more && next_ < values_.size()) {
      if (!reversion_has_data_) Fail("values left over and the layout cannot revert to a data item");
      EndLine();
      more = Walk(reversion_, items_.size());
    }
    if (open_) {
      Pad(out_, pending_);
    } else {
      out_.push_back('\n');
    }
    return open_;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::logic_error("layout " + std::string(text_) + ": " + what);
  }

  void EndLine() {
    out_.push_back('\n');
    pending_ = 0;
  }

  void Flush() {
    Pad(out_, pending_);
    pending_ = 0;
  }

  // Processes items[from..to); false when the values ran out at a data item.
  bool Walk(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const LayoutItem& item = items_[i];
      switch (item.kind) {
        case ItemKind::kGroup:
          if (!WalkGroup(i)) return false;
          i = item.end - 1;
          break;
        case ItemKind::kLiteral:
          Flush();
          for (int r = 0; r < item.repeat; ++r) PutLiteral(out_, text_, item);
          break;
        case ItemKind::kSkip:
          pending_ += item.width;
          break;
        case ItemKind::kSlash:
          for (int r = 0; r < item.repeat; ++r) EndLine();
          break;
        case ItemKind::kOpen:
          open_ = true;
          break;
        case ItemKind::kColon:
          if (next_ >= values_.size()) return false;
          break;
        case ItemKind::kScale:
          scale_ = item.width;
          break;
        default:
          if (!PutValues(item)) return false;
          break;
      }
    }
    return true;
  }

  // The group at items[group], its repeat count of times; false when the
  // values ran out.
  bool WalkGroup(std::size_t group) {
    const LayoutItem& item = items_[group];
    for (int r = 0; r < item.repeat; ++r) {
      if (!Walk(group + 1, item.end)) return false;
    }
    return true;
  }

  // The next values for a data item, its repeat count of them; false when
  // the values ran out.
  bool PutValues(const LayoutItem& item) {
    for (int r = 0; r < item.repeat; ++r) {
      if (next_ >= values_.size()) return false;
      Put(item, values_[next_]);
      ++next_;
    }
    return true;
  }

  [[noreturn]] void WrongKind(const LayoutItem& item) const {
    Fail(std::string("value ") + std::to_string(next_ + 1) + " is of the wrong kind for an " +
         ItemName(item.kind) + " item");
  }

  double Real(const LayoutItem& item, const FieldValue& value) const {
    if (const double* d = std::get_if<double>(&value)) return *d;
    // Lenient: an integer handed to a real item is converted.
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    WrongKind(item);
  }

  void Put(const LayoutItem& item, const FieldValue& value) {
    Flush();
    switch (item.kind) {
      case ItemKind::kInteger: {
        const std::int64_t* i = std::get_if<std::int64_t>(&value);
        if (i == nullptr) WrongKind(item);
        PutInteger(out_, *i, item.width, item.digits, item.has_digits);
        break;
      }
      case ItemKind::kFixed:
        PutFixed(out_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kExponent:
        PutExponent(out_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kGeneral:
        PutGeneral(out_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kLogical: {
        const bool* b = std::get_if<bool>(&value);
        if (b == nullptr) WrongKind(item);
        Pad(out_, item.width - 1);
        out_.push_back(*b ? 'T' : 'F');
        break;
      }
      default: {
        const std::string_view* s = std::get_if<std::string_view>(&value);
        if (s == nullptr) WrongKind(item);
        PutText(out_, *s, item.width, item.has_digits);
        break;
      }
    }
  }

  std::string_view text_;
  std::span<const LayoutItem> items_;
  std::size_t reversion_;
  bool has_data_;
  bool reversion_has_data_;
  std::span<const FieldValue> values_;
  std::string& out_;
  std::size_t next_ = 0;
  int scale_ = 0;
  int pending_ = 0;  // blanks of nX not yet written
  bool open_ = false;
};

}  // namespace

void AppendFixed(std::string& out, double value, int width, int digits, int scale) {
  PutFixed(out, value, width, digits, scale);
}

void AppendExponent(std::string& out, double value, int width, int digits, int scale) {
  PutExponent(out, value, width, digits, scale);
}

std::optional<double> AppendExponentRead(std::string& out, double value, int width, int digits) {
  double read = 0.0;
  if (!PutExponent(out, value, width, digits, 0, &read)) return std::nullopt;
  return read;
}

void AppendInteger(std::string& out, std::int64_t value, int width) {
  PutInteger(out, value, width, 0, false);
}

// ---------------------------------------------------------------------------
// Layout

std::unique_ptr<Layout::Owned> Layout::Parse(std::string_view text) {
  auto owned = std::make_unique<Owned>();
  owned->text = std::string(text);
  owned->items = layout_parse::ParseAtRunTime(owned->text);
  return owned;
}

Layout::Layout(std::string_view text) : Layout(Parse(text)) {}

Layout::Layout(std::unique_ptr<Owned> owned) : Layout(owned->text, owned->items) {
  owned_ = std::move(owned);
}

Layout::~Layout() = default;
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;

bool Layout::FormatInto(std::string& out, std::span<const FieldValue> values) const {
  Formatter formatter(text_, items_, reversion_, has_data_, reversion_has_data_, values, out);
  return formatter.Run();
}

std::vector<std::string> Layout::Format(std::span<const FieldValue> values, bool* leaves_open) const {
  std::string text;
  const bool open = FormatInto(text, values);
  if (!open) text.pop_back();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  lines.emplace_back(text, start);
  if (leaves_open != nullptr) *leaves_open = open;
  return lines;
}

// ---------------------------------------------------------------------------
// TextFile

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& path) {
  Close();
  write_failed_ = false;
  if (!file_.OpenForWriting(path)) return false;
  // The text is collected in buffer_ and handed over in large blocks.
  buffer_.reserve(kFlushSize + kFlushSize / 4);
  return true;
}

void TextFile::OpenInMemory() {
  Close();
  write_failed_ = false;
  memory_.clear();
  in_memory_ = true;
}

void TextFile::OpenInto(std::string& text, std::size_t limit) {
  Close();
  write_failed_ = false;
  in_memory_ = true;
  target_ = &text;
  limit_ = limit;
  KeepWithinLimit();
}

void TextFile::KeepWithinLimit() {
  if (!in_memory_ || cut_) return;
  std::string& text = Text();
  if (text.size() <= limit_) return;
  const std::size_t end = limit_ == 0 ? std::string::npos : text.rfind('\n', limit_ - 1);
  text.resize(end == std::string::npos ? 0 : end + 1);
  cut_ = true;
}

bool TextFile::Close() {
  if (line_open_) Emit("\n");
  line_open_ = false;
  if (cut_) {
    Text() += " *** THE REST OF THIS FILE IS LEFT OUT: IT WENT BEYOND THE " + std::to_string(limit_) +
              " BYTES KEPT IN MEMORY\n";
    cut_ = false;
  }
  limit_ = std::string::npos;
  if (file_.is_open()) {
    WriteOut(true);
    if (!file_.Close()) write_failed_ = true;
  }
  in_memory_ = false;
  target_ = nullptr;
  return !write_failed_;
}

void TextFile::WriteOut(bool force) {
  if (buffer_.empty() || (!force && buffer_.size() < kFlushSize)) return;
  if (!file_.WriteAll(buffer_)) write_failed_ = true;
  buffer_.clear();
}

void TextFile::Write(const Layout& layout, std::initializer_list<FieldValue> values) {
  Write(layout, std::span<const FieldValue>(values.begin(), values.size()));
}

void TextFile::Write(const Layout& layout, std::span<const FieldValue> values) {
  std::string& out = Sink();
  const std::size_t mark = out.size();
  bool open = false;
  try {
    open = layout.FormatInto(out, values);
  } catch (...) {
    out.resize(mark);
    throw;
  }
  if (!IsOpen()) {
    scratch_.clear();
    return;
  }
  line_open_ = open;
  if (file_.is_open()) WriteOut();
  KeepWithinLimit();
}

void TextFile::WriteFree(std::initializer_list<FieldValue> values) {
  WriteFree(std::span<const FieldValue>(values.begin(), values.size()));
}

void TextFile::WriteFree(std::span<const FieldValue> values) {
  if (!IsOpen()) return;
  std::string& line = Sink();
  for (const FieldValue& value : values) {
    line.push_back(' ');
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
      char buf[32];
      line.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
    } else if (const double* d = std::get_if<double>(&value)) {
      AppendFreeFormatReal(line, *d);
    } else if (const std::string_view* s = std::get_if<std::string_view>(&value)) {
      line.append(*s);
    } else {
      line.push_back(std::get<bool>(value) ? 'T' : 'F');
    }
  }
  if (values.empty()) line.push_back(' ');
  line.push_back('\n');
  line_open_ = false;
  if (file_.is_open()) WriteOut();
  KeepWithinLimit();
}

void TextFile::WriteRaw(std::string_view text) {
  if (!IsOpen()) return;
  Emit(text);
  line_open_ = true;
}

void TextFile::EndRawLine() {
  if (!IsOpen()) return;
  Emit("\n");
  line_open_ = false;
}

void TextFile::Emit(std::string_view text) {
  if (!IsOpen()) return;
  Sink().append(text);
  if (file_.is_open()) WriteOut();
  KeepWithinLimit();
}

void AppendFreeFormatReal(std::string& out, double value) {
  if (value == 0.0) value = 0.0;  // no sign on a zero
  AppendShortest(out, value);
}

std::string FreeFormatReal(double value) {
  std::string text;
  AppendFreeFormatReal(text, value);
  return text;
}

}  // namespace tolven
