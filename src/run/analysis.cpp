// One analysis run: NAMES.dat, the files of the run, the problem loop and
// the end of analysis.
#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "check/checks.hpp"
#include "check/end_notes.hpp"
#include "input/cross_sections.hpp"
#include "input/first_records.hpp"
#include "input/loads.hpp"
#include "input/py_curves.hpp"
#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"
#include "report/plot_file.hpp"
#include "run/capture.hpp"
#include "run/engine.hpp"
#include "run/platform.hpp"
#include "run/problem_solution.hpp"
#include "run/run.hpp"
#include "solver/wall_model.hpp"
#include "stations/station_tables.hpp"

namespace tolven {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.pop_back();
  return text;
}

// A line of NAMES.dat, taken character by character, cut to its field width.
// A line too long to be a name makes NAMES.dat unreadable.
bool ReadNamesLine(std::istream& in, std::size_t width, std::string& line) {
  bool too_long = false;
  if (!ReadBoundedLine(in, line, too_long) || too_long) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > width) line.resize(width);
  return true;
}

// The fourth line holds one integer in free format.
bool IsFreeFormatInteger(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t,");
  if (i == std::string::npos) return false;
  if (line[i] == '+' || line[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  if (i == digits) return false;
  return i == line.size() || line[i] == ' ' || line[i] == ',' || line[i] == '/' || line[i] == '\t';
}

// Reads NAMES.dat; false after writing the message to the error stream.
bool ReadNames(Run& run) {
  const std::optional<std::string> text = run.store.ReadText("NAMES.dat");
  std::istringstream in(text.value_or(std::string()));
  std::string version, reserved, code;
  std::string names[6];
  bool ok = text.has_value() && ReadNamesLine(in, kVersionLength, version) &&
            ReadNamesLine(in, 256, reserved) && ReadNamesLine(in, 256, reserved) &&
            ReadNamesLine(in, 256, code) && IsFreeFormatInteger(code);
  for (std::string& name : names) ok = ok && ReadNamesLine(in, kFileNameLength, name);
  if (ok && TrimRight(names[0]).empty()) ok = false;
  if (!ok) {
    run.err << " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n";
    return false;
  }
  version.resize(kVersionLength, ' ');
  run.state.version = version;
  run.files.input_name = TrimRight(names[0]);
  run.files.output_name = TrimRight(names[1]);
  run.files.plot_name = TrimRight(names[2]);
  run.files.monitor_name = TrimRight(names[3]);
  run.files.curve_name = TrimRight(names[4]);
  run.files.pressure_name = TrimRight(names[5]);
  return true;
}

bool OpenFiles(Run& run) {
  RunFiles& f = run.files;
  if (!run.store.OpenForReading(f.input_name, f.input)) {
    run.err << " ERROR -- CANNOT OPEN THE INPUT DATA FILE " << f.input_name << '\n';
    return false;
  }
  struct Output {
    TextFile* file;
    const std::string* name;
  };
  for (const Output& o :
       {Output{&f.out, &f.output_name}, Output{&f.plot, &f.plot_name}, Output{&f.monitor, &f.monitor_name}}) {
    if (o.name->empty() || !run.store.OpenForWriting(*o.name, *o.file)) {
      run.err << " ERROR -- CANNOT OPEN THE FILE " << *o.name << '\n';
      run.store.TellIfLink(*o.name, run.err);
      return false;
    }
  }
  return true;
}

// Closes the files of the run and names on the error stream every file that
// could not be written completely; false if there was one.
bool CloseFiles(Run& run) {
  RunFiles& f = run.files;
  f.input.Close();
  const bool out = f.out.Close();
  const bool plot = f.plot.Close();
  const bool monitor = f.monitor.Close();
  struct Written {
    bool complete;
    const std::string& name;
  };
  bool complete = true;
  for (const Written& w :
       {Written{out, f.output_name}, Written{plot, f.plot_name}, Written{monitor, f.monitor_name},
        Written{!f.curve_write_failed, f.curve_name}, Written{!f.pressure_write_failed, f.pressure_name}}) {
    if (w.complete) continue;
    run.err << " ERROR -- THE FILE " << w.name << " COULD NOT BE WRITTEN COMPLETELY\n";
    complete = false;
  }
  return complete;
}

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};

// The local time, or the fixed time of the options.
std::optional<HeaderTime> TimeOfAnalysis(const EngineOptions& options) {
  if (options.time) return options.time;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!LocalTime(now, local)) return std::nullopt;
  return HeaderTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

void WriteDate(TextFile& out, const EngineOptions& options) {
  const std::optional<HeaderTime> time = TimeOfAnalysis(options);
  if (!time || time->month < 1 || time->month > 12) return;  // no date line
  out.Write(TOLVEN_LAYOUT("(15X,'Date:  ',A,' ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)"),
            {kMonthNames[static_cast<std::size_t>(time->month - 1)], I(time->day), I(time->year),
             I(time->hour), I(time->minute), I(time->second)});
}

void WriteHeader(Run& run, const EngineOptions& options) {
  TextFile& out = run.files.out;
  out.Write(TOLVEN_LAYOUT("(5X,73('='),/,/,"
                          "20X,'  TOLVEN for Windows, Version ',A12,/,/,"
                          "20X,'   A Program for the Analysis of ',/,"
                          "20X,'   Flexible Retaining Walls ',/,/,"
                          "5X,73('='),/,/)"),
            {std::string_view(run.state.version)});
  const FileNameParts input = SplitFileName(run.files.input_name);
  const FileNameParts output = SplitFileName(run.files.output_name);
  const FileNameParts plot = SplitFileName(run.files.plot_name);
  out.Write(
      TOLVEN_LAYOUT("(5X,'Path to file locations      : ',A,A,/,5X,'Name of input data file     : ',A,A)"),
      {std::string_view(input.drive), std::string_view(input.directory), std::string_view(input.name),
       std::string_view(input.extension)});
  out.Write(TOLVEN_LAYOUT("(5X,'Name of output file         : ',A,A)"),
            {std::string_view(output.name), std::string_view(output.extension)});
  out.Write(TOLVEN_LAYOUT("(5X,'Name of plot output file    : ',A,A)"),
            {std::string_view(plot.name), std::string_view(plot.extension)});
  out.Write(TOLVEN_LAYOUT("(' ')"));
  out.Write(
      TOLVEN_LAYOUT("(5X,73('-'),/,"
                    "26X,'Time and Date of Analysis',/,"
                    "5X,73('-'),/)"));
  WriteDate(out, options);
}

// The problem label by the number of stages and the problem counter.
void WriteLabelLayout(Run& run, TextFile& file) {
  file.Write(TOLVEN_LAYOUT("(/,6X,A)"), {std::string_view(run.state.ProblemLabel(run.control.stages))});
}

void WriteProblemLabel(Run& run) {
  for (TextFile* file : {&run.files.out, &run.files.monitor}) {
    file->Write(TOLVEN_LAYOUT("(' ')"));
    WriteLabelLayout(run, *file);
  }
}

void SelectProblemLabels(Run& run) {
  if (run.control.english()) run.state.label_selector = 1;
  if (run.control.si()) run.state.label_selector = -1;
  SelectLabels(run.labels, run.state.label_selector);
}

// What the checks of the records of problem `number` look at.
ProblemInput CheckedInput(const Run& run, int number, std::string_view title_line) {
  return ProblemInput{run.input(), run.pressure.table, number, LastProblemRecords(run.files.record_log),
                      title_line};
}

// Warnings of a check of the records, none when the check met data outside
// the working storage. A check never changes what the run writes.
template <typename Checks>
std::vector<Finding> Warnings(Checks checks) {
  try {
    return checks();
  } catch (const std::out_of_range&) {
    return {};
  }
}

// A table dropped with its storage.
template <typename Row>
void Drop(std::vector<Row>& table) {
  std::vector<Row>().swap(table);
}

// What Analysis::problems keeps of a problem that has ended.
void KeepTables(ProblemResult& p, KeptTables kept) {
  if (kept == KeptTables::kAll) return;
  Drop(p.pressure);
  Drop(p.py_curves);
  if (kept == KeptTables::kResults) return;
  Drop(p.stations);
  Drop(p.tiebacks);
  Drop(p.restraints);
}

// The problems of a run and their results as they come.
struct ProblemLoop {
  Run& run;
  const EngineOptions& options;
  std::vector<ProblemResult>& problems;
  Cancellation cancel{options.cancel, options.deadline};
  int current = 0;               // the problem being analysed, from 1
  bool records_read = false;     // its records before the solution are read
  std::vector<Finding> found{};  // the warnings about its records
  std::string title_line{};      // its title record as read
  std::size_t ended = 0;         // problems handed to on_problem

  // Adds the result of the current problem with its warnings.
  void Add(ProblemResult result) {
    result.findings = std::move(found);
    found.clear();
    problems.push_back(std::move(result));
  }

  // Every problem so far has ended: each solved one gets the warnings about
  // its deflections on the p-y curves, then each goes to the caller's
  // callback once and keeps the tables the options ask for.
  void HandOver() {
    for (; ended < problems.size(); ++ended) {
      ProblemResult& p = problems[ended];
      if (Solved(p)) {
        for (Finding& f : CheckDeflectionsOnCurves(p)) p.findings.push_back(std::move(f));
      }
      if (options.on_problem) options.on_problem(p);
      KeepTables(p, options.kept);
    }
  }

  // The result of the current problem, captured now if it has none yet,
  // marked with how it ended.
  ProblemResult& End(ProblemEnd end) {
    if (current == 0) current = 1;
    if (static_cast<int>(problems.size()) < current) Add(CaptureProblem(run, current, records_read, nullptr));
    ProblemResult& p = problems.back();
    p.end = end;
    return p;
  }
};

// One problem, from the title record to the continuation code. Returns true
// when the analysis ends after it.
bool AnalyseProblem(ProblemLoop& loop) {
  Run& run = loop.run;
  RecordReader& in = run.files.input;
  ReportSink& sink = run.sink();
  loop.HandOver();
  ++loop.current;
  loop.records_read = false;
  loop.found.clear();
  run.state.continuation = 0;
  run.control.units = 1;
  // Couples, restraints and tie-backs belong to the problem that reads them:
  // a problem without wall sections reads none and must not report an
  // earlier one's.
  run.records.load_count = 0;
  run.records.restraint_count = 0;
  run.records.tie_back_count = 0;
  run.state.StartProblem(ReadTitleRecord(in));
  loop.title_line = in.line();
  PollCancellation(loop.cancel, 0);
  ReadControlRecord(in, run.control);
  if (run.state.problem_counter >= 2) {
    run.files.out.Write(TOLVEN_LAYOUT("(' ')"));
    run.files.out.Write(TOLVEN_LAYOUT("(' ')"));
  }
  WriteHeader(run, loop.options);
  WriteProblemLabel(run);
  SelectProblemLabels(run);
  EchoControlRecord(sink, run.control);
  ReadWallRecord(in, sink, run.control, run.wall);
  ReadSpecifiedPoints(in, sink, run.control, run.wall, run.specified);
  ClearStationTables(run.stations, run.wall);
  ReadWallSections(in, sink, run.control, run.wall_sections);
  if (run.control.wall_sections > 0) {
    ReadCrossSections(in, sink, run.control, run.wall_sections, run.sections);
    ReadStiffnessAndLoads(in, sink, run.control, run.wall, run.wall_sections, run.sections, run.records,
                          run.stations);
    ReadPyFactors(in, sink, run.control, run.records);
    const EarthPressureValues pressure = ApplyEarthPressure(
        in, sink,
        PressureFile{run.store, run.files.pressure_name, run.files.pressure_write_failed,
                     &run.files.pressure_file},
        run.control, run.wall, run.records, run.pressure, run.stations, ReadSoilAndSurchargeRecords);
    if (pressure.user_curves) run.control.user_curves = *pressure.user_curves;
  }
  // The warnings about the records before the p-y curves come before the
  // check below the wall tip and the p-y generation, which may end the run.
  loop.found =
      Warnings([&] { return CheckRecordsBeforeCurves(CheckedInput(run, loop.current, loop.title_line)); });
  if (run.control.wall_sections > 0) CheckBeyondEnd(sink, run.wall, run.stations);
  const PyStepValues py =
      ReadPyCurves(in, sink, run.control, run.wall,
                   CurveFileTarget{run.store, run.files.curve_name, run.files.curve_write_failed,
                                   &run.files.curve_file, &run.files.curve_reader},
                   run.records, run.curves);
  if (py.excavation_level) run.wall.excavation_level = *py.excavation_level;
  if (py.cycles) run.records.cycles = *py.cycles;
  if (py.label_selector) SelectLabels(run.labels, *py.label_selector);
  loop.records_read = true;
  for (Finding& f :
       Warnings([&] { return CheckCurveRecords(CheckedInput(run, loop.current, loop.title_line)); })) {
    loop.found.push_back(std::move(f));
  }
  if (loop.options.after_records) loop.options.after_records(run);
  if (loop.options.solve) {
    WriteLabelLayout(run, run.files.out);
    const SolutionOutcome outcome = SolveProblem(sink, run.input(), run.model(), run.results, loop.cancel);
    run.state.solution_failure = Reported(outcome) ? 0 : 1;
    loop.Add(CaptureProblem(run, loop.current, true, &outcome));
    ProblemResult& p = loop.problems.back();
    for (Finding& f : CheckEquilibrium(p, run.input(), run.stations)) p.findings.push_back(std::move(f));
  } else {
    loop.Add(CaptureProblem(run, loop.current, true, nullptr));
  }

  std::int32_t code = 0;
  in.Read("CONTINUATION CODE", {{"CONTINUATION CODE", &code}});
  run.state.continuation = code;
  const std::span<const InputRecord> log = LastProblemRecords(run.files.record_log);
  for (Finding& f : Warnings([&] {
         return CheckContinuation(CheckedInput(run, loop.current, loop.title_line), log.back(), code,
                                  in.rest_of_line());
       })) {
    loop.problems.back().findings.push_back(std::move(f));
  }
  if (code == run.control.stages || code == 0) return true;
  run.state.plot_code = code == 9 ? 2 : run.control.stages;
  WriteClosingBlock(sink, run.input(), run.results, run.state.plot_code, run.state.solution_failure != 0);
  if (run.state.solution_failure != 0) run.state.plot_code = 0;
  return false;
}

// The problems read to a continuation code that ends the run: the lines
// left unread after it, and a stage count that disagrees.
void CheckEndOfProblems(ProblemLoop& loop) {
  Run& run = loop.run;
  const std::span<const InputRecord> log = LastProblemRecords(run.files.record_log);
  if (loop.problems.empty() || log.empty()) return;
  const RecordReader::UnreadLines unread = run.files.input.ReadToEnd();
  const auto control =
      std::find_if(log.begin(), log.end(), [](const InputRecord& r) { return r.record == "CONTROL RECORD"; });
  RunEnd end{static_cast<int>(loop.problems.size()),
             run.control.stages,
             control != log.end() ? control->line : 0,
             run.state.continuation,
             log.back().line,
             unread.first,
             unread.count};
  for (Finding& f : CheckRunEnd(end)) loop.problems.back().findings.push_back(std::move(f));
}

void EndAnalysis(Run& run) {
  run.files.out.Write(TOLVEN_LAYOUT("(/,/,'     END OF ANALYSIS                             ')"));
  run.files.monitor.Write(TOLVEN_LAYOUT("(/,/,'     END OF ANALYSIS                             ')"));
  ReportSink& sink = run.sink();
  WriteClosingBlock(sink, run.input(), run.results, run.state.plot_code, run.state.solution_failure != 0);
}

InputFault FaultOf(const InputError& e) {
  const std::string line = e.what();
  const std::size_t first = line.find_first_not_of(' ');
  return InputFault{e.line(),       e.record(), e.field(),
                    e.field_name(), e.fault(),  first == std::string::npos ? line : line.substr(first)};
}

// A cancelled run: its last line in the report and the iteration monitoring
// file says so; the files are closed with what they hold.
RunResult EndCancelled(Run& run, ProblemLoop& loop, const CancelRun& cancel) {
  std::string line = "ANALYSIS CANCELLED -- " + std::string(cancel.reason) + " IN PROBLEM " +
                     std::to_string(std::max(loop.current, 1));
  if (cancel.iteration > 0) line += ", ITERATION " + std::to_string(cancel.iteration);
  for (TextFile* file : {&run.files.out, &run.files.monitor}) {
    file->Write(TOLVEN_LAYOUT("(/,/,'     ',A)"), {std::string_view(line)});
  }
  loop.End(ProblemEnd::kCancelled).error_stop = line;
  return CloseFiles(run) ? RunResult::kCancelled : RunResult::kWriteFailed;
}

// Cut to its field width and without trailing blanks, as the run reads a
// name from NAMES.dat.
std::string NameAsRead(std::string name) {
  if (name.size() > static_cast<std::size_t>(kFileNameLength)) name.resize(kFileNameLength);
  return TrimRight(std::move(name));
}

}  // namespace

