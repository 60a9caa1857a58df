// The run object: all working storage of one analysis call. The problem
// loop hands every step the groups of it that the step reads (as const) and
// fills; nothing is shared between runs.
#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "format/file_store.hpp"
#include "format/layout.hpp"
#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/labels.hpp"
#include "model/pressure.hpp"
#include "model/problem.hpp"
#include "model/problem_records.hpp"
#include "model/records.hpp"
#include "model/results.hpp"
#include "model/sections.hpp"
#include "model/stations.hpp"
#include "tolven/analysis.hpp"

namespace tolven {

// Names of the files of a run, as read from NAMES.dat (trailing blanks
// removed), and the resolved paths.
struct RunFiles {
  std::string input_name, output_name, plot_name, monitor_name, curve_name, pressure_name;
  RecordReader input;
  TextFile out;      // output report
  TextFile plot;     // plot output file
  TextFile monitor;  // iteration monitoring file
  // The generated p-y curve file and the pressure distribution file could
  // not be written completely (named on the error stream at the end).
  bool curve_write_failed = false;
  bool pressure_write_failed = false;
  // The writers of those two files and the reader of the curve file, used
  // at every problem: kept for the run so that their buffers are reused
  // rather than given back to the system and taken again.
  TextFile curve_file;
  TextFile pressure_file;
  RecordReader curve_reader;
  // Every record read from the input data file, with its line.
  std::vector<InputRecord> record_log;
};

// A run: its files, the state kept from one problem to the next, the records
// of the current problem, the wall model, the tables of the earth pressure
// step, and the result stores the closing block of the plot file
// reads. The record and model groups are bases so that a step can be handed
// exactly the group it reads (run.control stays the control record).
struct Run : ProblemRecords, WallModel {
  // Files in a folder (empty: the current directory).
  explicit Run(std::filesystem::path run_folder, std::ostream& error_stream);
  // Files in the given store, which outlives the run.
  Run(FileStore& file_store, std::ostream& error_stream);

 private:
  std::unique_ptr<FileStore> own_store_;

 public:
  FileStore& store;   // where the files of the run live
  std::ostream& err;  // error stream (console)

  // Lives for the whole run.
  RunFiles files;
  RunState state;
  UnitLabels labels;
  ResultStores results;  // the most recent solution's, kept for the plot file

  // Working tables of the earth pressure step.
  PressureTables pressure;

  const ProblemRecords& input() const { return *this; }
  WallModel& model() { return *this; }
  const WallModel& model() const { return *this; }

  // The report sink of the run's files, labels and error stream.
  ReportSink& sink() { return sink_; }

 private:
  ReportSink sink_{files.out, files.plot, files.monitor, labels, err};
};

// Runs the analysis described by NAMES.dat in the given folder.
RunResult AnalyseFolder(const std::filesystem::path& folder, std::ostream& error_stream);

}  // namespace tolven
