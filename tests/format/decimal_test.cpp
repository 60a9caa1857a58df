#include "format/decimal.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tolven {
namespace {

// Every case is checked by the fast arithmetic and by the exact expansion.
TEST(DecimalDigits, SignificantDigitsOfHardCases) {
  struct Case {
    double value;
    int count;
    const char* digits;
    int exponent;  // value ~ 0.digits * 10**exponent
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  const Case cases[] = {
      // Exact halves go to the even digit.
      {0.125, 2, "12", 0},
      {0.375, 2, "38", 0},
      {12345.0, 4, "1234", 5},
      {12355.0, 4, "1236", 5},
      {8.5, 1, "8", 1},
      {7.5, 1, "8", 1},
      // Decimal texts that look like halves but are not, in binary.
      {9.9995, 4, "9999", 1},
      {0.95, 1, "9", 0},
      {4.35, 2, "43", 1},
      {2.675, 3, "267", 1},
      // Rounding that carries into a new leading digit.
      {9.5, 1, "1", 2},
      {999.9996, 6, "100000", 4},
      // Powers of ten, the longest fast counts and beyond.
      {1.0, 3, "100", 1},
      {1.0e-5, 4, "1000", -4},
      {1.0e23, 17, "99999999999999992", 23},
      {0.3, 18, "299999999999999989", 0},
      {123456789012345678.0, 18, "123456789012345680", 18},
      // The ends of the range.
      {tiny, 1, "5", -323},
      {tiny, 17, "49406564584124654", -323},
      {huge, 1, "2", 309},
      {huge, 17, "17976931348623157", 309},
      {std::numeric_limits<double>::min(), 25, "2225073858507201383090233", -307},
  };
  DecimalDigits d;
  for (const Case& c : cases) {
    d.Significant(c.value, c.count);
    EXPECT_EQ(d.digits(), c.digits) << c.value << " to " << c.count;
    EXPECT_EQ(d.exponent(), c.exponent) << c.value << " to " << c.count;
    d.SignificantExact(c.value, c.count);
    EXPECT_EQ(d.digits(), c.digits) << c.value << " to " << c.count << " (exact)";
    EXPECT_EQ(d.exponent(), c.exponent) << c.value << " to " << c.count << " (exact)";
  }
}

TEST(DecimalDigits, ScaledDigitsOfHardCases) {
  struct Case {
    double value;
    int places;
    const char* digits;  // round(value * 10**places)
  };
  const Case cases[] = {
      {0.0, 3, "0"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {0.5, 0, "0"},
      {1.5, 0, "2"},
      {0.5000000000000001, 0, "1"},
      {0.125, 2, "12"},
      {1.005, 2, "100"},
      {2.675, 2, "267"},
      {0.05, 1, "1"},
      {0.45, 1, "5"},
      {0.0005, 3, "1"},
      {0.0001, 3, "0"},
      {123.456, 5, "12345600"},
      {4.5e15, 1, "45000000000000000"},
      {std::numeric_limits<double>::denorm_min(), 0, "0"},
      {1.0e22, 2, "1000000000000000000000000"},
      {9223372036854775808.0, 0, "9223372036854775808"},
      {std::numeric_limits<double>::max(), 0,
       "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
       "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
       "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
       "124858368"},
  };
  DecimalDigits d;
  for (const Case& c : cases) {
    d.Scaled(c.value, c.places);
    EXPECT_EQ(d.digits(), c.digits) << c.value << " at " << c.places;
    d.ScaledExact(c.value, c.places);
    EXPECT_EQ(d.digits(), c.digits) << c.value << " at " << c.places << " (exact)";
  }
}

TEST(DecimalValue, ReadsAsACorrectlyRoundedParse) {
  struct Case {
    bool negative;
    std::uint32_t digits;
    int exponent;
    double value;
  };
  const Case cases[] = {
      {false, 123, -30, 0x1.37d7906f68d05p-93},
      {false, 999, 96, 0x1.d3b31052ee901p+328},
      {false, 1, -102, 0x1.1eaff4a98553dp-339},
      {true, 5, -1, -0x1.0p-1},
      {false, 101, 22, 0x1.abc06b5f2d50ap+79},
      {false, 999, -23, 0x1.796959fc23d77p-67},
      {false, 100, -102, 0x1.bff2ee48e0530p-333},
      {false, 555, 40, 0x1.fdafdf79144edp+141},
      {false, 0, 5, 0.0},
      {true, 0, -3, -0.0},
  };
  for (const Case& c : cases) {
    const double v = DecimalValue(c.negative, c.digits, c.exponent);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.value))
        << c.digits << "e" << c.exponent;
  }
}

// Texts whose correctly rounded reading is hard to get: halfway points and
// their neighbours, long mantissas, the ends of the range and beyond.
TEST(ReadDecimal, ReadsAsACorrectlyRoundedParse) {
  // Exactly halfway between 1 and the next double, and just above it with
  // the deciding digit far beyond the digits kept exactly.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  const std::string far_above = half + std::string(900, '0') + "1";
  const std::string far_zeros = half + std::string(900, '0');
  struct Case {
    std::string_view mantissa;
    long long exponent;
    bool negative;
    double value;
    DecimalRange range;
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double huge = std::numeric_limits<double>::max();
  const auto in = DecimalRange::kInRange;
  const Case cases[] = {
      // Ties go to the even neighbour; a digit beyond decides the other way.
      {"9007199254740993", 0, false, 0x1.0p53, in},
      {"9007199254740993.00000000000000000001", 0, false, 0x1.0000000000001p53, in},
      {half, 0, false, 1.0, in},
      {"1.00000000000000011102230246251565404236316680908203124", 0, false, 1.0, in},
      {"1.00000000000000011102230246251565404236316680908203126", 0, false, 0x1.0000000000001p0, in},
      {"1.00000000000000033306690738754696212708950042724609375", 0, false, 0x1.0000000000002p0, in},
      {far_above, 0, false, 0x1.0000000000001p0, in},
      {far_zeros, 0, true, -1.0, in},
      // Beyond the exact operands of a single rounding, and many digits.
      {"1", 23, false, 0x1.52d02c7e14af6p+76, in},
      {"0.1", 0, false, 0x1.999999999999ap-4, in},
      {"123456789012345678901234567890", 0, false, 0x1.8ee90ff6c373ep+96, in},
      {"0.000000000000000000000000000001", 30, false, 1.0, in},
      {"72057594037927933", 0, false, 0x1.0p56, in},
      // Near the largest double: below the halfway point to 2**1024 it stays.
      {"1.7976931348623157", 308, false, huge, in},
      {"1.7976931348623158", 308, true, -huge, in},
      {"1.7976931348623159", 308, false, HUGE_VAL, DecimalRange::kOverflow},
      {"1", 400, true, -HUGE_VAL, DecimalRange::kOverflow},
      {"0.01", 311, false, HUGE_VAL, DecimalRange::kOverflow},
      {"0.01", 310, false, 0x1.1ccf385ebc8ap+1023, in},
      // The smallest normal and the denormals below it.
      {"2.2250738585072011", -308, false, 0x0.fffffffffffffp-1022, in},
      {"2.2250738585072012", -308, false, 0x1.0p-1022, in},
      {"4.9406564584124654", -324, false, tiny, in},
      {"2.4703282292062328", -324, true, -tiny, in},
      {"2.4703282292062327", -324, false, 0.0, DecimalRange::kUnderflow},
      {"1", -400, true, -0.0, DecimalRange::kUnderflow},
      {"1", -100000000, false, 0.0, DecimalRange::kUnderflow},
      // Zeros read as zeros of the sign, whatever the exponent.
      {"0.000", 100000000, true, -0.0, in},
      {".0", -5, false, 0.0, in},
  };
  for (const Case& c : cases) {
    double value = 1.0;
    EXPECT_EQ(ReadDecimal(c.negative, c.mantissa, c.exponent, value), c.range)
        << c.mantissa << "e" << c.exponent;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.value))
        << c.mantissa << "e" << c.exponent;
  }
}

