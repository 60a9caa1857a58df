// Where the steps of a run write: the output report, the plot output file,
// the iteration monitoring file, the unit labels of the report headings and
// the error stream (console). Steps that write take the sink explicitly;
// their computations take const inputs and return values.
#pragma once

#include <initializer_list>
#include <iosfwd>

#include "format/layout.hpp"
#include "model/labels.hpp"

namespace tolven {

struct ReportSink {
  TextFile& out;             // output report
  TextFile& plot;            // plot output file
  TextFile& monitor;         // iteration monitoring file
  const UnitLabels& labels;  // unit texts of the problem's headings
  std::ostream& err;         // error stream

  // The layout's lines, or a free-format line, on the error stream.
  void ErrorLines(const Layout& layout, std::initializer_list<FieldValue> values = {});
  void ErrorFree(std::initializer_list<FieldValue> values);
};

// Unwinds to the end of analysis; the message (if any) is already written
// and kept here without its line structure and margins.
struct EndOfAnalysis {
  std::string message;
};

// A stop: the code (possibly empty) goes to the error stream, every file is
// closed with what it holds and nothing more is written.
// What the run met when the code alone does not tell it.
enum class StopCause { kByCode, kBeyondStrengthCurve, kRockWithoutStrength };
struct StopRun {
  std::string code;
  StopCause cause = StopCause::kByCode;
};

// Writes the layout to the output report and unwinds to the end of analysis.
[[noreturn]] void ErrorStop(ReportSink& sink, const Layout& message);
[[noreturn]] void ErrorStop(ReportSink& sink, const Layout& message,
                            std::initializer_list<FieldValue> values);
// "TOO MUCH DATA FOR AVAILABLE STORAGE", then the end of analysis.
[[noreturn]] void TooMuchData(ReportSink& sink);
// Checks a count read from the input against its capacity.
void CheckCapacity(ReportSink& sink, long long count, long long capacity);
// Stop with a stop code (empty: none).
[[noreturn]] void Stop(std::string code, StopCause cause = StopCause::kByCode);

}  // namespace tolven
