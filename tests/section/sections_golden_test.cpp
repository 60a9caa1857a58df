// End-to-end runs of the cross-section records: every elastic type plain
// and tapered, nonlinear types 1 to 10 with user EI sets and multi-level
// tables (English units, two stages), and an SI problem.
#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace tolven {
namespace {

TEST(SectionsGolden, EnglishElasticThenNonlinearStages) { testing::ExpectGolden("sections_english"); }

TEST(SectionsGolden, SiUnits) { testing::ExpectGolden("sections_si"); }

}  // namespace
}  // namespace tolven
