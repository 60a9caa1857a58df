// The run of one input file by the host: checks of the file and the folder,
// the analysis (or only the reading, with --check), the plausibility
// warnings, and what it all has to say on the terminal.
#pragma once

#include <filesystem>

#include "batch.hpp"
#include "options.hpp"

namespace tolven::host {

InputReport AnalyseInputFile(const Job& job, const Options& options);

}  // namespace tolven::host
