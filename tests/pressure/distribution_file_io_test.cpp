// The pressure distribution file as it is written and read back: the lines
// are the column-notation writer's, byte for byte, and the table receives
// exactly what the record reader takes from the file, whatever the file
// holds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "format/file_store.hpp"
#include "format/record_reader.hpp"
#include "model/labels.hpp"
#include "pressure/pressure.hpp"
#include "run/engine.hpp"
#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

// Values of every size and sign, with columns that repeat the line above;
// finite: no infinity or NaN; plain: no exponent beyond two digits either.
PressureGrid MixedGrid(int lines, bool finite, bool plain = false) {
  // The fixed seed makes every call with the same arguments build the same grid, so separate calls
  // such as Read(" 400\n" + WrittenLines(MixedGrid(400, true))) and the expected text built from
  // another MixedGrid(400, true) describe the same values.
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  // With plain the decimal exponent is drawn from -90 to 90, so with a mantissa below 10 in
  // magnitude the drawn values mostly stay within two exponent digits; otherwise about a tenth of
  // the range reaches three.
  std::uniform_int_distribution<int> exponent(plain ? -90 : -110, plain ? 90 : 110);
  std::uniform_int_distribution<int> pick(0, 9);
  // The order matters: plain grids take only the first six entries, finite grids the first eight,
  // and only the full set adds infinity and NaN at the end.
  const double special[] = {0.0,
                            -0.0,
                            1.0e-12,
                            0.9995,
                            -0.9995,
                            9.9995e9,
                            std::numeric_limits<double>::denorm_min(),
                            -1.0e300,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  PressureGrid grid;
  // Kept across lines and zeroed once, so a column skipped on a later line keeps the value it had
  // on the line above.
  std::array<double, 12> v{};
  for (int j = 0; j < lines; ++j) {
    for (double& x : v) {
      const int p = pick(random);
      // Picks 0 to 3 repeat the line above, which is four in ten columns after the first line; the
      // first line always gets a new value.
      if (p < 4 && j > 0) continue;  // repeats the line above
      if (p < 6) {
        x = mantissa(random) * std::pow(10.0, exponent(random));
      } else {
        // The pick is taken modulo the allowed count; for example a pick of 7 in a plain grid
        // gives 7 % 6 = 1, which is -0.0.
        x = special[pick(random) % (plain ? 6 : finite ? 8 : 10)];
      }
    }
    // The first two values become depth and total_active and the last ten the columns, in the
    // order they are passed to PressureColumns.
    PressureLine line;
    line.depth = v[0];
    line.total_active = v[1];
    line.c = PressureColumns{v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]};
    grid.line.push_back(line);
  }
  return grid;
}

// The file is written to memory, so its contents can be compared as bytes.
std::string WrittenLines(const PressureGrid& grid) {
  TextFile file;
  file.OpenInMemory();
  WritePressureLines(grid, file);
  return file.contents();
}

// Both the grids with only finite values and those holding infinity and NaN must give the generic
// writer's text.
TEST(PressureFileLines, AreTheLayoutWritersLines) {
  for (const bool finite : {true, false}) {
    const PressureGrid grid = MixedGrid(400, finite);
    TextFile expected;
    expected.OpenInMemory();
    for (const PressureLine& line : grid.line) {
      const std::array<double, 12> v = line.Values();
      // Twelve fields, each a blank and E10.3, written through the generic layout writer; the
      // dedicated writer must match it byte for byte.
      expected.Write(TOLVEN_LAYOUT("(12(1X,E10.3))"),
                     {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]});
    }
    EXPECT_EQ(WrittenLines(grid), expected.contents()) << (finite ? "finite values" : "with Inf and NaN");
  }
}

// Files in memory; counts how often a file is opened for reading.
class CountingStore final : public FileStore {
 public:
  // Plain reads of the whole text are passed on to the memory store and not counted; only
  // OpenForReading counts.
  std::optional<std::string> ReadText(const std::string& name) const override { return files.ReadText(name); }
  bool OpenForReading(const std::string& name, RecordReader& reader) const override {
    // Mutable because OpenForReading is const in FileStore.
    ++opened;
    return files.OpenForReading(name, reader);
  }
  bool OpenForWriting(const std::string& name, TextFile& file) override {
    return files.OpenForWriting(name, file);
  }

  MemoryStore files;
  mutable int opened = 0;
};

// Reads a pressure distribution file held in memory into a table whose rows
// hold marks beforehand (a row keeps what the file does not give it).
struct ReadBack {
  PressureTable table;
  bool ended = false;  // end of analysis
  std::string out;
  int opened = 0;  // 1: read in one pass; 2: read again by the record reader
};

