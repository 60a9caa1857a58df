// The run of one input file by the host: checks of the file and the folder,
// the analysis (or only the reading, with --check), the plausibility
// warnings, and what it all has to say on the terminal.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "batch.hpp"
#include "options.hpp"

namespace tolven::host {

// Runs into one folder share its NAMES.dat: they write it in turns.
class FolderLocks {
 public:
  std::mutex& For(const std::filesystem::path& folder);

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::mutex> locks_;
};

InputReport AnalyseInputFile(const Job& job, const Options& options, FolderLocks& locks);

}  // namespace tolven::host
