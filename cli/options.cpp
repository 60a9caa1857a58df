// Command-line options of the tolven host.
#include "options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace tolven::host {
namespace {

// Turns the command-line arguments into a ParsedOptions whose action is help, version, a usage
// error or a run. ParseOptions walks the arguments once: inputs, "--", help and version, then the
// options that take a value (TakesValue decides, TakeValueOption consumes the value by moving the
// index on), then the plain switches of kSwitches. Any failing helper replaces the whole result
// with Usage, so a usage error keeps nothing parsed before it. The rules that hold across
// arguments are checked only after the loop, so their order on the line does not matter.
// WorseStatus ranks exit statuses for a batch and for the problems of one input.
constexpr std::string_view kHelp =
    "Usage: tolven [OPTIONS] INPUT...\n"
    "       tolven convert INPUT [-o OUTPUT]\n"
    "       tolven design [--target F] [--max-deflection D] [OPTIONS] INPUT\n"
    "\n"
    "Analyses the flexible retaining wall described by each input data file INPUT\n"
    "(one or more problems or construction stages per file) and writes, next to\n"
    "INPUT or into DIR:\n"
    "  NAME.out        output report (input echo and results)\n"
    "  NAME.plot       plot output file (pressures, p-y curves, station results)\n"
    "  NAME.iter       iteration monitoring file\n"
    "  NAME.pycurves   generated p-y curve file (when curves are generated)\n"
    "  NAME.pressure   pressure distribution file (when pressures are generated)\n"
    "  NAMES.dat       the list of these names read by the engine\n"
    "where NAME is the name of INPUT without its extension. After each input it\n"
    "prints a short summary per problem (end state, iterations, largest\n"
    "deflection, moment and shear with their depths, tie-back forces), warnings\n"
    "about input values that look wrong, and one line per problem that did not\n"
    "end cleanly, with the likely cause.\n"
    "\n"
    "An INPUT whose name ends in .json is the JSON input model\n"
    "(schema/input-model.schema.json), analysed as its input data file would be.\n"
    "'tolven convert' writes an input data file as the JSON input model, or back.\n"
    "\n"
    "Options:\n"
    "  -o DIR          write the files into DIR (created if missing)\n"
    "  -j N            analyse N inputs at a time (default: one per processor core)\n"
    "  --check         read and check the inputs without analysing them: input\n"
    "                  faults and plausibility warnings; no file is written\n"
    "  --json          also write NAME.json: per problem the title, units, end\n"
    "                  state, iterations, station table, tie-back and restraint\n"
    "                  results\n"
    "  --csv           also write NAME.K.csv, the station table of problem K,\n"
    "                  NAME.K.pressure.csv (its pressure table), NAME.stages.csv\n"
    "                  (the largest values of every problem), NAME.tiebacks.csv\n"
    "                  and, with two or more solved stages, NAME.envelope.csv;\n"
    "                  NAME.findings.csv lists the warnings and how problems\n"
    "                  ended early (problem, severity, line, record, field,\n"
    "                  message)\n"
    "  --strict        a warning fails the input like an unsolved problem\n"
    "                  (exit status 1); its results are still written\n"
    "  --units SYSTEM  units of the summary and the CSV files (NAME.json keeps\n"
    "                  the engine's units and names them):\n"
    "                  input (default: kip-ft, kips, in and ft for English\n"
    "                  input; kN·m, kN, mm and m for SI), english, si, or engine\n"
    "                  (the report's own units: lbs-in, lbs; kN-m, kN, m)\n"
    "  --timeout SECONDS\n"
    "                  cancel the analysis of an input that runs longer than\n"
    "                  SECONDS (a tolerance never met with a huge iteration\n"
    "                  limit); its report and iteration monitoring file end\n"
    "                  with a line saying so\n"
    "\n"
    "Checks (a verdict in the summary and NAME.json, with what was not checked):\n"
    "  --section NAME  the steel section of every wall section, from the table of\n"
    "                  common sections (PZ22, PZ27, HP12X53, HP310X110, W24X76, ...);\n"
    "                  without it a section whose name holds a table name is taken\n"
    "  --section-props S,AV  or its elastic modulus and shear area per the\n"
    "                  results' width (in3,in2 for English input; mm3,mm2 for SI)\n"
    "  --grade NAME    steel grade (A36, A572-50, A690, A328, S275, S355, S270GP,\n"
    "                  S355GP), or --fy VALUE (ksi for English input, MPa for SI)\n"
    "  --tieback-capacity C[,C2,...]  capacity of every tie-back, or of tie-back\n"
    "                  1, 2, ... (kips for English input, kN for SI)\n"
    "                  Bending and shear are checked by allowable stress\n"
    "                  (0.60 Fy S and 0.40 Fy Av)\n"
    "  --safety        factor of safety by strength reduction: the largest F for\n"
    "                  which every stage still closes within the allowable\n"
    "                  deflection with S / F and tan(PHI) / F in every soil layer\n"
    "  (tolven design --help: the shortest wall that reaches a factor of safety)\n"
    "\n"
    "  -q, --quiet     no summary (warnings and failures are still shown)\n"
    "  -v, --verbose   also show the engine's console lines\n"
    "  -h, --help      show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Several inputs are analysed in parallel, each on its own; one that fails\n"
    "never stops the others. Two inputs with the same NAME going to the same\n"
    "folder are refused before anything runs, and so is an input that one of\n"
    "the files written would replace (an input named wall.out, NAMES.dat, ...).\n"
    "No file is written through a symbolic link: a link where an output goes\n"
    "is an error. A closing line gives the counts.\n"
    "\n"
    "Exit status (with several inputs, the worst of them, in the order\n"
    "0, 1, 3, 5, 2):\n"
    "  0  every problem was solved (with --check: nothing found)\n"
    "  1  some problem was not solved: an input fault, an error stop, the\n"
    "     iteration limit or the allowable deflection (with --check: an input\n"
    "     fault or a warning; with --strict: also a warning)\n"
    "  3  the analysis was stopped with a stop code (explained on the terminal)\n"
    "  5  the analysis of an input was cancelled at its time limit (--timeout)\n"
    "  2  usage error, or a file that could not be read or written\n"
    "  4  internal error\n";

// The whole text must be a decimal integer of 1 or more: "4x" stops short of the end and is
// refused, "" and "-2" fail, a number beyond int's range is refused as out of range; jobs is left
// as it was on any failure.
bool ParseJobs(std::string_view text, int& jobs) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return false;
  jobs = value;
  return true;
}

