// The run of one input file by the host.
#include "input_run.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "convert.hpp"
#include "export.hpp"
#include "guard.hpp"
#include "safety.hpp"
#include "summary.hpp"
#include "tolven/analysis.hpp"
#include "tolven/files.hpp"
#include "utilisation.hpp"

namespace fs = std::filesystem;

namespace tolven::host {
namespace {

bool ReadWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Writes the file (never through a link); "" or why it could not be written.
std::string WriteWhole(const fs::path& path, const std::string& text) {
  if (WriteWholeFile(path.string(), text)) return "";
  std::string why = "cannot write '" + path.string() + "'";
  if (IsSymbolicLink(path.string())) why += ": it is a symbolic link, and no file is written through a link";
  return why;
}

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Where a message points: "INPUT:LINE: " (or "INPUT: " without a line), as
// compilers point at a line, and "problem K: " when the input holds several.
struct Teller {
  std::string shown;
  bool several = false;
  bool lines = true;  // false: the lines are those of a JSON input model's input data file

  std::string Where(int line) const {
    std::string at = shown;
    if (line > 0 && lines) {
      at += ':';
      at += std::to_string(line);
    }
    at += ": ";
    return at;
  }
  std::string Tag(const ProblemResult& p) const {
    return several ? "problem " + std::to_string(p.number) + ": " : std::string();
  }
};

// The output names of an input whose files are NAME.out, ...; NAMES.dat
// lists them after the engine's version.
RunNames NamesOf(const std::string& input_name, const std::string& stem) {
  RunNames names;
  names.input = input_name;
  names.output = stem + ".out";
  names.plot = stem + ".plot";
  names.monitor = stem + ".iter";
  names.curves = stem + ".pycurves";
  names.pressure = stem + ".pressure";
  return names;
}

std::string NamesText(const RunNames& names) {
  std::string text = std::string(EngineVersion()) + "\n\n\n0\n";
  for (const std::string* line :
       {&names.input, &names.output, &names.plot, &names.monitor, &names.curves, &names.pressure}) {
    text += *line + '\n';
  }
  return text;
}

// Why the names cannot go into NAMES.dat ("" when they can): a line of it
// ends at a line end and loses its trailing blanks.
std::string NamesFault(const RunNames& names) {
  const auto longest = static_cast<std::size_t>(MaxFileNameLength());
  if (names.input.find_first_of("\n\r") != std::string::npos) {
    return "the input file name holds a line end, which the list of file names (NAMES.dat) cannot hold";
  }
  if (!names.input.empty() && (names.input.back() == ' ' || names.input.back() == '\t')) {
    return "the input file name ends in a blank, which the list of file names (NAMES.dat) drops";
  }
  if (names.input.size() > longest) {
    return "the input file name is longer than " + std::to_string(longest) + " characters";
  }
  if (names.curves.size() > longest) {
    return "the input file name is too long to derive output names from";
  }
  return "";
}

// What a problem that did not end cleanly has to say, and the exit status
// it gives (kExitSolved and no text for a clean end).
struct EndNote {
  int status = kExitSolved;
  bool fault = false;  // an input fault or an error stop
  std::string text;
};

EndNote InputFaultNote(const ProblemResult& p, const Teller& t) {
  const InputFault& f = *p.input_fault;
  std::string line = t.Where(f.line) + "error: " + t.Tag(p) + f.record;
  if (f.field > 0) line += ", field " + std::to_string(f.field) + " (" + f.field_name + ")";
  line += ": " + f.message + "\n";
  if (!p.end_note.empty()) line += t.Where(0) + "note: likely cause: " + p.end_note + "\n";
  return EndNote{kExitNotSolved, true, line};
}

EndNote EndStateNote(const ProblemResult& p, const Teller& t) {
  const std::string start = t.Where(0) + "error: " + t.Tag(p);
  if (p.end_state == EndState::MAXDEFL) {
    return EndNote{kExitNotSolved, false,
                   start + "the maximum allowable deflection was exceeded at " +
                       Plural(static_cast<std::size_t>(p.stations_exceeding), "station") + " after " +
                       Plural(static_cast<std::size_t>(p.iterations), "iteration") +
                       " (MAXDEFL): no results; check the wall stiffness, supports and soil, or the limit\n"};
  }
  if (p.end_state == EndState::ITLIMIT) {
    return EndNote{kExitNotSolved, false,
                   start + "the solution did not close within the tolerance in " +
                       Plural(static_cast<std::size_t>(p.iterations), "iteration") +
                       " (ITLIMIT): no results; raise the maximum number of iterations or the tolerance\n"};
  }
  return EndNote{};
}

EndNote ProblemEndNote(const ProblemResult& p, const Teller& t, bool check) {
  switch (p.end) {
    case ProblemEnd::kInputFault:
      return InputFaultNote(p, t);
    case ProblemEnd::kErrorStop: {
      // The first line of the message; the likely cause stands for the rest.
      const std::string message = p.error_stop.substr(0, p.error_stop.find('\n'));
      std::string line =
          t.Where(0) + "error: " + t.Tag(p) + (message.empty() ? "the analysis ended" : message);
      if (!p.end_note.empty()) line += "; likely cause: " + p.end_note;
      return EndNote{kExitNotSolved, true, line + "\n"};
    }
    case ProblemEnd::kStopped:
      return EndNote{kExitStopped, false,
                     t.Where(0) + "error: " + t.Tag(p) + "the analysis was stopped" +
                         (p.stop_code.empty() ? " (no stop code)" : " with stop code " + p.stop_code) + ": " +
                         p.end_note + "\n"};
    case ProblemEnd::kCancelled:
      return EndNote{
          kExitCancelled, false,
          t.Where(0) + "error: " + t.Tag(p) +
              "the analysis was cancelled at the time limit (--timeout): no results from here on\n"};
    case ProblemEnd::kCompleted:
      break;
  }
  return check ? EndNote{} : EndStateNote(p, t);
}

// The line of --check for an input.
std::string CheckLine(const std::string& shown, std::size_t problems, std::size_t faults,
                      std::size_t warnings, int status) {
  std::string line = shown + ": " + Plural(problems, "problem") + " read";
  if (faults == 0 && warnings == 0 && status == kExitSolved) return line + ", nothing found\n";
  return line + ", " + Plural(faults, "input fault") + ", " + Plural(warnings, "warning") + "\n";
}

// The files written, on one line: the first by its path, the others by
// their extension ("" when none was written).
std::string WrittenLine(const fs::path& folder, const std::vector<std::string>& outputs) {
  std::error_code ec;
  std::string line;
  for (const std::string& name : outputs) {
    const fs::path path = folder / name;
    if (!fs::exists(path, ec)) continue;
    if (line.empty()) {
      line = "  wrote ";
      line += path.string();
    } else {
      line += ' ';
      line += path.extension().string();
    }
  }
  return line.empty() ? line : line + '\n';
}

// The run of one input, step by step; each step adds to the report.
class InputRun {
 public:
  InputRun(const Job& job, const Options& options) : job_(job), options_(options), checks_(options.checks) {
    teller_.shown = job.input.string();
  }

