// Checks of an input data file through the public interface.
#include "tolven/check.hpp"

#include <utility>

namespace tolven {
namespace {

// A message with the likely cause the engine found for it.
std::string WithCause(const std::string& message, const std::string& cause) {
  // An empty cause leaves the message as it is; "bad value" with cause "x" becomes "bad value;
  // likely cause: x".
  return cause.empty() ? message : message + "; likely cause: " + cause;
}

}  // namespace

std::optional<Finding> EndFinding(const ProblemResult& p) {
  switch (p.end) {
    case ProblemEnd::kInputFault: {
      // An input-fault end with no fault details falls through to return no finding.
      if (!p.input_fault) break;
      const InputFault& f = *p.input_fault;
      return Finding{Severity::kError, p.number, f.line, f.record, f.field, WithCause(f.message, p.end_note)};
    }
    case ProblemEnd::kErrorStop:
    case ProblemEnd::kCancelled:  // error_stop holds the report's line
      return Finding{Severity::kError,
                     p.number,
                     0,
                     "",
                     0,
                     WithCause(p.error_stop.empty() ? "the analysis ended" : p.error_stop, p.end_note)};
    case ProblemEnd::kStopped:
      return Finding{
          Severity::kStop,
          p.number,
          0,
          "",
          0,
          WithCause(p.stop_code.empty() ? "stopped (no stop code)" : "stopped with stop code " + p.stop_code,
                    p.end_note)};
    case ProblemEnd::kCompleted:
      break;
  }
  return std::nullopt;
}

std::vector<Finding> Check(std::string_view input_text) {
  AnalysisOptions options;
  options.solve = false;
  Analysis analysis = Analyse(input_text, options);
  std::vector<Finding> found;
  for (ProblemResult& p : analysis.problems) {
    // Findings are moved out of the analysis, each problem's own before its end finding, so the
    // order follows the problems.
    for (Finding& f : p.findings) found.push_back(std::move(f));
    if (std::optional<Finding> end = EndFinding(p)) found.push_back(std::move(*end));
  }
  return found;
}

}  // namespace tolven
