// Checks the engine's decimal digits (src/format/decimal.cpp) against the
// standard library's correctly rounded conversions on many values: random
// bit patterns, random magnitudes of everyday size, powers of ten and two and
// their neighbours, halfway cases and the ends of the range. The shortest
// text of each value (either sign) is compared with std::to_chars without a
// format, character for character. Prints the
// count of values and digit counts compared and the first mismatches; exit
// status 1 on any mismatch.
//
//   tolven_decimal_check [MILLIONS]      (default 10)
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "format/decimal.hpp"

namespace {

struct Counts {
  std::uint64_t compared = 0;
  std::uint64_t mismatches = 0;
};

// Digits and exponent (0.ddd form) of to_chars in scientific notation.
std::string ReferenceSignificant(double a, int count, int& exponent) {
  std::array<char, 512> buf{};
  const auto r =
      std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, count - 1);
  std::string digits;
  const char* p = buf.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  ++p;
  if (*p == '+') ++p;
  std::from_chars(p, r.ptr, exponent);
  ++exponent;
  return digits;
}

// Digits of round(a * 10**places) from to_chars in fixed notation.
std::string ReferenceScaled(double a, int places) {
  std::string buf(static_cast<std::size_t>(places) + 400, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, places);
  std::string digits;
  for (const char* p = buf.data(); p != r.ptr; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : digits.substr(first);
}

void Report(Counts& c, const char* what, double a, int n, std::string_view got, std::string_view want) {
  ++c.mismatches;
  if (c.mismatches <= 20) {
    std::printf("MISMATCH %s a=%a (%.17g) n=%d got %.*s want %.*s\n", what, a, a, n,
                static_cast<int>(got.size()), got.data(), static_cast<int>(want.size()), want.data());
  }
}

void CheckSignificant(Counts& c, tolven::DecimalDigits& d, double a, int count, bool exact_too) {
  int exponent = 0;
  const std::string want = ReferenceSignificant(a, count, exponent);
  d.Significant(a, count);
  ++c.compared;
  if (d.digits() != want || d.exponent() != exponent) Report(c, "E", a, count, d.digits(), want);
  if (!exact_too) return;
  d.SignificantExact(a, count);
  if (d.digits() != want || d.exponent() != exponent) Report(c, "E exact", a, count, d.digits(), want);
}

void CheckScaled(Counts& c, tolven::DecimalDigits& d, double a, int places, bool exact_too) {
  const std::string want = ReferenceScaled(a, places);
  d.Scaled(a, places);
  ++c.compared;
  if (d.digits() != want) Report(c, "F", a, places, d.digits(), want);
  if (!exact_too) return;
  d.ScaledExact(a, places);
  if (d.digits() != want) Report(c, "F exact", a, places, d.digits(), want);
}

// The value the text of a 3-digit E field reads as.
void CheckReading(Counts& c, std::uint32_t digits, int exponent, bool negative) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%s%ue%d", negative ? "-" : "", digits, exponent);
  double want = 0.0;
  std::from_chars(text, text + n, want);
  const double got = tolven::DecimalValue(negative, digits, exponent);
  ++c.compared;
  if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want)) {
    Report(c, "read", want, exponent, std::to_string(got), text);
  }
}

// The shortest text that reads back as a, as std::to_chars writes it.
void CheckShortest(Counts& c, double a) {
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a);
  const std::string_view want(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  std::string got;
  tolven::AppendShortest(got, a);
  ++c.compared;
  if (got != want) Report(c, "shortest", a, 0, got, want);
}

void CheckValue(Counts& c, tolven::DecimalDigits& d, std::mt19937_64& rng, double a) {
  CheckShortest(c, a);
  CheckShortest(c, -a);
  a = std::fabs(a);
  if (!std::isfinite(a)) return;
  // Everyday counts on every value; long ones now and then; the exact path
  // on one value in sixteen.
  const bool exact_too = (rng() & 15U) == 0;
  if (a != 0.0) {
    CheckSignificant(c, d, a, static_cast<int>(1 + rng() % 19), exact_too);
    if ((rng() & 63U) == 0) CheckSignificant(c, d, a, static_cast<int>(20 + rng() % 60), exact_too);
  }
  CheckScaled(c, d, a, static_cast<int>(rng() % 12), exact_too);
  if ((rng() & 63U) == 0) CheckScaled(c, d, a, static_cast<int>(12 + rng() % 40), exact_too);
}

