// Column-notation writer: parsing of layout texts into an item tree, the
// interpretation of the tree against a list of values, and the text files
// that receive the lines.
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

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "model/capacity.hpp"

namespace tolven {

namespace {

enum class ItemKind : std::uint8_t {
  kLiteral,   // 'text' (repeat copies)
  kSkip,      // nX
  kSlash,     // r/
  kOpen,      // $
  kColon,     // :
  kScale,     // kP
  kInteger,   // Iw, Iw.m
  kFixed,     // Fw.d
  kExponent,  // Ew.d
  kGeneral,   // Gw.d
  kLogical,   // Lw
  kText,      // A, Aw
  kGroup,     // r( ... )
};

bool IsData(ItemKind kind) {
  switch (kind) {
    case ItemKind::kInteger:
    case ItemKind::kFixed:
    case ItemKind::kExponent:
    case ItemKind::kGeneral:
    case ItemKind::kLogical:
    case ItemKind::kText:
      return true;
    default:
      return false;
  }
}

struct LayoutItem {
  ItemKind kind = ItemKind::kLiteral;
  int repeat = 1;
  int width = 0;                  // w; n of nX; k of kP
  int digits = 0;                 // d; m of Iw.m
  bool has_digits = false;        // Iw.m given; Aw given (width)
  std::string text;               // literal
  std::vector<LayoutItem> items;  // group
};

}  // namespace

struct Layout::Impl {
  std::string text;
  std::vector<LayoutItem> items;  // the outermost list
  std::size_t reversion = 0;      // index where reversion restarts
  bool has_data = false;
  bool reversion_has_data = false;
};

namespace {

bool ContainsData(const std::vector<LayoutItem>& items, std::size_t from = 0) {
  for (std::size_t i = from; i < items.size(); ++i) {
    const LayoutItem& item = items[i];
    if (IsData(item.kind)) return true;
    if (item.kind == ItemKind::kGroup && ContainsData(item.items)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Parsing

class Parser {
 public:
  Parser(std::string_view original, std::string compact) : original_(original), s_(std::move(compact)) {}

  std::vector<LayoutItem> ParseAll() {
    std::size_t end = s_.size();
    if (!s_.empty() && s_.front() == '(' && MatchingClose(0) == s_.size() - 1) {
      pos_ = 1;
      end = s_.size() - 1;
    }
    std::vector<LayoutItem> items = ParseList(end);
    if (pos_ != end) Fail("unexpected character");
    return items;
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::logic_error("layout " + std::string(original_) + ": " + what + " at position " +
                           std::to_string(pos_));
  }

  // Index of the ')' that closes the '(' at open, or npos.
  std::size_t MatchingClose(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < s_.size(); ++i) {
      const char c = s_[i];
      if (c == '\'' || c == '"') {
        for (++i; i < s_.size(); ++i) {
          if (s_[i] == c) {
            if (i + 1 < s_.size() && s_[i + 1] == c) {
              ++i;
            } else {
              break;
            }
          }
        }
        continue;
      }
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return i;
    }
    return std::string::npos;
  }

  bool AtDigit() const { return pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])); }

  int Number() {
    if (!AtDigit()) Fail("number expected");
    long value = 0;
    while (AtDigit()) {
      value = value * 10 + (s_[pos_] - '0');
      if (value > kMaxLayoutNumber) Fail("number too large");
      ++pos_;
    }
    return static_cast<int>(value);
  }

