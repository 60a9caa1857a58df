// The span distribution rule: the one way ranged values reach the station
// tables.
#include "stations/span.hpp"

#include <stdexcept>

namespace tolven {

void DistributeSpan(ReportSink& sink, StationTable& table, int a, int b, double va, double vb) {
  if (b < a) ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR STOP -- STATIONS NOT IN ORDER')"));
  if (a < StationTable::kFirst || b > StationTable::kLast) {
    throw std::out_of_range("span outside the station tables");
  }
  if (a == b) {
    table[a] += va;
    return;
  }
  VisitSpanStations(a, b, StationTable::kFirst, StationTable::kLast,
                    [&](int s, double weight) { table[s] += weight * SpanValue(va, vb, s, a, b); });
}

}  // namespace tolven
