// Generated earth pressure: Rankine coefficients, the split of the soil
// profile into earth-pressure layers, effective overburden stress, layer and
// water forces, the optional coefficient, the warnings and the stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pressure/pressure_fixture.hpp"

namespace tolven {
namespace {

// Coefficients with 57.2958 degrees per radian (single precision).
constexpr double kKA30 = 0.3333330555659103;
// The expected passive coefficient for 30 degrees.
constexpr double kKP30 = 2.9999950001900317;
// For zero friction the single-precision coefficient is slightly below 1, and it is expected for
// both KA and KP.
constexpr double kKA0 = 0.999998917508847;
constexpr double kGW = 0.035999998450279236;

// A backfill slope raises KA, and a downward slope counts like an upward one of the same size. A
// slope equal to or steeper than the friction angle sets the warning and leaves KA at its flat
// value. KP and K0 never change with slope.
TEST(RankineTest, CoefficientsWithAndWithoutBackfillSlope) {
  struct Case {
    const char* name;
    double PHI, BETA;
    double KA, KP, K0;
    bool warning;
  };
  const Case cases[] = {
      {"flat backfill", 30.0, 0.0, kKA30, kKP30, 0.5000001562442324, false},
      {"zero friction angle", 0.0, 0.0, kKA0, kKA0, 1.0, false},
      {"slope below the friction angle", 30.0, 20.0, 0.41420548057562434, kKP30, 0.5000001562442324, false},
      {"slope downwards counts by its size", 30.0, -20.0, 0.41420548057562434, kKP30, 0.5000001562442324,
       false},
      {"slope equal to the friction angle", 30.0, 30.0, kKA30, kKP30, 0.5000001562442324, true},
      {"slope steeper than the friction angle", 30.0, 40.0, kKA30, kKP30, 0.5000001562442324, true},
  };
  for (const Case& c : cases) {
    const RankineCoefficients k = ComputeRankineCoefficients(c.PHI, c.BETA);
    EXPECT_NEAR(k.KA, c.KA, 1.0e-12) << c.name;
    EXPECT_NEAR(k.KP, c.KP, 1.0e-12) << c.name;
    EXPECT_NEAR(k.K0, c.K0, 1.0e-12) << c.name;
    EXPECT_NEAR(k.SKP * k.SKP, k.KP, 1.0e-12) << c.name;
    EXPECT_NEAR(k.SKA * k.SKA, k.KA, 1.0e-12) << c.name;
    EXPECT_EQ(k.slope_warning, c.warning) << c.name;
  }
}

class LayersTest : public PressureFixture {};

// ZTOP lists the top of each earth-pressure layer, then ZBOT. IH is the layer whose top is the
// excavation level, and IW the one whose top is the water table, 0 when there is none. Boundaries
// within about 1e-5 of a breakpoint are not split again. A bottom above the one before ends the
// profile.
TEST_F(LayersTest, ProfileSplitsAtTheExcavationLevelAndTheWaterTable) {
  struct Case {
    const char* name;
    double H, ZWB;
    std::vector<double> bottoms;
    std::vector<double> ZTOP;  // of layers 1..n, then ZBOT
    int IH, IW;
    std::vector<bool> submerged;
  };
  const std::vector<Case> cases = {
      {"one layer split twice", 120, 60, {480}, {0, 60, 120, 480}, 3, 2, {false, true, true}},
      {"water table at the excavation level", 120, 120.000001, {480}, {0, 120, 480}, 2, 2, {false, true}},
      {"water table at the surface", 120, 0, {480}, {0, 120, 480}, 2, 1, {true, true}},
      {"boundary just below the water table",
       120,
       60,
       {60.000005, 480},
       {0, 60.000005, 120, 480},
       3,
       2,
       {false, true, true}},
      {"boundary just above the excavation level",
       120,
       1000,
       {119.999995, 480},
       {0, 119.999995, 480},
       2,
       0,
       {false, false}},
      {"water table below the profile",
       120,
       1000,
       {240, 480},
       {0, 120, 240, 480},
       2,
       0,
       {false, false, false}},
      {"a bottom above the one before ends the profile",
       120,
       1000,
       {240, 200, 480},
       {0, 120, 240},
       2,
       0,
       {false, false}},
      {"ten layers, no end mark",
       100,
       1000,
       {48, 96, 144, 192, 240, 288, 336, 384, 432, 480},
       {0, 48, 96, 100, 144, 192, 240, 288, 336, 384, 432, 480},
       4,
       0,
       std::vector<bool>(11, false)},
  };
  for (const Case& c : cases) {
    NewRun();
    SetWallInfo(c.H, c.ZWB, 1000.0);
    for (double bottom : c.bottoms) AddLayer(4, bottom, 0.072, 0.0, 30.0);
    ASSERT_TRUE(Generate()) << c.name << "\n" << out();
    // The expected layer count is one less than the ZTOP entries, because the last entry is ZBOT.
    const int n = static_cast<int>(c.ZTOP.size()) - 1;
    ASSERT_EQ(work().n, n) << c.name;
    // The loop runs to n + 1 so the top of the entry after the last layer is checked as well.
    for (int i = 1; i <= n + 1; ++i)
      EXPECT_DOUBLE_EQ(layer(i).ZTOP, c.ZTOP[i - 1]) << c.name << " layer " << i;
    for (int i = 1; i <= n; ++i) {
      EXPECT_NEAR(layer(i).THK, c.ZTOP[i] - c.ZTOP[i - 1], 1.0e-9) << c.name << " layer " << i;
      EXPECT_EQ(layer(i).SUBMERGED, c.submerged[i - 1]) << c.name << " layer " << i;
    }
    EXPECT_DOUBLE_EQ(work().ZBOT, c.ZTOP.back()) << c.name;
    EXPECT_EQ(work().IH, c.IH) << c.name;
    EXPECT_EQ(work().IW, c.IW) << c.name;
  }
}

// Sand to 480 in, water at 60 in, excavation at 120 in, 1 psi on the
// surface.
TEST_F(LayersTest, OverburdenCoefficientsAndForcesWithAWaterTable) {
  // SV is the vertical stress at each layer top. Below the water table it is effective: 1 +
  // 0.072·60 + 60·(0.072 − GW) ≈ 7.48.
  SetWallInfo(120.0, 60.0, 1000.0, 0);
  run->records.uniform.QS = 1.0;
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate()) << out();

