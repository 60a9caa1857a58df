// Every input file a user may start from runs to a closed solution in every
// one of its problems (construction stages included).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/test_support.hpp"

namespace tolven {
namespace {

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(Examples, EveryProblemOfEveryExampleRunsToAClosedSolution) {
  const auto folder = std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".dat") continue;
    ++count;
    const std::string name = entry.path().filename().string();
    const auto got = testing::RunInput(testing::ReadFile(entry.path()));
    EXPECT_EQ(got.result, RunResult::kDone) << name;
    EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << name;
    EXPECT_EQ(got.out.find("WARNING"), std::string::npos) << name;
    EXPECT_EQ(got.out.find("Net active pressure is negative."), std::string::npos) << name;
    EXPECT_EQ(got.out.find("MAX ALLOWABLE DEFLECTION EXCEEDED"), std::string::npos) << name;
    EXPECT_EQ(got.out.find("MAXIMUM NUMBER OF ITERATIONS  REACHED"), std::string::npos) << name;
    // One results table per problem: every stage solved, none cut short.
    const int problems = Count(got.out, "PROGRAM CONTROL PARAMETERS");
    EXPECT_GE(problems, 1) << name;
    EXPECT_EQ(Count(got.out, "     NUMBER OF ITERATIONS : "), problems) << name;
    EXPECT_EQ(Count(got.out, "   STA I      X         DEFL."), problems) << name;
    EXPECT_NE(got.out.find("END OF ANALYSIS"), std::string::npos) << name;
  }
  EXPECT_GE(count, 12);
}

}  // namespace
}  // namespace tolven
