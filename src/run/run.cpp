// The run object and the error stops shared by all subsystems.
#include "tolven/run.hpp"

#include <ostream>

namespace tolven {

Run::Run(std::filesystem::path run_folder, std::ostream& error_stream)
    : folder(std::move(run_folder)), err(error_stream) {}

std::string Run::Resolve(const std::string& name) const {
  const std::filesystem::path path(name);
  if (path.is_absolute() || folder.empty()) return path.string();
  return (folder / path).string();
}

void ErrorStop(Run& run, const Layout& message) {
  run.files.out.Write(message);
  throw EndOfAnalysis{};
}

void TooMuchData(Run& run) {
  ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)"));
}

void CheckCapacity(Run& run, long long count, long long capacity) {
  if (count > capacity) TooMuchData(run);
}

void Stop(std::string code) { throw StopRun{std::move(code)}; }

}  // namespace tolven
