// A run with in-memory input and output for the cross-section tests.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "input/cross_sections.hpp"
#include "run/run.hpp"

namespace tolven::testing {

class SectionRun {
 public:
  // Units flag 1 (English) or 2 (SI) with the matching labels.
  explicit SectionRun(int units = 1, const std::string& input = "")
      : run_(std::make_unique<Run>(std::filesystem::path(), err_)) {
    run_->files.out.OpenInMemory();
    run_->files.input.OpenText(input);
    run_->control.units = units;
    SelectLabels(run_->labels, units == 2 ? -1 : 1);
  }

  Run& run() { return *run_; }
  Run* operator->() { return run_.get(); }
  ReportSink& sink() { return run_->sink(); }

  // The cross-section step on the run's records and input.
  void ReadCrossSections() {
    tolven::ReadCrossSections(run_->files.input, run_->sink(), run_->control, run_->wall_sections,
                              run_->sections);
  }

  // Starts the next problem of the same run on new input text and a fresh
  // output; the working storage keeps what the earlier problem left.
  void NextInput(const std::string& input) {
    run_->files.input.OpenText(input);
    run_->files.out.OpenInMemory();
  }

  const std::string& Out() const { return run_->files.out.contents(); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Out());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // True when the lines appear in the output one after the other.
  bool HasLines(const std::vector<std::string>& expected) const {
    const std::vector<std::string> lines = Lines();
    if (expected.empty()) return true;
    for (std::size_t i = 0; i + expected.size() <= lines.size(); ++i) {
      bool all = true;
      for (std::size_t j = 0; j < expected.size() && all; ++j) all = lines[i + j] == expected[j];
      if (all) return true;
    }
    return false;
  }

 private:
  std::ostringstream err_;
  std::unique_ptr<Run> run_;
};

}  // namespace tolven::testing
