// tolven: command-line host of the wall analysis engine. Analyses one or
// more input data files, each in its own run, and says on the terminal how
// each problem ended.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "batch.hpp"
#include "convert.hpp"
#include "design.hpp"
#include "guard.hpp"
#include "input_run.hpp"
#include "options.hpp"

namespace host = tolven::host;

// Picks one of three commands by the first argument alone: exactly "convert" or "design" hands
// every later argument to that command, before any option is parsed and before "--" could mark it
// as an input. Otherwise the options are parsed; help, version and usage errors end there. The
// jobs are planned, and unless --check is given, refused when a file written with the asked
// exports would replace an input; either refusal exits with the usage status before anything runs.
// Then the batch runs each job through AnalyseInputFile, is told whether stderr is a terminal, and
// the exit status is the worst of the jobs' by WorseStatus; the closing line is printed only for
// two or more inputs.
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "convert") {
    return host::Convert(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  if (argc > 1 && std::string(argv[1]) == "design") {
    return host::DesignCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  const host::ParsedOptions parsed = host::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case host::Action::kHelp:
      std::cout << host::HelpText();
      return host::kExitSolved;
    case host::Action::kVersion:
      std::cout << "tolven " << TOLVEN_VERSION << '\n';
      return host::kExitSolved;
    case host::Action::kUsageError:
      std::cerr << "tolven: " << parsed.error << "\nTry 'tolven --help'.\n";
      return host::kExitUsage;
    case host::Action::kRun:
      break;
  }
  const host::Options& options = parsed.options;
  host::Plan plan = host::PlanJobs(options.inputs, options.folder);
  if (plan.error.empty() && !options.check) {
    plan.error = host::OverwrittenInput(plan.jobs, host::Exports{options.json, options.csv});
  }
  if (!plan.error.empty()) {
    std::cerr << "tolven: " << plan.error << '\n';
    return host::kExitUsage;
  }
  const std::vector<int> statuses = host::RunBatch(
      plan.jobs, options.jobs, [&](const host::Job& job) { return host::AnalyseInputFile(job, options); },
      host::BatchStreams{std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
  int worst = host::kExitSolved;
  for (int s : statuses) worst = host::WorseStatus(worst, s);
  if (statuses.size() > 1) std::cerr << host::ClosingLine(statuses, options.check) << '\n';
  return worst;
}
