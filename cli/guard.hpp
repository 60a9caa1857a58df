// What the host checks before it writes anything: that no file it writes is
// one of the inputs it reads, and that no output name is a symbolic link;
// and why an input cannot be read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch.hpp"

namespace tolven::host {

// The files a run of each job writes beside the engine's five: NAMES.dat
// (by the jobs that write it), NAME.json and NAME.K.csv when asked for.
struct Exports {
  bool json = false;
  bool csv = false;
};

// The first input of the jobs that some job would overwrite (by name, or as
// the same file under another name or a hard link), as a message naming the
// input and the file that would replace it; "" when there is none.
std::string OverwrittenInput(const std::vector<Job>& jobs, Exports exports);

// The first of the paths that is a symbolic link, as a message; "" when
// there is none.
std::string LinkedOutput(const std::vector<std::filesystem::path>& paths);

// "cannot read the input file: " and why, in words (no such file, a
// folder, no permission to read it, ...).
std::string UnreadableInput(const std::filesystem::path& path);

}  // namespace tolven::host
