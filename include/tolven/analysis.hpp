// In-memory analyses: the text of an input data file in, the texts of the
// output files and the results of every problem out, without touching the
// file system. The file entry ITOLVEN and the host run the very same path
// with their files in a folder.
//
//   tolven::Analysis a = tolven::Analyse(input_text);
//   if (a.status == tolven::RunResult::kDone)
//     for (const tolven::ProblemResult& p : a.problems) ...
//
// An analysis owns all of its working storage: analyses may run in parallel
// threads.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolven/findings.hpp"

namespace tolven {

// Result of one analysis call (the values ITOLVEN returns).
// kNoNames: NAMES.dat (or the names of an in-memory analysis) could not be
// used or a file of the run could not be opened; the message went to the
// error stream and nothing was analysed. kWriteFailed (the same value): a
// file of the run could not be written completely (a full disk); each such
// file is named on the error stream; it takes precedence over kStopped.
// kStopped: a stop code ended the run. kCancelled: the cancellation flag or
// the deadline of the options ended the run (never a value of ITOLVEN,
// which does not cancel); a file that could not be written takes
// precedence.
enum class RunResult : int {
  kDone = 0,
  kNotRun = 1,
  kNoNames = 2,
  kWriteFailed = 2,
  kStopped = 3,
  kCancelled = 4
};

// How the solution of a problem ended. NOT_SOLVED: the problem ended before
// its solution (input fault, error stop, stop).
enum class EndState { CLOSED, MAXDEFL, ITLIMIT, SINGLE, NOT_SOLVED };

// "CLOSED", "MAXDEFL", "ITLIMIT", "SINGLE" or "NOT_SOLVED".
const char* EndStateName(EndState state);

// Names of the files of a run as NAMES.dat would list them, and the version
// text of the report banner (empty: the engine's version). The names appear
// in the report header; they are keys of the in-memory files.
struct RunNames {
  std::string version;
  std::string input = "input.dat";
  std::string output = "input.out";
  std::string plot = "input.plot";
  std::string monitor = "input.iter";
  std::string curves = "input.pycurves";
  std::string pressure = "input.pressure";
};

// Date and time written in the report header.
struct HeaderTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct ProblemResult;

// What Analysis::problems keeps of each problem once it has ended.
enum class KeptTables {
  kAll,      // every table
  kResults,  // the station, tie-back and restraint results (no pressure table, no p-y curves)
  kNone,     // no table: number, titles, end state, iterations and how it ended
};

// The most bytes of the iteration monitoring file an in-memory analysis
// keeps by default (about 110 000 iterations).
inline constexpr std::size_t kDefaultMonitorLimit = std::size_t{16} << 20;

struct AnalysisOptions {
  RunNames names;
  // Fixed date and time for the report header (reproducible reports);
  // none: the local time at the start of each problem.
  std::optional<HeaderTime> time;
  // false: the records of every problem are read and checked but no problem
  // is solved (the problems end NOT_SOLVED).
  bool solve = true;

  // Cancellation, polled at the start of each problem and at every
  // iteration of a solution: the run ends (RunResult::kCancelled, the
  // problem ends ProblemEnd::kCancelled, the report and the iteration
  // monitoring file end with a line saying so) once the flag, owned by the
  // caller and set from any thread, holds true, or once the deadline has
  // passed.
  const std::atomic<bool>* cancel = nullptr;
  std::optional<std::chrono::steady_clock::time_point> deadline;

  // In-memory analyses (Analyse): the most bytes of the iteration
  // monitoring file kept. A longer file is cut after its last whole line
  // within the limit and ends with a line saying so; 0 keeps only that
  // line. Files in a folder are never cut.
  std::size_t monitor_limit = kDefaultMonitorLimit;