  EXPECT_DOUBLE_EQ(work().GW, kGW);
  EXPECT_DOUBLE_EQ(layer(1).SV, 1.0);
  EXPECT_DOUBLE_EQ(layer(2).SV, 1.0 + 0.072 * 60.0);
  EXPECT_NEAR(layer(3).SV, 7.480000092983245, 1.0e-12);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(layer(i).KA, kKA30, 1.0e-12);

  struct Force {
    double PA1, PA2, PA3, PA4, Z1, Z2, PW1, PW2;
  };
  // PA1 = KA·SV·THK and PA2 = KA·γ·THK²/2, where γ is the submerged weight below the water table.
  // Z1 and Z2 lie at the middle and at two thirds of each 60 in layer, measured from the surface.
  // For layer 2 that gives 106.4, 21.6, 90 and 100, and the water force is −GW·60²/2 = −64.8.
  const Force expected[] = {
      {19.999983333954617, 43.19996400134197, 0.0, 0.0, 30.0, 40.0, 0.0, 0.0},
      {106.39991133663858, 21.599982930502666, 0.0, 0.0, 90.0, 100.0, 0.0, -64.79999721050262},
  };
  for (int i = 1; i <= 2; ++i) {
    const Force& f = expected[i - 1];
    const EarthPressureLayer& l = layer(i);
    EXPECT_NEAR(l.PA1, f.PA1, 1.0e-9) << "layer " << i;
    EXPECT_NEAR(l.PA2, f.PA2, 1.0e-9) << "layer " << i;
    EXPECT_DOUBLE_EQ(l.PA3, f.PA3) << "layer " << i;
    EXPECT_DOUBLE_EQ(l.PA4, f.PA4) << "layer " << i;
    EXPECT_DOUBLE_EQ(l.Z1, f.Z1) << "layer " << i;
    EXPECT_DOUBLE_EQ(l.Z2, f.Z2) << "layer " << i;
    // A Z3 of −1e-5 is what the generator stores when the layer has no tension part.
    EXPECT_DOUBLE_EQ(l.Z3, -1.0e-5) << "layer " << i;
    EXPECT_NEAR(l.PW1, f.PW1, 1.0e-9) << "layer " << i;
    EXPECT_NEAR(l.PW2, f.PW2, 1.0e-9) << "layer " << i;
  }
  // Water forces computed: the flag is on for the distribution file.
  EXPECT_EQ(work().IWF, 1);
  EXPECT_NE(out().find("*      ACTIVE WATER PRESSURE OF EACH LAYER       *"), std::string::npos);
  // The depths 90 and 100 in print as 7.50 and 8.33, in feet.
  EXPECT_NE(out().find("       2       0.00   7.50      64.80   8.33"), std::string::npos) << out();
  EXPECT_EQ(out().find("Net active pressure is negative."), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

// Submerged sand from the surface to the excavation level, modification
// factor 0.8: the layer thickness is squared before it scales the earth and
// water forces (thicknesses where the rounding tells).
TEST_F(LayersTest, ThicknessIsSquaredBeforeItScalesTheForces) {
  // The expected forces are compared exactly, because only squaring T before scaling by the 0.8
  // factor gives these last digits.
  struct Case {
    double T;
    double PA2, PW2;
  };
  const Case cases[] = {
      {131.0, 76.423593195294387, -247.11838936209682},
      {243.0, 262.96467307202022, -850.30556339621558},
  };
  for (const Case& c : cases) {
    NewRun();
    SetWallInfo(c.T, 0.0, 1000.0);
    run->records.wall_info.AMOD = 0.8;
    AddLayer(4, 480.0, 0.0694, 0.0, 30.0);
    ASSERT_TRUE(Generate()) << out();
    ASSERT_EQ(work().IH, 2);
    EXPECT_EQ(layer(1).PA2, c.PA2) << "T = " << c.T;
    EXPECT_EQ(layer(1).PW2, c.PW2) << "T = " << c.T;
  }
}

TEST_F(LayersTest, WaterTableBelowTheExcavationLevelPrintsNoWaterForces) {
  // With the water table at 180 in the profile splits at 120 and 180 in, so the water table sits
  // at the top of layer 3.
  SetWallInfo(120.0, 180.0, 1000.0, 0);
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate()) << out();
  EXPECT_EQ(work().IW, 3);
  EXPECT_EQ(work().IWF, 0) << "the flag keeps its input value";
  EXPECT_EQ(out().find("ACTIVE WATER PRESSURE OF EACH LAYER"), std::string::npos);
}

// On the first clay layer the pressure runs from −2S at the top to 8.4 − 2S at 120 in. With S = 2
// it crosses zero at 4/0.07 ≈ 57.14 in, so LPOS = 120 − 57.14 ≈ 62.86. Z3 then lies at 57.14 +
// 2/3·62.86 ≈ 99.05, and PA4 = 4.4·62.86/2 ≈ 138.29. With S = 10 the pressure is negative at both
// ends, so the warning goes to err and out.
TEST_F(LayersTest, CohesionPutsTheTopOfALayerInTension) {
  struct Case {
    const char* name;
    double S;
    double PA4, Z3, LPOS;
    bool negative_net;
  };
  // Clay from the top to 480 in, excavation at 120 in; pressure at the
  // bottom of the first layer 8.4 - 2 S.
  const Case cases[] = {
      {"positive at the bottom", 2.0, 138.28542850812016, 99.04762935706697, 62.85711192879908, false},
      {"negative at the top and the bottom", 10.0, 0.0, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    NewRun();
    AddLayer(1, 480.0, 0.07, c.S, 0.0);
    ASSERT_TRUE(Generate()) << c.name;
    const EarthPressureLayer& l = layer(1);
    EXPECT_EQ(l.PA1, 0.0) << c.name;
    EXPECT_EQ(l.PA2, 0.0) << c.name;
    EXPECT_EQ(l.PA3, 0.0) << c.name;
    EXPECT_NEAR(l.PA4, c.PA4, 1.0e-9) << c.name;
    if (!c.negative_net) {
      EXPECT_NEAR(l.LPOS, c.LPOS, 1.0e-9) << c.name;
      EXPECT_NEAR(l.Z3, c.Z3, 1.0e-9) << c.name;
    }
    const std::string message = "\n\n     Net active pressure is negative.\n\n";
    EXPECT_EQ(err.str(), c.negative_net ? message : "") << c.name;
    EXPECT_EQ(out().find(message) != std::string::npos, c.negative_net) << c.name;
  }
}

// A clay layer below the water table with an optional coefficient is
// printed with its effective stress and used with its total stress.
TEST_F(LayersTest, OptionalCoefficientReplacesTheActiveOneWithoutCohesion) {
  // PA2 = 0.5·0.07·120²/2 = 252 uses the total stress. The printed 4.08 is the effective 8.4 −
  // 120·GW.
  SetWallInfo(120.0, 0.0, 1000.0);
  AddLayer(1, 480.0, 0.07, 5.0, 0.0, 0.5);
  ASSERT_TRUE(Generate()) << out();
  EXPECT_DOUBLE_EQ(layer(2).SV, 0.07 * 120.0);
  EXPECT_NE(out().find("             1.000E+01                  4.080E+00"), std::string::npos) << out();
  EXPECT_EQ(layer(1).KA, 0.5);
  // An SKA of zero drops the cohesion term once the optional coefficient replaces KA.
  EXPECT_EQ(layer(1).SKA, 0.0);
  EXPECT_NE(out().find("           1          1.000E+00         1.000E+00         5.000E-01"),
            std::string::npos)
      << "the printed coefficient is the Rankine one\n"
      << out();
  EXPECT_NEAR(layer(1).PA2, 252.0, 1.0e-9);
  EXPECT_EQ(layer(1).PA3, 0.0);
}

// The computations give values and write nothing: the same clay as above,
// step by step. The report's values (effective stress, Rankine
// coefficients) come back beside the layer values the later steps use.
TEST_F(LayersTest, ComputationsGiveValuesWithoutWriting) {
  SetWallInfo(120.0, 0.0, 1000.0);
  AddLayer(1, 480.0, 0.07, 5.0, 0.0, 0.5);
  AddSurcharge(1, 100.0, 30.0, 0.0, 0.0);
  AddSurcharge(3, 2.0, 60.0, 36.0, 0.0);
  // Runs each step by hand on the split layers, writing no report. The later strip record governs
  // the surcharge, which leaves QP at zero.
  EarthPressureLayers w = SplitSoilProfile(Inputs());
  w.surcharge = GoverningSurcharge(run->records);
  EXPECT_EQ(w.surcharge.QST, 2.0);
  EXPECT_EQ(w.surcharge.QP, 0.0);
  EXPECT_EQ(w.surcharge.B, 36.0);
  // The effective stress is returned beside the layers, while the layer's SV keeps the total
  // stress for this clay.
  const OverburdenStress stress = ComputeOverburden(w);
  EXPECT_DOUBLE_EQ(stress.effective[2], 0.07 * 120.0 - 120.0 * w.GW);
  EXPECT_DOUBLE_EQ(w.layer[2].SV, 0.07 * 120.0);
  const LayerCoefficients k = ComputeLayerCoefficients(w, 0.0, EarthPressure::kNone);
  EXPECT_NEAR(k.rankine[1].KA, 1.0, 1.0e-5) << "the Rankine coefficient stays for the report";
  EXPECT_EQ(w.layer[1].KA, 0.5);
  ComputeLayerForces(w);
  EXPECT_GT(w.layer[1].PA1, 0.0);
  // The water table is at the surface, but no row is set for the undrained clay layer.
  const WaterForces water = ComputeWaterForces(w);
  EXPECT_TRUE(water.table) << "the water table is at the surface";
  EXPECT_FALSE(water.row[1]) << "the clay is undrained";
  EXPECT_GT(NetActiveForce(w), 0.0);
  EXPECT_EQ(out(), "");
}

// The split at 120 in puts the rock into earth-pressure layer 4. Option 5 copies K6 into KA even
// when K6 is 0, while SKA keeps the square root of the Rankine KA. The rock gets neither
// coefficient and is drained.
TEST_F(LayersTest, OptionalCoefficientsOfOptionFiveAndOfRock) {
  run->control.earth_pressure_option = 5;
  AddLayer(4, 60.0, 0.072, 0.0, 30.0, 0.0);
  AddLayer(4, 240.0, 0.072, 0.0, 30.0, 0.45);
  AddLayer(7, 480.0, 0.09, 100.0, 0.0, 80.0);  // weak rock: the sixth value is its RQD
  ASSERT_TRUE(Generate()) << out();
  EXPECT_EQ(layer(1).KA, 0.0) << "option 5 takes the optional coefficient, also when it is 0";
  EXPECT_NEAR(layer(1).SKA, 0.577350028635931, 1.0e-12);
  EXPECT_EQ(layer(2).KA, 0.45);
  EXPECT_EQ(layer(4).K6, 0.0);
  EXPECT_EQ(layer(4).KA, 0.0);
  EXPECT_TRUE(layer(4).DRAINED);
}

TEST_F(LayersTest, SlopeWarningForEveryLayerAboveTheExcavationLevel) {
  struct Case {
    const char* name;
    double BETA;
    int warnings;
  };
  // Two warnings are expected for slope 30, one for each layer above the excavation level, written
  // to both the report and the monitor.
  const Case cases[] = {{"slope 20, friction 30", 20.0, 0}, {"slope 30, friction 30", 30.0, 2}};
  const std::string warning =
      "\n\n**** WARNING ******\nTHE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF "
      "SAND.\n";
  for (const Case& c : cases) {
    NewRun();
    run->records.wall_info.BETA = c.BETA;
    AddLayer(4, 60.0, 0.072, 0.0, 30.0);
    AddLayer(4, 480.0, 0.072, 0.0, 30.0);  // split at 120: three layers, two above
    ASSERT_TRUE(Generate()) << c.name;
    EXPECT_EQ(Count(out(), warning), c.warnings) << c.name;
    EXPECT_EQ(Count(monitor(), warning), c.warnings) << c.name;
  }
}

// A profile ending at the excavation level stops with code 1 after the soil echo and before the
// overburden table, and writes no pressure file.
TEST_F(LayersTest, ProfileEndingAtTheExcavationLevelStopsTheRunAfterTheEcho) {
  AddLayer(4, 120.0, 0.072, 0.0, 30.0);
  try {
    ReportSink& sink = run->sink();
    GenerateEarthPressures(Inputs(), sink);
    FAIL() << "no stop";
  } catch (const StopRun& stop) {
    EXPECT_EQ(stop.code, "1");
  }
  EXPECT_NE(out().find("*                SOIL INFORMATION                *"), std::string::npos);
  EXPECT_EQ(out().find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
  EXPECT_EQ(pressure_file(), "");
}

// The soil information is in feet under English heads for units flag 1
// only; SI and any other flag print the values as given under SI heads.
TEST_F(LayersTest, SoilInformationHeadsAgreeWithTheRows) {
  const std::string english = "       NO.      FT        PSI       DEG     PCI     T OR F   FT\n";
  const std::string si = "       NO.       M        kPa       DEG   kN/M^3    T OR F    M\n";
  struct Case {
    int units;
    const std::string& heads;
    const char* row;
  };
  // Under flag 1 the 120 in layer bottom prints as 10.0 ft; flags 2 and 3 print 120.0 as given.
  const Case cases[] = {
      {1, english, "         1     10.0       0.0      30.0    0.072     T      0.00\n"},
      {2, si, "         1    120.0       0.0      30.0    0.072     T      0.00\n"},
      {3, si, "         1    120.0       0.0      30.0    0.072     T      0.00\n"},
  };
  for (const Case& c : cases) {
    NewRun();
    SetUnits(c.units);
    AddLayer(4, 480.0, 0.072, 0.0, 30.0);
    ASSERT_TRUE(Generate()) << c.units;
    EXPECT_NE(out().find(c.heads + c.row), std::string::npos) << c.units << "\n" << out();
  }
}

// Soil layers up to the earth-pressure layer capacity run; a profile whose
// split at the excavation level and the water table needs more layers stops
// with code 2 after the information echo.
TEST_F(LayersTest, SplitFillsTheLayerTableOrStops) {
  struct Case {
    const char* name;
    int layers;
    double ZWB;
    int n;  // earth-pressure layers; 0: the split overflows
    int IH;
  };
  // With 24 in layers, an excavation at 240 in and water at 144 in both fall on boundaries, so 21
  // soil layers need no split. Water at 150 in splits a layer. That adds one layer, which 20 soil
  // layers can take and 21 cannot.
  const Case cases[] = {
      {"21 soil layers, breakpoints at layer boundaries", 21, 144.0, 21, 11},
      {"20 soil layers, the water table splits one", 20, 150.0, 21, 12},
      {"21 soil layers, the water table splits one", 21, 150.0, 0, 0},
      {"22 soil layers", 22, 144.0, 0, 0},
  };
  for (const Case& c : cases) {
    NewRun();
    // Removing the file first makes the emptiness check reflect this case only.
    std::filesystem::remove(folder / "pressure.pressure");
    SetWallInfo(240.0, c.ZWB, 1000.0);
    for (int i = 1; i <= c.layers; ++i) AddLayer(4, 24.0 * i, 0.072, 0.0, 30.0);
    if (c.n > 0) {
      ASSERT_TRUE(Generate()) << c.name;
      EXPECT_EQ(work().n, c.n) << c.name;
      EXPECT_EQ(work().IH, c.IH) << c.name;
      EXPECT_DOUBLE_EQ(work().ZBOT, 24.0 * c.layers) << c.name;
      EXPECT_FALSE(pressure_file().empty()) << c.name;
      continue;
    }
    try {
      ReportSink& sink = run->sink();
      GenerateEarthPressures(Inputs(), sink);
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const StopRun& stop) {
      EXPECT_EQ(stop.code, "2") << c.name;
    }
    // Splitting again without writing shows the overflow flag, with the table filled to its
    // capacity.
    const EarthPressureLayers split = SplitSoilProfile(Inputs());
    EXPECT_TRUE(split.overflow) << c.name;
    EXPECT_EQ(split.n, kMaxPressureLayers) << c.name;
    EXPECT_NE(out().find("        21    "), std::string::npos) << c.name << ": the echo shows the table";
    EXPECT_EQ(out().find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos) << c.name;
    EXPECT_TRUE(pressure_file().empty()) << c.name;
  }
}

// The same through the input data file: a wall in 21 sand layers of 2 ft,
// earth pressure and p-y curves generated; the water table at a layer
// boundary or inside a layer.
TEST(SoilLayerCountTest, TwentyOneSoilLayersRunUnlessTheSplitOverflows) {
  // Builds an input file of 21 sand layers of 24 in, with the water table depth inserted into the
  // wall line.
  const auto input = [](double ZWB) {
    std::string text =
        "21 SOIL LAYERS\n"
        "1 0 1 1 0 2 2 0 1 0 0 0\n"
        "80 6.0 10.0 0.0001 240.0 12.0 480.0 100 0 0\n"
        "0.0 40.0 1\n"
        "0 0 6 0\n'PZ27'\n0 0 0 0 0 0 0 0\n0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n0 0 0.0 0 0\n'PZ27'\n0 0\n"
        "0\n0\n"
        "240.0 12.0 12.0 " +
        std::to_string(ZWB) +
        " 240.0 1.0 0 0.0 0.0\n"
        "0.5 0 0 0 0 0\n0\n21 1 0\n";
    for (int i = 1; i <= 21; ++i) {
      // Each layer has a type and bottom line, followed by two property lines.
      text += "4 " + std::to_string(24 * i) + "\n0.0694 0.0 32.0 0 25 0.0\n0.0694 0.0 32.0 0 25 0.0\n";
    }
    return text + "1\n";
  };
  const testing::CaseOutput fits = testing::RunInput(input(144.0));
  EXPECT_EQ(fits.result, RunResult::kDone) << fits.err;
  EXPECT_EQ(fits.out.find("TOO MUCH DATA"), std::string::npos);
  EXPECT_NE(fits.out.find("\n        21      2.0       0.0      32.0    0.069     T     40.00\n"),
            std::string::npos)
      << fits.out;
  EXPECT_NE(fits.out.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_EQ(fits.curves.substr(0, 4), " 55\n") << "11 p-y layers below the excavation level";

  const testing::CaseOutput overflows = testing::RunInput(input(150.0));
  EXPECT_EQ(overflows.result, RunResult::kStopped);
  // The stop code reaches the error stream.
  EXPECT_EQ(overflows.err, "2\n");
  EXPECT_NE(overflows.out.find("SOIL INFORMATION"), std::string::npos);
  EXPECT_EQ(overflows.out.find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
  EXPECT_EQ(overflows.out.find("END OF ANALYSIS"), std::string::npos);
}

TEST_F(LayersTest, SurchargeEchoLeavesTheLastRecordAsTheCurrentSurcharge) {
  // With no other surcharge records, the uniform record's values are the ones kept.
  run->records.uniform = UniformSurcharge{0.5, 30.0, 100.0, 10.0, 1.0, 24.0};
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  ASSERT_TRUE(Generate());
  const CurrentSurcharge& kept = work().surcharge;
  EXPECT_EQ(kept.X, 30.0);
  EXPECT_EQ(kept.QP, 100.0);
  EXPECT_EQ(kept.QL, 10.0);
  EXPECT_EQ(kept.QST, 1.0);
  EXPECT_EQ(kept.B, 24.0);

  NewRun();
  AddLayer(4, 480.0, 0.072, 0.0, 30.0);
  // Later records overwrite earlier ones, and type 5 records are ignored. The line load is kept
  // without its factor, and B keeps the strip width because the line record leaves it alone. Two
  // loadings are echoed.
  run->records.uniform = UniformSurcharge{0.5, 30.0, 100.0, 10.0, 1.0, 24.0};
  AddSurcharge(3, 2.0, 60.0, 36.0, 0.0, 3.0);
  AddSurcharge(5, 9.0, 99.0, 99.0, 0.0, 1.0);  // another kind: nothing
  AddSurcharge(2, 50.0, 90.0, 0.0, 12.0, 2.0);
  ASSERT_TRUE(Generate());
  const CurrentSurcharge& last = work().surcharge;
  EXPECT_EQ(last.X, 90.0);
  EXPECT_EQ(last.QL, 50.0) << "the load without its factor";
  EXPECT_EQ(last.QP, 0.0);
  EXPECT_EQ(last.QST, 0.0);
  EXPECT_EQ(last.B, 36.0) << "the strip width of the strip record stays";
  EXPECT_EQ(Count(out(), "SURCHARGE LOADING NO."), 2);
  EXPECT_NE(out().find("      STRIP LOAD                   =  0.200E+01 LBS/IN**2\n"
                       "      WIDTH OF THE STRIP LOAD      =  0.360E+02 IN\n"),
            std::string::npos)
      << out();
}

}  // namespace
}  // namespace tolven