// A time limit in seconds: a finite number above 0.
bool ParseSeconds(std::string_view text, double& seconds) {
  // With from_chars a leading '+' or blank is not accepted, so "+5" is refused; "inf" and "nan"
  // parse but are refused below.
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The !(value > 0.0) form also refuses NaN, for which value <= 0.0 would be false; "0.5" passes,
  // "0" does not.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0)) {
    return false;
  }
  seconds = value;
  return true;
}

// A fresh ParsedOptions: the options parsed so far are dropped along with the run action.
ParsedOptions Usage(std::string message) {
  ParsedOptions parsed;
  parsed.action = Action::kUsageError;
  parsed.error = std::move(message);
  return parsed;
}

}  // namespace

// Ranks by severity, not by number, giving the order 0, 1, 3, 5, 2 of the help text; a status not
// among these five, such as an internal error, ranks above all of them. Example: a = cancelled
// (rank 3), b = stopped (rank 2) gives cancelled.
int WorseStatus(int a, int b) {
  const auto rank = [](int status) {
    switch (status) {
      case kExitSolved:
        return 0;
      case kExitNotSolved:
        return 1;
      case kExitStopped:
        return 2;
      case kExitCancelled:
        return 3;
      case kExitUsage:
        return 4;
      default:
        return 5;
    }
  };
  // On equal ranks the first argument is kept.
  return rank(b) > rank(a) ? b : a;
}

// The view points at the constexpr text above, so it stays valid for the whole program.
std::string_view HelpText() { return kHelp; }

