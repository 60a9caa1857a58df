/*
 * Supplies the helpers for end-to-end tests. RunInput lays out a temporary case folder holding a
 * NAMES.dat list and the input text, runs AnalyseFolder there, reads back every output file and
 * deletes the folder. ExpectGolden passes a bundled .dat through RunInput and compares each output
 * with its expected file, masking the report with MaskHeader first; when TOLVEN_UPDATE_GOLDEN is 1
 * it rewrites those files instead. RunHost drives the command-line host through a shell pipe, and
 * ApplyEarthPressureStep runs a single earth pressure step on a Run the caller has set up.
 */
#include "support/test_support.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"

namespace tolven::testing {

void ApplyEarthPressureStep(tolven::Run& run) {
  const EarthPressureValues values = ApplyEarthPressure(
      run.files.input, run.sink(),
      PressureFile{run.store, run.files.pressure_name, run.files.pressure_write_failed}, run.control,
      run.wall, run.records, run.pressure, run.stations, ReadSoilAndSurchargeRecords);
  // The step only optionally hands back user curves, so when it returns none the run's control
  // value stays as it was.
  if (values.user_curves) run.control.user_curves = *values.user_curves;
}

std::filesystem::path MakeTempFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  // The name joins the process id, a per-process counter and a hashed thread id reduced below
  // 100000, so concurrent processes and threads get distinct folders.
  std::ostringstream name;
  name << "tolven-" << tag << '-' << ::getpid() << '-' << counter++ << '-'
       << std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000;
  auto folder = std::filesystem::temp_directory_path() / name.str();
  // Clears anything left over from an earlier run that produced the same name, so the folder
  // starts empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields "", just as an empty file does; ExpectGolden relies on
  // this for optional outputs that were never written.
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CaseOutput RunInput(const std::string& input_text) {
  const auto folder = MakeTempFolder("case");
  {
    std::ofstream names(folder / "NAMES.dat");
    // NAMES.dat holds a version text, two empty lines and 0, then the input file and the five
    // output files in order; the output names are the ones read back below.
    names
        << "1.0.0\n\n\n0\ninput.dat\noutput.out\nplot.plot\nmonitor.iter\ncurves.pycurves\npressure.pressure\n";
    std::ofstream input(folder / "input.dat", std::ios::binary);
    input << input_text;
  }
  std::ostringstream err;
  CaseOutput result;
  result.result = AnalyseFolder(folder, err);
  result.out = ReadFile(folder / "output.out");
  result.plot = ReadFile(folder / "plot.plot");
  result.monitor = ReadFile(folder / "monitor.iter");
  result.curves = ReadFile(folder / "curves.pycurves");
  result.pressure = ReadFile(folder / "pressure.pressure");
  result.err = err.str();
  std::filesystem::remove_all(folder);
  return result;
}

std::string MaskHeader(const std::string& report) {
  const std::string date = "               Date:  ";
  const std::string path = "     Path to file locations      : ";
  std::istringstream in(report);
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    // rfind(prefix, 0) == 0 is a prefix test. The date line is masked only when it also holds the
    // time field.
    if (line.rfind(date, 0) == 0 && line.find("     Time:  ") != std::string::npos) {
      line = date + "<masked>";
    } else if (line.rfind(path, 0) == 0) {
      line = path + "<masked>";
    }
    // Every line is written back with '\n', so a report lacking a final newline gains one; both
    // sides of a comparison are masked the same way.
    out << line << '\n';
  }
  return out.str();
}

void ExpectGolden(const std::string& name) {
  const std::filesystem::path data = std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests" / "data";
  const std::string input = ReadFile(data / (name + ".dat"));
  ASSERT_FALSE(input.empty()) << "missing input " << (data / (name + ".dat"));
  const CaseOutput got = RunInput(input);
  struct Expected {
    const char* extension;
    std::string text;
    bool optional;  // written only by cases that generate it
  };
  const Expected files[] = {{".out", MaskHeader(got.out), false},
                            {".plot", got.plot, false},
                            {".mon", got.monitor, false},
                            {".pycurves", got.curves, true},
                            {".pressure", got.pressure, true}};
  const char* update = std::getenv("TOLVEN_UPDATE_GOLDEN");
  for (const Expected& f : files) {
    const auto path = data / (name + f.extension);
    if (update != nullptr && std::string(update) == "1") {
      // An optional output that was not written deletes its expected file, so that a later
      // comparison reads "" and matches; required files are written even when they are empty.
      if (f.optional && f.text.empty()) {
        std::filesystem::remove(path);
      } else {
        std::ofstream(path, std::ios::binary) << f.text;
      }
      continue;
    }
    EXPECT_EQ(ReadFile(path), f.text) << "differs from " << path;
  }
}

HostOutcome RunHost(const std::string& arguments, const std::filesystem::path& err_file) {
  HostOutcome o;
  // Only the CLI path and err_file are wrapped in single quotes; the arguments reach the shell as
  // they are.
  const std::string redirect = err_file.empty() ? " 2>&1" : " 2>'" + err_file.string() + "'";
  const std::string command = std::string("'") + TOLVEN_CLI_PATH + "' " + arguments + redirect;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
  const int raw = pclose(pipe);
  // A host ended by a signal leaves status at -1, as does a failed popen above.
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (!err_file.empty()) o.err = ReadFile(err_file);
  return o;
}

}  // namespace tolven::testing