// The shortest text that reads back as the value, as std::to_chars writes a
// double without a format.
TEST(AppendShortest, WritesTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // Fixed notation where it is no longer than scientific.
      {0.1, "0.1"},
      {0.001, "0.001"},
      {0x1.a36e2eb1c432dp-14, "1e-04"},
      {1.2345e-5, "1.2345e-05"},
      {9.5e-5, "9.5e-05"},
      {12345.0, "12345"},
      {123456.0, "123456"},
      {1e5, "1e+05"},
      {-1.5e-7, "-1.5e-07"},
      {1.23e22, "1.23e+22"},
      // Whole numbers beyond 2**53 in fixed notation show every digit.
      {0x1p53, "9007199254740992"},
      {0x1p54, "18014398509481984"},
      {99999999999999936.0, "99999999999999936"},
      {1e23, "1e+23"},
      // Powers of two have a nearer neighbour below: the correctly rounded
      // digits of that length do not read back, the next ones up do.
      {0x1p-1017, "7.120236347223045e-307"},
      {0x1p-791, "7.678447687145631e-239"},
      {0x1p90, "1.2379400392853803e+27"},
      {0x1p-44, "5.684341886080802e-14"},
      // The ends of the range.
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {0x0.0000000000002p-1022, "1e-323"},
      {0x0.8p-1022, "1.1125369292536007e-308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {0x1p1023, "8.98846567431158e+307"},
      // Zeros, infinities and not-a-numbers keep their sign.
      {0.0, "0"},
      {-0.0, "-0"},
      {HUGE_VAL, "inf"},
      {-HUGE_VAL, "-inf"},
      {nan, "nan"},
      {-nan, "-nan"},
  };
  for (const Case& c : cases) {
    std::string text = "x";
    AppendShortest(text, c.value);
    EXPECT_EQ(text, std::string("x") + c.text);
  }
}

}  // namespace
}  // namespace tolven
