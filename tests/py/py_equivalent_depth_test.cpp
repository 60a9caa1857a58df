// Equivalent depth of a frictional layer below other layers: the wedge
// resistance integrated in steps (100 for sand, 50 for silt with its
// cohesive terms) up to the depth where wedge and flow-around meet, then the
// deep rate. Values worked separately from the wedge constants C1, C2, C3.
#include <gtest/gtest.h>

#include <vector>

#include "py/models.hpp"
#include "py/profile.hpp"

namespace tolven {
namespace {

TEST(PyEquivalentDepth, FrictionalLayerAgainstWorkedValues) {
  struct Case {
    const char* name;
    bool silt, is_static;
    double sum, bw, cu;
    double heq;
  };
  // phi = 32 degrees, GA = 0.035, b = 12, curve depth 50: ZT = 178.144
  // (sand) and 178.141 (silt, pi in full).
  const std::vector<Case> cases = {
      {"sand, static, first steps", false, true, 1000.0, 12.0, 0.0, 19.96454019322606},
      {"sand, static, inside the steps", false, true, 20000.0, 12.0, 0.0, 84.5655008505175},
      {"sand, cyclic coefficients", false, false, 20000.0, 12.0, 0.0, 86.21998051241962},
      {"sand, beyond the last step at the deep rate", false, true, 1.0E6, 12.0, 0.0, 1422.7023311397372},
      {"silt, first steps", true, true, 1000.0, 24.0, 2.0, 8.937305813058865},
      {"silt, inside the steps", true, true, 20000.0, 24.0, 2.0, 58.939978868630746},
      {"silt, beyond the last step", true, true, 1.0E6, 24.0, 2.0, 1072.106675596664},
  };
  for (const Case& c : cases) {
    const Wedge w = MakeWedge(32.0 * kPyPi / 180.0, c.silt ? 3.141592653589793 : kPyPi);
    EXPECT_NEAR(FrictionalEquivalentDepth(c.sum, w, 0.035, 12.0, c.bw, 50.0, c.is_static, c.silt, c.cu),
                c.heq, 1e-9 * c.heq)
        << c.name;
  }
}

}  // namespace
}  // namespace tolven
