// Checks the engine's reading of decimal texts (src/format/decimal.cpp, and
// the record reader's real fields built on it) against the standard
// library's correctly rounded std::from_chars on many texts: random digit
// strings of 1 to 40 digits with random points and exponents, the shortest
// and the 17-digit texts of random doubles, the exact halfway points between
// neighbouring doubles and texts just beside them, and the ends of the range.
// A text beyond the range is compared as std::from_chars reports it: out of
// range with an infinity (overflow) or a zero (underflow). Prints the count
// of texts compared and the first mismatches; exit status 1 on any mismatch.
//
//   tolven_reading_check [MILLIONS]      (default 10)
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
#include <system_error>

#include "format/decimal.hpp"
#include "format/record_reader.hpp"

namespace {

struct Counts {
  std::uint64_t compared = 0;
  std::uint64_t mismatches = 0;
};

void Report(Counts& c, std::string_view text, const char* what, double got, double want) {
  ++c.mismatches;
  if (c.mismatches <= 20) {
    std::printf("MISMATCH %s '%.*s' got %a want %a\n", what, static_cast<int>(text.size()), text.data(), got,
                want);
  }
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Compares ReadDecimal on sign, mantissa and exponent with std::from_chars
// on the text [-]mantissa e exponent; and the record reader's field value on
// `field` (the same number in another notation) with what the reader made of
// std::from_chars: a value in range, a zero on underflow, refused on overflow.
void Check(Counts& c, bool negative, std::string_view mantissa, long long exponent, std::string_view field) {
  std::string text = negative ? "-" : "";
  text += mantissa;
  text += 'e';
  text += std::to_string(exponent);
  double want = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), want);
  if (end != text.data() + text.size() || (error != std::errc() && error != std::errc::result_out_of_range)) {
    Report(c, text, "reference refused", 0.0, 0.0);
    return;
  }
  tolven::DecimalRange want_range = tolven::DecimalRange::kInRange;
  if (error == std::errc::result_out_of_range) {
    // The value is left as it was; which end of the range is beyond, the C
    // library's reading tells (an infinity above, anything else below).
    const bool above = std::isinf(std::strtod(text.c_str(), nullptr));
    want_range = above ? tolven::DecimalRange::kOverflow : tolven::DecimalRange::kUnderflow;
    want = (negative ? -1.0 : 1.0) * (above ? HUGE_VAL : 0.0);
  }
  double got = 0.0;
  const tolven::DecimalRange range = tolven::ReadDecimal(negative, mantissa, exponent, got);
  ++c.compared;
  if (range != want_range || !SameBits(got, want)) Report(c, text, "read", got, want);
  if (field.empty()) return;
  double value = 0.0;
  const bool read = tolven::ParseRealValue(field, value);
  const bool want_read = want_range != tolven::DecimalRange::kOverflow;
  ++c.compared;
  if (read != want_read || (read && !SameBits(value, want))) Report(c, field, "field", value, want);
}

// The same number written in one of the record reader's other notations: the
// exponent letter E, D or Q in either case or a sign alone, an optional plus
// sign in front.
std::string FieldText(std::mt19937_64& rng, bool negative, std::string_view mantissa, long long exponent) {
  std::string text = negative ? "-" : ((rng() & 3U) == 0 ? "+" : "");
  text += mantissa;
  static constexpr std::string_view kLetters = "eEdDqQ";
  const auto form = static_cast<std::size_t>(rng() % 8);
  if (form < kLetters.size()) {
    text += kLetters[form];
    if (exponent >= 0 && (rng() & 1U) == 0) text += '+';
    text += std::to_string(exponent);
  } else if (exponent != 0 || form == 6) {
    text += exponent < 0 ? "-" : "+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  return text;
}

void CheckText(Counts& c, std::mt19937_64& rng, bool negative, std::string_view mantissa,
               long long exponent) {
  Check(c, negative, mantissa, exponent, FieldText(rng, negative, mantissa, exponent));
}

// A random digit string of 1..40 digits with leading zeros now and then, a
// point somewhere (or none), and an exponent that puts the value anywhere
// from far below to far above the range of a double.
void RandomDigits(Counts& c, std::mt19937_64& rng) {
  const auto count = static_cast<int>(1 + rng() % 40);
  std::string mantissa;
  const auto zeros = (rng() & 7U) == 0 ? static_cast<int>(rng() % 5) : 0;
  mantissa.append(static_cast<std::size_t>(zeros), '0');
  for (int i = 0; i < count; ++i) mantissa += static_cast<char>('0' + rng() % 10);
  if ((rng() & 3U) != 0) {
    mantissa.insert(static_cast<std::size_t>(rng() % (mantissa.size() + 1)), 1, '.');
  }
  const long long exponent = static_cast<long long>(rng() % 800) - 400 - count / 2;
  CheckText(c, rng, (rng() & 1U) != 0, mantissa, exponent);
}

// A double's decimal text (from std::to_chars in scientific notation) as
// mantissa and exponent.
void CheckDoubleText(Counts& c, std::mt19937_64& rng, std::string_view text) {
  const std::size_t e = text.find('e');
  long long exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  const bool negative = text[0] == '-';
  CheckText(c, rng, negative, text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)), exponent);
}

