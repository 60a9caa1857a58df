// The report sink's error-stream lines and the error stops shared by all
// subsystems.
#include "format/report_sink.hpp"

#include <ostream>
#include <span>
#include <string>
#include <utility>

namespace tolven {

namespace {

// The lines of a message without empty lines and margins, one line each.
std::string MessageText(const Layout& message, std::span<const FieldValue> values) {
  // Each formatted line is trimmed of blanks at both ends, blank lines are dropped, and the rest
  // are joined by newlines. For example, "", "   TOO MUCH DATA  " and "" give "TOO MUCH DATA".
  std::string text;
  for (const std::string& line : message.Format(values)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!text.empty()) text += '\n';
    // Since a non-blank was found, find_last_not_of succeeds. The length runs from first to the
    // last non-blank inclusive, so "  AB  " gives first 2, last 3 and length 2.
    text += line.substr(first, line.find_last_not_of(' ') + 1 - first);
  }
  return text;
}

}  // namespace

void ReportSink::ErrorLines(const Layout& layout, std::initializer_list<FieldValue> values) {
  // Unlike MessageText, margins and blank lines are kept, and each line ends with a newline.
  for (const std::string& line : layout.Format(std::span<const FieldValue>(values.begin(), values.size()))) {
    err << line << '\n';
  }
}

void ReportSink::ErrorFree(std::initializer_list<FieldValue> values) {
  // The line is built in an in-memory text file, so the error stream gets exactly the text
  // WriteFree produces.
  TextFile line;
  line.OpenInMemory();
  line.WriteFree(values);
  err << line.contents();
}

void ErrorStop(ReportSink& sink, const Layout& message) { ErrorStop(sink, message, {}); }

void ErrorStop(ReportSink& sink, const Layout& message, std::initializer_list<FieldValue> values) {
  const std::span<const FieldValue> fields(values.begin(), values.size());
  // The full layout goes to the output report first; the handler of EndOfAnalysis sees only the
  // compacted text.
  sink.out.Write(message, fields);
  throw EndOfAnalysis{MessageText(message, fields)};
}

void TooMuchData(ReportSink& sink) {
  ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)"));
}

void CheckCapacity(ReportSink& sink, long long count, long long capacity) {
  // Only a count strictly above capacity stops the analysis, so a count equal to the capacity is
  // accepted.
  if (count > capacity) TooMuchData(sink);
}

void Stop(std::string code, StopCause cause) { throw StopRun{std::move(code), cause}; }

}  // namespace tolven
