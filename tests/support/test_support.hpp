// Helpers for end-to-end tests: run an input data file in a fresh folder and
// compare the files written with the expected ones under tests/data/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "run/run.hpp"

namespace tolven::testing {

struct CaseOutput {
  RunResult result = RunResult::kDone;
  std::string out;       // output report
  std::string plot;      // plot output file
  std::string monitor;   // iteration monitoring file
  std::string curves;    // generated p-y curve file ("" if not written)
  std::string pressure;  // pressure distribution file ("" if not written)
  std::string err;       // error stream
};

// A fresh, empty folder under the system temp folder, removed by the caller.
std::filesystem::path MakeTempFolder(const std::string& tag);

// Writes NAMES.dat and the input data file (input.dat) into a fresh folder,
// runs the analysis there and returns what it wrote.
CaseOutput RunInput(const std::string& input_text);

// Reads a whole file ("" if it does not exist).
std::string ReadFile(const std::filesystem::path& path);

// What the tolven host printed and its exit status (-1 when it did not exit).
struct HostOutcome {
  int status = -1;
  std::string out, err;
};

// Runs the tolven host with the arguments (shell words). With an empty
// err_file the error stream is merged into out; otherwise it goes to that
// file and is read back into err.
HostOutcome RunHost(const std::string& arguments, const std::filesystem::path& err_file = {});

// Replaces the date-and-time line and the path lines of every report
// header with fixed markers, so that reports compare across runs.
std::string MaskHeader(const std::string& report);

// Runs tests/data/<name>.dat and compares the output report (masked), the
// plot output file, the iteration monitoring file, the generated p-y curve
// file and the pressure distribution file with <name>.out, <name>.plot,
// <name>.mon, <name>.pycurves and <name>.pressure (the last two absent when
// the case does not write them). With TOLVEN_UPDATE_GOLDEN=1 in the
// environment the expected files are written instead (review them before
// committing).
void ExpectGolden(const std::string& name);

// The earth pressure step on the run's records and tables, with the number
// of user curves it hands back applied as the problem loop applies it.
void ApplyEarthPressureStep(tolven::Run& run);

// A fixture holding one run whose output, plot and monitoring files are
// kept in memory, with the English labels selected.
class MemoryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<tolven::Run>(std::filesystem::path(), err);
    run->files.out.OpenInMemory();
    run->files.plot.OpenInMemory();
    run->files.monitor.OpenInMemory();
    SelectLabels(run->labels, 1);
  }

  // Runs one step on the given input text; false when it ended the analysis.
  template <typename Step>
  bool Completes(const std::string& input, Step step) {
    run->files.input.OpenText(input);
    try {
      step(*run);
    } catch (const EndOfAnalysis&) {
      return false;
    }
    return true;
  }

  const std::string& out() const { return run->files.out.contents(); }

  std::ostringstream err;
  std::unique_ptr<tolven::Run> run;
};

}  // namespace tolven::testing