const char* EngineVersion() { return TOLVEN_VERSION; }

const char* EndStateName(EndState state) {
  switch (state) {
    case EndState::CLOSED:
      return "CLOSED";
    case EndState::MAXDEFL:
      return "MAXDEFL";
    case EndState::ITLIMIT:
      return "ITLIMIT";
    case EndState::SINGLE:
      return "SINGLE";
    case EndState::NOT_SOLVED:
      break;
  }
  return "NOT_SOLVED";
}

bool Solved(const ProblemResult& p) {
  return p.end == ProblemEnd::kCompleted &&
         (p.end_state == EndState::CLOSED || p.end_state == EndState::SINGLE);
}

int MaxFileNameLength() { return kFileNameLength; }

int MaxIncrements() { return kMaxIncrements; }

const std::string* Analysis::File(FileRole role) const {
  for (const OutputFile& f : files) {
    if (f.role == role) return &f.text;
  }
  return nullptr;
}

namespace {

// The problems that have not been handed over yet, the last with the likely
// cause of how it ended, and the records read.
void EndRun(ProblemLoop& loop, Analysis& analysis) {
  if (loop.ended < loop.problems.size()) {
    ProblemResult& last = loop.problems.back();
    try {
      if (last.end_note.empty()) last.end_note = EndNote(last, loop.run.input(), loop.run.files.record_log);
    } catch (const std::out_of_range&) {
      last.end_note.clear();
    }
  }
  loop.HandOver();
  analysis.records = std::move(loop.run.files.record_log);
}

}  // namespace

