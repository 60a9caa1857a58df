// A laterally loaded pile in soft clay against an independent third-party
// p-y program (tests/data/peers/README.md): head deflection within 1.5 %,
// maximum bending moment within 0.5 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "support/test_support.hpp"
#include "tolven/analysis.hpp"

namespace tolven {
namespace {

TEST(PeerProgram, SoftClayPileHeadDeflectionAndMaximumMoment) {
  constexpr double kPeerDeflection = 0.6632;  // in
  constexpr double kPeerMoment = 1552471.0;   // lb-in
  const std::string input =
      testing::ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests/data/peers/soft_clay_pile.dat");
  ASSERT_FALSE(input.empty());
  const Analysis analysis = Analyse(input);
  ASSERT_EQ(analysis.status, RunResult::kDone) << analysis.errors;
  ASSERT_EQ(analysis.problems.size(), 1u);
  const ProblemResult& pile = analysis.problems.front();
  ASSERT_EQ(pile.end_state, EndState::CLOSED);
  ASSERT_EQ(pile.stations.size(), 211u);

  const double head = pile.stations.front().deflection;
  double moment = 0.0;
  for (const StationRow& row : pile.stations) moment = std::max(moment, std::abs(row.moment));
  EXPECT_NEAR(head, kPeerDeflection, 0.015 * kPeerDeflection);
  EXPECT_NEAR(moment, kPeerMoment, 0.005 * kPeerMoment);
}

}  // namespace
}  // namespace tolven
