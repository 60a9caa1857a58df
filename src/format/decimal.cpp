// Decimal digits of a double by integer arithmetic. A finite double is
// m * 2**e with an integer m below 2**53; its digits scaled by 10**s are
// floor(m * 2**e * 10**s) and the comparison of the rest with one half,
// which settles rounding to even. Both are exact whenever the numbers
// involved fit in 128 bits; otherwise the exact decimal expansion of the
// value (m * 5**-e or m * 2**e as a long integer) gives them.
#include "format/decimal.hpp"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace tolven {
namespace {

struct BinaryValue {
  std::uint64_t m = 0;  // below 2**53 (of a double)
  int e = 0;
};

BinaryValue Split(double a) {
  std::uint64_t bits = 0;  // (std::bit_cast is missing from some C++ libraries)
  std::memcpy(&bits, &a, sizeof bits);
  const auto field = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), field - 1075};
}

// ---------------------------------------------------------------------------
// Long unsigned integers (little-endian 32-bit limbs) of a fixed capacity:
// enough for m * 5**1074 and for the powers of ten of a decimal reading.

class LongInteger {
 public:
  static constexpr int kLimbs = 160;

  explicit LongInteger(std::uint64_t v = 0) {
    while (v != 0) {
      limb_[size_++] = static_cast<std::uint32_t>(v);
      v >>= 32;
    }
  }
  bool IsZero() const { return size_ == 0; }
  int size() const { return size_; }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t p = std::uint64_t{limb_[i]} * factor + carry;
      limb_[i] = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
  }
  void AddSmall(std::uint32_t term) {
    std::uint64_t carry = term;
    for (int i = 0; i < size_ && carry != 0; ++i) {
      const std::uint64_t s = std::uint64_t{limb_[i]} + carry;
      limb_[i] = static_cast<std::uint32_t>(s);
      carry = s >> 32;
    }
    if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
  }
  void MultiplyPow5(int n) {
    constexpr std::uint32_t k5to13 = 1220703125;
    for (; n >= 13; n -= 13) MultiplySmall(k5to13);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    if (rest != 1) MultiplySmall(rest);
  }
  void MultiplyPow10(int n) {
    MultiplyPow5(n);
    ShiftLeft(n);
  }
  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const std::uint32_t v = limb_[i];
        limb_[i] = (v << rest) | carry;
        carry = v >> (32 - rest);
      }
      if (carry != 0) limb_[size_++] = carry;
    }
    if (words != 0) {
      for (int i = size_ - 1; i >= 0; --i) limb_[i + words] = limb_[i];
      std::fill(limb_.begin(), limb_.begin() + words, 0U);
      size_ += words;
    }
  }
  void ShiftRightOne() {
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t high = i + 1 < size_ ? limb_[i + 1] : 0U;
      limb_[i] = (limb_[i] >> 1) | (high << 31);
    }
    Trim();
  }
  // Divides in place by d (below 2**32); returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t d) {
    std::uint64_t rest = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t v = (rest << 32) | limb_[i];
      limb_[i] = static_cast<std::uint32_t>(v / d);
      rest = v % d;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
  }
  // -1, 0 or 1 as *this is below, equal to or above b.
  int Compare(const LongInteger& b) const {
    if (size_ != b.size_) return size_ < b.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i) {
      if (limb_[i] != b.limb_[i]) return limb_[i] < b.limb_[i] ? -1 : 1;
    }
    return 0;
  }
  // *this -= b, for b not above *this.
  void Subtract(const LongInteger& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      const std::int64_t v = std::int64_t{limb_[i]} - (i < b.size_ ? std::int64_t{b.limb_[i]} : 0) - borrow;
      borrow = v < 0 ? 1 : 0;
      limb_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    Trim();
  }
  int BitWidth() const {
    if (size_ == 0) return 0;
    return (size_ - 1) * 32 + static_cast<int>(std::bit_width(limb_[size_ - 1]));
  }
  // Bit i (0: lowest).
  bool Bit(int i) const {
    const int word = i / 32;
    return word < size_ && ((limb_[word] >> (i % 32)) & 1U) != 0;
  }
  // Whether any bit below bit i is set.
  bool AnyBelow(int i) const {
    const int word = std::min(i / 32, size_);
    for (int k = 0; k < word; ++k) {
      if (limb_[k] != 0) return true;
    }
    return word < size_ && (limb_[word] & ((std::uint32_t{1} << (i % 32)) - 1U)) != 0;
  }
  // Appends the decimal digits (none for zero); the value becomes zero.
  void TakeDecimal(std::string& out) {
    const std::size_t start = out.size();
    while (size_ > 0) {
      std::uint32_t chunk = DivideSmall(1000000000);
      char group[9];
      for (char& c : group) {
        c = static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
      out.append(group, 9);  // reversed
    }
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    const std::size_t first = out.find_first_not_of('0', start);
    out.erase(start, (first == std::string::npos ? out.size() : first) - start);
  }

 private:
  void Trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint32_t, kLimbs> limb_{};
  int size_ = 0;
};

