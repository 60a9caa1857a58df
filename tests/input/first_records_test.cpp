// Specified deflections and slopes: boundary codes per station, the values
// in record order, records cut short by a slash, and the station order.
#include "input/first_records.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

class SpecifiedPointsTest : public testing::MemoryRunTest {
 protected:
  void SetUp() override {
    MemoryRunTest::SetUp();
    run->wall.increments = 10;
    run->wall.h = 6.0;
  }

  // Reads m specified points from the text; false after an end of analysis.
  bool Read(int m, const std::string& text) {
    run->control.specified_points = m;
    return Completes(text, [](tolven::Run& r) {
      ReadSpecifiedPoints(r.files.input, r.sink(), r.control, r.wall, r.specified);
    });
  }
};

TEST_F(SpecifiedPointsTest, CaseCodesMarkTheStationsAroundThePoint) {
  struct Case {
    const char* record;
    std::map<int, int> codes;  // stations -3..N+3 not listed stay 1
  };
  const Case cases[] = {
      {"1 5 0.5 0", {{5, 2}}},
      {"0 5 0.5 0", {{5, 2}}},
      {"-4 5 0.5 0", {{5, 2}}},
      {"2 5 0.5 0.01", {{4, 3}, {6, 5}}},
      {"3 5 0.5 0.01", {{4, 3}, {5, 4}, {6, 5}}},
      {"7 5 0.5 0.01", {{4, 3}, {5, 4}, {6, 5}}},
      {"2 -1 0 0.01", {{-2, 3}, {0, 5}}},
      // Stations beyond the tip are taken as given.
      {"1 12 0 0", {{12, 2}}},
  };
  for (const Case& c : cases) {
    run->specified.code.FillAll(static_cast<BoundaryCode>(9));
    ASSERT_TRUE(Read(1, std::string(c.record) + "\n")) << c.record << "\n" << out();
    for (int s = -3; s <= 13; ++s) {
      const auto it = c.codes.find(s);
      EXPECT_EQ(static_cast<int>(run->specified.code[s]), it == c.codes.end() ? 1 : it->second)
          << c.record << " station " << s;
    }
    EXPECT_EQ(run->specified.count, 1);
  }
}

TEST_F(SpecifiedPointsTest, ValuesAreKeptInRecordOrder) {
  ASSERT_TRUE(Read(3, "1 0 0.5 9\n2 4 9 0.01\n3 8 0.25 -0.002\n"));
  EXPECT_EQ(run->specified.count, 3);
  EXPECT_EQ(run->specified.point[1].SPDEFL, 0.5);
  EXPECT_EQ(run->specified.point[2].SPSLOPE, 0.01);
  EXPECT_EQ(run->specified.point[3].SPDEFL, 0.25);
  EXPECT_EQ(run->specified.point[3].SPSLOPE, -0.002);
}

TEST_F(SpecifiedPointsTest, ASlashKeepsTheValuesBeforeTheRecord) {
  // The values stored under each record number by an earlier problem.
  run->specified.point[2].SPDEFL = 0.125;
  run->specified.point[2].SPSLOPE = -0.004;
  run->specified.point[3].SPSLOPE = 0.003;
  // Record 2 keeps case 3 and station 6 of record 1 and its own stored
  // deflection and slope; record 3 keeps case and station and its slope.
  ASSERT_TRUE(Read(3, "3 6 0.5 0.01\n/\n1 7 0.75 /\n")) << out();
  EXPECT_EQ(run->specified.point[2].SPDEFL, 0.125);
  EXPECT_EQ(run->specified.point[2].SPSLOPE, -0.004);
  EXPECT_EQ(run->specified.point[3].SPSLOPE, 0.003);
  EXPECT_NE(out().find("            6        3         0.500E+00      0.100E-01\n"
                       "            6        3         0.125E+00     -0.400E-02\n"
                       "            7        1         0.750E+00         NONE\n"),
            std::string::npos)
      << out();
}

TEST_F(SpecifiedPointsTest, StationsMustNotDecreaseFromMinusOne) {
  struct Case {
    const char* records;
    int m;
    bool accepted;
  };
  const Case cases[] = {
      {"1 3 0 0\n1 3 0 0\n", 2, true},
      {"1 3 0 0\n1 2 0 0\n", 2, false},
      {"1 -1 0 0\n", 1, true},
      {"1 -2 0 0\n", 1, false},
  };
  for (const Case& c : cases) {
    run->files.out.OpenInMemory();
    EXPECT_EQ(Read(c.m, c.records), c.accepted) << c.records;
    EXPECT_EQ(out().find("\n\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n") != std::string::npos,
              !c.accepted)
        << c.records << "\n"
        << out();
  }
}

}  // namespace
}  // namespace tolven
