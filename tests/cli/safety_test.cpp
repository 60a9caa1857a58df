// Factor of safety by strength reduction against a hand estimate: a
// cantilever sheet pile in dry sand, whose free-earth-support Rankine
// estimate (moments of the active and passive wedges about the toe, no toe
// reaction) is F_LE = tan(phi) / tan(phi_m) with
// tan^4(45 + phi_m / 2) = ((H + D) / D)^3. The free-earth estimate ignores
// the toe's kick-back, so the p-y solution must stand from 0 to 30 % above
// it, and F must grow with the embedment.
#include "safety.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "design.hpp"

namespace tolven::host {
namespace {

// The cantilever example with an embedment of D ft below the 10 ft cut and
// no surcharge.
std::string Cantilever(int embedment_ft) {
  std::ifstream in(std::string(TOLVEN_SOURCE_DIR) + "/examples/cantilever_sheet_pile_sand_english.dat");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  const int length = 10 + embedment_ft;
  const auto replace = [&](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  replace("56 6.0 10.0 0.0001 120.0 12.0 336.0",
          std::to_string(2 * length) + " 6.0 10.0 0.0001 120.0 12.0 " + std::to_string(12 * length) + ".0");
  replace("0.0 28.0 1", "0.0 " + std::to_string(length) + ".0 1");
  replace("1.736 0 0 0 0 0", "0.0 0 0 0 0 0");
  return text;
}

double FreeEarthEstimate(double height, double embedment, double phi_deg) {
  const double ratio = std::pow((height + embedment) / embedment, 3.0);
  const double pi = std::acos(-1.0);
  const double phi_m = 2.0 * (std::atan(std::pow(ratio, 0.25)) - pi / 4.0);
  return std::tan(phi_deg * pi / 180.0) / std::tan(phi_m);
}

TEST(FactorOfSafety, CantileverInSandAgainstFreeEarthSupport) {
  double previous = 0.0;
  for (int d : {12, 18, 24}) {
    SCOPED_TRACE(d);
    const Safety s = FactorOfSafety(Cantilever(d));
    ASSERT_EQ(s.fault, "");
    const double estimate = FreeEarthEstimate(10.0, d, 32.0);
    EXPECT_GE(s.factor, estimate);
    EXPECT_LE(s.factor, 1.3 * estimate);
    EXPECT_GT(s.factor, previous);
    EXPECT_EQ(s.governing_problem, 1);
    EXPECT_EQ(s.governing_end, "MAXDEFL");
    // The bracket closed: the last failing trial lies within the tolerance.
    double failing = 1.0e9;
    for (const SafetyTrial& t : s.trials) {
      if (!t.holds) failing = std::min(failing, t.factor);
      if (t.holds) {
        EXPECT_LE(t.factor, s.factor);
      }
    }
    EXPECT_LE(failing - s.factor, kSafetyTolerance * s.factor + 1e-12);
    previous = s.factor;
  }
  EXPECT_NE(SafetyText(FactorOfSafety(Cantilever(18))).find("F = 2."), std::string::npos);
}

TEST(FactorOfSafety, SaysWhyThereIsNone) {
  // A wall that does not close with the soil as given: 1 ft of embedment.
  Safety s = FactorOfSafety(Cantilever(1));
  EXPECT_EQ(s.fault.rfind("problem 1 does not close with the soil as given", 0), 0U) << s.fault;
  const std::string text = SafetyText(s);
  EXPECT_NE(text.find("none: problem 1"), std::string::npos) << text;
  EXPECT_NE(text.find("not checked: anchor pull-out"), std::string::npos) << text;
}

}  // namespace
}  // namespace tolven::host

namespace tolven::host {
namespace {

TEST(EmbedmentDesign, ShortestTipReachingTheTargetThroughTheCommand) {
  const std::string input =
      std::string(TOLVEN_SOURCE_DIR) + "/examples/cantilever_sheet_pile_sand_english.dat";
  std::ostringstream out, err;
  const int status =
      DesignCommand({"--target", "1.5", "--json", "-o",
                     (std::filesystem::temp_directory_path() / "tolven-design-test").string(), input},
                    out, err);
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_NE(out.str().find("chosen tip 23.5 ft (47 increments): F = 1.51, margin 0.01 over the target"),
            std::string::npos)
      << out.str();
  // The tip one increment shorter misses the target.
  DesignOptions o;
  const Design d = DesignEmbedment(Cantilever(13) /* 23 ft tip, no surcharge */, o);
  ASSERT_GE(d.chosen, 1);
  const DesignPoint& chosen = d.curve[static_cast<std::size_t>(d.chosen)];
  EXPECT_GE(chosen.factor, 1.5);
  EXPECT_EQ(d.curve[static_cast<std::size_t>(d.chosen) - 1].increments, chosen.increments - 1);
  EXPECT_FALSE(d.curve[static_cast<std::size_t>(d.chosen) - 1].meets);
  std::ostringstream bad;
  EXPECT_EQ(DesignCommand({"--target", "x", input}, out, bad), 2);
  EXPECT_NE(bad.str().find("option --target needs a positive number"), std::string::npos);
  std::filesystem::remove_all((std::filesystem::temp_directory_path() / "tolven-design-test").string());
}

}  // namespace
}  // namespace tolven::host