// The exact decimal expansion of a finite a > 0 (or of m * 2**e, m > 0):
// a = 0.digits * 10**point,
// digits without leading zeros (trailing zeros possible).
int ExactExpansion(BinaryValue v, std::string& digits) {
  LongInteger n(v.m);
  if (v.e >= 0) {
    n.ShiftLeft(v.e);
  } else {
    n.MultiplyPow5(-v.e);
  }
  digits.clear();
  n.TakeDecimal(digits);
  return static_cast<int>(digits.size()) + std::min(v.e, 0);
}

int ExactExpansion(double a, std::string& digits) { return ExactExpansion(Split(a), digits); }

// Whether the digits [from, end) are all zeros.
bool AllZeros(std::string_view digits, std::size_t from) {
  return from >= digits.size() || digits.find_first_not_of('0', from) == std::string_view::npos;
}

// Whether the digits cut off at position `cut` round the kept ones up: the
// first of them above 5, or 5 followed by a nonzero digit, or exactly a half
// after an odd kept digit (`last_odd`).
bool RoundsUp(std::string_view digits, std::size_t cut, bool last_odd) {
  if (cut >= digits.size()) return false;
  const char first = digits[cut];
  if (first != '5') return first > '5';
  return !AllZeros(digits, cut + 1) || last_odd;
}

// Adds one to the decimal digits in place; true when it carried out of the
// first one (all nines: they become zeros).
bool Increment(char* digits, std::size_t size) {
  for (std::size_t i = size; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// floor(log10(2**k)) for |k| below 1650.
int FloorLog10Pow2(int k) { return (k * 78913) >> 18; }

// ---------------------------------------------------------------------------
// 128-bit arithmetic

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Unsigned128;  // NOLINT(modernize-use-using)

constexpr int kMaxPow10In128 = 38;

constexpr std::array<Unsigned128, kMaxPow10In128 + 1> kPow10 = [] {
  std::array<Unsigned128, kMaxPow10In128 + 1> table{};
  Unsigned128 p = 1;
  for (Unsigned128& t : table) {
    t = p;
    p *= 10;
  }
  return table;
}();

// 10**n for n from 0 to kMaxPow10In128.
Unsigned128 Pow10(int n) { return kPow10[static_cast<std::size_t>(n)]; }

int BitWidth128(Unsigned128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 64 + static_cast<int>(std::bit_width(high));
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(v)));
}

// floor(m * 2**e * 10**s) and the comparison of the rest with one half
// (-1 below, 0 equal, 1 above); false when the numbers do not fit (the
// integer part must fit in 64 bits).
struct ScaledValue {
  std::uint64_t integer = 0;
  int half = -1;
};