  // Called with the results of each problem as soon as the problem has
  // ended (its continuation code read, or the run ended within it), in
  // order, on the thread of the analysis; then Analysis::problems keeps of
  // it what `kept` says. A caller that streams results keeps kNone.
  std::function<void(const ProblemResult&)> on_problem;
  KeptTables kept = KeptTables::kAll;
};

// ---------------------------------------------------------------------------
// Structured results. Values are in the units of the problem's units flag,
// as the report prints them: English (flag 1) depths in feet, deflections
// in inches, forces in pounds; SI (flag 2) metres and kilonewtons.

// One row of the station results table.
struct StationRow {
  int station = 0;
  double depth = 0.0;  // feet (English) or metres
  double deflection = 0.0;
  double slope = 0.0;          // radians
  double moment = 0.0;         // force times length
  double shear = 0.0;          // force
  double soil_reaction = 0.0;  // force per length of wall
  double net_force = 0.0;      // force per station
  double EI = 0.0;             // force times length squared
};

// A tie-back: the record as read and its results.
struct TieBackRow {
  int number = 0;
  int station = 0;
  double depth = 0.0;    // as input: feet (English) or metres
  double area = 0.0;     // tendon area
  double modulus = 0.0;  // elastic modulus of the tendon
  double unbonded_length = 0.0;
  double angle = 0.0;    // horizontal angle, degrees
  double spacing = 0.0;  // anchor spacing, feet (English) or metres
  double prestress = 0.0;
  double horizontal_force = 0.0;  // per station; tension is negative
  double force = 0.0;             // per station, along the tie-back
  double force_per_tie_back = 0.0;
};

// Force and moment of a restraint record at one station of its range.
struct RestraintRow {
  int record = 0;  // restraint record number, from 1
  int station = 0;
  double depth = 0.0;
  double force = 0.0;
  double moment = 0.0;
};

// One row of the pressure table that loads the stations (the pressure block
// of the plot output file): depth in the internal length unit (inches or
// metres), the rest per unit length of wall.
struct PressureRow {
  double depth = 0.0;
  double load = 0.0;               // load on the wall per length
  double total = 0.0;              // total design pressure times the width
  double effective_active = 0.0;   // effective active, less the uniform surcharge
  double uniform_surcharge = 0.0;  // uniform-surcharge part of the active pressure
  double apparent = 0.0;           // apparent pressure (options 3 and 5)
  double surcharge = 0.0;          // point, line and strip surcharge
  double water = 0.0;              // net water pressure
};

// A p-y curve of the solver: deflection y and soil reaction p per unit
// length of wall (p-multiplier included); p opposes y.
struct SolverCurve {
  int station = 0;
  double depth = 0.0;      // station times the increment length (internal unit)
  bool linked = false;     // interpolated to the next curve of the table
  bool generated = false;  // generated from the soil records (not a curve of the input)
  std::vector<double> y, p;
};

// A wall section: its depth range (feet for English units, metres for SI),
// its cross section and that section's name as given (trailing blanks
// removed).
struct WallSectionRow {
  double top = 0.0;
  double bottom = 0.0;
  int cross_section = 0;
  std::string name;
};

// A fault in the input data file.
struct InputFault {
  int line = 0;             // line of the input data file
  std::string record;       // e.g. "WALL RECORD"
  int field = 0;            // field number from 1; 0 for a whole-line record
  std::string field_name;   // e.g. "INCREMENT LENGTH"
  std::string message;      // e.g. "'ABC' IS NOT A NUMBER"
  std::string report_line;  // the complete line of the output report
};

// How a problem ended.
enum class ProblemEnd {
  kCompleted,   // its records were read through the continuation code
  kInputFault,  // a fault in the input data file (input_fault)
  kErrorStop,   // an error stop (error_stop holds the message, may be empty)
  kStopped,     // a stop (stop_code holds the code, may be empty)
  kCancelled,   // cancelled by the flag or the deadline of the options (error_stop holds the report's line)
};

// How the report labels a problem: a problem of a run without stages (by
// its own title), a construction stage ("Stage No : K" and the first
// title) or a long-term problem after the first ("Long Term :" and the
// first title).
enum class StageKind { kSingle, kStage, kLongTerm };

struct ProblemResult {
  int number = 0;           // problem counter, from 1
  std::string title;        // title record, trailing blanks removed
  std::string stage_label;  // the problem label of the report, trimmed
  StageKind stage = StageKind::kSingle;
  int units = 1;       // units flag
  int increments = 0;  // N
  double increment_length = 0.0;
  // Widths of the problem in the internal length unit (inches or metres):
  // the reference wall width W every result is per, and the widths for
  // earth pressure WA and soil resistance WP when the problem has a
  // wall-information record (0 otherwise).
  double reference_width = 0.0;
  double width_earth_pressure = 0.0;
  double width_soil_resistance = 0.0;
  // Depth of the excavation level in the internal length unit (that of the
  // wall record, or the free height when p-y curves are generated).
  double excavation_level = 0.0;
  std::vector<WallSectionRow> wall_sections;
  EndState end_state = EndState::NOT_SOLVED;
  int iterations = 0;          // the count the report gives
  int stations_exceeding = 0;  // MAXDEFL: stations beyond the allowable deflection
  // Tables of a solution that ended CLOSED or SINGLE (empty otherwise).
  std::vector<StationRow> stations;
  std::vector<TieBackRow> tiebacks;
  std::vector<RestraintRow> restraints;
  // Tables built from the problem's records before the solution.
  std::vector<PressureRow> pressure;
  std::vector<SolverCurve> py_curves;