Analysis AnalyseStore(FileStore& store, std::ostream& err, const EngineOptions& options) {
  Analysis analysis;
  auto run = std::make_unique<Run>(store, err);
  if (!ReadNames(*run)) {
    analysis.status = RunResult::kNoNames;
    return analysis;
  }
  if (!OpenFiles(*run)) {
    CloseFiles(*run);
    analysis.status = RunResult::kNoNames;
    return analysis;
  }
  run->files.input.SetRecordLog(&run->files.record_log, options.record_values);
  run->state.problem_counter = 0;
  run->state.plot_code = 1;
  ProblemLoop loop{*run, options, analysis.problems};
  try {
    try {
      while (!AnalyseProblem(loop)) {
      }
      CheckEndOfProblems(loop);
    } catch (const EndOfAnalysis& e) {
      loop.End(ProblemEnd::kErrorStop).error_stop = e.message;
    } catch (const InputError& e) {
      run->files.out.Write(TOLVEN_LAYOUT("(/,/,A)"), {std::string_view(e.what())});
      loop.End(ProblemEnd::kInputFault).input_fault = FaultOf(e);
    } catch (const std::out_of_range&) {
      run->files.out.Write(TOLVEN_LAYOUT("(/,/,'     ERROR -- DATA OUTSIDE THE WORKING STORAGE')"));
      loop.End(ProblemEnd::kErrorStop).error_stop = "ERROR -- DATA OUTSIDE THE WORKING STORAGE";
    }
    EndAnalysis(*run);
  } catch (const StopRun& stop) {
    if (!stop.code.empty()) run->err << stop.code << '\n';
    // A stop of the earth pressure or p-y computation comes after the
    // problem's records before the p-y curves are read: their warnings say
    // what to check.
    if (loop.found.empty() && static_cast<int>(loop.problems.size()) < loop.current) {
      loop.found = Warnings(
          [&] { return CheckRecordsBeforeCurves(CheckedInput(*run, loop.current, loop.title_line)); });
    }
    ProblemResult& stopped = loop.End(ProblemEnd::kStopped);
    stopped.stop_code = stop.code;
    stopped.end_note = StopNote(stop.code, stop.cause);
    analysis.status = CloseFiles(*run) ? RunResult::kStopped : RunResult::kWriteFailed;
    EndRun(loop, analysis);
    return analysis;
  } catch (const CancelRun& cancel) {
    analysis.status = EndCancelled(*run, loop, cancel);
    EndRun(loop, analysis);
    return analysis;
  }
  if (!CloseFiles(*run)) analysis.status = RunResult::kWriteFailed;
  EndRun(loop, analysis);
  return analysis;
}

