// tolven: command-line host of the wall analysis engine. Prepares a run
// folder with NAMES.dat for one input data file, runs the analysis there and
// prints the paths of the files written.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tolven/capacity.hpp"
#include "tolven/run.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: tolven [-o DIR] INPUT\n"
    "\n"
    "Analyses the flexible retaining wall described by the input data file INPUT\n"
    "(one or more problems or construction stages) and writes, next to INPUT or\n"
    "into DIR:\n"
    "  NAME.out        output report (input echo and results)\n"
    "  NAME.plot       plot output file (pressures, p-y curves, station results)\n"
    "  NAME.iter       iteration monitoring file\n"
    "  NAME.pycurves   generated p-y curve file (when curves are generated)\n"
    "  NAME.pressure   pressure distribution file (when pressures are generated)\n"
    "  NAMES.dat       the list of these names read by the engine\n"
    "where NAME is the name of INPUT without its extension.\n"
    "\n"
    "Options:\n"
    "  -o DIR          write the files into DIR (created if missing)\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 analysis done (errors in the input data are reported in the\n"
    "output report); 2 usage error or a file that cannot be read or written;\n"
    "3 the analysis was stopped with a stop code (shown on stderr); 4 internal error.\n";

struct Options {
  fs::path input;
  fs::path folder;
};

int UsageError(const std::string& message) {
  std::cerr << "tolven: " << message << "\nTry 'tolven --help'.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (a == "--version") {
      std::cout << "tolven " << TOLVEN_VERSION << '\n';
      return 0;
    }
    if (a == "-o") {
      if (i + 1 >= args.size()) return UsageError("option -o needs a folder");
      options.folder = args[++i];
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return UsageError("unknown option '" + a + "'");
    } else if (options.input.empty()) {
      options.input = a;
    } else {
      return UsageError("only one input file may be given");
    }
  }
  if (options.input.empty()) return UsageError("no input file given");

  std::error_code ec;
  if (!fs::is_regular_file(options.input, ec)) {
    std::cerr << "tolven: cannot read input file '" << options.input.string() << "'\n";
    return 2;
  }
  const fs::path input = fs::absolute(options.input, ec);
  fs::path folder = options.folder.empty() ? input.parent_path() : fs::absolute(options.folder, ec);
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "tolven: cannot create folder '" << folder.string() << "'\n";
    return 2;
  }

  // The input is named relative to the run folder when it lies inside it.
  fs::path input_name = input.lexically_relative(folder);
  if (input_name.empty() || *input_name.begin() == "..") input_name = input;
  const std::string stem = input.stem().string();
  const std::vector<std::string> outputs = {stem + ".out", stem + ".plot", stem + ".iter", stem + ".pycurves",
                                            stem + ".pressure"};
  if (input_name.string().size() > static_cast<std::size_t>(tolven::kFileNameLength) ||
      input_name.string().find('\n') != std::string::npos) {
    std::cerr << "tolven: the input file name is longer than " << tolven::kFileNameLength << " characters\n";
    return 2;
  }
  if (outputs[3].size() > static_cast<std::size_t>(tolven::kFileNameLength)) {
    std::cerr << "tolven: the input file name is too long to derive output names from\n";
    return 2;
  }

  {
    std::ofstream names(folder / "NAMES.dat", std::ios::trunc);
    names << TOLVEN_VERSION << "\n\n\n0\n" << input_name.string() << '\n';
    for (const std::string& name : outputs) names << name << '\n';
    if (!names) {
      std::cerr << "tolven: cannot write '" << (folder / "NAMES.dat").string() << "'\n";
      return 2;
    }
  }

  // Files of an earlier run under these names would be taken for new ones.
  for (const std::string& name : outputs) fs::remove(folder / name, ec);

  tolven::RunResult result = tolven::RunResult::kDone;
  try {
    result = tolven::AnalyseFolder(folder, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "tolven: internal error: " << e.what() << '\n';
    return 4;
  }
  // Also kWriteFailed (the same value): a file named on the error stream
  // could not be written completely.
  if (result == tolven::RunResult::kNoNames) return 2;
  for (const std::string& name : outputs) {
    const fs::path path = folder / name;
    if (fs::exists(path, ec)) std::cout << path.string() << '\n';
  }
  if (result == tolven::RunResult::kStopped) {
    std::cerr << "tolven: the analysis was stopped (stop code on the line above, if any)\n";
    return 3;
  }
  return 0;
}