namespace {

// The switches that only set a flag.
struct Switch {
  // An empty short name means the switch has no short form.
  std::string_view short_name, long_name;
  // Pointer to the bool member of Options that the switch sets.
  bool Options::*flag;
};
// The seven switches looked up by ParseOptions; a switch given twice only sets its flag again.
constexpr Switch kSwitches[] = {
    {"", "--check", &Options::check},       {"-q", "--quiet", &Options::quiet},
    {"-v", "--verbose", &Options::verbose}, {"", "--json", &Options::json},
    {"", "--csv", &Options::csv},           {"", "--safety", &Options::safety},
    {"", "--strict", &Options::strict},
};

// The options of the checks; false (and the usage error) for a wrong value.
bool TakeCheckOption(const std::string& a, const std::string& value, ParsedOptions& parsed) {
  // Writes straight into the parsed checks; on a wrong value the whole result is replaced by the
  // usage error.
  CheckOptions& c = parsed.options.checks;
  std::vector<double> numbers;
  bool ok = true;
  if (a == "--section") {
    c.section = value;
    ok = !value.empty();
  } else if (a == "--grade") {
    c.grade = value;
    ok = !value.empty();
  } else if (a == "--fy") {
    // Exactly one positive number; "250,300" is refused.
    ok = ParsePositiveList(value, numbers) && numbers.size() == 1;
    if (ok) c.fy = numbers[0];
  } else if (a == "--section-props") {
    ok = ParsePositiveList(value, numbers) && numbers.size() == 2;
    // Both values come from one argument, S first, then AV, e.g. "38.3,10.5".
    if (ok) c.given_S = numbers[0], c.given_Av = numbers[1];
  } else {
    // Only --tieback-capacity reaches here, as IsCheckOption gates every call; the list goes
    // straight into the capacities.
    ok = ParsePositiveList(value, c.capacities);
  }
  if (!ok) parsed = Usage("option " + a + " has a wrong value '" + value + "'");
  return ok;
}

bool IsCheckOption(const std::string& a) {
  return a == "--section" || a == "--grade" || a == "--fy" || a == "--section-props" ||
         a == "--tieback-capacity";
}

// The options that take a value: -o DIR, -j N, --jobs N and -jN. Returns
// false (and sets the usage error) when the value is missing or wrong; i
// moves past a value taken from the next argument.
bool TakeValueOption(const std::vector<std::string>& args, std::size_t& i, ParsedOptions& parsed) {
  // Called only for arguments TakesValue accepts; every branch either returns at once or falls
  // through to the -jN form at the end.
  const std::string& a = args[i];
  Options& o = parsed.options;
  if (a == "-o") {
    if (i + 1 >= args.size()) {
      parsed = Usage("option -o needs a folder");
      return false;
    }
    // The next argument is taken as the folder even when it starts with '-'.
    o.folder = args[++i];
    return true;
  }
  if (a == "--timeout") {
    // The value is checked before i moves on; on failure the usage error replaces the result
    // anyway.
    if (i + 1 >= args.size() || !ParseSeconds(args[i + 1], o.timeout)) {
      parsed = Usage("option --timeout needs a number of seconds above 0");
      return false;
    }
    ++i;
    return true;
  }
  if (IsCheckOption(a)) {
    if (i + 1 >= args.size()) {
      parsed = Usage("option " + a + " needs a value");
      return false;
    }
    // The next argument is the value whatever it looks like: "--section --csv" sets the section to
    // "--csv".
    return TakeCheckOption(a, args[++i], parsed);
  }
  if (a == "--units") {
    if (i + 1 >= args.size() || !ParseDisplayChoice(args[i + 1], o.units)) {
      parsed = Usage("option --units needs one of input, english, si, engine");
      return false;
    }
    ++i;
    return true;
  }
  if (a == "-j" || a == "--jobs") {
    if (i + 1 >= args.size()) {
      parsed = Usage("option " + a + " needs a number");
      return false;
    }
    if (!ParseJobs(args[++i], o.jobs)) {
      parsed = Usage("option " + a + " needs a number of 1 or more");
      return false;
    }
    return true;
  }
  // -jN
  if (!ParseJobs(std::string_view(a).substr(2), o.jobs)) {
    parsed = Usage("option -j needs a number of 1 or more");
    return false;
  }
  return true;
}

// Any argument starting with "-j" counts, so every such argument goes to TakeValueOption and none
// to the switch table.
bool TakesValue(const std::string& a) {
  return a == "-o" || a == "--jobs" || a == "--timeout" || a == "--units" || IsCheckOption(a) ||
         a.rfind("-j", 0) == 0;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool options_end = false;
  // TakeValueOption may move i past a value, so the loop skips it.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After "--", and for an empty argument, a name not starting with '-' or "-" itself, the
    // argument is an input.
    if (options_end || a.empty() || a[0] != '-' || a == "-") {
      o.inputs.emplace_back(a);
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    // Help and version end the parse at once and ignore later arguments: "--help --bogus" shows
    // the help, while "--bogus --help" is a usage error.
    if (a == "-h" || a == "--help" || a == "--version") {
      parsed.action = a == "--version" ? Action::kVersion : Action::kHelp;
      return parsed;
    }
    // Value options are tried before the switch table.
    if (TakesValue(a)) {
      if (!TakeValueOption(args, i, parsed)) return parsed;
      continue;
    }
    const auto* s = std::find_if(std::begin(kSwitches), std::end(kSwitches), [&](const Switch& w) {
      return a == w.long_name || (!w.short_name.empty() && a == w.short_name);
    });
    if (s == std::end(kSwitches)) return Usage("unknown option '" + a + "'");
    o.*(s->flag) = true;
  }
  // Checked after the loop so that, e.g., "--json --check" and "--check --json" are refused alike.
  if (o.inputs.empty()) return Usage("no input file given");
  if (o.check && (o.json || o.csv)) return Usage("--check writes no files; leave out --json and --csv");
  return parsed;
}

}  // namespace tolven::host