int Compare128(Unsigned128 a, Unsigned128 b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool ScaleDividing(BinaryValue v, int t, ScaledValue& r) {
  if (t > kMaxPow10In128) return false;
  const Unsigned128 p10 = Pow10(t);
  Unsigned128 num = v.m;
  Unsigned128 den = p10;
  if (v.e >= 0) {
    if (static_cast<int>(std::bit_width(v.m)) + v.e > 128) return false;
    num <<= v.e;
  } else {
    if (BitWidth128(p10) - v.e > 128) return false;
    den <<= -v.e;
  }
  Unsigned128 q = 0;
  Unsigned128 rest = 0;
  if ((num >> 64) == 0 && (den >> 64) == 0) {
    const auto n64 = static_cast<std::uint64_t>(num);
    const auto d64 = static_cast<std::uint64_t>(den);
    q = n64 / d64;
    rest = n64 % d64;
  } else {
    q = num / den;
    rest = num % den;
  }
  if ((q >> 64) != 0) return false;
  r.integer = static_cast<std::uint64_t>(q);
  r.half = Compare128(rest, den - rest);
  return true;
}

bool Scale(BinaryValue v, int s, ScaledValue& r) {
  if (s < 0) return ScaleDividing(v, -s, r);
  if (s > kMaxPow10In128) return false;
  const Unsigned128 p10 = Pow10(s);
  if (static_cast<int>(std::bit_width(v.m)) + BitWidth128(p10) > 128) return false;
  const Unsigned128 num = v.m * p10;
  if (v.e >= 0) {
    if (BitWidth128(num) + v.e > 64) return false;
    r.integer = static_cast<std::uint64_t>(num << v.e);
    r.half = -1;
    return true;
  }
  const int shift = -v.e;
  if (shift > 128) {
    r.integer = 0;
    r.half = -1;
    return true;
  }
  if (shift == 128) {
    r.integer = 0;
    r.half = Compare128(num, Unsigned128{1} << 127);
    return true;
  }
  const Unsigned128 q = num >> shift;
  if ((q >> 64) != 0) return false;
  r.integer = static_cast<std::uint64_t>(q);
  const Unsigned128 rest = num & ((Unsigned128{1} << shift) - 1);
  r.half = Compare128(rest, Unsigned128{1} << (shift - 1));
  return true;
}

std::uint64_t Rounded(const ScaledValue& r) {
  return r.integer + ((r.half > 0 || (r.half == 0 && (r.integer & 1U) != 0)) ? 1U : 0U);
}

constexpr int kFastSignificant = 18;  // 10**19 still fits in 64 bits

std::uint64_t Pow10Of64(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

int DecimalWidth(std::uint64_t v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}
#endif

}  // namespace

char* DecimalDigits::Room(std::size_t size) {
  if (size <= small_.size()) return small_.data();
  large_.resize(size);
  return large_.data();
}

void DecimalDigits::SetInteger(std::uint64_t v, int count) {
  char* d = Room(static_cast<std::size_t>(count));
  for (int i = count; i-- > 0;) {
    d[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  digits_ = std::string_view(d, static_cast<std::size_t>(count));
}

void DecimalDigits::Significant(double a, int count) {
#ifdef __SIZEOF_INT128__
  if (count <= kFastSignificant) {
    const BinaryValue v = Split(a);
    // a lies in [2**k, 2**(k+1)), so floor(log10 a) is q or q + 1.
    int q = FloorLog10Pow2(v.e + static_cast<int>(std::bit_width(v.m)) - 1);
    const std::uint64_t top = Pow10Of64(count);
    ScaledValue r;
    bool fits = Scale(v, count - 1 - q, r);
    if (fits && r.integer >= top) fits = Scale(v, count - 1 - ++q, r);
    if (fits) {
      std::uint64_t n = Rounded(r);
      if (n == top) {
        n /= 10;
        ++q;
      }
      SetInteger(n, count);
      exponent_ = q + 1;
      return;
    }
  }
#endif
  SignificantExact(a, count);
}

void DecimalDigits::Scaled(double a, int places) {
#ifdef __SIZEOF_INT128__
  ScaledValue r;
  if (Scale(Split(a), places, r) && r.integer < (std::uint64_t{1} << 63)) {
    const std::uint64_t n = Rounded(r);
    SetInteger(n, DecimalWidth(n));
    exponent_ = 0;
    return;
  }
#endif
  ScaledExact(a, places);
}

void DecimalDigits::SignificantExact(double a, int count) {
  const int point = ExactExpansion(a, expansion_);
  const auto n = static_cast<std::size_t>(count);
  char* d = Room(n);
  const std::size_t kept = std::min(n, expansion_.size());
  std::memcpy(d, expansion_.data(), kept);
  std::fill(d + kept, d + n, '0');
  exponent_ = point;
  if (RoundsUp(expansion_, n, ((d[n - 1] - '0') & 1) != 0) && Increment(d, n)) {
    d[0] = '1';
    ++exponent_;
  }
  digits_ = std::string_view(d, n);
}

void DecimalDigits::ScaledExact(double a, int places) {
  exponent_ = 0;
  if (a == 0.0) {
    SetInteger(0, 1);
    return;
  }
  // a * 10**places = 0.expansion * 10**whole.
  const int whole = ExactExpansion(a, expansion_) + places;
  if (whole <= 0) {
    // Below one: one only from a half or more when nothing is cut before.
    const bool up = whole == 0 && RoundsUp(expansion_, 0, false);
    SetInteger(up ? 1 : 0, 1);
    return;
  }
  const auto n = static_cast<std::size_t>(whole);
  char* d = Room(n + 1);
  d[0] = '0';
  const std::size_t kept = std::min(n, expansion_.size());
  std::memcpy(d + 1, expansion_.data(), kept);
  std::fill(d + 1 + kept, d + 1 + n, '0');
  const bool carry = RoundsUp(expansion_, n, ((d[n] - '0') & 1) != 0) && Increment(d + 1, n);
  if (carry) d[0] = '1';
  digits_ = carry ? std::string_view(d, n + 1) : std::string_view(d + 1, n);
}

// ---------------------------------------------------------------------------
// Reading a decimal

namespace {

// The double of a binary integer q (with a set bit 54 or above) times
// 2**shift, rounded to nearest with ties to even; `sticky` when something
// nonzero lies below q.
double RoundBinary(const LongInteger& q, int shift, bool sticky) {
  const int width = q.BitWidth();
  // The exponent of the leading bit in the result, and the bits kept: 53,
  // fewer for a subnormal.
  const int lead = width - 1 + shift;
  if (lead > 1023) return HUGE_VAL;
  const int kept = lead >= -1022 ? 53 : 53 - (-1022 - lead);
  if (kept < 0) return 0.0;
  const int cut = width - kept;  // bits of q below the kept ones (>= 1)
  std::uint64_t mantissa = 0;
  for (int i = width - 1; i >= cut; --i) mantissa = (mantissa << 1) | (q.Bit(i) ? 1U : 0U);
  const bool half = q.Bit(cut - 1);
  const bool below = sticky || q.AnyBelow(cut - 1);
  if (half && (below || (mantissa & 1U) != 0)) ++mantissa;
  return std::ldexp(static_cast<double>(mantissa), cut + shift);
}

// The double nearest to n * 10**exponent (n not zero), ties to even.
double ExactValue(LongInteger n, int exponent) {
  if (exponent >= 0) {
    n.MultiplyPow10(exponent);
    // At least 54 bits, so that one is cut off.
    const int shift = std::max(0, 54 - n.BitWidth());
    n.ShiftLeft(shift);
    return RoundBinary(n, -shift, false);
  }
  // n / 10**t: a quotient of 56 or 57 bits by restoring division, and
  // whether a rest remains.
  const int t = -exponent;
  LongInteger divisor(1);
  divisor.MultiplyPow10(t);
  const int shift = divisor.BitWidth() - n.BitWidth() + 56;
  n.ShiftLeft(std::max(shift, 0));
  divisor.ShiftLeft(58 + std::max(-shift, 0));
  std::uint64_t q = 0;
  for (int bit = 57; bit >= 0; --bit) {
    divisor.ShiftRightOne();
    q <<= 1;
    if (n.Compare(divisor) >= 0) {
      n.Subtract(divisor);
      q |= 1U;
    }
  }
  return RoundBinary(LongInteger(q), -shift, !n.IsZero());
}

// A decimal reading's significant digits, from the first nonzero one to the
// last: value = 0.digits * 10**position.
struct SignificantDigits {
  std::string_view text;  // the digits, perhaps with the point among them
  int count = 0;          // digits, the point not counted
  long long position = 0;
};

// False for a mantissa without a nonzero digit.
bool FindSignificant(std::string_view mantissa, SignificantDigits& s) {
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const std::size_t last = mantissa.find_last_of("123456789");
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  s.text = mantissa.substr(first, last + 1 - first);
  const bool point_inside = point > first && point < last;
  s.count = static_cast<int>(s.text.size()) - (point_inside ? 1 : 0);
  s.position =
      first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
  return true;
}

// Beyond these positions of the leading digit a reading is out of range
// whatever follows: 0.1 * 10**311 is above the largest double, and
// 10**-324 below half the smallest.
constexpr long long kOverflowPosition = 310;
constexpr long long kUnderflowPosition = -324;
// Significant digits kept exactly; a longer mantissa is cut there and a
// digit 1 put after it. No halfway point between two doubles needs more than
// 768 significant digits, so none lies between the cut text and the whole.
constexpr int kKeptDigits = 800;
// Digits that fit in 64 bits, and the powers of ten exact in a double.
constexpr int kWordDigits = 19;
constexpr int kExactPow10 = 22;

// The first `count` significant digits as a long integer.
LongInteger DigitsValue(std::string_view text, int count) {
  LongInteger n;
  std::uint32_t chunk = 0;
  std::uint32_t scale = 1;
  for (const char c : text) {
    if (c == '.') continue;
    if (count-- == 0) break;
    chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
    scale *= 10;
    if (scale == 1000000000) {
      n.MultiplySmall(scale);
      n.AddSmall(chunk);
      chunk = 0;
      scale = 1;
    }
  }
  if (scale != 1) {
    n.MultiplySmall(scale);
    n.AddSmall(chunk);
  }
  return n;
}

// The digits as a 64-bit integer (at most kWordDigits of them).
std::uint64_t WordValue(std::string_view text) {
  std::uint64_t w = 0;
  for (const char c : text) {
    if (c != '.') w = w * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return w;
}

// The nearest double to w * 10**exponent when a single rounding of exact
// operands gives it: w below 2**53 and |exponent| up to kExactPow10.
bool ExactOperands(std::uint64_t w, int exponent, double& value) {
#if FLT_EVAL_METHOD == 0
  if (w > (std::uint64_t{1} << 53) || exponent < -kExactPow10 || exponent > kExactPow10) return false;
  double p = 1.0;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) p *= 10.0;
  const auto d = static_cast<double>(w);
  value = exponent < 0 ? d / p : d * p;
  return true;
#else
  static_cast<void>(w);
  static_cast<void>(exponent);
  static_cast<void>(value);
  return false;
#endif
}

}  // namespace

DecimalRange ReadDecimal(bool negative, std::string_view mantissa, long long exponent, double& value) {
  const double sign = negative ? -1.0 : 1.0;
  SignificantDigits s;
  if (!FindSignificant(mantissa, s)) {
    value = sign * 0.0;
    return DecimalRange::kInRange;
  }
  const long long position = s.position + exponent;
  if (position > kOverflowPosition) {
    value = sign * HUGE_VAL;
    return DecimalRange::kOverflow;
  }
  if (position < kUnderflowPosition) {
    value = sign * 0.0;
    return DecimalRange::kUnderflow;
  }
  // value = digits * 10**scale, the digits an integer.
  double magnitude = 0.0;
  if (s.count <= kWordDigits) {
    const std::uint64_t w = WordValue(s.text);
    const auto scale = static_cast<int>(position - s.count);
    if (!ExactOperands(w, scale, magnitude)) magnitude = ExactValue(LongInteger(w), scale);
  } else if (s.count <= kKeptDigits) {
    magnitude = ExactValue(DigitsValue(s.text, s.count), static_cast<int>(position - s.count));
  } else {
    LongInteger n = DigitsValue(s.text, kKeptDigits);
    n.MultiplySmall(10);
    n.AddSmall(1);
    magnitude = ExactValue(n, static_cast<int>(position - kKeptDigits - 1));
  }
  value = sign * magnitude;
  if (std::isinf(magnitude)) return DecimalRange::kOverflow;
  if (magnitude == 0.0) return DecimalRange::kUnderflow;
  return DecimalRange::kInRange;
}

double DecimalValue(bool negative, std::uint32_t digits, int exponent) {
  const double sign = negative ? -1.0 : 1.0;
  if (digits == 0) return sign * 0.0;
#if FLT_EVAL_METHOD == 0
  // Both numbers exact: a single rounding of the product or quotient.
  if (exponent >= -22 && exponent <= 22) {
    double p = 1.0;
    for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) p *= 10.0;
    const double d = static_cast<double>(digits);
    return sign * (exponent < 0 ? d / p : d * p);
  }
#endif
  return sign * ExactValue(LongInteger(digits), exponent);
}

}  // namespace tolven

// ---------------------------------------------------------------------------
// The shortest digits that read back as the same double

namespace tolven {
namespace {

// floor(x / 10**p) for a value x, and how the rest compares with 10**p / 2.
struct Quotient {
  std::uint64_t q = 0;
  int rest = 0;  // kRestZero ... kRestAboveHalf
};
constexpr int kRestZero = 0;
constexpr int kRestBelowHalf = 1;
constexpr int kRestHalf = 2;
constexpr int kRestAboveHalf = 3;

int RestClass(int zero_or_half_compare, bool zero) {
  if (zero) return kRestZero;
  return zero_or_half_compare < 0 ? kRestBelowHalf : (zero_or_half_compare == 0 ? kRestHalf : kRestAboveHalf);
}

// The rounding interval of a double a > 0 in quarters of its last bit:
// the values below, at and above are y[0], y[1], y[2] times 2**e. A
// power of two has a nearer neighbour below (half the spacing); the ends
// read back as a when its last bit is even (ties to even).
struct RoundingInterval {
  std::array<std::uint64_t, 3> y{};
  int e = 0;
  bool closed = false;
};

RoundingInterval IntervalOf(double a) {
  const BinaryValue v = Split(a);
  const bool narrow_below = v.m == (std::uint64_t{1} << 52) && v.e > -1074;
  return {{4 * v.m - (narrow_below ? 1 : 2), 4 * v.m, 4 * v.m + 2}, v.e - 2, (v.m & 1U) == 0};
}

#ifdef __SIZEOF_INT128__
// floor(y * p10 / 2**shift) for a product of up to 192 bits (high * 2**64 +
// low); false when the quotient does not fit in 64 bits.
bool QuotientWide(std::uint64_t y, Unsigned128 p10, int shift, Quotient& r) {
  const Unsigned128 low_product = Unsigned128{y} * static_cast<std::uint64_t>(p10);
  const Unsigned128 high = y * (p10 >> 64) + (low_product >> 64);
  const auto low = static_cast<std::uint64_t>(low_product);
  const int high_shift = shift - 64;  // the quotient is high / 2**high_shift
  if (high_shift < 0 || high_shift >= 128) return false;
  const Unsigned128 q = high >> high_shift;
  if ((q >> 64) != 0) return false;
  r.q = static_cast<std::uint64_t>(q);
  if (high_shift == 0) {
    r.rest =
        RestClass(low < (std::uint64_t{1} << 63) ? -1 : (low == (std::uint64_t{1} << 63) ? 0 : 1), low == 0);
    return true;
  }
  // The rest is (high mod 2**high_shift) * 2**64 + low; its half, 2**(shift - 1).
  const Unsigned128 rest_high = high & ((Unsigned128{1} << high_shift) - 1);
  const int against_half = Compare128(rest_high, Unsigned128{1} << (high_shift - 1));
  r.rest = RestClass(against_half != 0 ? against_half : (low == 0 ? 0 : 1), rest_high == 0 && low == 0);
  return true;
}

// floor(y * 2**e / 10**p) in 128-bit arithmetic; false when the numbers do
// not fit.
bool QuotientFast(std::uint64_t y, int e, int p, Quotient& r) {
  const int width = static_cast<int>(std::bit_width(y));
  if (p <= 0) {
    if (-p > kMaxPow10In128) return false;
    const Unsigned128 p10 = Pow10(-p);
    if (width + BitWidth128(p10) > 128) return QuotientWide(y, p10, -e, r);
    const Unsigned128 num = y * p10;
    if (e >= 0) {
      if (BitWidth128(num) + e > 64) return false;
      r = {static_cast<std::uint64_t>(num << e), kRestZero};
      return true;
    }
    if (-e >= 128) return false;
    const Unsigned128 q = num >> -e;
    if ((q >> 64) != 0) return false;
    const Unsigned128 rest = num & ((Unsigned128{1} << -e) - 1);
    r = {static_cast<std::uint64_t>(q), RestClass(Compare128(rest, Unsigned128{1} << (-e - 1)), rest == 0)};
    return true;
  }
  if (p > kMaxPow10In128) return false;
  Unsigned128 num = y;
  Unsigned128 den = Pow10(p);
  if (e >= 0) {
    if (width + e > 128) return false;
    num <<= e;
  } else {
    if (BitWidth128(den) - e > 128) return false;
    den <<= -e;
  }
  const Unsigned128 q = num / den;
  if ((q >> 64) != 0) return false;
  const Unsigned128 rest = num % den;
  r = {static_cast<std::uint64_t>(q), RestClass(Compare128(rest, den - rest), rest == 0)};
  return true;
}
#endif

// floor(x / 10**p) from the exact expansion x = 0.digits * 10**point (the
// quotient has at most 19 digits).
Quotient QuotientExact(std::string_view digits, int point, int p) {
  const int whole = point - p;  // digits of x / 10**p before its point
  Quotient r;
  if (whole < 0) {
    r.rest = kRestBelowHalf;
    return r;
  }
  const auto n = static_cast<std::size_t>(whole);
  for (std::size_t i = 0; i < n; ++i) {
    r.q = r.q * 10 + (i < digits.size() ? static_cast<std::uint64_t>(digits[i] - '0') : 0U);
  }
  if (AllZeros(digits, n)) {
    r.rest = kRestZero;
  } else if (digits[n] != '5') {
    r.rest = digits[n] < '5' ? kRestBelowHalf : kRestAboveHalf;
  } else {
    r.rest = AllZeros(digits, n + 1) ? kRestHalf : kRestAboveHalf;
  }
  return r;
}

// The quotients of the interval's three values by 10**p: by 128-bit
// arithmetic where it fits, else from their exact expansions (found once).
class IntervalQuotients {
 public:
  explicit IntervalQuotients(const RoundingInterval& interval) : interval_(interval) {}

  Quotient At(int which, int p) {
    const auto i = static_cast<std::size_t>(which);
#ifdef __SIZEOF_INT128__
    Quotient r;
    if (expansion_[0].empty() && QuotientFast(interval_.y[i], interval_.e, p, r)) return r;
#endif
    if (expansion_[0].empty()) {
      for (std::size_t k = 0; k < 3; ++k)
        point_[k] = ExactExpansion({interval_.y[k], interval_.e}, expansion_[k]);
    }
    return QuotientExact(expansion_[i], point_[i], p);
  }

 private:
  const RoundingInterval& interval_;
  std::array<std::string, 3> expansion_;
  std::array<int, 3> point_{};
};

// The multiples of 10**p within the interval: c * 10**p for c in
// [low, high] (empty when low > high).
struct Candidates {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

Candidates CandidatesAt(IntervalQuotients& quotients, bool closed, int p) {
  const Quotient below = quotients.At(0, p);
  const Quotient above = quotients.At(2, p);
  const bool below_in = closed && below.rest == kRestZero;
  const bool above_out = !closed && above.rest == kRestZero;
  return {below.q + (below_in ? 0U : 1U), above.q - (above_out ? 1U : 0U)};
}

}  // namespace

void ShortestDigits(double a, std::uint64_t& digits, int& exponent) {
  const RoundingInterval interval = IntervalOf(a);
  IntervalQuotients quotients(interval);
  // The interval holds a multiple of 10**p when 10**p is below its width
  // (at p, or else at p - 1); the largest such p gives the fewest digits.
  const int width_bits = static_cast<int>(std::bit_width(interval.y[2] - interval.y[0])) - 1;
  int p = FloorLog10Pow2(interval.e + width_bits);
  Candidates c = CandidatesAt(quotients, interval.closed, p);
  if (c.low > c.high) c = CandidatesAt(quotients, interval.closed, --p);
  // The multiples of 10**(p + j) in the interval are those of the
  // candidates at p that are multiples of 10**j.
  const int first = p;
  std::uint64_t step = 1;
  while (step <= c.high / 10 && c.high / (step * 10) * (step * 10) >= c.low) {
    step *= 10;
    ++p;
  }
  c = {c.low / step + (c.low % step != 0 ? 1U : 0U), c.high / step};
  // a / 10**p, from a's quotient at the first p.
  Quotient v = quotients.At(1, first);
  if (step > 1) {
    const std::uint64_t rest = v.q % step;
    const std::uint64_t half = step / 2;
    if (rest != half) {
      v.rest = RestClass(rest < half ? -1 : 1, rest == 0 && v.rest == kRestZero);
    } else if (v.rest != kRestZero) {
      v.rest = kRestAboveHalf;
    } else {
      v.rest = kRestHalf;
    }
    v.q /= step;
  }
  // Of the candidates, the one nearest to a (ties to even).
  std::uint64_t pick = v.q;
  if (v.rest != kRestZero) {
    const bool up = v.rest == kRestAboveHalf || (v.rest == kRestHalf && (v.q & 1U) != 0);
    pick = v.q + (up ? 1U : 0U);
    if (pick < c.low || pick > c.high) pick = up ? v.q : v.q + 1;
  }
  digits = pick;
  exponent = p;
}

namespace {

// Appends the decimal digits of v.
void AppendInteger(std::string& out, std::uint64_t v) {
  char buf[20];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  out.append(p, end);
}

}  // namespace

void AppendShortest(std::string& out, double a) {
  if (std::signbit(a)) out.push_back('-');
  if (std::isnan(a)) {
    out += "nan";
    return;
  }
  a = std::fabs(a);
  if (std::isinf(a)) {
    out += "inf";
    return;
  }
  if (a == 0.0) {
    out.push_back('0');
    return;
  }
  std::uint64_t digits = 0;
  int p = 0;
  ShortestDigits(a, digits, p);
  const std::size_t start = out.size();
  AppendInteger(out, digits);
  const auto n = static_cast<int>(out.size() - start);
  const int x = p + n - 1;  // a ~ d.ddd * 10**x
  // Fixed notation where it is no longer than scientific: a single digit
  // from 0.001 to 10000, more digits from 0.000ddd to dddd00000.
  const bool fixed = n == 1 ? (p >= -3 && p <= 4) : (p >= -(n + 3) && p <= 5);
  if (fixed) {
    const BinaryValue v = Split(a);
    if (p > 0 && v.e > 0) {
      // A whole number above 2**53 shows all its digits, not the shortest
      // ones followed by zeros.
      out.resize(start);
      LongInteger whole(v.m);
      whole.ShiftLeft(v.e);
      whole.TakeDecimal(out);
    } else if (p >= 0) {
      out.append(static_cast<std::size_t>(p), '0');
    } else if (x >= 0) {
      out.insert(start + static_cast<std::size_t>(x) + 1, 1, '.');
    } else {
      out.insert(start, static_cast<std::size_t>(-x + 1), '0');
      out[start + 1] = '.';
    }
    return;
  }
  if (n > 1) out.insert(start + 1, 1, '.');
  out.push_back('e');
  out.push_back(x < 0 ? '-' : '+');
  if (x > -10 && x < 10) out.push_back('0');
  AppendInteger(out, static_cast<std::uint64_t>(x < 0 ? -x : x));
}

}  // namespace tolven
