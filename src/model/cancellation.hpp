// Cancellation of a run by its caller: a flag set from any thread, or a
// deadline. The problem loop polls it before each problem and the solution
// at each iteration; a run that finds it set unwinds to the end of the run.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string_view>

namespace tolven {

struct Cancellation {
  const std::atomic<bool>* flag = nullptr;
  std::optional<std::chrono::steady_clock::time_point> deadline;

  // Why the run is to end now; empty while it goes on.
  std::string_view Reason() const {
    if (flag != nullptr && flag->load(std::memory_order_relaxed)) return "CANCELLED BY THE CALLER";
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return "TIME LIMIT REACHED";
    return {};
  }
};

// Unwinds to the end of the run: a poll found the run cancelled in the given
// iteration of the current problem's solution (0: before the solution).
struct CancelRun {
  std::string_view reason;
  int iteration = 0;
};

inline void PollCancellation(const Cancellation& cancel, int iteration) {
  if (const std::string_view reason = cancel.Reason(); !reason.empty()) throw CancelRun{reason, iteration};
}

}  // namespace tolven
