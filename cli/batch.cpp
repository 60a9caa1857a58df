// Many inputs in one process: plan and worker threads.
#include "batch.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

#include "options.hpp"

namespace fs = std::filesystem;

namespace tolven::host {
namespace {

// The path is put inside single quotes as it stands, with nothing escaped.
std::string Quoted(const fs::path& path) {
  std::string text(1, '\'');
  text += path.string();
  text += '\'';
  return text;
}

// The folder as it will be named on disk, for comparing two folders.
fs::path FolderKey(const fs::path& folder) {
  // weakly_canonical resolves the part of the path that exists, so forms such as out, ./out or a
  // link to it give the same key. If it fails, a lexical normalisation is used instead.
  std::error_code ec;
  fs::path key = fs::weakly_canonical(folder, ec);
  return ec ? folder.lexically_normal() : key;
}

// Runs on several threads each take their working memory from an arena of
// their own and give it all back at the end. Returned to the system, it
// costs every other thread a flush of its address translations and the next
// run its page faults again: the allocator keeps up to this much for reuse.
constexpr int kKeptFreeMemory = 64 << 20;

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Freed memory at the top of the heap is kept up to 64 MiB rather than trimmed. Requests under
  // 32 MiB come from the heap rather than from a mapping of their own, so freeing them does not
  // unmap pages.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
  mallopt(M_MMAP_THRESHOLD, kKeptFreeMemory / 2);
#endif
}

}  // namespace

Plan PlanJobs(const std::vector<fs::path>& inputs, const fs::path& folder) {
  Plan plan;
  std::error_code ec;
  // The output folder is made absolute once and shared by every job. An empty folder means each
  // input's own parent folder.
  const fs::path common = folder.empty() ? fs::path() : fs::absolute(folder, ec);
  std::map<std::pair<fs::path, std::string>, std::size_t> seen;
  std::map<fs::path, std::size_t> last_of_folder;
  for (const fs::path& input : inputs) {
    Job job;
    job.input = input;
    job.folder = folder.empty() ? fs::absolute(input, ec).parent_path() : common;
    job.stem = input.stem().string();
    job.writes_names = false;
    fs::path key = FolderKey(job.folder);
    // The key is the folder and the stem, so a.dat in two different folders is accepted, but the
    // same stem twice in one folder is refused.
    const auto [it, fresh] = seen.emplace(std::make_pair(key, job.stem), plan.jobs.size());
    if (!fresh) {
      const Job& first = plan.jobs[it->second];
      plan.error = Quoted(first.input) + " and " + Quoted(input) + " would both write " + job.stem +
                   ".out (and " + job.stem + ".plot, ...) into " + Quoted(job.folder) +
                   "; rename one of them or analyse them into different folders (-o)";
      // On a clash the jobs are cleared, so the caller gets either a full plan or only the error.
      plan.jobs.clear();
      return plan;
    }
    // Each later input of a folder overwrites the index. For a/x.dat, a/y.dat and b/z.dat, y and z
    // are marked to write NAMES.dat.
    last_of_folder[std::move(key)] = plan.jobs.size();
    plan.jobs.push_back(std::move(job));
  }
  for (const auto& [key, i] : last_of_folder) plan.jobs[i].writes_names = true;
  return plan;
}

std::string ClosingLine(const std::vector<int>& statuses, bool check) {
  int counts[6] = {0, 0, 0, 0, 0, 0};
  // Any status outside 0 to kExitCancelled is counted as an internal error.
  for (int s : statuses) ++counts[s >= 0 && s <= kExitCancelled ? s : kExitInternal];
  std::string line = "tolven: " + std::to_string(statuses.size()) + " inputs: ";
  struct Part {
    int status;
    const char* analysed;
    const char* checked;
  };
  const Part parts[] = {{kExitSolved, " solved", " without findings"},
                        {kExitNotSolved, " not solved", " with findings"},
                        {kExitStopped, " stopped", " stopped"},
                        {kExitCancelled, " cancelled", " cancelled"},
                        {kExitUsage, " with file errors", " with file errors"},
                        {kExitInternal, " with internal errors", " with internal errors"}};
  bool first = true;
  for (const Part& p : parts) {
    const int n = counts[p.status];
    // The solved count is always written, even when it is 0. The other counts appear only when
    // they are not zero. With check, the words change: for example, "2 without findings, 1 with
    // findings".
    if (n == 0 && p.status != kExitSolved) continue;
    if (!first) line += ", ";
    first = false;
    line += std::to_string(n);
    line += check ? p.checked : p.analysed;
  }
  return line;
}

std::vector<int> RunBatch(const std::vector<Job>& jobs, int threads, const AnalyseInput& analyse,
                          BatchStreams streams) {
  const std::size_t count = jobs.size();
  // 0 asks for one thread per core. The clamp then keeps between 1 and the number of jobs. For
  // example, 8 threads on 3 jobs give 3 workers, and an empty job list gives 1.
  std::size_t workers = threads > 0 ? static_cast<std::size_t>(threads) : std::thread::hardware_concurrency();
  workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(count, 1));
  if (workers > 1) KeepFreedMemoryForReuse();

  std::vector<InputReport> reports(count);
  std::vector<bool> done(count, false);
  // fetch_add hands out each index to exactly one worker without taking the lock.
  std::atomic<std::size_t> next{0};
  std::mutex mutex;  // guards done, printed, running and the streams
  std::size_t printed = 0;
  std::size_t finished = 0;
  std::size_t running = 0;
  const bool progress = streams.progress && count > 1;

  const auto draw_progress = [&] {
    if (!progress) return;
    // The carriage return and the erase-line sequence redraw the indicator in place on a single
    // line.
    streams.err << "\r\033[Ktolven: " << finished << " of " << count << " inputs done, " << running
                << " running" << std::flush;
  };
  const auto clear_progress = [&] {
    if (progress) streams.err << "\r\033[K" << std::flush;
  };
  // Prints every report whose predecessors are all printed.
  const auto print_ready = [&] {
    bool cleared = false;
    // printed is the first report not yet printed, and the loop stops at the first one not done.
    // If input 2 finishes before input 0, it waits until inputs 0 and 1 are printed.
    while (printed < count && done[printed]) {
      if (!cleared) clear_progress();
      cleared = true;
      const InputReport& r = reports[printed];
      // Warnings and failures first, then the summary.
      streams.err << r.err << std::flush;
      streams.out << r.out << std::flush;
      // The printed text is released and only the status is kept for the returned statuses.
      reports[printed] = InputReport{r.status, {}, {}};
      ++printed;
    }
  };

  const auto work = [&] {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++running;
        draw_progress();
      }
      InputReport report;
      try {
        // Only std::exception is caught. Such an input becomes an internal error whose message
        // names the input, and the worker goes on to the next job.
        report = analyse(jobs[i]);
      } catch (const std::exception& e) {
        report.status = kExitInternal;
        report.err = "tolven: " + jobs[i].input.string() + ": internal error: " + e.what() + "\n";
      }
      // The lock is held while printing, so reports from different workers never interleave on the
      // streams.
      std::lock_guard<std::mutex> lock(mutex);
      reports[i] = std::move(report);
      done[i] = true;
      --running;
      ++finished;
      print_ready();
      draw_progress();
    }
  };

  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(work);
  // The calling thread works as well, so only workers minus one extra threads are started.
  work();
  for (std::thread& t : pool) t.join();
  clear_progress();

  std::vector<int> statuses;
  statuses.reserve(count);
  for (const InputReport& r : reports) statuses.push_back(r.status);
  return statuses;
}

}  // namespace tolven::host