void Boundaries(Counts& c, tolven::DecimalDigits& d, std::mt19937_64& rng) {
  const double specials[] = {std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             0.0,
                             -0.0,
                             1.0,
                             0.5,
                             0.05,
                             0.005,
                             2.5,
                             0.125};
  for (const double s : specials) {
    CheckShortest(c, s);
    CheckShortest(c, -s);
    const double a = std::fabs(s);  // the formatter hands over magnitudes
    for (int n = 1; n <= 30; ++n) {
      if (a != 0.0) CheckSignificant(c, d, a, n, true);
      CheckScaled(c, d, a, n - 1, true);
    }
  }
  for (const double s : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                         -std::numeric_limits<double>::quiet_NaN()}) {
    CheckShortest(c, s);
  }
  // Every denormal of few significant bits and the smallest normals.
  for (std::uint64_t bits = 1; bits < 100000; ++bits) CheckShortest(c, std::bit_cast<double>(bits));
  for (std::uint64_t bits = 0x0010000000000000U; bits < 0x0010000000000000U + 100000; ++bits) {
    CheckShortest(c, std::bit_cast<double>(bits));
  }
  // Integers and short decimals (texts of few digits, fixed or not).
  for (int j = 1; j < 200000; ++j) {
    for (int k = -12; k <= 25; k += 1) CheckShortest(c, j * std::pow(10.0, k));
  }
  // Powers of ten and of two and their neighbours.
  for (int k = -330; k <= 310; ++k) {
    const double p = std::pow(10.0, k);
    double v = p;
    for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 9; ++i, v = std::nextafter(v, HUGE_VAL)) CheckValue(c, d, rng, v);
  }
  for (int k = -1074; k <= 1023; ++k) {
    const double p = std::ldexp(1.0, k);
    CheckValue(c, d, rng, p);
    CheckValue(c, d, rng, std::nextafter(p, 0.0));
    CheckValue(c, d, rng, std::nextafter(p, HUGE_VAL));
  }
  // Halves: (2j+1) / 2**k for small k are exact decimals ending in 5.
  for (int k = 1; k <= 30; ++k) {
    for (int j = 0; j < 2000; ++j) CheckValue(c, d, rng, std::ldexp(2.0 * j + 1.0, -k));
  }
  // Decimals of a few digits ending in 5, scaled by powers of ten (often a
  // tie on the exact binary value for the integers).
  for (int j = 1; j < 100000; j += 7) {
    for (int k = -3; k <= 12; ++k) CheckValue(c, d, rng, (10.0 * j + 5.0) * std::pow(10.0, k));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long millions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
  std::mt19937_64 rng(20261215);
  tolven::DecimalDigits d;
  Counts c;
  Boundaries(c, d, rng);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  const std::uint64_t total = static_cast<std::uint64_t>(millions) * 1000000U;
  for (std::uint64_t i = 0; i < total; ++i) {
    double a = 0.0;
    if ((i & 1U) == 0) {
      a = std::bit_cast<double>(rng());  // any bit pattern
    } else {
      // Everyday magnitudes, 1e-15 .. 1e15.
      a = unit(rng) * std::pow(10.0, static_cast<int>(rng() % 31) - 15);
    }
    CheckValue(c, d, rng, a);
  }
  // Readings of every three-digit field text with an exponent of -99..99.
  for (std::uint32_t digits = 0; digits <= 999; ++digits) {
    for (int e = -102; e <= 96; ++e) CheckReading(c, digits, e, (digits & 1U) != 0);
  }
  std::printf("decimal check: %llu values and digit counts compared, %llu mismatches\n",
              static_cast<unsigned long long>(c.compared), static_cast<unsigned long long>(c.mismatches));
  return c.mismatches == 0 ? 0 : 1;
}
