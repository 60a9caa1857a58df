// A run in a fresh folder, set up for the p-y generation: report and plot
// output file in memory, the generated p-y curve file on disk, and helpers
// that fill the wall-information and soil records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "py/generation.hpp"
#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {

class PyFixture : public ::testing::Test {
 protected:
  void SetUp() override { NewRun(1); }
  void TearDown() override {
    run.reset();
    std::filesystem::remove_all(folder);
  }

  // English units: N = 80, h = 6 (wall length 480, LMAX = 492 - H); SI
  // units: N = 80, h = 0.15.
  void NewRun(int units) {
    if (run) TearDown();
    folder = tolven::testing::MakeTempFolder("py");
    err.str("");
    run = std::make_unique<tolven::Run>(folder, err);
    run->files.curve_name = "curves.pycurves";
    run->files.out.OpenInMemory();
    run->files.plot.OpenInMemory();
    run->control.units = units;
    run->control.py_option = 2;
    SelectLabels(run->labels, units == 2 ? -1 : 1);
    const double h = units == 2 ? 0.15 : 6.0;
    run->wall.increments = 80;
    run->wall.h = h;
    run->records.foot = units == 2 ? 0.30479999631643295 : 12.0;
    run->records.loading_type = 1;
  }

  void SetWallInfo(double H, double WA, double WP, double ZWB, double slope = 0.0) {
    WallInformation& w = run->records.wall_info;
    w.H = H;
    w.WA = WA;
    w.WP = WP;
    w.ZWB = ZWB;
    w.excavation_slope = slope;
    run->records.wall_info_read = true;
  }

  // Adds an input layer by its bottom depth below the wall top, with the
  // same values at its top and bottom unless bottom values are given.
  void AddLayer(int type, double bottom, SoilValues top, std::optional<SoilValues> bot = std::nullopt) {
    InputTables& r = run->records;
    double previous = 0.0;
    for (int i = 1; i <= r.layer_count; ++i) previous += r.layer[i].THK;
    SoilLayer& l = r.layer[++r.layer_count];
    l.type = type;
    l.THK = bottom - previous;
    l.top = top;
    l.bottom = bot.value_or(top);
  }

  static SoilValues Clay(double gam, double cu, double e50, double k = 0.0) {
    return {gam, cu, 0.0, e50, k, 0.0};
  }
  static SoilValues Sand(double gam, double phi, double k) { return {gam, 0.0, phi, 0.0, k, 0.0}; }
  static SoilValues Rock(double gam, double s, double krm, double eir, double rqd) {
    return {gam, s, 0.0, krm, eir, rqd};
  }

  enum class Outcome { kDone, kEnded, kStopped };

  // What the generation reads from the run.
  PyGenerationInput Input() const { return PyGenerationInput{run->control, run->wall, run->records}; }
  // The profile of the run's records.
  PyProfile Profile() const { return BuildSoilProfile(Input()); }

  // Generates the curves into generated; the stop code is kept in
  // stop_code.
  Outcome Generate() {
    try {
      ReportSink sink = run->sink();
      generated = GeneratePyCurves(
          sink, CurveFileTarget{run->store, run->files.curve_name, run->files.curve_write_failed}, Input());
    } catch (const EndOfAnalysis&) {
      return Outcome::kEnded;
    } catch (const StopRun& s) {
      stop_code = s.code;
      return Outcome::kStopped;
    }
    return Outcome::kDone;
  }

  // Lines of the generated p-y curve file.
  std::vector<std::string> CurveFileLines() const {
    std::istringstream in(tolven::testing::ReadFile(folder / "curves.pycurves"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  const std::string& out() const { return run->files.out.contents(); }
  const std::string& plot() const { return run->files.plot.contents(); }

  std::filesystem::path folder;
  std::ostringstream err;
  std::unique_ptr<tolven::Run> run;
  std::string stop_code;
  PyGenerated generated;
};

}  // namespace tolven
