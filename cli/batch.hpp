// Many inputs in one process: the plan of the runs (where each input's files
// go) and the worker threads that carry them out.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tolven::host {

// One input and where its files go.
struct Job {
  std::filesystem::path input;   // as given on the command line
  std::filesystem::path folder;  // absolute folder of its files
  std::string stem;              // NAME of NAME.out, ...
  // NAMES.dat of a folder lists the last input planned into it: only that
  // input's run writes it (the runs themselves take their names from memory).
  bool writes_names = true;
};

struct Plan {
  std::vector<Job> jobs;
  std::string error;  // set when the inputs cannot run together
};

// Places each input next to itself or into the folder (when not empty) and
// marks the last input of each folder as the one that writes NAMES.dat.
// Two inputs whose files would have the same names in the same folder are
// refused: the error names both.
Plan PlanJobs(const std::vector<std::filesystem::path>& inputs, const std::filesystem::path& folder);

// What the run of one input has to say, and its exit status.
struct InputReport {
  int status = 0;
  std::string out;  // for the standard output (summary, files written)
  std::string err;  // for the error stream (warnings, failures)
};

using AnalyseInput = std::function<InputReport(const Job&)>;

struct BatchStreams {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;  // one-line progress indicator on err (a terminal)
};

// Runs every job on up to `threads` worker threads (0: one per core). Each
// input's report is printed in input order as soon as it and the inputs
// before it are done; a failing input never stops the others.
// Returns the exit status of each input, in input order.
std::vector<int> RunBatch(const std::vector<Job>& jobs, int threads, const AnalyseInput& analyse,
                          BatchStreams streams);

// The closing line, e.g. "tolven: 3 inputs: 2 solved, 1 not solved".
std::string ClosingLine(const std::vector<int>& statuses, bool check);

}  // namespace tolven::host
