// The soil laws through the model table, with no run: a curve site in, the
// side's ultimate resistance, points, echo values and share of the layer's
// cumulative resistance out, against values worked from the formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "py/law_echo.hpp"
#include "py/models.hpp"

namespace tolven {
namespace {

// Excavation side, 60 in below the surface, b = bw = 12, static, level
// ground, open (not continuous) wall.
CurveSite Site(const CurveSoil& soil) {
  CurveSite s;
  s.D = 60.0;
  s.x = s.xe = s.x_layer = s.x_profile = 60.0;
  s.b = s.bw = 12.0;
  s.soil = soil;
  return s;
}

TEST(PyLaws, ModelTable) {
  struct Case {
    SoilType type;
    const char* type_line;
    bool uses_equivalent_depth;
    ShareRule share;
  };
  const std::vector<Case> cases = {
      {SoilType::kSoftClay, "(9X,'THE SOIL IS A SOFT CLAY')", true, ShareRule::kPerCurve},
      {SoilType::kStiffClayWithFreeWater, "(9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER      ')", false,
       ShareRule::kTrapezoid},
      {SoilType::kStiffClayWithoutFreeWater, "(9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ')", true,
       ShareRule::kTrapezoid},
      {SoilType::kSand, "(9X,'THE SOIL IS A SAND')", true, ShareRule::kTrapezoidToBottom},
      {SoilType::kSilt, "(9X,'THE SOIL IS A SILT')", true, ShareRule::kTrapezoidToBottom},
      {SoilType::kRock, "(9X,'THE LAYER IS ROCK')", false, ShareRule::kNone},
      {SoilType::kWeakRock, "(9X,'THE LAYER IS WEAK ROCK')", false, ShareRule::kNone},
  };
  for (const Case& c : cases) {
    const SoilModel& m = ModelOf(c.type);
    const SoilModelEcho& e = EchoOf(c.type);
    EXPECT_EQ(m.type, c.type) << c.type_line;
    EXPECT_EQ(e.type_line().text(), c.type_line);
    EXPECT_EQ(m.equivalent_depth != nullptr, c.uses_equivalent_depth) << c.type_line;
    EXPECT_EQ(m.share, c.share) << c.type_line;
    // Only the rock models leave out the cyclic line and the multiplier line.
    const bool rock = c.type == SoilType::kRock || c.type == SoilType::kWeakRock;
    EXPECT_EQ(e.cyclic_line, !rock) << c.type_line;
    EXPECT_EQ(e.multiplier_line, !rock) << c.type_line;
  }
  // Codes outside 2..7 are soft clay; loading type 1 static, 0 cyclic.
  EXPECT_EQ(SoilTypeOf(0), SoilType::kSoftClay);
  EXPECT_EQ(SoilTypeOf(9), SoilType::kSoftClay);
  EXPECT_EQ(SoilTypeOf(5), SoilType::kSilt);
  EXPECT_EQ(LoadingOf(1), Loading::kStatic);
  EXPECT_EQ(LoadingOf(0), Loading::kCyclic);
  EXPECT_EQ(LoadingOf(2), Loading::kOther);
}

TEST(PyLaws, SoftClay) {
  // cu = 5, GA = 0.03, E50 = 0.01: Np = 5.86 at 60, pu = 351.6; XR = 125.874;
  // y50 = 0.3, last point at 9.6 y50.
  const CurveSoil clay{.cu = 5.0, .E50 = 0.01, .GA = 0.03};
  const double XR = 360.0 / 2.86;
  const double FS = 1.0 / (1.0 + std::tan(0.1));
  struct Case {
    const char* name;
    CurveSite site;
    double pu;
    std::vector<double> rates;
  };
  std::vector<Case> cases;
  cases.push_back({"static: pu dz", Site(clay), 351.6, {351.6}});
  CurveSite cyclic = Site(clay);
  cyclic.loading = Loading::kCyclic;
  cases.push_back({"cyclic above XR: two rates", cyclic, 351.6, {0.72 * 351.6, 0.72 * 351.6 * 60.0 / XR}});
  CurveSite other = Site(clay);
  other.loading = Loading::kOther;
  cases.push_back({"other loading: no share", other, 351.6, {}});
  CurveSite deep = Site(clay);
  deep.xe = 1000.0;
  cases.push_back({"deep: Np capped at 9", deep, 540.0, {540.0}});
  CurveSite sloped = Site(clay);
  sloped.beta = 0.1;
  sloped.FS = FS;
  cases.push_back({"sloping excavation side", sloped, 5.86 * FS * 60.0, {5.86 * FS * 60.0}});
  sloped.side = Side::kBackfill;
  cases.push_back({"backfill side: no slope factor", sloped, 351.6, {351.6}});
  CurveSite wall = Site(clay);
  wall.continuous = true;
  wall.beta = 0.1;
  wall.FS = FS;
  cases.push_back(
      {"continuous wall, excavation side", wall, (1.8 + 10.0) * 12.0 * FS, {(1.8 + 10.0) * 12.0 * FS}});
  wall.side = Side::kBackfill;
  wall.soil.SVB = 20.0;
  cases.push_back({"continuous wall, backfill side", wall, 360.0, {360.0}});
  for (const Case& c : cases) {
    const SideResult r = SoftClayLaw(c.site);
    EXPECT_NEAR(r.pu, c.pu, 1e-9) << c.name;
    ASSERT_EQ(r.share.count, static_cast<int>(c.rates.size())) << c.name;
    for (std::size_t i = 0; i < c.rates.size(); ++i) EXPECT_NEAR(r.share.rate[i], c.rates[i], 1e-9) << c.name;
    EXPECT_NEAR(r.curve.y[17], 2.88, 1e-12) << c.name;
    ASSERT_TRUE(r.small_deflection_modulus.has_value()) << c.name;
  }
  EXPECT_NEAR(SoftClayLaw(Site(clay)).curve.p[17], 351.6, 1e-9);  // static beyond 8 y50
  // Without E50 the warning modulus is 0/0.
  EXPECT_TRUE(std::isnan(*SoftClayLaw(Site({.cu = 5.0, .GA = 0.03})).small_deflection_modulus));
}

TEST(PyLaws, StiffClays) {
  // cu = 10, CA = 8, GA = 0.06, E50 = 0.005, K = 100 at 24 in.
  const CurveSoil clay{.cu = 10.0, .E50 = 0.005, .GA = 0.06, .CA = 8.0, .K = 100.0};
  CurveSite s = Site(clay);
  s.x = s.xe = 24.0;
  struct Case {
    const char* name;
    SideResult got;
    double pu, factor, last_y;
  };
  CurveSite deep = s;
  deep.xe = 1000.0;
  CurveSite cyclic = s;
  cyclic.loading = Loading::kCyclic;
  cyclic.soil.LN = 2.0;  // 100 cycles
  CurveSite other = s;
  other.loading = Loading::kOther;
  const double y50 = 0.15;            // 2.5 E50 b
  const double AS = 0.55, AC = 0.30;  // at x/b = 2
  const std::vector<Case> cases = {
      {"without free water: the wedge", StiffClayLaw(s), 33.44 * 12.0, 1.0, 20.0 * y50},
      {"without free water: capped at 9 cu b", StiffClayLaw(deep), 1080.0, 1.0, 20.0 * y50},
      {"without free water, 100 cycles", StiffClayLaw(cyclic), 33.44 * 12.0, 1.0, 44.0 * y50},
      {"with free water, static", FreeWaterLaw(s), 752.64, 1.225 * std::sqrt(AS) - 0.75 * AS - 0.411,
       200.0 * AS * 0.06},
      {"with free water, cyclic", FreeWaterLaw(cyclic), 752.64, 0.936 * AC - 0.418 * AS,
       20.0 * 4.1 * AS * 0.06},
      {"with free water, other loading", FreeWaterLaw(other), 752.64, 0.0, 20.0 * 4.1 * AS * 0.06},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.got.pu, c.pu, 1e-9) << c.name;
    EXPECT_EQ(c.got.share.count, 1) << c.name;
    EXPECT_NEAR(c.got.share.rate[0], c.pu, 1e-9) << c.name;
    EXPECT_NEAR(c.got.share.factor, c.factor, 1e-12) << c.name;
    EXPECT_NEAR(c.got.curve.y[17], c.last_y, 1e-12) << c.name;
  }
  // The free-water curve never exceeds the initial line ES y = K x y.
  const SideResult r = FreeWaterLaw(s);
  for (int n = 1; n <= kSidePoints; ++n) EXPECT_LE(r.curve.p[n], 100.0 * 24.0 * r.curve.y[n] + 1e-9) << n;
}

TEST(PyLaws, SandAndSilt) {
  // phi 32 degrees, GA 0.035 at 60 in, b 12: PST 361.72 below PSD 927.76;
  // static A 0.88 and B 0.50 at x/b = 5.
  const double phi = 32.0 * kPyPi / 180.0;
  const CurveSoil sand{.phi = phi, .GA = 0.035, .K = 60.0};
  const double PST = 361.7247125872961;
  const SideResult r = SandLaw(Site(sand));
  EXPECT_NEAR(r.values.PST, PST, 1e-9);
  EXPECT_NEAR(r.values.PSD, 927.7593974201093, 1e-9);
  EXPECT_NEAR(r.values.PS, PST, 1e-9);
  EXPECT_NEAR(r.values.A, 0.88, 0.0);
  EXPECT_NEAR(r.values.B, 0.50, 0.0);
  EXPECT_NEAR(r.pu, 0.88 * PST, 1e-9);
  EXPECT_NEAR(r.curve.p[16], 0.88 * PST, 1e-9);  // pu at yu
  EXPECT_NEAR(r.curve.y[16], 3.0 * 12.0 / 80.0, 1e-12);
  EXPECT_NEAR(r.share.rate[0], r.pu, 0.0);
  // A continuous wall has one resistance, PS = GA x b KPC.
  CurveSite wall = Site(sand);
  wall.continuous = true;
  const SideResult w = SandLaw(wall);
  const double KPC = ContinuousWallKp(phi, phi / 2.0, std::cos(phi / 2.0), 0.0);
  EXPECT_NEAR(w.values.PS, 0.035 * 60.0 * 12.0 * KPC, 1e-9);
  EXPECT_EQ(w.values.PSD, 0.0);
  // No friction angle: no resistance, never below zero.
  const SideResult flat = SandLaw(Site({.GA = 0.035, .K = 60.0}));
  EXPECT_EQ(flat.pu, 0.0);

  // SILT without cohesion: the friction part only, pm = 1.5 PF.
  CurveSoil silt = sand;
  silt.phi = 30.0 * kPyPi / 180.0;
  const SideResult s = SiltLaw(Site(silt));
  EXPECT_EQ(s.values.PC, 0.0);
  const double PF = s.values.PF;
  EXPECT_NEAR(s.pu, s.values.A * PF, 1e-9);
  // With cohesion 2: PC = NP cu b, NP = GA x'/cu + 3 + 0.5 x'/b = 6.55.
  silt.cu = 2.0;
  EXPECT_NEAR(SiltLaw(Site(silt)).values.PC, 6.55 * 2.0 * 12.0, 1e-9);
}

TEST(PyLaws, Rocks) {
  // ROCK: S = 1000, b = 12, GA = 0.04, 100 below the first layer top,
  // p-multiplier 0.5 inside the curve except on the plateau.
  CurveSite rock = Site({.cu = 1000.0, .GA = 0.04});
  rock.x_profile = 100.0;
  rock.pm = 0.5;
  const SideResult r = RockLaw(rock);
  EXPECT_NEAR(r.curve.y[2], 0.0288 / 15.0, 1e-15);
  EXPECT_NEAR(r.curve.p[2], 1.0E6 * 0.0288 / 15.0 * 0.5, 1e-9);
  EXPECT_NEAR(r.curve.p[17], 0.5 * 0.04 * 12.0 * 100.0, 1e-12);
  EXPECT_EQ(r.values.SU, 500.0);
  EXPECT_EQ(r.share.count, 0);

  // WEAK ROCK at the layer top: QR 1000, RQD 0, EIR 1.0E5, KRM 0.0005.
  CurveSite weak = Site({.cu = 900.0, .E50 = 0.0005, .GA = 0.08, .CA = 1000.0, .K = 1.0E5});
  weak.x_layer = 0.0;
  const SideResult w = WeakRockLaw(weak);
  EXPECT_NEAR(w.pu, 12000.0, 1e-9);
  EXPECT_NEAR(w.curve.p[1], 30.0, 1e-9);
  EXPECT_NEAR(w.curve.p[14], 6000.0, 1e-6);
  struct Case {
    double strength;
    bool first, stops;
  };
  for (const Case& c : {Case{0.0, false, true}, Case{0.0, true, false}, Case{1.0, false, false}}) {
    EXPECT_EQ(WeakRockStrengthCheck(c.strength, c.first).has_value(), c.stops) << c.strength << c.first;
  }
}

// The echo of a side reads the site and the law's named values: the weak
// rock block shows the strength at D (not the average QR), the sand block
// of an open wall both resistances, that of a continuous wall the one.
TEST(PyLaws, EchoReadsNamedValues) {
  const ReportLabels l{"FT", "IN", "LBS", "/", "**", "2", "3"};
  struct Case {
    const char* name;
    SoilType type;
    CurveSite site;
    std::vector<const char*> shown, absent;
  };
  CurveSite weak = Site({.cu = 900.0, .E50 = 0.0005, .GA = 0.08, .CA = 1000.0, .K = 1.0E5});
  weak.x_layer = 0.0;
  CurveSite sand = Site({.phi = 32.0 * kPyPi / 180.0, .GA = 0.035, .K = 60.0});
  CurveSite wall = sand;
  wall.continuous = true;
  const std::vector<Case> cases = {
      {"weak rock", SoilType::kWeakRock, weak, {"9.00E+02", "1.00E+05"}, {"1.00E+03"}},
      {"sand, open wall", SoilType::kSand, sand, {"PCT", "3.62E+02", "9.28E+02", "32.00"}, {"PC "}},
      {"sand, continuous wall", SoilType::kSand, wall, {"PC "}, {"PCT", "9.28E+02"}},
  };
  for (const Case& c : cases) {
    const SideResult r = ModelOf(c.type).law(c.site);
    TextFile out;
    out.OpenInMemory();
    EchoOf(c.type).parameters(out, l, SideEcho{c.site, r, 5.0});
    for (const char* s : c.shown) EXPECT_NE(out.contents().find(s), std::string::npos) << c.name << ": " << s;
    for (const char* s : c.absent)
      EXPECT_EQ(out.contents().find(s), std::string::npos) << c.name << ": " << s;
  }
}

}  // namespace
}  // namespace tolven