ReadBack Read(const std::string& text) {
  CountingStore store;
  store.files.Put("p.pressure", text);
  const std::string name = "p.pressure";
  bool failed = false;
  TextFile out, plot, monitor;
  out.OpenInMemory();
  UnitLabels labels;
  std::ostringstream err;
  ReportSink sink{out, plot, monitor, labels, err};
  ReadBack r;
  // Marks the depth of rows 1 to 3 so that a row the file leaves alone, for example after a
  // negative count, can be told from one it fills.
  for (int i = 1; i <= 3; ++i) r.table.row[i].DEP = -7.0;
  try {
    // Reaching the end of analysis is caught here and recorded, and the report text is kept for
    // the error message checks.
    ReadPressureDistribution(PressureFile{store, name, failed}, sink, r.table);
  } catch (const EndOfAnalysis&) {
    r.ended = true;
  }
  r.out = out.contents();
  // 1 when the written form was taken in one pass, 2 when the record reader opened the file again.
  r.opened = store.opened;
  return r;
}

// The same file through the record reader alone.
ReadBack ReadWithTheRecordReader(const std::string& text) {
  ReadBack r;
  for (int i = 1; i <= 3; ++i) r.table.row[i].DEP = -7.0;
  RecordReader reader;
  reader.OpenText(text);
  try {
    std::int32_t rows = 0;
    reader.Read("COUNT", {{"N", &rows}});
    // A negative count is clamped to zero, so " -3" reads no line and rows 1 to 3 keep their
    // marks.
    r.table.NAEP = std::max(rows, std::int32_t{0});
    for (int i = 1; i <= r.table.NAEP; ++i) {
      PressureTableRow& row = r.table.row[i];
      PressureColumns& c = row.C;
      // The columns are reset before each line, so fields a slash leaves out read as zero; the
      // depth is not reset and keeps its mark.
      c = PressureColumns{};
      // The second field has no place in the row; its entry names a null target.
      double* no = nullptr;
      reader.Read("LINE", {{"1", &row.DEP},
                           {"2", no},
                           {"3", &c.active_water},
                           {"4", &c.surcharge},
                           {"5", &c.passive},
                           {"6", &c.at_rest},
                           {"7", &c.effective_active},
                           {"8", &c.water},
                           {"9", &c.uniform_surcharge},
                           {"10", &c.load_surcharge},
                           {"11", &c.apparent},
                           {"12", &c.total}});
    }
  } catch (const InputError&) {
    // An input error plays the part that the end of analysis plays for the reader under test.
    r.ended = true;
  }
  return r;
}

// Bit patterns are compared rather than values, so -0.0 and 0.0 count as different and NaN can
// match itself; each row gives eleven values.
std::vector<std::uint64_t> Bits(const PressureTable& t, int rows) {
  std::vector<std::uint64_t> bits;
  for (int i = 1; i <= rows; ++i) {
    const PressureTableRow& row = t.row[i];
    const PressureColumns& c = row.C;
    for (double v : {row.DEP, c.active_water, c.surcharge, c.passive, c.at_rest, c.effective_active, c.water,
                     c.uniform_surcharge, c.load_surcharge, c.apparent, c.total})
      bits.push_back(std::bit_cast<std::uint64_t>(v));
  }
  return bits;
}

TEST(PressureFileReadBack, TakesWhatTheRecordReaderTakes) {
  // Drawn without the plain limit, this file holds three-digit exponents and is expected to need
  // the second pass; the plain one is not.
  const std::string written = " 400\n" + WrittenLines(MixedGrid(400, true));
  const std::string plain = " 400\n" + WrittenLines(MixedGrid(400, true, true));
  // One written line: twelve fields of eleven characters each, so substr(11) drops the first field
  // and substr(0, 33) keeps the first three.
  const std::string line =
      "  0.100E+01  0.200E+01  0.300E+01  0.400E+01  0.500E+01  0.600E+01"
      "  0.700E+01  0.800E+01  0.900E+01  0.100E+02 -0.110E+02  0.120E+02\n";
  struct Case {
    const char* name;
    std::string text;
    bool ends;   // the file cannot be read
    int passes;  // 1: the written form; 2: read again by the record reader
  };
  // A count of 1 followed by two lines reads one line; a count of 3 with only two lines cannot be
  // read.
  const std::vector<Case> cases = {
      {"a written file", plain, false, 1},
      {"a written file with three-digit exponents", written, false, 2},
      {"fewer lines than counted are read", " 1\n" + line + line, false, 1},
      {"a negative count", " -3\n" + line, false, 1},
      {"a count with more blanks", "   2\n" + line + line, false, 2},
      {"a line broken in two", " 1\n" + line.substr(0, 33) + "\n" + line.substr(33), false, 2},
      {"a three-digit exponent", " 1\n  0.100+101" + line.substr(11), false, 2},
      {"a repeat count", " 1\n 12*0.5E+00\n", false, 2},
      {"a line end with a carriage return", " 1\n" + line.substr(0, line.size() - 1) + "\r\n", false, 1},
      {"a field cut short by a slash", " 1\n  0.100E+01 /\n", false, 2},
      {"a value beyond the range of a double", " 1\n -0.180+309" + line.substr(11), true, 2},
      {"a line holding NaN", " 1\n        NaN" + line.substr(11), true, 2},
      {"a line of stars", " 1\n **********" + line.substr(11), true, 2},
      {"fewer lines than counted", " 3\n" + line + line, true, 2},
      {"an empty file", "", true, 2},
  };
  for (const Case& c : cases) {
    // Both readers must agree on whether the file can be read, and the counted opens show which
    // path the file took.
    const ReadBack fast = Read(c.text);
    const ReadBack reader = ReadWithTheRecordReader(c.text);
    EXPECT_EQ(fast.ended, c.ends) << c.name << "\n" << fast.out;
    EXPECT_EQ(reader.ended, c.ends) << c.name;
    EXPECT_EQ(fast.opened, c.passes) << c.name;
    if (c.ends) {
      EXPECT_NE(fast.out.find("ERROR -- PRESSURE DISTRIBUTION FILE CANNOT BE READ"), std::string::npos)
          << c.name;
      continue;
    }
    ASSERT_EQ(fast.table.NAEP, reader.table.NAEP) << c.name;
    // At least three rows are compared, so the marks in rows the file does not fill must agree
    // too.
    EXPECT_EQ(Bits(fast.table, std::max(fast.table.NAEP, 3)),
              Bits(reader.table, std::max(reader.table.NAEP, 3)))
        << c.name;
  }
}

