// Analyses the input data file given on the command line in memory through
// the engine linked in (tolven/analysis.hpp), writes the report to the
// given file, and checks that ITOLVEN is there too. Exit status 0 when the
// analysis ran and every problem closed.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <tolven/analysis.hpp>
#include <tolven/itolven.hpp>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: consumer INPUT REPORT\n";
    return 2;
  }
  if (ITOLVEN(1) != 1) {
    std::cerr << "consumer: ITOLVEN(1) must return 1\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  tolven::AnalysisOptions options;
  options.names.version = "1.0.0";
  options.names.input = "input.dat";
  options.names.output = "output.out";
  options.names.plot = "plot.plot";
  const tolven::Analysis analysis = tolven::Analyse(text.str(), options);
  const std::string* report = analysis.File(tolven::FileRole::kReport);
  if (analysis.status != tolven::RunResult::kDone || report == nullptr || analysis.problems.empty()) {
    std::cerr << "consumer: the analysis did not run\n" << analysis.errors;
    return 1;
  }
  for (const tolven::ProblemResult& problem : analysis.problems) {
    if (problem.end_state != tolven::EndState::CLOSED) {
      std::cerr << "consumer: problem " << problem.number << " ended "
                << tolven::EndStateName(problem.end_state) << '\n';
      return 1;
    }
  }
  std::ofstream(argv[2], std::ios::binary) << *report;
  return 0;
}
