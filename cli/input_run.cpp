// The run of one input file by the host.
#include "input_run.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "explain.hpp"
#include "tolven/capacity.hpp"
#include "tolven/run.hpp"

namespace fs = std::filesystem;

namespace tolven::host {
namespace {

// The last non-empty line of the engine's console text.
std::string LastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of("\n ");
  if (end == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', end);
  const std::size_t first = start == std::string::npos ? 0 : start + 1;
  std::string line = text.substr(first, end + 1 - first);
  const std::size_t lead = line.find_first_not_of(' ');
  return lead == std::string::npos ? "" : line.substr(lead);
}

}  // namespace

std::mutex& FolderLocks::For(const fs::path& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  return locks_[folder];
}

InputReport AnalyseInputFile(const Job& job, const Options& options, FolderLocks& locks) {
  InputReport report;
  const std::string who = "tolven: " + job.input.string() + ": ";
  const auto file_error = [&](const std::string& message) {
    report.status = kExitUsage;
    report.err += who + message + "\n";
    return report;
  };
  std::error_code ec;
  if (!fs::is_regular_file(job.input, ec)) return file_error("cannot read the input file");
  const fs::path input = fs::absolute(job.input, ec);
  const fs::path& folder = job.folder;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return file_error("cannot create the folder '" + folder.string() + "'");

  // The input is named relative to the run folder when it lies inside it.
  fs::path input_name = input.lexically_relative(folder);
  if (input_name.empty() || *input_name.begin() == "..") input_name = input;
  const std::string& stem = job.stem;
  const std::vector<std::string> outputs = {stem + ".out", stem + ".plot", stem + ".iter", stem + ".pycurves",
                                            stem + ".pressure"};
  if (input_name.string().size() > static_cast<std::size_t>(kFileNameLength) ||
      input_name.string().find('\n') != std::string::npos) {
    return file_error("the input file name is longer than " + std::to_string(kFileNameLength) + " characters");
  }
  if (outputs[3].size() > static_cast<std::size_t>(kFileNameLength)) {
    return file_error("the input file name is too long to derive output names from");
  }

  std::ostringstream console;
  RunResult result = RunResult::kDone;
  {
    std::lock_guard<std::mutex> lock(locks.For(folder));
    {
      std::ofstream names(folder / "NAMES.dat", std::ios::trunc);
      names << TOLVEN_VERSION << "\n\n\n0\n" << input_name.string() << '\n';
      for (const std::string& name : outputs) names << name << '\n';
      if (!names) return file_error("cannot write '" + (folder / "NAMES.dat").string() + "'");
    }
    // Files of an earlier run under these names would be taken for new ones.
    for (const std::string& name : outputs) fs::remove(folder / name, ec);
    result = AnalyseFolder(folder, console);
  }
  const std::string engine_lines = console.str();
  if (options.verbose || result == RunResult::kNoNames) report.err += engine_lines;
  if (result == RunResult::kNoNames) {
    report.status = kExitUsage;
    return report;
  }
  if (!options.quiet) {
    for (const std::string& name : outputs) {
      const fs::path path = folder / name;
      if (fs::exists(path, ec)) report.out += path.string() + '\n';
    }
  }
  if (result == RunResult::kStopped) {
    std::string code = LastLine(engine_lines);
    if (code != "1" && code != "2" && code != "4") code.clear();
    report.status = kExitStopped;
    report.err += who + "the analysis was stopped" + (code.empty() ? " (no stop code)" : " with stop code " + code) +
                  ": " + ExplainStop(code, engine_lines) + "\n";
  }
  return report;
}

}  // namespace tolven::host
