// The run of one input file by the host.
#include "input_run.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "checks.hpp"
#include "explain.hpp"
#include "export.hpp"
#include "format/file_store.hpp"
#include "model/capacity.hpp"
#include "model/run.hpp"
#include "run/engine.hpp"
#include "summary.hpp"

namespace fs = std::filesystem;

namespace tolven::host {
namespace {

// The files of a run: NAMES.dat from memory, everything else from the store
// beneath; the input data file's reader keeps a log of the records read.
class HostStore final : public FileStore {
 public:
  HostStore(FileStore& files, std::string names, std::string input_name, std::vector<RecordStart>& log)
      : files_(files), names_(std::move(names)), input_name_(std::move(input_name)), log_(log) {}

  std::optional<std::string> ReadText(const std::string& name) const override {
    if (name == "NAMES.dat") return names_;
    return files_.ReadText(name);
  }
  bool OpenForReading(const std::string& name, RecordReader& reader) const override {
    if (!files_.OpenForReading(name, reader)) return false;
    if (name == input_name_) reader.SetRecordLog(&log_);
    return true;
  }
  bool OpenForWriting(const std::string& name, TextFile& file) override {
    return files_.OpenForWriting(name, file);
  }

 private:
  FileStore& files_;
  std::string names_;
  std::string input_name_;
  std::vector<RecordStart>& log_;
};

bool ReadWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

bool WriteWhole(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::mutex& FolderLocks::For(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  return locks_[folder];
}

InputReport AnalyseInputFile(const Job& job, const Options& options, FolderLocks& locks) {
  InputReport report;
  const std::string shown = job.input.string();
  const auto file_error = [&](const std::string& message) {
    report.status = WorseStatus(report.status, kExitUsage);
    report.err += "tolven: " + shown + ": " + message + "\n";
    return report;
  };
  std::error_code ec;
  std::string text;
  if (!fs::is_regular_file(job.input, ec) || !ReadWhole(job.input, text)) {
    return file_error("cannot read the input file");
  }
  const fs::path input = fs::absolute(job.input, ec);
  const fs::path& folder = job.folder;
  if (!options.check) {
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
      return file_error("cannot create the folder '" + folder.string() + "'");
  }

  // The input is named relative to the run folder when it lies inside it.
  fs::path input_path = input.lexically_relative(folder);
  if (input_path.empty() || *input_path.begin() == "..") input_path = input;
  const std::string input_name = input_path.string();
  const std::string& stem = job.stem;
  RunNames names;
  names.input = input_name;
  names.output = stem + ".out";
  names.plot = stem + ".plot";
  names.monitor = stem + ".iter";
  names.curves = stem + ".pycurves";
  names.pressure = stem + ".pressure";
  const std::vector<std::string> outputs = {names.output, names.plot, names.monitor, names.curves,
                                            names.pressure};
  if (input_name.size() > static_cast<std::size_t>(kFileNameLength) ||
      input_name.find('\n') != std::string::npos) {
    return file_error("the input file name is longer than " + std::to_string(kFileNameLength) +
                      " characters");
  }
  if (names.curves.size() > static_cast<std::size_t>(kFileNameLength)) {
    return file_error("the input file name is too long to derive output names from");
  }
  std::string names_text = std::string(EngineVersion()) + "\n\n\n0\n";
  for (const std::string* line :
       {&names.input, &names.output, &names.plot, &names.monitor, &names.curves, &names.pressure}) {
    names_text += *line + '\n';
  }

  // Warnings of each problem whose records were read, by problem number.
  std::vector<RecordStart> log;
  std::map<int, std::vector<Finding>> warnings;
  EngineOptions engine;
  engine.names = names;
  engine.solve = !options.check;
  engine.after_records = [&](const Run& run) {
    warnings[run.state.problem_counter] = CheckProblem(run, LastProblemRecords(log));
  };

  MemoryStore memory;
  FolderStore on_disk(folder);
  if (options.check) {
    memory.Put(input_name, text);
  } else {
    std::lock_guard<std::mutex> lock(locks.For(folder));
    if (!WriteWhole(folder / "NAMES.dat", names_text)) {
      return file_error("cannot write '" + (folder / "NAMES.dat").string() + "'");
    }
  }
  if (!options.check) {
    // Files of an earlier run under these names would be taken for new ones.
    for (const std::string& name : outputs) fs::remove(folder / name, ec);
  }
  HostStore store(options.check ? static_cast<FileStore&>(memory) : on_disk, names_text, input_name, log);
  std::ostringstream console;
  const Analysis analysis = AnalyseStore(store, console, engine);
  const std::string engine_lines = console.str();

  if (options.verbose || analysis.status == RunResult::kNoNames) report.err += engine_lines;
  if (analysis.status == RunResult::kNoNames) {
    report.status = kExitUsage;
    return report;
  }

  const std::vector<ProblemResult>& problems = analysis.problems;
  const bool several = problems.size() > 1;
  // "INPUT:LINE: " (or "INPUT: " without a line), as compilers point at a line.
  const auto where = [&](int line) {
    std::string at = shown;
    if (line > 0) {
      at += ':';
      at += std::to_string(line);
    }
    at += ": ";
    return at;
  };
  const auto problem_tag = [&](const ProblemResult& p) {
    return several ? "problem " + std::to_string(p.number) + ": " : std::string();
  };
  std::size_t warning_count = 0;
  std::size_t fault_count = 0;
  std::vector<std::vector<Finding>> per_problem(problems.size());
  for (std::size_t k = 0; k < problems.size(); ++k) {
    const ProblemResult& p = problems[k];
    if (const auto it = warnings.find(p.number); it != warnings.end()) per_problem[k] = it->second;
    if (Solved(p)) {
      for (Finding& f : CheckDeflectionsOnCurves(p)) per_problem[k].push_back(std::move(f));
    }
    for (const Finding& f : per_problem[k]) {
      report.err += where(f.line) + "warning: " + problem_tag(p) + f.text + "\n";
      ++warning_count;
    }
  }

  // One line per problem that did not end cleanly.
  int status = kExitSolved;
  for (const ProblemResult& p : problems) {
    const std::string tag = problem_tag(p);
    switch (p.end) {
      case ProblemEnd::kInputFault: {
        ++fault_count;
        status = WorseStatus(status, kExitNotSolved);
        const InputFault& f = *p.input_fault;
        std::string line = where(f.line) + "error: " + tag + f.record;
        if (f.field > 0) line += ", field " + std::to_string(f.field) + " (" + f.field_name + ")";
        line += ": " + f.message + "\n";
        const bool end_of_file = f.message.find("END OF FILE") != std::string::npos;
        const std::string hint = CountHint(log, f.record, end_of_file);
        if (!hint.empty()) line += where(0) + "note: likely cause: " + hint + "\n";
        report.err += line;
        continue;
      }
      case ProblemEnd::kErrorStop: {
        ++fault_count;
        status = WorseStatus(status, kExitNotSolved);
        std::string line =
            where(0) + "error: " + tag + (p.error_stop.empty() ? "the analysis ended" : p.error_stop);
        const std::string cause = ExplainErrorStop(p.error_stop);
        if (!cause.empty()) line += "; likely cause: " + cause;
        report.err += line + "\n";
        continue;
      }
      case ProblemEnd::kStopped:
        status = WorseStatus(status, kExitStopped);
        report.err += where(0) + "error: " + tag + "the analysis was stopped" +
                      (p.stop_code.empty() ? " (no stop code)" : " with stop code " + p.stop_code) + ": " +
                      ExplainStop(p.stop_code, engine_lines) + "\n";
        continue;
      case ProblemEnd::kCompleted:
        break;
    }
    if (options.check) continue;
    if (p.end_state == EndState::MAXDEFL) {
      status = WorseStatus(status, kExitNotSolved);
      report.err += where(0) + "error: " + tag + "the maximum allowable deflection was exceeded at " +
                    Plural(static_cast<std::size_t>(p.stations_exceeding), "station") + " after " +
                    Plural(static_cast<std::size_t>(p.iterations), "iteration") +
                    " (MAXDEFL): no results; check the wall stiffness, supports and soil, or the limit\n";
    } else if (p.end_state == EndState::ITLIMIT) {
      status = WorseStatus(status, kExitNotSolved);
      report.err += where(0) + "error: " + tag + "the solution did not close within the tolerance in " +
                    Plural(static_cast<std::size_t>(p.iterations), "iteration") +
                    " (ITLIMIT): no results; raise the maximum number of iterations or the tolerance\n";
    }
  }
  if (options.check && warning_count > 0) status = WorseStatus(status, kExitNotSolved);
  report.status = WorseStatus(report.status, status);

  if (options.check) {
    if (!options.quiet) {
      report.out += shown + ": " + Plural(problems.size(), "problem") + " read";
      if (fault_count == 0 && warning_count == 0 && status == kExitSolved) {
        report.out += ", nothing found\n";
      } else {
        report.out +=
            ", " + Plural(fault_count, "input fault") + ", " + Plural(warning_count, "warning") + "\n";
      }
    }
    return report;
  }

  if (!options.quiet) {
    report.out += shown + "\n";
    for (const ProblemResult& p : problems) report.out += SummaryBlock(p);
  }
  if (options.json) {
    const fs::path path = folder / (stem + ".json");
    if (!WriteWhole(path, ResultsJson(input_name, problems, per_problem))) {
      file_error("cannot write '" + path.string() + "'");
    }
  }
  if (options.csv) {
    for (const ProblemResult& p : problems) {
      const std::string csv = StationsCsv(p);
      if (csv.empty()) continue;
      const fs::path path = folder / (stem + "." + std::to_string(p.number) + ".csv");
      if (!WriteWhole(path, csv)) file_error("cannot write '" + path.string() + "'");
    }
  }
  if (!options.quiet) {
    // The files written, on one line: the first by its path, the others by
    // their extension.
    std::string line;
    for (const std::string& name : outputs) {
      const fs::path path = folder / name;
      if (!fs::exists(path, ec)) continue;
      line += line.empty() ? "  wrote " + path.string() : " " + path.extension().string();
    }
    if (!line.empty()) report.out += line + '\n';
    report.out += '\n';
  }
  return report;
}

}  // namespace tolven::host
