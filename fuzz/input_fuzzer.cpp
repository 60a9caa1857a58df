// libFuzzer target: every input is an input data file, analysed by the whole
// engine in a run folder of its own, with NAMES.dat as a host writes it. The
// generated p-y curve file and the pressure distribution file go through
// that folder and are read back, as in any run. A crash, a sanitizer report
// or an exception leaving the engine is a fault; whatever the run reports
// (input faults, error stops, stops with a code) is not. So is a problem
// that ends CLOSED (or SINGLE) with a value of its results that is not
// finite: run over the corpus, the target scans it for such inputs.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run/engine.hpp"
#include "run/run.hpp"

namespace {

bool Finite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// A solved problem whose result tables hold a value that is not finite.
bool SolvedWithNonFinite(const tolven::ProblemResult& p) {
  if (p.end_state != tolven::EndState::CLOSED && p.end_state != tolven::EndState::SINGLE) return false;
  for (const tolven::StationRow& r : p.stations) {
    if (!Finite({r.depth, r.deflection, r.slope, r.moment, r.shear, r.soil_reaction, r.net_force, r.EI}))
      return true;
  }
  for (const tolven::TieBackRow& t : p.tiebacks) {
    if (!Finite({t.horizontal_force, t.force, t.force_per_tie_back})) return true;
  }
  for (const tolven::RestraintRow& r : p.restraints) {
    if (!Finite({r.force, r.moment})) return true;
  }
  return false;
}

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
  tolven::FolderStore store(folder);
  const tolven::Analysis analysis = tolven::AnalyseStore(store, err, tolven::EngineOptions{});
  std::filesystem::remove_all(folder);
  for (const tolven::ProblemResult& p : analysis.problems) {
    if (SolvedWithNonFinite(p)) {
      std::fprintf(stderr, "finding: problem %d ends %s with a value that is not finite\n", p.number,
                   tolven::EndStateName(p.end_state));
      std::abort();
    }
  }
  return 0;
}
