// tolven convert: an input data file into the JSON form of the input model,
// or back (by the extension of the input: .json is read as JSON).
#include "convert.hpp"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "guard.hpp"
#include "options.hpp"

namespace tolven::host {

std::string ReadingFaults(const std::string& shown, const InputReading& reading) {
  if (!reading.fault) return shown + ": error: " + reading.message + "\n";
  const InputFault& f = *reading.fault;
  std::string line = shown + ":" + std::to_string(f.line) + ": error: " + f.record;
  if (f.field > 0) line += ", field " + std::to_string(f.field) + " (" + f.field_name + ")";
  return line + ": " + f.message + "\n";
}

// One line per model fault, prefixed by its JSON path when it has one; an empty list gives an
// empty string.
std::string ModelFaults(const std::string& shown, const std::vector<ModelFault>& faults) {
  std::string lines;
  for (const ModelFault& f : faults)
    lines += shown + ": error: " + (f.path.empty() ? "" : f.path + ": ") + f.message + "\n";
  return lines;
}

namespace {

constexpr const char* kUsage =
    "Usage: tolven convert INPUT [-o OUTPUT]\n"
    "Writes the input data file INPUT as the JSON input model, or the JSON input\n"
    "model INPUT (a name ending in .json) as its canonical input data file; to\n"
    "OUTPUT, or to the standard output. Exit status 0 when converted, 1 for a\n"
    "fault of the input (shown with its line or JSON pointer), 2 for a usage\n"
    "error or a file that cannot be read or written.\n";

}  // namespace

int Convert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string input, output;
  // A help flag returns the usage at once unless an unexpected argument came before it; -o takes
  // the following argument and a repeated -o keeps the last; the first plain word is the input,
  // and a second plain word, any other dash word, an empty argument or a trailing -o with nothing
  // after it is a usage error.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-h" || args[i] == "--help") {
      out << kUsage;
      return kExitSolved;
    }
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (input.empty() && !args[i].empty() && args[i][0] != '-') {
      input = args[i];
    } else {
      err << "tolven convert: unexpected argument '" << args[i] << "'\n" << kUsage;
      return kExitUsage;
    }
  }
  if (input.empty()) {
    err << "tolven convert: no input file given\n" << kUsage;
    return kExitUsage;
  }
  std::ifstream in(input, std::ios::binary);
  std::ostringstream text;
  // The whole file is read first; the stream state and the regular-file test together decide, so a
  // folder or a missing file ends here with the reason worded by UnreadableInput.
  text << in.rdbuf();
  if (!in || !std::filesystem::is_regular_file(input)) {
    err << "tolven: " << input << ": " << UnreadableInput(input) << "\n";
    return kExitUsage;
  }
  std::string converted;
  // Only the exact extension .json selects the JSON reader; every other name, including one with
  // no extension, is read as an input data file.
  if (std::filesystem::path(input).extension() == ".json") {
    const JsonReading reading = InputFromJson(text.str());
    if (!reading.model) {
      err << ModelFaults(input, reading.faults);
      return kExitNotSolved;
    }
    converted = WriteInput(*reading.model).text;
    // The conversion still succeeds and is written; the note only warns on the error stream that
    // the design part is dropped.
    if (reading.model->design) {
      err << "tolven: " << input
          << ": note: the model's design (section, steel grade, tie-back capacities) has no record in an input "
             "data file and is left out; give it with --section, --grade, --fy or --tieback-capacity\n";
    }
  } else {
    const InputReading reading = ReadInput(text.str());
    if (!reading.model) {
      err << ReadingFaults(input, reading);
      return kExitNotSolved;
    }
    converted = InputToJson(*reading.model);
  }
  if (output.empty()) {
    out << converted;
    return kExitSolved;
  }
  // Truncating replaces any earlier content; closing before the test makes a failed flush count as
  // a write failure.
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << converted;
  file.close();
  if (!file) {
    err << "tolven: " << output << ": cannot write the file\n";
    return kExitUsage;
  }
  return kExitSolved;
}

}  // namespace tolven::host
