// Every input file a user may start from runs to a closed solution.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

TEST(Examples, EveryExampleRunsToAClosedSolution) {
  const auto folder = std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dat") continue;
    ++count;
    const std::string name = entry.path().filename().string();
    const auto got = testing::RunInput(testing::ReadFile(entry.path()));
    EXPECT_EQ(got.result, RunResult::kDone) << name;
    EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << name;
    EXPECT_EQ(got.out.find("MAX ALLOWABLE DEFLECTION EXCEEDED"), std::string::npos) << name;
    EXPECT_EQ(got.out.find("MAXIMUM NUMBER OF ITERATIONS  REACHED"), std::string::npos) << name;
    EXPECT_NE(got.out.find("     NUMBER OF ITERATIONS : "), std::string::npos) << name;
    EXPECT_NE(got.out.find("END OF ANALYSIS"), std::string::npos) << name;
  }
  EXPECT_GE(count, 5);
}

}  // namespace
}  // namespace tolven
