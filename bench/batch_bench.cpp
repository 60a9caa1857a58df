// Many inputs in one process: 64 copies of examples/generated_wall.dat
// analysed through the host's batch path (the worker threads of
// `tolven -j N`) on 1 and on 8 threads, into one folder: a new folder each
// time (fresh:1, as a study writes its cases), or again over the files of
// the time before (fresh:0, as a design iteration does: the file system
// frees the old files' blocks). The 8-thread runs report their speed-up over
// the 1-thread run of the same kind (when both ran).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch.hpp"
#include "input_run.hpp"
#include "options.hpp"

namespace fs = std::filesystem;
namespace host = tolven::host;

namespace {

constexpr int kCopies = 64;

// The copies of the example and the folder their files go to.
struct BatchFolder {
  fs::path path;
  std::vector<fs::path> inputs;

  BatchFolder() {
    path = fs::temp_directory_path() / ("tolven-bench-batch-" + std::to_string(::getpid()));
    fs::create_directories(path / "in");
    std::ifstream example(fs::path(TOLVEN_SOURCE_DIR) / "examples" / "generated_wall.dat", std::ios::binary);
    std::ostringstream text;
    text << example.rdbuf();
    for (int i = 0; i < kCopies; ++i) {
      inputs.push_back(path / "in" / ("wall_" + std::to_string(i) + ".dat"));
      std::ofstream(inputs.back(), std::ios::binary) << text.str();
    }
  }
  ~BatchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;
};

// Seconds per batch of each kind (fresh) and thread count measured so far
// in this process.
std::map<std::pair<std::int64_t, std::int64_t>, double>& SecondsPerBatch() {
  static std::map<std::pair<std::int64_t, std::int64_t>, double> seconds;
  return seconds;
}

void Batch(benchmark::State& state) {
  const std::int64_t threads = state.range(0);
  const bool fresh = state.range(1) != 0;
  const BatchFolder folder;
  const fs::path out = folder.path / "out";
  const host::Plan plan = host::PlanJobs(folder.inputs, out);
  if (!plan.error.empty()) {
    state.SkipWithError(plan.error.c_str());
    return;
  }
  host::Options options;
  options.quiet = true;
  double seconds = 0.0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      fs::remove_all(out);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream out_text, err_text;
    const std::vector<int> statuses = host::RunBatch(
        plan.jobs, static_cast<int>(threads),
        [&](const host::Job& job) { return host::AnalyseInputFile(job, options); },
        host::BatchStreams{out_text, err_text, false});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds += elapsed.count();
    for (const int status : statuses) {
      if (status != host::kExitSolved) {
        state.SkipWithError("an input was not solved");
        return;
      }
    }
  }
  const double per_batch = seconds / static_cast<double>(state.iterations());
  SecondsPerBatch()[{state.range(1), threads}] = per_batch;
  state.counters["inputs/s"] = benchmark::Counter(static_cast<double>(kCopies) / per_batch);
  const auto one = SecondsPerBatch().find({state.range(1), 1});
  if (threads > 1 && one != SecondsPerBatch().end()) state.counters["speedup"] = one->second / per_batch;
}
BENCHMARK(Batch)
    ->ArgNames({"threads", "fresh"})
    ->ArgsProduct({{1, 8}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
