// Formatting cost of a typical results line and of a report line with text.
#include <benchmark/benchmark.h>

#include "format/layout.hpp"

namespace {

void BM_ResultsLine(benchmark::State& state) {
  tolven::TextFile file;
  file.OpenInMemory();
  double x = 0.0;
  for (auto _ : state) {
    x += 0.125;
    file.Write(TOLVEN_LAYOUT("(1X,I4,1P,7E11.3)"),
               {std::int64_t{17}, x, -1.234e-3, 5.6789e2, -9.87654e4, 0.0, 3.3e-7, 2.9e10});
    if (file.contents().size() > (1u << 20)) file.OpenInMemory();
  }
  benchmark::DoNotOptimize(file.contents().data());
}
BENCHMARK(BM_ResultsLine);

void BM_FormatOnly(benchmark::State& state) {
  const tolven::Layout& layout = TOLVEN_LAYOUT("(1X,I4,1P,7E11.3)");
  const tolven::FieldValue values[] = {std::int64_t{17}, 1.5, -1.234e-3, 5.6789e2,
                                       -9.87654e4,       0.0, 3.3e-7,    2.9e10};
  for (auto _ : state) {
    benchmark::DoNotOptimize(layout.Format(values));
  }
}
BENCHMARK(BM_FormatOnly);

void BM_StationRow(benchmark::State& state) {
  const tolven::Layout& layout = TOLVEN_LAYOUT("(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)");
  const tolven::FieldValue values[] = {std::int64_t{3}, 12.5,   0.25,  -7.125, 10.0,
                                       1234567.891,     -0.004, 99.999};
  for (auto _ : state) {
    benchmark::DoNotOptimize(layout.Format(values));
  }
}
BENCHMARK(BM_StationRow);

void BM_Parse(benchmark::State& state) {
  for (auto _ : state) {
    const tolven::Layout layout("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4)");
    benchmark::DoNotOptimize(&layout);
  }
}
BENCHMARK(BM_Parse);

}  // namespace