  char Upper() const { return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))); }

  std::vector<LayoutItem> ParseList(std::size_t end) {
    std::vector<LayoutItem> items;
    bool need_item = false;  // after a comma
    while (pos_ < end && s_[pos_] != ')') {
      items.push_back(ParseItem());
      need_item = false;
      if (pos_ < end && s_[pos_] == ',') {
        ++pos_;
        need_item = true;
      }
    }
    if (need_item) Fail("item expected after ','");
    return items;
  }

  LayoutItem ParseItem() {
    LayoutItem item;
    bool negative = false;
    if (s_[pos_] == '-' || s_[pos_] == '+') {
      negative = s_[pos_] == '-';
      ++pos_;
      if (!AtDigit()) Fail("number expected after sign");
    }
    const bool has_count = AtDigit();
    const int count = has_count ? Number() : 1;
    if (pos_ >= s_.size()) Fail("item expected");
    const char c = Upper();
    if (c == 'P') {
      if (!has_count) Fail("scale factor needs a number");
      ++pos_;
      item.kind = ItemKind::kScale;
      item.width = negative ? -count : count;
      return item;
    }
    if (negative || (has_count && count == 0)) Fail("repeat count must be positive");
    item.repeat = count;
    switch (c) {
      case '(': {
        const std::size_t close = MatchingClose(pos_);
        if (close == std::string::npos) Fail("unbalanced '('");
        ++pos_;
        item.kind = ItemKind::kGroup;
        item.items = ParseList(close);
        if (pos_ != close) Fail("unexpected character");
        ++pos_;
        return item;
      }
      case '\'':
      case '"': {
        const char quote = s_[pos_++];
        item.kind = ItemKind::kLiteral;
        while (true) {
          if (pos_ >= s_.size()) Fail("unterminated literal");
          if (s_[pos_] == quote) {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
              item.text.push_back(quote);
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          item.text.push_back(s_[pos_++]);
        }
        return item;
      }
      case 'X':
        if (!has_count) Fail("X needs a count");
        ++pos_;
        item.kind = ItemKind::kSkip;
        item.width = count;
        item.repeat = 1;
        return item;
      case '/':
        ++pos_;
        item.kind = ItemKind::kSlash;
        return item;
      case '$':
      case ':':
        if (has_count) Fail("no count allowed here");
        ++pos_;
        item.kind = c == '$' ? ItemKind::kOpen : ItemKind::kColon;
        return item;
      case 'I':
        ++pos_;
        item.kind = ItemKind::kInteger;
        item.width = Number();
        if (pos_ < s_.size() && s_[pos_] == '.') {
          ++pos_;
          item.digits = Number();
          item.has_digits = true;
        }
        return item;
      case 'F':
      case 'E':
      case 'G':
        ++pos_;
        item.kind = c == 'F' ? ItemKind::kFixed : (c == 'E' ? ItemKind::kExponent : ItemKind::kGeneral);
        item.width = Number();
        if (pos_ >= s_.size() || s_[pos_] != '.') Fail("'.' and digit count expected");
        ++pos_;
        item.digits = Number();
        if (item.kind != ItemKind::kFixed) {
          if (item.width == 0) Fail("field width must be positive");
          if (pos_ < s_.size() && Upper() == 'E') Fail("exponent width is not supported");
        }
        if (item.kind == ItemKind::kGeneral && item.digits == 0) Fail("G needs a digit count");
        return item;
      case 'L':
        ++pos_;
        item.kind = ItemKind::kLogical;
        item.width = Number();
        if (item.width == 0) Fail("field width must be positive");
        return item;
      case 'A':
        ++pos_;
        item.kind = ItemKind::kText;
        if (AtDigit()) {
          item.width = Number();
          item.has_digits = true;
          if (item.width == 0) Fail("field width must be positive");
        }
        return item;
      default:
        Fail("unknown or unsupported item");
    }
  }

  std::string_view original_;
  std::string s_;
  std::size_t pos_ = 0;
};