  InputReport Execute() {
    if (!Prepare() || !WriteNames()) return report_;
    RunEngine();
    if (analysis_.status == RunResult::kNoNames) {
      report_.status = kExitUsage;
      return report_;
    }
    teller_.several = analysis_.problems.size() > 1;
    TellWarnings();
    TellEnds();
    if (options_.check) {
      if (!options_.quiet) {
        report_.out +=
            CheckLine(teller_.shown, analysis_.problems.size(), fault_count_, warning_count_, status_);
      }
      return report_;
    }
    if (!options_.quiet) {
      report_.out += teller_.shown + "\n" + summaries_;
      report_.out += StagesBlock(analysis_.problems, options_.units);
    }
    if (checks_.Asked()) {
      verdict_ = CheckWall(analysis_.problems, checks_, options_.units);
      if (!options_.quiet) report_.out += verdict_.text;
    }
    if (options_.safety) {
      const Safety safety = FactorOfSafety(text_);
      safety_json_ = SafetyJson(safety);
      if (!options_.quiet) report_.out += SafetyText(safety);
    }
    WriteExports();
    if (!options_.quiet) report_.out += WrittenLine(job_.folder, outputs_) + '\n';
    return report_;
  }

 private:
  void FileError(const std::string& message) {
    report_.status = WorseStatus(report_.status, kExitUsage);
    report_.err += "tolven: " + teller_.shown + ": " + message + "\n";
  }