RunResult AnalyseFolder(const std::filesystem::path& folder, std::ostream& error_stream) {
  FolderStore store(folder);
  return AnalyseStore(store, error_stream, EngineOptions{}).status;
}

namespace {

// NAMES.dat listing the given names; none when a name holds a line end.
std::optional<std::string> NamesText(const RunNames& n) {
  const std::string* lines[] = {&n.version, &n.input, &n.output, &n.plot, &n.monitor, &n.curves, &n.pressure};
  for (const std::string* line : lines) {
    if (line->find_first_of("\n\r") != std::string::npos) return std::nullopt;
  }
  std::string names = n.version.empty() ? std::string(EngineVersion()) : n.version;
  names += "\n\n\n0\n";
  for (std::size_t i = 1; i < std::size(lines); ++i) names += *lines[i] + '\n';
  return names;
}

Analysis NamesWithLineEnd() {
  Analysis analysis;
  analysis.status = RunResult::kNoNames;
  analysis.errors = " ERROR -- A FILE NAME HOLDS A LINE END\n";
  return analysis;
}

// The output files of the names by role, as the run reads their names.
std::vector<std::pair<FileRole, std::string>> OutputNames(const RunNames& n) {
  return {{FileRole::kReport, NameAsRead(n.output)},
          {FileRole::kPlot, NameAsRead(n.plot)},
          {FileRole::kMonitor, NameAsRead(n.monitor)},
          {FileRole::kCurves, NameAsRead(n.curves)},
          {FileRole::kPressure, NameAsRead(n.pressure)}};
}

// The files of a run in a folder with NAMES.dat from memory; notes the files
// the run opens for writing.
// The input data file is read from input_text when there is one.
class NamedFolderStore final : public FileStore {
 public:
  NamedFolderStore(const std::filesystem::path& folder, std::string names, std::string input_name,
                   std::optional<std::string_view> input_text)
      : folder_(folder),
        names_(std::move(names)),
        input_name_(std::move(input_name)),
        input_text_(input_text) {}

