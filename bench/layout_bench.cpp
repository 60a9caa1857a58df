// Formatting cost of a typical results line and of a report line with text,
// of an echo line built by the field writers, of reading records back, and
// of writing and reading back the pressure distribution file's lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "format/field_writers.hpp"
#include "format/file_store.hpp"
#include "format/layout.hpp"
#include "format/record_reader.hpp"
#include "model/labels.hpp"
#include "pressure/pressure.hpp"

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

// A pressure distribution grid of one point per inch down a 40 ft wall:
// depth and the pressures change from line to line, the water, the
// apparent pressure and the surcharge columns repeat.
tolven::PressureGrid PressureGridOfAWall() {
  tolven::PressureGrid grid;
  for (int j = 0; j < 480; ++j) {
    const double z = j / 12.0;
    tolven::PressureLine line;
    line.depth = z;
    line.total_active = 0.33 * 0.12 * z + 0.0624 * std::max(0.0, z - 8.0);
    line.c = tolven::PressureColumns{0.0624 * std::max(0.0, z - 8.0),
                                     0.25,
                                     3.0 * 0.12 * z,
                                     0.5 * 0.12 * z,
                                     0.33 * 0.12 * z,
                                     0.0624 * std::max(0.0, z - 8.0),
                                     0.0,
                                     z < 20.0 ? 0.1 : 0.0,
                                     0.0,
                                     line.total_active + 0.25};
    grid.line.push_back(line);
  }
  return grid;
}

// The pressure distribution file's lines written; reported per line.
void BM_PressureLinesWrite(benchmark::State& state) {
  const tolven::PressureGrid grid = PressureGridOfAWall();
  tolven::TextFile file;
  for (auto _ : state) {
    file.OpenInMemory();
    tolven::WritePressureLines(grid, file);
    benchmark::DoNotOptimize(file.contents().data());
  }
  state.SetItemsProcessed(state.iterations() * grid.count());
}
BENCHMARK(BM_PressureLinesWrite);

// The same file read back into the pressure table; reported per line.
void BM_PressureLinesRead(benchmark::State& state) {
  const tolven::PressureGrid grid = PressureGridOfAWall();
  tolven::TextFile file;
  file.OpenInMemory();
  file.WriteFree({std::int64_t{grid.count()}});
  tolven::WritePressureLines(grid, file);
  tolven::MemoryStore store;
  const std::string name = "wall.pressure";
  store.Put(name, file.contents());
  tolven::TextFile out, plot, monitor;
  const tolven::UnitLabels labels;
  std::ostringstream err;
  tolven::ReportSink sink{out, plot, monitor, labels, err};
  bool write_failed = false;
  const auto table = std::make_unique<tolven::PressureTable>();
  for (auto _ : state) {
    tolven::ReadPressureDistribution(tolven::PressureFile{store, name, write_failed}, sink, *table);
    benchmark::DoNotOptimize(table->row[1].DEP);
  }
  state.SetItemsProcessed(state.iterations() * grid.count());
}
BENCHMARK(BM_PressureLinesRead);

}  // namespace
