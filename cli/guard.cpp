// The host's checks of its outputs against its inputs and against links.
#include "guard.hpp"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "tolven/files.hpp"

namespace fs = std::filesystem;

namespace tolven::host {
namespace {

// A file as named on disk: links and dot-dot folded, for comparing names.
fs::path Key(const fs::path& path) {
  // Absolute then weakly canonical resolves links and dot-dot in the existing part of the path; on
  // any error the lexically normal form is used, which folds dot-dot but no links.
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path.lexically_normal() : key;
}

struct Output {
  fs::path path;
  std::string role;
};

// Lists each file a job writes as folder/stem plus extension: the five report files always,
// NAMES.dat when the job writes names, the JSON export when asked; the per-problem CSV files are
// checked separately because their names depend on problem numbers.
std::vector<Output> OutputsOf(const Job& job, Exports exports) {
  const auto at = [&](const std::string& extension, std::string role) {
    return Output{job.folder / (job.stem + extension), std::move(role)};
  };
  std::vector<Output> outputs = {
      at(".out", "output report"),
      at(".plot", "plot output file"),
      at(".iter", "iteration monitoring file"),
      at(".pycurves", "generated p-y curve file"),
      at(".pressure", "pressure distribution file"),
  };
  if (job.writes_names) outputs.push_back(Output{job.folder / "NAMES.dat", "list of file names"});
  if (exports.json) outputs.push_back(at(".json", "JSON export"));
  return outputs;
}

// The stem of a name NAME.K.csv (K a problem number), or "" for any other.
std::string CsvStem(const std::string& name) {
  // E.g. "wall.3.csv" gives "wall", while "wall.csv" and "wall.3a.csv" give "".
  constexpr std::string_view kCsv = ".csv";
  if (name.size() <= kCsv.size() || name.compare(name.size() - kCsv.size(), kCsv.size(), kCsv) != 0)
    return "";
  const std::string rest = name.substr(0, name.size() - kCsv.size());
  const std::size_t dot = rest.find_last_of('.');
  if (dot == std::string::npos || dot + 1 == rest.size()) return "";
  for (std::size_t i = dot + 1; i < rest.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(rest[i])) == 0) return "";
  }
  return rest.substr(0, dot);
}

std::string Refusal(const fs::path& input, const fs::path& output, const std::string& role,
                    const Job& writer) {
  std::string text = "the input '";
  for (const std::string& part : {input.string(), std::string("' would be overwritten: '"), output.string(),
                                  "' is the " + role + " of the input '", writer.input.string()}) {
    text += part;
  }
  return text + "'; nothing was written: rename the input or write the files into another folder (-o DIR)";
}

// An input that is the same file as the output under another name (a hard
// link, or a name the system takes for the same file).
const Job* SameFileAs(const std::vector<Job>& jobs, const fs::path& output) {
  std::error_code ec;
  // Only an existing regular file can share its identity with an input; a comparison that errors
  // counts as not the same file.
  if (!fs::is_regular_file(output, ec)) return nullptr;
  for (const Job& job : jobs) {
    if (fs::equivalent(job.input, output, ec)) return &job;
  }
  return nullptr;
}

}  // namespace

std::string OverwrittenInput(const std::vector<Job>& jobs, Exports exports) {
  std::map<fs::path, const Job*> inputs;
  // On equal keys emplace keeps the first job, so duplicate inputs report the first.
  for (const Job& job : jobs) inputs.emplace(Key(job.input), &job);
  std::error_code ec;
  for (const Job& writer : jobs) {
    for (const Output& o : OutputsOf(writer, exports)) {
      const auto it = inputs.find(Key(o.path));
      const Job* input = it != inputs.end() ? it->second : nullptr;
      // Only a file of several names can be an input under another name.
      const std::uintmax_t names = fs::hard_link_count(o.path, ec);
      // A failed link count, such as for an output not yet written, skips the identity test.
      if (input == nullptr && !ec && names > 1) input = SameFileAs(jobs, o.path);
      // The first clash found is returned; an empty result means no input would be overwritten.
      if (input != nullptr) return Refusal(input->input, o.path, o.role, writer);
    }
  }
  if (!exports.csv) return "";
  std::map<std::pair<fs::path, std::string>, const Job*> writers;
  // Any input named NAME.K.csv in the folder of a job with stem NAME is refused, whatever K is,
  // since any problem number could produce that name.
  for (const Job& job : jobs) writers.emplace(std::make_pair(Key(job.folder), job.stem), &job);
  for (const auto& [key, job] : inputs) {
    const std::string stem = CsvStem(key.filename().string());
    if (stem.empty()) continue;
    const auto it = writers.find(std::make_pair(key.parent_path(), stem));
    if (it != writers.end()) return Refusal(job->input, key, "CSV export", *it->second);
  }
  return "";
}

std::string LinkedOutput(const std::vector<fs::path>& paths) {
  for (const fs::path& path : paths) {
    // Only the first link found is reported.
    if (IsSymbolicLink(path.string())) {
      std::string text(1, '\'');
      text += path.string();
      return text +
             "' is a symbolic link where an output file goes; no file is written through a link: remove "
             "it or write the files into another folder (-o DIR)";
    }
  }
  return "";
}

std::string UnreadableInput(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // status follows links, so a dangling link reads as not found and is told apart by
  // symlink_status; the not-found and folder cases are tested before the error code so they get
  // their own wording rather than the system's message.
  const fs::file_status status = fs::status(path, ec);
  std::string why;
  if (status.type() == fs::file_type::not_found) {
    why = fs::symlink_status(path, ec).type() == fs::file_type::symlink
              ? "it is a symbolic link to a file that does not exist"
              : "there is no such file (check the name and the folder it is run from)";
  } else if (status.type() == fs::file_type::directory) {
    why = "it is a folder; give the input data file in it";
  } else if (ec) {
    why = ec.message();
  } else if (status.type() != fs::file_type::regular) {
    why = "it is not a regular file";
  } else if (!std::ifstream(path, std::ios::binary)) {
    // An existing regular file that still fails to open gets the permission wording; otherwise the
    // read itself is blamed.
    why = "it cannot be opened (no permission to read it?)";
  } else {
    why = "reading it failed";
  }
  return "cannot read the input file: " + why;
}

}  // namespace tolven::host
