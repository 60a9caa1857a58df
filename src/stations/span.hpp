// Span distribution rule: a value given over stations a..b varies linearly
// from va to vb; the two end stations take half weight, a one-station span
// takes the full value; values add to what the stations hold.
#pragma once

#include <algorithm>
#include <cstdint>

#include "format/report_sink.hpp"
#include "model/stations.hpp"

namespace tolven {

// Adds the span to the table. b < a is "ERROR STOP -- STATIONS NOT IN
// ORDER" (written to the output file, then the end of analysis). A span
// with an end station outside the table throws std::out_of_range before
// anything is added.
void DistributeSpan(ReportSink& sink, StationTable& table, int a, int b, double va, double vb);

// Value of station s of a span a..b (b > a) whose end values are va, vb:
// va + (vb - va)(s - a)/(b - a).
inline double SpanValue(double va, double vb, int s, int a, int b) {
  const double along = static_cast<double>(static_cast<std::int64_t>(s) - a);
  const double length = static_cast<double>(static_cast<std::int64_t>(b) - a);
  return va + (vb - va) * along / length;
}

// The weights of the span rule: visit(s, weight) is called with weight 1 for
// every station s = a..last, then again with -0.5 at a and at last; a
// one-station span (last == a) is visited once with weight 1. Stations
// outside lo..hi are passed over (they receive nothing). The caller chooses
// last = b, or a far end cut short of b.
template <typename Visit>
void VisitSpanStations(int a, int last, int lo, int hi, Visit&& visit) {
  if (last == a) {
    if (a >= lo && a <= hi) visit(a, 1.0);
    return;
  }
  const int first = std::max(a, lo);
  const int end = std::min(last, hi);
  for (int s = first; s <= end; ++s) visit(s, 1.0);
  if (a >= lo && a <= hi) visit(a, -0.5);
  if (last >= lo && last <= hi) visit(last, -0.5);
}

}  // namespace tolven
