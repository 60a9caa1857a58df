// Runs the analysis of the folder given on the command line (NAMES.dat and
// the input data file in it) through the engine linked in, and checks that
// ITOLVEN is there too. Exit status 0 when the analysis ran to its end.
#include <tolven/itolven.hpp>
#include <tolven/run.hpp>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: consumer FOLDER\n";
    return 2;
  }
  if (ITOLVEN(1) != 1) {
    std::cerr << "consumer: ITOLVEN(1) must return 1\n";
    return 1;
  }
  const tolven::RunResult result = tolven::AnalyseFolder(std::filesystem::path(argv[1]), std::cerr);
  return result == tolven::RunResult::kDone ? 0 : 1;
}
