// Command-line options of the tolven host.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "outcome.hpp"
#include "utilisation.hpp"

namespace tolven::host {

// Exit statuses of the host, from best to worst in the order a batch ranks
// them: solved, not solved, stopped, cancelled at the time limit, file or
// usage error, internal error.
inline constexpr int kExitSolved = 0;
inline constexpr int kExitNotSolved = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 3;
inline constexpr int kExitInternal = 4;
inline constexpr int kExitCancelled = 5;

// The longest time limit taken as given (about 30 years); a longer one is
// this one.
inline constexpr double kMaxTimeoutSeconds = 1e9;

// The worse of two exit statuses (0 < 1 < 3 < 5 < 2 < 4).
int WorseStatus(int a, int b);

struct Options {
  std::vector<std::filesystem::path> inputs;
  std::filesystem::path folder;  // -o DIR; empty: next to each input
  int jobs = 0;                  // -j N; 0: one per core
  bool check = false;            // --check: read and check, no analysis, no files
  bool quiet = false;            // --quiet: no summary
  bool verbose = false;          // --verbose: the engine's console lines too
  bool json = false;             // --json: NAME.json
  bool strict = false;           // --strict: a warning fails the exit status (1)
  bool csv = false;  // --csv: NAME.K.csv per problem and the stage, envelope, tie-back and pressure tables
  double timeout = 0.0;                         // --timeout SECONDS per input; 0: none
  DisplayChoice units = DisplayChoice::kInput;  // --units: the units results are shown in
  bool safety = false;                          // --safety: factor of safety by strength reduction
  CheckOptions checks;  // --section, --section-props, --grade, --fy, --tieback-capacity
};

enum class Action { kRun, kHelp, kVersion, kUsageError };

struct ParsedOptions {
  Action action = Action::kRun;
  Options options;
  std::string error;  // kUsageError: what is wrong
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string_view HelpText();

}  // namespace tolven::host