// Blanks are not significant outside literals.
std::string Compact(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char quote = 0;
  for (const char c : text) {
    if (quote != 0) {
      out.push_back(c);
      if (c == quote) quote = 0;  // a doubled quote reopens at once
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    if (c == ' ' || c == '\t') continue;
    out.push_back(c);
  }
  return out;
}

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

// One number in fixed or scientific notation with a precision, correctly
// rounded and independent of the locale. The text lives in `small` when it
// fits, else in `large`.
using SmallText = std::array<char, 128>;
std::string_view PrintNumber(std::chars_format form, int precision, double a, SmallText& small,
                             std::string& large) {
  std::to_chars_result r = std::to_chars(small.data(), small.data() + small.size(), a, form, precision);
  if (r.ec == std::errc())
    return std::string_view(small.data(), static_cast<std::size_t>(r.ptr - small.data()));
  large.assign(static_cast<std::size_t>(precision) + 400, '\0');
  r = std::to_chars(large.data(), large.data() + large.size(), a, form, precision);
  return std::string_view(large.data(), static_cast<std::size_t>(r.ptr - large.data()));
}

// Decimal digits of a (>= 0) rounded to `places` decimals, as printf gives
// them: integer part and fraction.
void RoundFixed(double a, int places, std::string& integer, std::string& fraction) {
  SmallText small;
  std::string large;
  const std::string_view text = PrintNumber(std::chars_format::fixed, places, a, small, large);
  const std::size_t point = text.find('.');
  integer.assign(text.substr(0, point));
  fraction.assign(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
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
  std::string integer, fraction;
  RoundFixed(std::fabs(v), places, integer, fraction);
  // Shift the point by the scale factor.
  std::string all = integer + fraction;
  long point = static_cast<long>(integer.size()) + scale;
  if (point < 0) {
    all.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  std::string_view before(all.data(), static_cast<std::size_t>(point));
  const std::string_view after(all.data() + point, all.size() - static_cast<std::size_t>(point));
  while (!before.empty() && before.front() == '0') before.remove_prefix(1);
  const int nbefore = static_cast<int>(before.size());
  const int sign = negative ? 1 : 0;
  if (w == 0) {
    w = nbefore + d + sign + 1;
    if (w == 1) w = 2;
  }
  int blanks = w - (nbefore + d + 1 + sign);
  bool lead_zero = false;
  if (nbefore == 0 && blanks > 0) {
    lead_zero = true;
    --blanks;
  }
  if (blanks < 0 || w == 1 || (w == 2 && negative)) return Stars(out, w);
  Pad(out, blanks);
  if (negative) out.push_back('-');
  if (lead_zero) out.push_back('0');
  out.append(before);
  out.push_back('.');
  out.append(after);
}

void PutExponent(std::string& out, double v, int w, int d, int scale) {
  if (!std::isfinite(v)) return PutInfNan(out, v, w);
  if (scale <= -d || scale >= d + 2)
    throw std::logic_error("layout: scale factor out of range for an E item");
  const bool negative = v < 0.0;  // a zero carries no sign
  const double a = std::fabs(v);
  const int significant = scale > 0 ? d + 1 : d + scale;
  // The significant digits without the point, and the decimal exponent.
  SmallText small;
  std::string large;
  std::string_view mantissa;
  std::string long_digits;
  char short_digits[64];
  std::size_t ndigits = 0;
  int exponent = 0;
  if (a == 0.0) {
    long_digits.assign(static_cast<std::size_t>(significant), '0');
    mantissa = long_digits;
  } else {
    const std::string_view text =
        PrintNumber(std::chars_format::scientific, significant - 1, a, small, large);
    const std::size_t e = text.find('e');
    char* digits = short_digits;
    if (e > sizeof short_digits) {
      long_digits.resize(e);
      digits = long_digits.data();
    }
    for (std::size_t i = 0; i < e; ++i) {
      if (text[i] != '.') digits[ndigits++] = text[i];
    }
    mantissa = std::string_view(digits, ndigits);
    const char* first = text.data() + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    exponent = exponent + 1 - scale;
  }
  const int nbefore = scale > 0 ? scale : 0;
  const int nzero = scale < 0 ? -scale : 0;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) return Stars(out, w);
  const int nafter = scale > 0 ? d - scale + 1 : d;  // zeros included
  const int sign = negative ? 1 : 0;
  int blanks = w - (nbefore + nafter + 1 + 4 + sign);
  bool lead_zero = false;
  if (nbefore == 0 && blanks > 0) {
    lead_zero = true;
    --blanks;
  }
  if (blanks < 0 || w == 1 || (w == 2 && negative)) return Stars(out, w);
  Pad(out, blanks);
  if (negative) out.push_back('-');
  if (lead_zero) out.push_back('0');
  out.append(mantissa.substr(0, static_cast<std::size_t>(nbefore)));
  out.push_back('.');
  out.append(static_cast<std::size_t>(nzero), '0');
  out.append(mantissa.substr(static_cast<std::size_t>(nbefore)));
  // E+nn up to 99, then +nnn.
  if (magnitude <= 99) out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  if (magnitude > 99) out.push_back(static_cast<char>('0' + magnitude / 100));
  out.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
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
    std::string field;
    PutFixed(field, v, w - 4, d - k, 0);
    if (field.front() == '*') return Stars(out, w);
    out += field;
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

class Formatter {
 public:
  Formatter(const Layout::Impl& layout, std::span<const FieldValue> values)
      : layout_(layout), values_(values) {}

  std::vector<std::string> Run(bool* leaves_open) {
    if (!values_.empty() && !layout_.has_data) Fail("values given to a layout without data items");
    bool more = Walk(layout_.items, 0);
    while (more && next_ < values_.size()) {
      if (!layout_.reversion_has_data) Fail("values left over and the layout cannot revert to a data item");
      EndLine();
      more = Walk(layout_.items, layout_.reversion);
    }
    if (open_) {
      Pad(line_, pending_);
    }
    lines_.push_back(std::move(line_));
    if (leaves_open != nullptr) *leaves_open = open_;
    return std::move(lines_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::logic_error("layout " + layout_.text + ": " + what);
  }

  void EndLine() {
    lines_.push_back(std::move(line_));
    line_.clear();
    pending_ = 0;
  }

  void Flush() {
    Pad(line_, pending_);
    pending_ = 0;
  }

  // Processes items[from..]; false when the values ran out at a data item.
  bool Walk(const std::vector<LayoutItem>& items, std::size_t from) {
    for (std::size_t i = from; i < items.size(); ++i) {
      const LayoutItem& item = items[i];
      switch (item.kind) {
        case ItemKind::kGroup:
          for (int r = 0; r < item.repeat; ++r) {
            if (!Walk(item.items, 0)) return false;
          }
          break;
        case ItemKind::kLiteral:
          Flush();
          for (int r = 0; r < item.repeat; ++r) line_ += item.text;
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
          for (int r = 0; r < item.repeat; ++r) {
            if (next_ >= values_.size()) return false;
            Put(item, values_[next_]);
            ++next_;
          }
          break;
      }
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
        PutInteger(line_, *i, item.width, item.digits, item.has_digits);
        break;
      }
      case ItemKind::kFixed:
        PutFixed(line_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kExponent:
        PutExponent(line_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kGeneral:
        PutGeneral(line_, Real(item, value), item.width, item.digits, scale_);
        break;
      case ItemKind::kLogical: {
        const bool* b = std::get_if<bool>(&value);
        if (b == nullptr) WrongKind(item);
        Pad(line_, item.width - 1);
        line_.push_back(*b ? 'T' : 'F');
        break;
      }
      default: {
        const std::string_view* s = std::get_if<std::string_view>(&value);
        if (s == nullptr) WrongKind(item);
        PutText(line_, *s, item.width, item.has_digits);
        break;
      }
    }
  }

  const Layout::Impl& layout_;
  std::span<const FieldValue> values_;
  std::size_t next_ = 0;
  int scale_ = 0;
  int pending_ = 0;  // blanks of nX not yet written
  bool open_ = false;
  std::string line_;
  std::vector<std::string> lines_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Layout

Layout::Layout(std::string_view text) : impl_(std::make_unique<Impl>()) {
  impl_->text = std::string(text);
  Parser parser(text, Compact(text));
  impl_->items = parser.ParseAll();
  impl_->has_data = ContainsData(impl_->items);
  // Reversion restarts at the last group of the outermost list (with its
  // repeat count), or at the beginning when there is none.
  impl_->reversion = 0;
  for (std::size_t i = impl_->items.size(); i-- > 0;) {
    if (impl_->items[i].kind == ItemKind::kGroup) {
      impl_->reversion = i;
      break;
    }
  }
  impl_->reversion_has_data = ContainsData(impl_->items, impl_->reversion);
}

Layout::~Layout() = default;
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;

std::vector<std::string> Layout::Format(std::span<const FieldValue> values, bool* leaves_open) const {
  Formatter formatter(*impl_, values);
  return formatter.Run(leaves_open);
}

const std::string& Layout::text() const { return impl_->text; }

// ---------------------------------------------------------------------------
// TextFile

TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& path) {
  Close();
  write_failed_ = false;
  file_ = std::fopen(path.c_str(), "w");
  // Reports are written in many short lines: one system write per 64 KiB.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOFBF, std::size_t{1} << 16);
  return file_ != nullptr;
}

void TextFile::OpenInMemory() {
  Close();
  write_failed_ = false;
  memory_.clear();
  in_memory_ = true;
}

void TextFile::OpenInto(std::string& text) {
  Close();
  write_failed_ = false;
  in_memory_ = true;
  target_ = &text;
}

bool TextFile::Close() {
  if (line_open_) Emit("\n");
  line_open_ = false;
  if (file_ != nullptr) {
    if (std::fflush(file_) != 0) write_failed_ = true;
    if (std::fclose(file_) != 0) write_failed_ = true;
    file_ = nullptr;
  }
  in_memory_ = false;
  target_ = nullptr;
  return !write_failed_;
}

void TextFile::Write(const Layout& layout, std::initializer_list<FieldValue> values) {
  Write(layout, std::span<const FieldValue>(values.begin(), values.size()));
}

void TextFile::Write(const Layout& layout, std::span<const FieldValue> values) {
  bool open = false;
  const std::vector<std::string> lines = layout.Format(values, &open);
  if (!IsOpen()) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Emit(lines[i]);
    if (i + 1 < lines.size() || !open) Emit("\n");
  }
  line_open_ = open;
}

void TextFile::WriteFree(std::initializer_list<FieldValue> values) {
  WriteFree(std::span<const FieldValue>(values.begin(), values.size()));
}

void TextFile::WriteFree(std::span<const FieldValue> values) {
  std::string line;
  for (const FieldValue& value : values) {
    line.push_back(' ');
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
      char buf[32];
      line.append(buf, std::to_chars(buf, buf + sizeof buf, *i).ptr);
    } else if (const double* d = std::get_if<double>(&value)) {
      line += FreeFormatReal(*d);
    } else if (const std::string_view* s = std::get_if<std::string_view>(&value)) {
      line.append(*s);
    } else {
      line.push_back(std::get<bool>(value) ? 'T' : 'F');
    }
  }
  if (values.empty()) line.push_back(' ');
  line.push_back('\n');
  if (!IsOpen()) return;
  Emit(line);
  line_open_ = false;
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
  if (file_ != nullptr) {
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) write_failed_ = true;
  } else if (in_memory_) {
    (target_ != nullptr ? *target_ : memory_).append(text);
  }
}

std::string FreeFormatReal(double value) {
  if (value == 0.0) value = 0.0;  // no sign on a zero
  char buf[64];
  const std::to_chars_result result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

}  // namespace tolven
