// Whole runs in-process: every example of examples/ analysed into a
// temporary folder (runs per second), the same runs stage by stage, the cost
// of a run object, and the scaling of one wall with its number of
// increments.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "input/cross_sections.hpp"
#include "input/first_records.hpp"
#include "input/loads.hpp"
#include "input/py_curves.hpp"
#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"
#include "report/plot_file.hpp"
#include "report/results_report.hpp"
#include "run/run.hpp"
#include "solver/iteration.hpp"
#include "solver/results.hpp"
#include "solver/wall_model.hpp"
#include "stations/station_tables.hpp"
#include "support/wall_builder.hpp"

namespace fs = std::filesystem;

namespace {

// The error stream of a benchmarked run: discarded.
class NullBuffer : public std::streambuf {
 protected:
  // Returning the character rather than EOF reports success, so the stream never sets badbit. With
  // no put area set, every character written ends up here and is dropped.
  int overflow(int c) override { return c; }
};

// The buffer and stream are built on the first call and then shared by every benchmark in the
// process. No iteration pays for constructing a stream.
std::ostream& NullStream() {
  static NullBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

// Reads the whole file in binary mode, so the bytes reach the run as they are on disk.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A run folder under the temporary folder (TMPDIR) with NAMES.dat and the
// input.
struct RunFolder {
  // The process id and the tag keep apart the folders of different benchmarks and of benchmark
  // processes running at the same time.
  fs::path path;

  // Removes the files of the previous run, as the host does: on some file
  // systems truncating a file that holds data costs more than the run.
  void Clean() const {
    // The error_code overload lets a missing file pass without throwing, whether it is missing
    // because this is the first iteration or because a run did not write that output.
    std::error_code ec;
    // These are the five output names listed in NAMES.dat by the constructor. input.dat and
    // NAMES.dat are kept so that the next run can read them.
    for (const char* ext : {".out", ".plot", ".iter", ".pycurves", ".pressure"}) {
      fs::remove(path / (std::string("input") + ext), ec);
    }
  }

  // Writes the input as input.dat and a NAMES.dat whose file names are input.dat and the five
  // outputs that Clean removes, all relative to the folder.
  RunFolder(const std::string& tag, const std::string& input) {
    path = fs::temp_directory_path() / ("tolven-bench-" + std::to_string(::getpid()) + "-" + tag);
    fs::create_directories(path);
    std::ofstream(path / "input.dat", std::ios::binary) << input;
    std::ofstream(path / "NAMES.dat") << "bench\n\n\n0\ninput.dat\ninput.out\ninput.plot\ninput.iter\n"
                                         "input.pycurves\ninput.pressure\n";
  }
  // The error_code overload keeps the destructor from throwing. A folder that cannot be removed is
  // left in place.
  ~RunFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Times AnalyseFolder end to end, including its file writes. The folder is made once and cleaned
// inside the timed loop, so each run creates its files anew. The first run that does not return
// kDone stops the loop and marks the benchmark as failed.
void WholeRun(benchmark::State& state, const std::string& tag, const std::string& input) {
  const RunFolder folder(tag, input);
  for (auto _ : state) {
    folder.Clean();
    const tolven::RunResult result = tolven::AnalyseFolder(folder.path, NullStream());
    if (result != tolven::RunResult::kDone) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  // The iteration count is turned into a rate over the measured time. For example, 200 iterations
  // over 0.5 s give 400 runs/s.
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Processor time of this thread, microseconds: the stages are timed by it so
// that a busy machine does not count.
double ThreadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Joins the two parts of the timespec. For example, 2 s and 500000 ns give 2000500 µs.
  return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) * 1.0e-3;
}

// The problem loop of a run (without the report header), step by step, with
// the processor time of each stage per run.
void StagedRun(benchmark::State& state, const std::string& tag, const std::string& input) {
  // Repeats the problem loop by hand so that a lap can be taken between stages. The file names are
  // set, and the input, results, plot and monitor files opened, directly on the Run.
  const RunFolder folder(tag, input);
  // kStages is not a stage: it counts the stages and sizes the name and total arrays.
  enum Stage { kRecords, kEarthPressure, kPyCurves, kSolution, kReport, kStages };
  static const char* const kNames[kStages] = {"records_us", "earth_pressure_us", "py_curves_us",
                                              "solution_us", "report_us"};
  // Microseconds summed over all iterations, one total per stage.
  double total[kStages] = {};
  for (auto _ : state) {
    folder.Clean();
    tolven::Run run(folder.path, NullStream());
    run.files.input_name = "input.dat";
    run.files.curve_name = "input.pycurves";
    run.files.pressure_name = "input.pressure";
    run.store.OpenForReading("input.dat", run.files.input);
    run.store.OpenForWriting("input.out", run.files.out);
    run.store.OpenForWriting("input.plot", run.files.plot);
    run.store.OpenForWriting("input.iter", run.files.monitor);
    // The mark is taken after the Run is built and its files are opened, so that setup is charged
    // to no stage.
    double mark = ThreadMicroseconds();
    // Adds the time since the last mark to one stage and moves the mark forward. Each microsecond
    // is counted in exactly one stage.
    const auto lap = [&](Stage stage) {
      const double now = ThreadMicroseconds();
      total[stage] += now - mark;
      mark = now;
    };
    try {
      // Each pass handles one problem of the input. Several stages of an excavation follow one
      // another in the same reader until the continuation code ends the input.
      for (bool done = false; !done;) {
        tolven::RecordReader& in = run.files.input;
        tolven::ReportSink& sink = run.sink();
        run.state.StartProblem(tolven::ReadTitleRecord(in));
        tolven::ReadControlRecord(in, run.control);
        tolven::SelectLabels(run.labels, run.control.si() ? -1 : 1);
        tolven::EchoControlRecord(sink, run.control);
        tolven::ReadWallRecord(in, sink, run.control, run.wall);
        tolven::ReadSpecifiedPoints(in, sink, run.control, run.wall, run.specified);
        tolven::ClearStationTables(run.stations, run.wall);
        tolven::ReadWallSections(in, sink, run.control, run.wall_sections);
        // With no wall sections, the section, load, factor and earth-pressure records are not
        // read, and the earth-pressure stage gets nothing for this problem.
        if (run.control.wall_sections > 0) {
          tolven::ReadCrossSections(in, sink, run.control, run.wall_sections, run.sections);
          tolven::ReadStiffnessAndLoads(in, sink, run.control, run.wall, run.wall_sections, run.sections,
                                        run.records, run.stations);
          tolven::ReadPyFactors(in, sink, run.control, run.records);
          lap(kRecords);
          const tolven::EarthPressureValues pressure = tolven::ApplyEarthPressure(
              in, sink,
              tolven::PressureFile{run.store, run.files.pressure_name, run.files.pressure_write_failed},
              run.control, run.wall, run.records, run.pressure, run.stations,
              tolven::ReadSoilAndSurchargeRecords);
          // Only when the earth-pressure step returns a value does it replace the control record's
          // user_curves.
          if (pressure.user_curves) run.control.user_curves = *pressure.user_curves;
          lap(kEarthPressure);
          tolven::CheckBeyondEnd(sink, run.wall, run.stations);
        }
        // Charges CheckBeyondEnd to the records stage. With no wall sections, it charges
        // everything read since the title record instead.
        lap(kRecords);
        tolven::ReadPyCurves(
            in, sink, run.control, run.wall,
            tolven::CurveFileTarget{run.store, run.files.curve_name, run.files.curve_write_failed},
            run.records, run.curves);
        lap(kPyCurves);
        const tolven::SolutionOutcome outcome = tolven::RunSolution(sink, run, run.curves, run.stations);
        // Results are stored only for an outcome that is reported. solution_failure records the
        // other case for the closing block.
        if (tolven::Reported(outcome)) tolven::StoreResults(run, run.stations, run.results);
        run.state.solution_failure = tolven::Reported(outcome) ? 0 : 1;
        lap(kSolution);
        tolven::WriteResults(sink, run, run.stations, run.results, outcome);
        std::int32_t code = 0;
        // A continuation code of 0, or one equal to the control record's stages, ends the input.
        // Any other value sends the loop on to read another problem from the same reader.
        run.files.input.Read("CONTINUATION CODE", {{"CONTINUATION CODE", &code}});
        done = code == run.control.stages || code == 0;
        tolven::WriteClosingBlock(sink, run, run.results, run.state.plot_code,
                                  run.state.solution_failure != 0);
        lap(kReport);
      }
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    } catch (...) {
      state.SkipWithError("the run ended early");
      break;
    }
  }
  // kAvgIterations divides each total by the iteration count, giving microseconds per run. For
  // example, 5000 µs over 10 iterations gives 500.
  for (int s = 0; s < kStages; ++s) {
    state.counters[kNames[s]] = benchmark::Counter(total[s], benchmark::Counter::kAvgIterations);
  }
}

// Measures building and destroying a Run with an empty folder path. No files are opened.
// DoNotOptimize keeps the construction from being removed.
void RunObject(benchmark::State& state) {
  for (auto _ : state) {
    auto run = std::make_unique<tolven::Run>(fs::path(), NullStream());
    benchmark::DoNotOptimize(run.get());
  }
}
BENCHMARK(RunObject);

// The wall of examples/generated_wall.dat in N increments over the same
// height.
void Scaling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The tag includes n, so the three sizes use different folders.
  WholeRun(state, "scaling-" + std::to_string(n), tolven::testing::WallBuilder().Increments(n).Text());
  // SetComplexityN, together with Complexity() on the registration, fits the time per run against
  // 100, 200 and 400 increments.
  state.SetComplexityN(n);
}
BENCHMARK(Scaling)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

// The cases of the speed table in the README: runs per second, and the
// time of a run over the time of writing the same five files' bytes with
// open, write and close into the same folder (the write floor), both
// measured here in wall-clock time (folders under TMPDIR).
void SpeedCase(benchmark::State& state, const std::string& tag, const std::string& input) {
  using Clock = std::chrono::steady_clock;
  // One untimed run first checks that the case completes and leaves the files whose bytes the
  // write floor replays.
  const RunFolder folder(tag, input);
  struct Written {
    fs::path path;
    std::string bytes;
  };
  folder.Clean();
  if (tolven::AnalyseFolder(folder.path, NullStream()) != tolven::RunResult::kDone) {
    state.SkipWithError("the run did not complete");
    return;
  }
  std::vector<Written> files;
  for (const char* ext : {".out", ".plot", ".iter", ".pycurves", ".pressure"}) {
    const fs::path path = folder.path / (std::string("input") + ext);
    // A case that does not write one of the five files leaves it out of the floor.
    if (fs::exists(path)) files.push_back({path, ReadText(path)});
  }
  Clock::duration run{};
  // The timed loop includes Clean, like the floor loop below. Each run's result is not checked
  // again after the first run succeeded.
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    folder.Clean();
    tolven::AnalyseFolder(folder.path, NullStream());
    run += Clock::now() - start;
  }
  // runs is at least 1, so the division below never uses zero. writes is at least 50, so the floor
  // is averaged over many repeats even when the run loop did few iterations.
  const std::int64_t runs = std::max<std::int64_t>(state.iterations(), 1);
  const std::int64_t writes = std::max<std::int64_t>(runs, 50);
  const Clock::time_point start = Clock::now();
  for (std::int64_t i = 0; i < writes; ++i) {
    folder.Clean();
    for (const Written& f : files) {
      // The folder was just cleaned, so each open creates the file again, as a run would.
      const int fd = ::open(f.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // A failed open or a short write marks the benchmark as failed, but the loop still finishes
      // and the counters are still set.
      if (fd < 0 || ::write(fd, f.bytes.data(), f.bytes.size()) != static_cast<ssize_t>(f.bytes.size())) {
        state.SkipWithError("the write floor could not write its files");
      }
      if (fd >= 0) ::close(fd);
    }
  }
  const double floor_seconds =
      std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(writes);
  const double run_seconds = std::chrono::duration<double>(run).count() / static_cast<double>(runs);
  state.counters["runs/s"] = 1.0 / run_seconds;
  state.counters["floor_runs/s"] = 1.0 / floor_seconds;
  // The run time over the floor time. For example, a 2 ms run against a 0.5 ms floor gives 4.
  state.counters["x_floor"] = run_seconds / floor_seconds;
}

// The lambda runs during static initialisation, so the cases are registered before the benchmark
// library's main parses its arguments. The inputs are read once, at load time.
const int kSpeedCases = [] {
  const fs::path source(TOLVEN_SOURCE_DIR);
  const std::pair<const char*, std::string> cases[] = {
      {"cantilever_sheet_pile", ReadText(source / "examples" / "cantilever_sheet_pile_sand_english.dat")},
      {"soldier_pile_two_tiebacks", ReadText(source / "examples" / "soldier_pile_two_tiebacks_si.dat")},
      {"three_stage_excavation", ReadText(source / "examples" / "three_stage_excavation_si.dat")},
      {"drilled_shaft_weak_rock", ReadText(source / "examples" / "drilled_shaft_weak_rock_si.dat")},
      {"increments_408", tolven::testing::WallBuilder().Increments(408).Text()},
      {"five_stages", ReadText(source / "bench" / "five_stages_si.dat")},
      {"cyclic_layered", ReadText(source / "tests" / "data" / "py_layers_si.dat")},
  };
  for (const auto& [name, input] : cases) {
    // Benchmarks are named Case/<name>. Their folder tag is case-<name>, which keeps them apart
    // from the WholeRun and Stages folders of the same example.
    benchmark::RegisterBenchmark((std::string("Case/") + name).c_str(), SpeedCase,
                                 std::string("case-") + name, input)
        ->Unit(benchmark::kMillisecond);
  }
  return static_cast<int>(std::size(cases));
}();

// One whole-run and one staged benchmark per example.
const int kRegistered = [] {
  std::vector<fs::path> examples;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(TOLVEN_SOURCE_DIR) / "examples")) {
    if (e.path().extension() == ".dat") examples.push_back(e.path());
  }
  // Sorting makes the registration order independent of the order in which the directory is
  // listed.
  std::sort(examples.begin(), examples.end());
  for (const fs::path& path : examples) {
    const std::string name = path.stem().string();
    const std::string input = ReadText(path);
    // Each example is registered twice, with the tags name and stages-name, so the two benchmarks
    // never share a folder.
    benchmark::RegisterBenchmark(("WholeRun/" + name).c_str(), WholeRun, name, input)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Stages/" + name).c_str(), StagedRun, "stages-" + name, input)
        ->Unit(benchmark::kMillisecond);
  }
  return static_cast<int>(examples.size());
}();

}  // namespace
