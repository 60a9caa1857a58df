// The wall builder writes valid input data: unchanged it gives the example
// it is modelled on, and its variants (the benchmarks' scaling series among
// them) solve.
#include "support/wall_builder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "tolven/analysis.hpp"

namespace tolven::testing {
namespace {

// Both runs go through RunInput, so they share the same NAMES.dat. The reports are compared after
// MaskHeader because their headers carry a date and a folder path that differ between the two
// runs.
TEST(WallBuilder, UnchangedItIsTheGeneratedWallExample) {
  const CaseOutput built = RunInput(WallBuilder().Text());
  const CaseOutput example =
      RunInput(ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples" / "generated_wall.dat"));
  // A non-empty report shows the example file was found and analysed before its outputs are
  // compared.
  ASSERT_NE(example.out, "");
  EXPECT_EQ(MaskHeader(built.out), MaskHeader(example.out));
  EXPECT_EQ(built.plot, example.plot);
  EXPECT_EQ(built.monitor, example.monitor);
  EXPECT_EQ(built.curves, example.curves);
  EXPECT_EQ(built.pressure, example.pressure);
}

// Each variant is analysed from its text in memory and must give exactly one problem ending
// CLOSED. The increment series keeps the 480 in height.
TEST(WallBuilder, VariantsSolve) {
  struct Case {
    const char* name;
    WallBuilder wall;
  };
  const std::vector<Case> cases = {
      {"100 increments", WallBuilder().Increments(100)},
      {"200 increments", WallBuilder().Increments(200)},
      {"400 increments", WallBuilder().Increments(400)},
      {"cantilever in sand, 10 ft cut",
       WallBuilder().Cantilever().Excavation(120.0).Surcharges({}).Layers({Sand(600.0)})},
      {"two tie-backs in clay over sand",
       WallBuilder()
           .TieBacks({TieBackSpec{}, TieBackSpec{14.0, 0.217, 28.5e6, 12.0, 15.0, 8.0, 60000.0}})
           .Layers({Clay(120.0, 5.0), Sand(600.0, 34.0, 60.0)})},
  };
  for (const Case& c : cases) {
    const Analysis a = Analyse(c.wall.Text());
    // ASSERT stops at the first variant without exactly one problem, so problems[0] is never read
    // from an empty list.
    ASSERT_EQ(a.problems.size(), 1u) << c.name << "\n" << a.errors;
    EXPECT_EQ(a.problems[0].end_state, EndState::CLOSED) << c.name << "\n" << a.errors;
  }
}

}  // namespace
}  // namespace tolven::testing
