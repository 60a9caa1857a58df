// End-to-end run of the commented cross-section example a user starts
// from (the golden cases sections_*.dat in tests/data run with the others).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"

namespace tolven {
namespace {

TEST(SectionsExample, RunsToAClosedSolution) {
  const std::string input =
      testing::ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples" / "cross_sections.dat");
  ASSERT_FALSE(input.empty());
  const testing::CaseOutput got = testing::RunInput(input);
  EXPECT_EQ(got.result, RunResult::kDone);
  EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << got.out;
  for (const char* text : {"* CROSS SECTIONS PROPERTIES *", "* USER DEFINED NONLINEAR EI *",
                           "* INTERNALLY GENERATED NONLINEAR EI *", "SET          =      1",
                           "TIE BACK RESULTS", "END OF ANALYSIS"}) {
    EXPECT_NE(got.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tolven