  ProblemEnd end = ProblemEnd::kCompleted;
  std::optional<InputFault> input_fault;
  std::string error_stop;  // message text of an error stop, or the line of a cancellation
  std::string stop_code;   // code of a stop
  // The likely cause of an input fault or error stop in the user's words,
  // naming the records of the input that can give it with their lines
  // ("" when none is known).
  std::string end_note;

  // Plausibility warnings of its records (those before the p-y curves also
  // when the problem then ended in an error stop or a stop), of its
  // continuation code and, on the last problem, of how the problems of the
  // input ended (lines left unread, a stage count that disagrees); when it
  // was solved, of its deflections on the p-y curves and its equilibrium.
  std::vector<Finding> findings;
};

// The problem was solved: its records read through, the solution CLOSED or
// a single solve.
bool Solved(const ProblemResult& problem);

enum class FileRole { kReport, kPlot, kMonitor, kCurves, kPressure };

struct OutputFile {
  FileRole role = FileRole::kReport;
  std::string name;
  std::string text;
};

struct Analysis {
  RunResult status = RunResult::kDone;
  std::vector<ProblemResult> problems;
  // The files the run created, in role order (report, plot, monitor,
  // curves, pressure); a file the run never opened is missing.
  std::vector<OutputFile> files;
  std::string errors;  // what went to the error stream
  // Every record read from the input data file, in order, with its line.
  std::vector<InputRecord> records;

  // The text of a file by role, or null when it was not written.
  const std::string* File(FileRole role) const;
};

// Analyses the text of an input data file. Never throws for faults of the
// input: they are results. Throws only std::bad_alloc and the like.
Analysis Analyse(std::string_view input_text, const AnalysisOptions& options = {});

// Analyses the input data file options.names.input with the files of the run
// in folder (names relative to it; NAMES.dat is neither read nor written).
// The result's files name the files the run created or emptied, without
// their texts. With input_text, the input data file is read as that text
// instead of from the folder (an input model written as its input data
// file); the report still names options.names.input.
Analysis AnalyseInFolder(const std::filesystem::path& folder, const AnalysisOptions& options = {},
                         std::optional<std::string_view> input_text = std::nullopt);

// Longest file name a run takes (a longer one is cut in NAMES.dat).
int MaxFileNameLength();

// Most increments N a wall may have.
int MaxIncrements();

// The engine's version text (the banner's default).
const char* EngineVersion();

}  // namespace tolven
