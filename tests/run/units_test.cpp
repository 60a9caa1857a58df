// The unit vocabulary: the engine's units of a units flag are its shown
// units in the engine's own system, with one spelling.
#include "tolven/units.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tolven {
namespace {

TEST(Units, EngineUnitsAreTheShownEngineUnits) {
  struct Case {
    int flag;
    const char* system;
    const char* force;
    const char* moment;
    const char* area;
    double depth_scale;
  };
  for (const Case& c : {Case{1, "English", "lbs", "lbs-in", "in2", 12.0},
                        Case{2, "SI", "kN", "kN-m", "m2", 1.0}, Case{0, "none", "", "", "", 1.0}}) {
    const ResultUnits r = UnitsOf(c.flag);
    const DisplayUnits d = DisplayOf(c.flag, UnitChoice::kEngine);
    EXPECT_STREQ(r.system, c.system) << c.flag;
    EXPECT_STREQ(r.force, c.force) << c.flag;
    EXPECT_STREQ(r.moment, c.moment) << c.flag;
    EXPECT_STREQ(r.area, c.area) << c.flag;
    EXPECT_DOUBLE_EQ(DepthScale(c.flag), c.depth_scale) << c.flag;
    for (const auto& [engine, shown] :
         {std::pair{r.depth, d.depth}, std::pair{r.deflection, d.deflection}, std::pair{r.moment, d.moment},
          std::pair{r.force, d.force}, std::pair{r.reaction, d.reaction},
          std::pair{r.rigidity, d.rigidity}}) {
      EXPECT_STREQ(engine, shown.ascii) << c.flag;
      EXPECT_DOUBLE_EQ(shown.scale, 1.0) << c.flag;
    }
  }
}

}  // namespace
}  // namespace tolven
