// Surcharge pressures: the point, line and strip formulas with their
// constants, the sampling of the pressure at a depth on the wall-length grid
// and the force of the current surcharge on an earth-pressure layer.
#include <gtest/gtest.h>

#include <cmath>

#include "pressure/pressure_fixture.hpp"

namespace tolven {
namespace {

// 4.0 and 3.1416 are single-precision values; their quotient is taken in
// double precision.
constexpr double kPi = static_cast<double>(3.1416f);
constexpr double kLineAtDepth = 4.0 / kPi;
constexpr double kStripAtDepth = 2.0 / kPi;

TEST(SurchargeFormulaTest, PressuresAgreeWithHandValues) {
  struct Case {
    const char* name;
    double got;
    double expected;
  };
  // Q = 1000 lb or 100 lb/in, H = 240 in, z = 120 in (n = 0.5).
  const Case cases[] = {
      {"point load near the wall (m = 0.25)", PointLoadPressure(1000.0, 0.25, 0.5, 240.0), 0.0176329104},
      {"point load away from the wall (m = 0.5)", PointLoadPressure(1000.0, 0.5, 0.5, 240.0), 0.0153645832},
      {"line load near the wall", LineLoadPressure(100.0, 0.25, 0.5, 240.0, kLineAtDepth), 0.2515863545},
      {"line load away, 4/pi", LineLoadPressure(100.0, 0.5, 0.5, 240.0, kLineAtDepth), 0.2652576272},
      {"line load away, 1.273", LineLoadPressure(100.0, 0.5, 0.5, 240.0, 1.273f), 0.2652083337},
      // q = 20 over b = 2 centred 2 from the wall, 1 below the load.
      {"strip load, 2/pi", StripLoadPressure(20.0, 2.0, 2.0, 1.0, kStripAtDepth), 8.4498043224},
      {"strip load, 0.6366", StripLoadPressure(20.0, 2.0, 2.0, 1.0, 0.6366f), 8.4495615907},
      {"strip reaching behind the wall face", StripLoadPressure(20.0, 0.5, 2.0, 1.0, kStripAtDepth),
       7.4471974857},
      {"no pressure at the level of the load", PointLoadPressure(1000.0, 0.25, 0.0, 240.0), 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1.0e-9 * (1.0 + c.expected)) << c.name;
}

TEST(SurchargeFormulaTest, NearFormulaHoldsUpToFourTenths) {
  // m = 0.4 exactly still takes the near formula, just above it the far one.
  const double H = 120.0;
  const double n = 0.5;
  const double near = 0.28f * 1000.0 * n * n / (H * H * std::pow(0.16f + n * n, 3));
  EXPECT_DOUBLE_EQ(PointLoadPressure(1000.0, 48.0 / H, n, H), near);
  const double m = 48.1 / H;
  const double far = 1.77f * 1000.0 * m * m * n * n / (H * H * std::pow(m * m + n * n, 3));
  EXPECT_DOUBLE_EQ(PointLoadPressure(1000.0, m, n, H), far);
}

// Away from the wall the distance ratio is squared before it scales the
// load: m^2 enters as one factor (values where the rounding tells).
TEST(SurchargeFormulaTest, FarFormulasTakeTheSquaredDistanceRatio) {
  struct Case {
    const char* name;
    double got;
    double expected;
  };
  const double m = 102.0 / 240.0;
  const Case cases[] = {
      {"point load", PointLoadPressure(1000.0, m, 36.0 / 240.0, 240.0), 0.014901192374700412},
      {"point load, deeper", PointLoadPressure(1000.0, m, 72.0 / 240.0, 240.0), 0.02520388020363306},
      {"line load", LineLoadPressure(1000.0, m, 36.0 / 240.0, 240.0, 1.273f), 3.483048525928746},
      {"line load, deeper", LineLoadPressure(1000.0, m, 72.0 / 240.0, 240.0, 1.273f), 3.9244649078209783},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

class SurchargeTest : public PressureFixture {
 protected:
  void SetUp() override {
    PressureFixture::SetUp();
    SetWall(80, 5.0);  // L = 400: grid step 2
    SetWallInfo(240.0, 1000.0, 1000.0);
  }
};

TEST_F(SurchargeTest, PressureAtADepthIsSampledOnTheGridAboveTheDepthBelowTheLoad) {
  EXPECT_EQ(SurchargePressureAt(run->records, run->wall.length(), 100.0), 0.0) << "no surcharge records";
  run->records.uniform = UniformSurcharge{5.0, 60.0, 1000.0, 100.0, 10.0, 20.0};
  EXPECT_EQ(SurchargePressureAt(run->records, run->wall.length(), 100.0), 0.0)
      << "the uniform-surcharge record is not a surcharge record";

  AddSurcharge(1, 500.0, 60.0, 0.0, 0.0, 2.0);
  const double m = 0.25;
  const auto point = [&](double z) { return PointLoadPressure(1000.0, m, z / 240.0, 240.0); };
  struct Case {
    const char* name;
    double z0;
    double expected;
  };
  const Case cases[] = {
      {"at the top nothing is sampled", 0.0, 0.0},
      {"one grid step down nothing is sampled", 2.0, 0.0},
      {"exactly three steps down samples the second", 6.0, point(4.0)},
      {"between grid depths samples the one above", 7.5, point(6.0)},
      {"below the wall samples the wall bottom", 450.0, point(400.0)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SurchargePressureAt(run->records, run->wall.length(), c.z0), c.expected) << c.name;
}

TEST_F(SurchargeTest, RecordsAddByKindWithTheirFactorAndOffset) {
  AddSurcharge(7, 1000.0, 60.0, 0.0, 10.0);      // unknown kind: a point load
  AddSurcharge(2, 50.0, 120.0, 0.0, 0.0, 2.0);   // line load, far
  AddSurcharge(3, 2.0, 60.0, 48.0, 0.0);         // strip load
  AddSurcharge(2, 30.0, 48.0, 0.0, 0.0);         // another line load, near
  AddSurcharge(1, 5000.0, 60.0, 0.0, 0.0, 0.0);  // factor 0: nothing
  const double z0 = 100.0;
  const double expected = PointLoadPressure(1000.0, 0.25, 108.0 / 240.0, 240.0) +
                          LineLoadPressure(100.0, 0.5, 98.0 / 240.0, 240.0, kLineAtDepth) +
                          StripLoadPressure(2.0, 60.0, 48.0, 98.0, kStripAtDepth) +
                          LineLoadPressure(30.0, 0.2, 98.0 / 240.0, 240.0, kLineAtDepth);
  EXPECT_DOUBLE_EQ(SurchargePressureAt(run->records, run->wall.length(), z0), expected);
}

// The constants of the pressure at a depth are double quotients: the
// single-precision quotients 4/3.1416 and 2/3.1416 differ in the eighth
// digit.
TEST_F(SurchargeTest, LineAndStripConstantsAreDoubleQuotients) {
  AddSurcharge(2, 50.0, 120.0, 0.0, 0.0);
  AddSurcharge(3, 2.0, 60.0, 48.0, 0.0);
  const double z0 = 100.0;
  const double line = LineLoadPressure(50.0, 0.5, 98.0 / 240.0, 240.0, 4.0 / kPi);
  const double strip = StripLoadPressure(2.0, 60.0, 48.0, 98.0, 2.0 / kPi);
  EXPECT_DOUBLE_EQ(SurchargePressureAt(run->records, run->wall.length(), z0), line + strip);
  const double single = LineLoadPressure(50.0, 0.5, 98.0 / 240.0, 240.0, 4.0f / 3.1416f) +
                        StripLoadPressure(2.0, 60.0, 48.0, 98.0, 2.0f / 3.1416f);
  EXPECT_GT(std::abs(SurchargePressureAt(run->records, run->wall.length(), z0) - single), 1.0e-9 * single);
}

TEST_F(SurchargeTest, LayerForceOfTheCurrentSurchargeOverTenSamples) {
  // Layer from the top to 120 in, H = 240 in.
  EarthPressureLayers layers;
  layers.H = 240.0;
  layers.layer[1].ZTOP = 0.0;
  layers.layer[1].THK = 120.0;
  CurrentSurcharge& c = layers.surcharge;
  struct Case {
    const char* name;
    CurrentSurcharge load;
    double expected;
  };
  const Case cases[] = {
      {"point load", {60.0, 1000.0, 0.0, 0.0, 0.0}, 2.3886590549},
      {"line load with 1.273", {120.0, 0.0, 100.0, 0.0, 0.0}, 33.2834057539},
      {"strip load with 0.6366", {60.0, 0.0, 0.0, 2.0, 48.0}, 49.2071527569},
      {"loads at the threshold are left out", {60.0, 9.9e-5, 9.9e-5, 9.9e-5, 48.0}, 0.0},
  };
  for (const Case& k : cases) {
    c = k.load;
    EXPECT_NEAR(LayerSurchargeForce(layers, 1), k.expected, 1.0e-9 * (1.0 + k.expected)) << k.name;
  }
  // The threshold is the single-precision 1.0E-4, just below the double.
  c = CurrentSurcharge{60.0, 1.0e-4, 0.0, 0.0, 0.0};
  EXPECT_GT(LayerSurchargeForce(layers, 1), 0.0);
}

}  // namespace
}  // namespace tolven
