// The span distribution rule: linear values, half weight at the two end
// stations, full value for a one-station span, adding to what is there.
#include "stations/span.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

// Checks the span rule that spreads a value from station a to station b into a station table.
// SetUp builds a 20-increment SI wall with no section. ExpectQ compares every station of Q with an
// expected map, where a missing station means zero. Refused spans must throw and leave Q all zero.
// VisitSpanStations is tested on its own through the weights it reports.
class SpanTest : public WallFixture {
 protected:
  void SetUp() override { MakeWall(20, 0.5, 0.0); }

  void ExpectQ(const std::map<int, double>& expected, const char* what) {
    // Walks the whole table, not just the expected stations, so a value written to any stray
    // station also fails.
    for (int s = StationTable::kFirst; s <= StationTable::kLast; ++s) {
      const auto it = expected.find(s);
      EXPECT_DOUBLE_EQ(run->stations.Q[s], it == expected.end() ? 0.0 : it->second)
          << what << ", station " << s;
    }
  }
};

TEST_F(SpanTest, SpansReachTheStations) {
  struct Span {
    int a, b;
    double va, vb;
  };
  struct Case {
    const char* name;
    std::vector<Span> spans;
    std::map<int, double> expected;
  };
  // In the linear case station 1 gets the full interpolated 10, while end station 4 gets half of
  // 40, so 20.
  const Case cases[] = {
      {"one station takes the full value", {{10, 10, 100.0, 100.0}}, {{10, 100.0}}},
      {"two stations take half each", {{10, 11, 100.0, 100.0}}, {{10, 50.0}, {11, 50.0}}},
      {"inner stations take the full value",
       {{0, 4, 100.0, 100.0}},
       {{0, 50.0}, {1, 100.0}, {2, 100.0}, {3, 100.0}, {4, 50.0}}},
      {"values vary linearly", {{0, 4, 0.0, 40.0}}, {{0, 0.0}, {1, 10.0}, {2, 20.0}, {3, 30.0}, {4, 20.0}}},
      {"spans sharing an end station add up to the full value",
       {{0, 2, 100.0, 100.0}, {2, 4, 100.0, 100.0}},
       {{0, 50.0}, {1, 100.0}, {2, 100.0}, {3, 100.0}, {4, 50.0}}},
      {"imaginary stations hold values too",
       {{-3, -2, 8.0, 8.0}, {23, 23, 1.0, 1.0}},
       {{-3, 4.0}, {-2, 4.0}, {23, 1.0}}},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, so Q is cleared before each case.
    run->stations.Q.FillAll(0.0);
    for (const Span& s : c.spans) Spread(run->stations.Q, s.a, s.b, s.va, s.vb);
    ExpectQ(c.expected, c.name);
  }
}

TEST_F(SpanTest, LastStationAboveFirstStopsTheAnalysis) {
  EXPECT_THROW(Spread(run->stations.Q, 5, 4, 1.0, 1.0), EndOfAnalysis);
  EXPECT_EQ(out(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n");
  ExpectQ({}, "after the refused span");
}

TEST_F(SpanTest, SpanOutsideTheStationTablesIsRefusedBeforeAnything) {
  // Each span reaches a station outside the tables, and nothing may be written before the throw.
  EXPECT_THROW(Spread(run->stations.Q, 400, 411, 1.0, 1.0), std::out_of_range);
  EXPECT_THROW(Spread(run->stations.Q, -6, 3, 1.0, 1.0), std::out_of_range);
  ExpectQ({}, "after the refused spans");
}

// A span cut short of its far end (p-y curve links end at the tip) gives
// the cut station half weight; stations below the lower bound get nothing.
TEST(SpanWeights, CutAndClippedSpans) {
  struct Case {
    int a, last, lo, hi;
    std::map<int, double> expected;
  };
  // Span -5..-2 with lower bound -3 drops -5 and -4, gives -3 full weight and halves only its end
  // -2. Span 9..9 lies above hi 8 and gets nothing.
  const Case cases[] = {
      {5, 8, -3, 8, {{5, 0.5}, {6, 1.0}, {7, 1.0}, {8, 0.5}}},
      {-5, -2, -3, 8, {{-3, 1.0}, {-2, 0.5}}},
      {7, 7, -3, 8, {{7, 1.0}}},
      {9, 9, -3, 8, {}},
  };
  for (const Case& c : cases) {
    std::map<int, double> got;
    VisitSpanStations(c.a, c.last, c.lo, c.hi, [&](int s, double w) { got[s] += w; });
    EXPECT_EQ(got, c.expected) << "span " << c.a << ".." << c.last;
  }
}

}  // namespace
}  // namespace tolven::testing
