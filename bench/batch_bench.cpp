// Many inputs in one process: 64 copies of examples/generated_wall.dat
// analysed through the host's batch path (the worker threads of
// `tolven -j N`) on 1 and on 8 threads, into one folder. The 8-thread run
// reports its speed-up over the 1-thread run (when both ran).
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

// Seconds per batch of each thread count measured so far in this process.
std::map<std::int64_t, double>& SecondsPerBatch() {
  static std::map<std::int64_t, double> seconds;
  return seconds;
}

void Batch(benchmark::State& state) {
  const std::int64_t threads = state.range(0);
  const BatchFolder folder;
  const host::Plan plan = host::PlanJobs(folder.inputs, folder.path / "out");
  if (!plan.error.empty()) {
    state.SkipWithError(plan.error.c_str());
    return;
  }
  host::Options options;
  options.quiet = true;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::ostringstream out, err;
    const std::vector<int> statuses = host::RunBatch(
        plan.jobs, static_cast<int>(threads),
        [&](const host::Job& job) { return host::AnalyseInputFile(job, options); },
        host::BatchStreams{out, err, false});
    for (const int status : statuses) {
      if (status != host::kExitSolved) {
        state.SkipWithError("an input was not solved");
        return;
      }
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double per_batch = elapsed.count() / static_cast<double>(state.iterations());
  SecondsPerBatch()[threads] = per_batch;
  state.counters["inputs/s"] = benchmark::Counter(static_cast<double>(kCopies) / per_batch);
  const auto one = SecondsPerBatch().find(1);
  if (threads > 1 && one != SecondsPerBatch().end()) state.counters["speedup"] = one->second / per_batch;
}
BENCHMARK(Batch)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