// The values a written line reads as, taken from the digits written, are
// those reading the file gives, bit for bit.
TEST(PressureFileValues, TakenFromTheDigitsAreThoseTheFileReadsAs) {
  for (const bool plain : {true, false}) {
    PressureGrid grid = MixedGrid(400, true, plain);
    // The count given in the file's first line below.
    grid.count_line = 400;
    TextFile file;
    file.OpenInMemory();
    grid.as_read = WritePressureLines(grid, file, grid.line);
    // The returned flag is expected to be true for the plain grid and false for the one with
    // three-digit exponents; only the plain grid goes on to the comparison.
    EXPECT_EQ(grid.as_read, plain);
    if (!plain) continue;
    const ReadBack reader = Read(" 400\n" + file.contents());
    ASSERT_FALSE(reader.ended);
    PressureTable taken;
    TextFile out, plot, monitor;
    UnitLabels labels;
    std::ostringstream err;
    ReportSink sink{out, plot, monitor, labels, err};
    // Takes the values from the digits written, without opening the file.
    ASSERT_TRUE(TakeWrittenValues(grid, sink, taken));
    ASSERT_EQ(taken.NAEP, reader.table.NAEP);
    EXPECT_EQ(Bits(taken, taken.NAEP), Bits(reader.table, reader.table.NAEP));
  }
}

// The same on every golden case and example: each problem that writes the
// file takes from the digits what the file, read back, gives.
const char* const kGoldenCases[] = {
#include "golden_cases.inc"
};

TEST(PressureFileValues, OfEveryGoldenCaseAndExampleAreThoseTheFileReadsAs) {
  const std::filesystem::path source(TOLVEN_SOURCE_DIR);
  std::vector<std::filesystem::path> inputs;
  for (const char* name : kGoldenCases)
    inputs.push_back(source / "tests" / "data" / (std::string(name) + ".dat"));
  for (const auto& entry : std::filesystem::directory_iterator(source / "examples")) {
    if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
  }
  int compared = 0;
  for (const std::filesystem::path& input : inputs) {
    const std::string name = input.filename().string();
    EngineOptions options;
    // Called once the records of a problem are read; only problems that generate pressure and have
    // wall sections write the file.
    options.after_records = [&compared, &name](const tolven::Run& run) {
      if (!run.control.generates_pressure() || run.control.wall_sections <= 0) return;
      TextFile out, plot, monitor;
      UnitLabels labels;
      std::ostringstream err;
      ReportSink sink{out, plot, monitor, labels, err};
      PressureTable taken, read;
      ASSERT_TRUE(TakeWrittenValues(run.pressure.grid, sink, taken)) << name;
      bool failed = false;
      // Reads back the file the run wrote, through the run's own store.
      ReadPressureDistribution(PressureFile{run.store, run.files.pressure_name, failed}, sink, read);
      ASSERT_EQ(taken.NAEP, read.NAEP) << name;
      EXPECT_EQ(Bits(taken, taken.NAEP), Bits(read, read.NAEP)) << name;
      ++compared;
    };
    AnalyseText(testing::ReadFile(input), options);
  }
  // Counted over the problems of all inputs, not per file.
  EXPECT_GE(compared, 10);
}

TEST(PressureFileReadBack, CountBeyondTheTableIsRefused) {
  // A count of 2001 with no lines after it must end the analysis with the storage message in the
  // report.
  const ReadBack r = Read(" 2001\n");
  EXPECT_TRUE(r.ended);
  EXPECT_NE(r.out.find("     TOO MUCH DATA FOR AVAILABLE STORAGE"), std::string::npos);
}

}  // namespace
}  // namespace tolven