  std::optional<std::string> ReadText(const std::string& name) const override {
    if (name == "NAMES.dat") return names_;
    return folder_.ReadText(name);
  }
  bool OpenForReading(const std::string& name, RecordReader& reader) const override {
    if (input_text_ && name == input_name_) {
      reader.OpenText(std::string(*input_text_));
      return true;
    }
    return folder_.OpenForReading(name, reader);
  }
  bool OpenForWriting(const std::string& name, TextFile& file) override {
    written_.push_back(name);
    return folder_.OpenForWriting(name, file);
  }
  bool IsLink(const std::string& name) const override { return folder_.IsLink(name); }
  bool Written(const std::string& name) const {
    return std::find(written_.begin(), written_.end(), name) != written_.end();
  }

 private:
  FolderStore folder_;
  std::string names_;
  std::string input_name_;
  std::optional<std::string_view> input_text_;
  std::vector<std::string> written_;
};

}  // namespace

Analysis AnalyseText(std::string_view input_text, const EngineOptions& options) {
  const RunNames& n = options.names;
  std::optional<std::string> names = NamesText(n);
  if (!names) return NamesWithLineEnd();
  MemoryStore store;
  store.Limit(NameAsRead(n.monitor), options.monitor_limit);
  store.Put("NAMES.dat", std::move(*names));
  store.Put(NameAsRead(n.input), std::string(input_text));

  std::ostringstream err;
  Analysis analysis = AnalyseStore(store, err, options);
  analysis.errors = err.str();
  if (analysis.status == RunResult::kNoNames) return analysis;
  for (const auto& [role, name] : OutputNames(n)) {
    if (const std::string* text = store.Find(name)) analysis.files.push_back(OutputFile{role, name, *text});
  }
  return analysis;
}

Analysis AnalyseInFolder(const std::filesystem::path& folder, const AnalysisOptions& options,
                         std::optional<std::string_view> input_text) {
  std::optional<std::string> names = NamesText(options.names);
  if (!names) return NamesWithLineEnd();
  NamedFolderStore store(folder, std::move(*names), NameAsRead(options.names.input), input_text);
  EngineOptions engine;
  static_cast<AnalysisOptions&>(engine) = options;
  std::ostringstream err;
  Analysis analysis = AnalyseStore(store, err, engine);
  analysis.errors = err.str();
  for (const auto& [role, name] : OutputNames(options.names)) {
    if (store.Written(name)) analysis.files.push_back(OutputFile{role, name, ""});
  }
  return analysis;
}

Analysis Analyse(std::string_view input_text, const AnalysisOptions& options) {
  EngineOptions engine;
  static_cast<AnalysisOptions&>(engine) = options;
  return AnalyseText(input_text, engine);
}

}  // namespace tolven
