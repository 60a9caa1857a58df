// libFuzzer target: every input is an input data file, analysed by the whole
// engine in a run folder of its own, with NAMES.dat as a host writes it. The
// generated p-y curve file and the pressure distribution file go through
// that folder and are read back, as in any run. A crash, a sanitizer report
// or an exception leaving the engine is a fault; whatever the run reports
// (input faults, error stops, stops with a code) is not.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run/run.hpp"

namespace {

std::filesystem::path MakeRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolven-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = MakeRunFolder();
  {
    std::ofstream names(folder / "NAMES.dat", std::ios::binary);
    names
        << "FUZZ\n\n\n0\ninput.dat\noutput.out\nplot.plot\nmonitor.iter\ncurves.pycurves\npressure.pressure\n";
    std::ofstream input(folder / "input.dat", std::ios::binary);
    input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream err;
  tolven::AnalyseFolder(folder, err);
  std::filesystem::remove_all(folder);
  return 0;
}