void DoubleTexts(Counts& c, std::mt19937_64& rng, double a) {
  if (!std::isfinite(a)) return;
  std::array<char, 64> buf{};
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific);
  CheckDoubleText(c, rng, std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
  r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, 16);
  CheckDoubleText(c, rng, std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())));
}

// The exact decimal text of the point halfway between a finite a >= 0 and
// the next double up (the long double holds it exactly), and texts just
// below and above it: cut short, and with a digit 1 put after it.
void Halfway(Counts& c, std::mt19937_64& rng, double a) {
  if (!std::isfinite(a) || a < 0.0) return;
  const double next = std::nextafter(a, HUGE_VAL);
  // Beyond the largest double, the next one up would be 2**1024.
  const long double above = std::isinf(next) ? std::ldexp(1.0L, 1024) : static_cast<long double>(next);
  const long double mid = (static_cast<long double>(a) + above) / 2;
  std::string buf(1200, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), mid, std::chars_format::scientific);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  const std::size_t e = buf.find('e');
  long long exponent = 0;
  std::from_chars(buf.data() + e + (buf[e + 1] == '+' ? 2 : 1), buf.data() + buf.size(), exponent);
  const std::string mantissa = buf.substr(0, e);
  const bool negative = (rng() & 1U) != 0;
  CheckText(c, rng, negative, mantissa, exponent);
  CheckText(c, rng, negative, mantissa + "000000000000000000001", exponent);
  if (mantissa.size() > 3) {
    const std::size_t cut = 3 + rng() % (mantissa.size() - 3);
    CheckText(c, rng, negative, std::string_view(mantissa).substr(0, cut), exponent);
  }
}

void Boundaries(Counts& c, std::mt19937_64& rng) {
  const double specials[] = {std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             0.0,
                             1.0,
                             0.1,
                             0.5};
  for (const double s : specials) {
    double v = s;
    for (int i = 0; i < 3; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 7; ++i, v = std::nextafter(v, HUGE_VAL)) {
      DoubleTexts(c, rng, v);
      Halfway(c, rng, v);
    }
  }
  // Zeros, and values near and far beyond both ends of the range.
  const char* mantissas[] = {"0",
                             "0.000",
                             ".0",
                             "0.",
                             "1",
                             "9.99999",
                             "2.4703282292062327",
                             "2.4703282292062328",
                             "4.9406564584124654",
                             "1.7976931348623157",
                             "1.7976931348623158",
                             "1.7976931348623159"};
  for (const char* m : mantissas) {
    for (const long long e : {-100000000LL, -400LL, -330LL, -325LL, -324LL, -323LL, -308LL, -307LL, 0LL,
                              307LL, 308LL, 309LL, 400LL, 100000000LL}) {
      CheckText(c, rng, false, m, e);
      CheckText(c, rng, true, m, e);
    }
  }
  // Long mantissas: hundreds of digits before the exponent takes effect.
  for (int n = 1; n <= 1200; n += 7) {
    std::string digits(static_cast<std::size_t>(n), '0');
    for (char& d : digits) d = static_cast<char>('0' + rng() % 10);
    for (const long long e : {-340LL - n, -320LL - n, static_cast<long long>(-n), 300LL - n, 310LL - n}) {
      CheckText(c, rng, false, digits, e);
      CheckText(c, rng, false, "0." + std::string(static_cast<std::size_t>(n), '0') + digits, e + n);
    }
  }
  // Powers of ten and two.
  for (int k = -345; k <= 310; ++k) CheckText(c, rng, false, "1", k);
  for (int k = -1075; k <= 1024; ++k) {
    DoubleTexts(c, rng, std::ldexp(1.0, k));
    Halfway(c, rng, std::ldexp(1.0, k));
    Halfway(c, rng, std::nextafter(std::ldexp(1.0, k), 0.0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long millions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
  std::mt19937_64 rng(20261215);
  Counts c;
  Boundaries(c, rng);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  const std::uint64_t total = static_cast<std::uint64_t>(millions) * 1000000U;
  for (std::uint64_t i = 0; i < total; ++i) {
    switch (i % 4) {
      case 0:
        RandomDigits(c, rng);
        break;
      case 1:
        DoubleTexts(c, rng, std::bit_cast<double>(rng()));  // any bit pattern
        break;
      case 2:
        // Everyday magnitudes, 1e-15 .. 1e15.
        DoubleTexts(c, rng, unit(rng) * std::pow(10.0, static_cast<int>(rng() % 31) - 15));
        break;
      default:
        Halfway(c, rng, std::fabs(std::bit_cast<double>(rng())));
        break;
    }
  }
  std::printf("reading check: %llu texts compared, %llu mismatches\n",
              static_cast<unsigned long long>(c.compared), static_cast<unsigned long long>(c.mismatches));
  return c.mismatches == 0 ? 0 : 1;
}
