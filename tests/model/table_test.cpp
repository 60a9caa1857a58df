// Checked tables of the working storage: zero reads of entries never
// written, the out-of-range path for any index outside the capacity,
// entries that stay where they are while the table grows, deep copies.
#include "model/table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "run/run.hpp"

namespace tolven {
namespace {

struct Row {
  double a = 0.0;
  int b = 0;
  Table1<double, 40> inner;
};

TEST(Table, EntriesNeverWrittenReadAsZero) {
  Table1<double, 2000> values;
  const Table1<double, 2000>& read = values;
  EXPECT_EQ(read[1], 0.0);
  EXPECT_EQ(read[2000], 0.0);
  values[1500] = 3.5;
  EXPECT_EQ(read[1500], 3.5);
  EXPECT_EQ(read[1499], 0.0) << "a neighbour in the same block";
  EXPECT_EQ(read[1], 0.0) << "an entry of a block never touched";
  EXPECT_EQ(values[7], 0.0) << "a first write access also gives zero";

  Table1<Row, 30> rows;
  EXPECT_EQ(rows[30].a, 0.0);
  EXPECT_EQ(rows[30].inner[40], 0.0);
  const Table1<Row, 30>& read_rows = rows;
  EXPECT_EQ(read_rows[12].inner[3], 0.0);
}

TEST(Table, EveryIndexOutsideTheCapacityTakesTheOutOfRangePath) {
  Table1<double, 20> one_based;
  const Table1<double, 20>& read = one_based;
  StationArray<double, -5, 410> stations;
  for (int index : {0, -1, 21, 1000000}) {
    EXPECT_THROW(one_based[index], std::out_of_range) << index;
    EXPECT_THROW(read[index], std::out_of_range) << index;
  }
  EXPECT_NO_THROW(one_based[1]);
  EXPECT_NO_THROW(one_based[20]);
  EXPECT_THROW(stations[-6], std::out_of_range);
  EXPECT_THROW(stations[411], std::out_of_range);
  EXPECT_NO_THROW(stations[-5]);
  EXPECT_NO_THROW(stations[410]);
  stations.Fill(-100, 1000, 2.0);  // clipped to the range
  EXPECT_EQ(stations[-5] + stations[410], 4.0);
}

TEST(Table, EntriesStayInPlaceWhileTheTableGrows) {
  // Record readers keep pointers to several entries of one table at once.
  Table1<double, 20001> values;
  std::vector<double*> targets;
  for (int i = 1; i <= 20001; i += 97) targets.push_back(&values[i]);
  for (double* t : targets) *t = 1.0;
  double sum = 0.0;
  for (int i = 1; i <= 20001; i += 97) sum += values[i];
  EXPECT_EQ(sum, static_cast<double>(targets.size()));
}

TEST(Table, CopiesAreDeepAndClearGivesZeros) {
  Table1<Row, 30> rows;
  rows[3].inner[4] = 9.0;
  Table1<Row, 30> copy = rows;
  copy[3].inner[4] = 1.0;
  EXPECT_EQ(rows[3].inner[4], 9.0);
  copy = rows;
  EXPECT_EQ(copy[3].inner[4], 9.0);
  rows.Clear();
  EXPECT_EQ(rows[3].inner[4], 0.0);
  EXPECT_EQ(copy[3].inner[4], 9.0);
}

TEST(Table, ARunHoldsNoStorageTheSizeOfACapacity) {
  // The largest capacities (sections x thrust levels x curvature points,
  // the pressure rows) would make a run megabytes large.
  EXPECT_LT(sizeof(tolven::Run), 64u * 1024u);
}

}  // namespace
}  // namespace tolven
