// Decimal digits of a double, correctly rounded: the digits a number field
// shows, found from the binary value with integer arithmetic only (ties go
// to the even digit, judged on the exact binary value).
//
// Most values are done in 128-bit integer arithmetic; the rest (very large
// or very small magnitudes, long digit counts, or a compiler without a
// 128-bit integer) from the exact decimal expansion of the value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolven {

class DecimalDigits {
 public:
  DecimalDigits() = default;
  DecimalDigits(const DecimalDigits&) = delete;
  DecimalDigits& operator=(const DecimalDigits&) = delete;

  // The first `count` (>= 1) significant digits of a finite a > 0, rounded:
  // a is about 0.digits() times 10**exponent().
  void Significant(double a, int count);
  // round(a * 10**places) for a finite a >= 0 and places >= 0, as decimal
  // digits without leading zeros ("0" for zero); exponent() is 0.
  void Scaled(double a, int places);

  // The same by the exact decimal expansion alone (the reference the fast
  // arithmetic is checked against).
  void SignificantExact(double a, int count);
  void ScaledExact(double a, int places);

  std::string_view digits() const { return digits_; }
  int exponent() const { return exponent_; }

 private:
  // Writes the decimal digits of v, `count` of them (zeros in front).
  void SetInteger(std::uint64_t v, int count);
  char* Room(std::size_t size);

  std::array<char, 32> small_{};
  std::string large_;
  std::string expansion_;  // exact decimal expansion (slow path)
  std::string_view digits_;
  int exponent_ = 0;
};

// The double nearest to (negative ? -1 : 1) * digits * 10**exponent
// (digits up to 999), ties to even: the value a correctly rounded reading of
// that decimal text gives.
double DecimalValue(bool negative, std::uint32_t digits, int exponent);

// How a decimal reading relates to the range of a double.
enum class DecimalRange {
  kInRange,
  kOverflow,   // beyond the largest double: an infinity
  kUnderflow,  // a nonzero value nearer zero than the smallest: a zero
};

// The double nearest to (negative ? -1 : 1) * mantissa * 10**exponent, ties
// to even, where the mantissa is [digits][.digits] with at least one digit
// (any number of them): the value a correctly rounded reading of the text
// gives, an infinity or a zero of the sign beyond the range.
DecimalRange ReadDecimal(bool negative, std::string_view mantissa, long long exponent, double& value);

// The shortest decimal digits of a finite a > 0 that read back as a; of
// several, the nearest to a (ties to even): a ~ digits * 10**exponent.
void ShortestDigits(double a, std::uint64_t& digits, int& exponent);

// Appends the shortest text of a that reads back as a, in fixed or
// scientific notation whichever is shorter (fixed on a tie), as
// std::to_chars writes a double without a format: "0.001", "12345",
// "1.5e-07", "1e+100", "-0", "inf", "nan".
void AppendShortest(std::string& out, double a);

}  // namespace tolven