  // Reads the input, makes the folder and the names; false after a file error.
  bool Prepare() {
    std::error_code ec;
    if (!fs::is_regular_file(job_.input, ec) || !ReadWhole(job_.input, text_)) {
      FileError(UnreadableInput(job_.input));
      return false;
    }
    if (job_.input.extension() == ".json" && !ReadJsonModel()) return false;
    const fs::path input = fs::absolute(job_.input, ec);
    const fs::path& folder = job_.folder;
    if (!options_.check) {
      fs::create_directories(folder, ec);
      if (!fs::is_directory(folder, ec)) {
        FileError("cannot create the folder '" + folder.string() + "'");
        return false;
      }
    }
    // The input is named relative to the run folder when it lies inside it.
    fs::path input_path = input.lexically_relative(folder);
    if (input_path.empty() || *input_path.begin() == "..") input_path = input;
    names_ = NamesOf(input_path.string(), job_.stem);
    outputs_ = {names_.output, names_.plot, names_.monitor, names_.curves, names_.pressure};
    if (const std::string fault = NamesFault(names_); !fault.empty()) {
      FileError(fault);
      return false;
    }
    names_text_ = NamesText(names_);
    return options_.check || RefuseLinks();
  }

  // No output name may be a symbolic link (the engine would refuse to write
  // through it half-way); false after naming the first.
  bool RefuseLinks() {
    std::vector<fs::path> paths;
    for (const std::string& name : outputs_) paths.push_back(job_.folder / name);
    if (job_.writes_names) paths.push_back(job_.folder / "NAMES.dat");
    if (options_.json) paths.push_back(job_.folder / (job_.stem + ".json"));
    const std::string fault = LinkedOutput(paths);
    if (!fault.empty()) FileError(fault);
    return fault.empty();
  }

  // A JSON input model is analysed as its input data file; false after its
  // faults.
  bool ReadJsonModel() {
    std::error_code ec;
    const fs::path beside = job_.input.parent_path().empty() ? fs::path(".") : job_.input.parent_path();
    if (options_.json && job_.stem + ".json" == job_.input.filename().string() &&
        fs::equivalent(job_.folder, beside, ec)) {
      FileError("--json would write NAME.json over the input; use -o DIR");
      return false;
    }
    const JsonReading reading = InputFromJson(text_);
    if (!reading.model) {
      report_.err += ModelFaults(teller_.shown, reading.faults);
      report_.status = WorseStatus(report_.status, kExitNotSolved);
      return false;
    }
    text_ = WriteInput(*reading.model).text;
    if (reading.model->design && !options_.checks.Asked()) {
      if (const std::string fault = DesignFault(*reading.model->design); !fault.empty()) {
        report_.err += "tolven: " + teller_.shown + ": " + fault + "\n";
        report_.status = WorseStatus(report_.status, kExitNotSolved);
        return false;
      }
      checks_ = ChecksOf(*reading.model->design);
    }
    json_input_ = true;
    teller_.lines = false;
    return true;
  }

  // NAMES.dat into the folder (not with --check, and only by the input that
  // lists it); false after a file error.
  bool WriteNames() {
    if (options_.check || !job_.writes_names) return true;
    const std::string fault = WriteWhole(job_.folder / "NAMES.dat", names_text_);
    if (!fault.empty()) FileError(fault);
    return fault.empty();
  }

  // Files of an earlier run under the names of this one that this run did not
  // write would be taken for its own: they go. (Files the run wrote were
  // emptied when it opened them; removing only what is left after the run
  // keeps runs into one folder from taking the folder's lock five times each.)
  void RemoveEarlierOutputs() {
    std::error_code ec;
    for (const std::string& name : outputs_) {
      const auto written = [&](const OutputFile& f) { return f.name == name; };
      if (std::any_of(analysis_.files.begin(), analysis_.files.end(), written)) continue;
      const fs::path path = job_.folder / name;
      if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) fs::remove(path, ec);
    }
  }

