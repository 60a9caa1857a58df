// The one path of every analysis: NAMES.dat and the files of a run in a file
// store, the problems of the input data file, and their structured results.
// ITOLVEN, the folder runs and the in-memory analyses all go through it.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "format/file_store.hpp"
#include "tolven/analysis.hpp"

namespace tolven {

struct Run;

// Options for callers inside the project: the public options and a hook.
struct EngineOptions : AnalysisOptions {
  // Called after the records of a problem have been read, before its
  // solution.
  std::function<void(const Run&)> after_records;
  // true: every record of Analysis::records keeps its values.
  bool record_values = false;
};

// Runs the NAMES.dat of the store with its files in the store; what goes to
// the error stream goes to err. The result's files are left empty.
Analysis AnalyseStore(FileStore& store, std::ostream& err, const EngineOptions& options);

// Analyses input text with its files in memory (Analyse with the hooks).
Analysis AnalyseText(std::string_view input_text, const EngineOptions& options);

}  // namespace tolven
