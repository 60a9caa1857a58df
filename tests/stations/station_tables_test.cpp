// Station tables: clearing per problem, specified points and their boundary
// codes.
#include "stations/station_tables.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

// Checks that ClearStationArrays resets the per-problem tables and specified points. Also checks
// that SetSpecifiedPoint sets boundary codes around its station, keeps each point's values in
// order and stops the analysis once the table is full. Each case rebuilds the wall with MakeWall,
// which itself clears the tables.
class StationTablesTest : public WallFixture {};

TEST_F(StationTablesTest, ClearingResetsTheProblemTablesOverTheirGridRange) {
  MakeWall(10, 1.0, 0.0);
  StationTables& st = run->stations;
  // Every table is filled with 7 first, so each zero afterwards proves the clear reached that
  // station.
  for (StationTable* t : {&st.EI, &st.Q, &st.S, &st.T, &st.R, &st.P, &st.RA, &st.RB, &st.RC}) t->FillAll(7.0);
  st.Y.FillAll(7.0);
  run->specified.code.FillAll(BoundaryCode::kSlopeDeflection);
  run->specified.count = 3;
  ClearStationArrays(run->stations, run->specified, run->wall);
  for (int s = -3; s <= 13; ++s) {
    for (const StationTable* t : {&st.EI, &st.Q, &st.S, &st.T, &st.R, &st.P}) EXPECT_EQ((*t)[s], 0.0) << s;
    EXPECT_EQ(run->specified.code[s], BoundaryCode::kFree) << s;
  }
  // Only stations -3 and -2 of RA, RB and RC are checked here.
  for (const StationTable* t : {&st.RA, &st.RB, &st.RC}) {
    EXPECT_EQ((*t)[-3], 0.0);
    EXPECT_EQ((*t)[-2], 0.0);
  }
  EXPECT_EQ(st.Y[12], 0.0);
  EXPECT_EQ(run->specified.count, 0);
  EXPECT_EQ(st.Q[14], 7.0) << "stations beyond N+3 are not part of the problem";
}

TEST_F(StationTablesTest, SpecifiedPointsSetBoundaryCodesAndKeepTheirValuesInOrder) {
  struct Case {
    int case_code;
    std::map<int, int> codes;  // stations around k = 5
  };
  // Case codes 0 and 1 set the same codes, as do 3 and 7. Case 2 marks station 5 with 1 and its
  // neighbours 4 and 6 with 3 and 5.
  const Case cases[] = {
      {0, {{4, 1}, {5, 2}, {6, 1}}}, {1, {{4, 1}, {5, 2}, {6, 1}}}, {2, {{4, 3}, {5, 1}, {6, 5}}},
      {3, {{4, 3}, {5, 4}, {6, 5}}}, {7, {{4, 3}, {5, 4}, {6, 5}}},
  };
  for (const Case& c : cases) {
    MakeWall(10, 1.0, 0.0);
    SetSpecifiedPoint(run->sink(), run->specified, 5, c.case_code, 0.25, 0.125);
    for (const auto& [s, code] : c.codes)
      EXPECT_EQ(static_cast<int>(run->specified.code[s]), code) << "case " << c.case_code << " station " << s;
    EXPECT_EQ(run->specified.count, 1);
    EXPECT_EQ(run->specified.point[1].SPDEFL, 0.25);
    EXPECT_EQ(run->specified.point[1].SPSLOPE, 0.125);
  }
  MakeWall(30, 1.0, 0.0);
  // Filling all kMaxSpecifiedPoints slots with distinct values shows that each point keeps its
  // own; one more point then stops the analysis.
  for (int i = 1; i <= kMaxSpecifiedPoints; ++i) SetSpecifiedPoint(run->sink(), run->specified, i, 1, i, -i);
  EXPECT_EQ(run->specified.point[20].SPDEFL, 20.0);
  EXPECT_EQ(run->specified.point[7].SPSLOPE, -7.0);
  EXPECT_THROW(SetSpecifiedPoint(run->sink(), run->specified, 25, 1, 0.0, 0.0), EndOfAnalysis);
  EXPECT_NE(out().find("TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
}

}  // namespace
}  // namespace tolven::testing