  void RunEngine() {
    AnalysisOptions engine;
    engine.names = names_;
    engine.solve = !options_.check;
    // Of a problem that has ended the host keeps what it prints: its
    // summary and, for --json and --csv, its result tables.
    engine.on_problem = [this](const ProblemResult& p) {
      if (!options_.quiet && !options_.check) summaries_ += SummaryBlock(p, options_.units);
    };
    // The stage table and envelope of the summary, the exports and the
    // section and tie-back checks read the result tables of every problem;
    // the pressure CSV also each problem's pressure table.
    const bool tables = !options_.quiet || options_.json || checks_.Asked();
    engine.kept = options_.csv ? KeptTables::kAll : tables ? KeptTables::kResults : KeptTables::kNone;
    if (options_.timeout > 0.0) {
      engine.deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(std::min(options_.timeout, kMaxTimeoutSeconds)));
    }
    if (options_.check) {
      analysis_ = Analyse(text_, engine);
    } else {
      analysis_ = AnalyseInFolder(job_.folder, engine,
                                  json_input_ ? std::optional<std::string_view>(text_) : std::nullopt);
      RemoveEarlierOutputs();
    }
    engine_lines_ = analysis_.errors;
    if (options_.verbose || analysis_.status == RunResult::kNoNames) report_.err += engine_lines_;
  }

  // The plausibility warnings of each problem, and after a solution the
  // deflections beyond the p-y curves.
  void TellWarnings() {
    for (const ProblemResult& p : analysis_.problems) {
      for (const Finding& f : p.findings) {
        report_.err += teller_.Where(f.line) + "warning: " + teller_.Tag(p) + f.message + "\n";
        ++warning_count_;
      }
    }
  }

  // One line per problem that did not end cleanly.
  void TellEnds() {
    for (const ProblemResult& p : analysis_.problems) {
      const EndNote note = ProblemEndNote(p, teller_, options_.check);
      status_ = WorseStatus(status_, note.status);
      if (note.fault) ++fault_count_;
      report_.err += note.text;
    }
    if (options_.strict && !options_.check && warning_count_ > 0) {
      report_.err += teller_.Where(0) + "error: " + Plural(warning_count_, "warning") +
                     " with --strict: the input fails (exit status 1)\n";
    }
    if ((options_.check || options_.strict) && warning_count_ > 0)
      status_ = WorseStatus(status_, kExitNotSolved);
    report_.status = WorseStatus(report_.status, status_);
  }

  // NAME.json and the CSV tables when asked for.
  void WriteExports() {
    const std::vector<ProblemResult>& problems = analysis_.problems;
    if (options_.json) {
      const fs::path path = job_.folder / (job_.stem + ".json");
      if (const std::string fault = WriteWhole(path, ResultsJson(job_.input.string(), problems, ExtraJson()));
          !fault.empty()) {
        FileError(fault);
      }
    }
    if (!options_.csv) return;
    for (const ProblemResult& p : problems) {
      const std::string number = std::to_string(p.number);
      WriteTable(job_.stem + "." + number + ".csv", StationsCsv(p, options_.units));
      WriteTable(job_.stem + "." + number + ".pressure.csv", PressureCsv(p, options_.units));
    }
    WriteTable(job_.stem + ".stages.csv", StagesCsv(problems, options_.units));
    WriteTable(job_.stem + ".envelope.csv", EnvelopeCsv(problems, options_.units));
    WriteTable(job_.stem + ".tiebacks.csv", TieBacksCsv(problems, options_.units));
    WriteTable(job_.stem + ".findings.csv", FindingsCsv(problems));
  }

  // The verdict and the factor of safety as members of NAME.json.
  std::string ExtraJson() const {
    std::string members;
    if (!verdict_.json.empty()) members = "\"verdict\":" + verdict_.json;
    if (!safety_json_.empty())
      members += (members.empty() ? "" : ",") + std::string("\"safety\":") + safety_json_;
    return members.empty() ? "" : "{" + members + "}";
  }

  // A table into the run's folder; nothing for an empty table.
  void WriteTable(const std::string& name, const std::string& text) {
    if (text.empty()) return;
    const fs::path path = job_.folder / name;
    if (const std::string fault = WriteWhole(path, text); !fault.empty()) FileError(fault);
  }

  const Job& job_;
  const Options& options_;
  InputReport report_;
  Teller teller_;
  std::string text_;
  bool json_input_ = false;
  RunNames names_;
  std::string names_text_;
  std::vector<std::string> outputs_;
  std::string summaries_;  // of every problem, as it ended
  Analysis analysis_;
  std::string engine_lines_;
  CheckOptions checks_;  // the command line's, or else the JSON model's design
  Verdict verdict_;
  std::string safety_json_;
  std::size_t warning_count_ = 0;
  std::size_t fault_count_ = 0;
  int status_ = kExitSolved;
};

}  // namespace

InputReport AnalyseInputFile(const Job& job, const Options& options) {
  return InputRun(job, options).Execute();
}

}  // namespace tolven::host
