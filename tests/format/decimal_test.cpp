#include "format/decimal.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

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

}  // namespace
}  // namespace tolven
