// Formatting cost of a typical results line and of a report line with text,
// of an echo line built by the field writers, and of reading records back.
#include <benchmark/benchmark.h>

#include <string>

#include "format/field_writers.hpp"
#include "format/layout.hpp"
#include "format/record_reader.hpp"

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

// The lines formatted into a buffer that is reused, as a TextFile does.
void BM_FormatOnly(benchmark::State& state) {
  const tolven::Layout& layout = TOLVEN_LAYOUT("(1X,I4,1P,7E11.3)");
  const tolven::FieldValue values[] = {std::int64_t{17}, 1.5, -1.234e-3, 5.6789e2,
                                       -9.87654e4,       0.0, 3.3e-7,    2.9e10};
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(layout.FormatInto(out, values));
  }
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_FormatOnly);

void BM_StationRow(benchmark::State& state) {
  const tolven::Layout& layout = TOLVEN_LAYOUT("(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)");
  const tolven::FieldValue values[] = {std::int64_t{3}, 12.5,   0.25,  -7.125, 10.0,
                                       1234567.891,     -0.004, 99.999};
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(layout.FormatInto(out, values));
  }
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_StationRow);

// A layout built at run time: parsed when it is constructed.
void BM_Parse(benchmark::State& state) {
  for (auto _ : state) {
    const tolven::Layout layout("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4)");
    benchmark::DoNotOptimize(&layout);
  }
}
BENCHMARK(BM_Parse);

// A cross-section echo line: label, two reals and an integer by the field
// writers.
void BM_FieldWriters(benchmark::State& state) {
  tolven::TextFile file;
  file.OpenInMemory();
  double x = 0.0;
  for (auto _ : state) {
    x += 0.125;
    file.Write(TOLVEN_LAYOUT("(5X,' EQUIVALENT DIAMETER : ',$)"));
    tolven::PutReal(file, 13, 5, x);
    tolven::PutBlanks(file, 1);
    tolven::PutReal(file, 14, 5, 1.0e-4 * x);
    tolven::PutInteger(file, 5, 42);
    tolven::EndLine(file);
    if (file.contents().size() > (1u << 20)) file.OpenInMemory();
  }
  benchmark::DoNotOptimize(file.contents().data());
}
BENCHMARK(BM_FieldWriters);

// Records of three reals read back from a text like the generated p-y curve
// file; reported per record.
void BM_ReadRecords(benchmark::State& state) {
  std::string text;
  constexpr int kLines = 1000;
  for (int i = 0; i < kLines; ++i) {
    text += "    " + std::to_string(i % 34 + 1) + " " + tolven::FreeFormatReal(1234.5678 * i + 0.1) + " " +
            tolven::FreeFormatReal(-2.5e-4 * i) + "\n";
  }
  tolven::RecordReader reader;
  std::int32_t row = 0;
  double p = 0.0, y = 0.0;
  for (auto _ : state) {
    reader.OpenText(text);
    for (int i = 0; i < kLines; ++i) reader.Read("P-Y POINT", {{"ROW", &row}, {"P", &p}, {"Y", &y}});
  }
  benchmark::DoNotOptimize(p + y + row);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadRecords);

}  // namespace
