// A run prepared for the lateral earth pressure: English units, a wall of
// 80 increments of 6 in, in-memory report, plot and monitoring files and a
// pressure distribution file in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pressure/pressure.hpp"
#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {

class PressureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing::MakeTempFolder("pressure");
    NewRun();
  }

  void TearDown() override { std::filesystem::remove_all(folder); }

  // A fresh run (the previous one is dropped).
  void NewRun() {
    err.str("");
    run = std::make_unique<tolven::Run>(folder, err);
    run->files.out.OpenInMemory();
    run->files.plot.OpenInMemory();
    run->files.monitor.OpenInMemory();
    run->files.pressure_name = "pressure.pressure";
    run->control.earth_pressure_option = 2;
    run->control.py_option = 0;
    SetUnits(1);
    SetWall(80, 6.0);
    run->wall.wall_width = 12.0;
    SetWallInfo(120.0, 1000.0, 1000.0);
  }

  void SetUnits(int units) {
    run->control.units = units;
    SelectLabels(run->labels, units == 2 ? -1 : 1);
    run->records.foot = units == 2 ? 0.30479999631643295 : 12.0;
  }

  void SetWall(int n, double h) {
    run->wall.increments = n;
    run->wall.h = h;
    run->wall.excavation_level = 0.0;
  }

  // Free height, water tables, unit widths, no modification, flat backfill.
  void SetWallInfo(double H, double ZWB, double ZWE, std::int32_t IWF = 1) {
    WallInformation& w = run->records.wall_info;
    w = WallInformation{H, 12.0, 12.0, ZWB, ZWE, 1.0, IWF, 0.0, 0.0};
    run->records.pressure_width = w.WA;
  }

  // Appends a soil layer with its bottom depth and top values.
  void AddLayer(int type, double bottom, double GAM, double S, double PHI, double K6 = 0.0, double K = 0.0) {
    InputTables& rec = run->records;
    const int i = ++rec.layer_count;
    double above = 0.0;
    for (int k = 1; k < i; ++k) above += rec.layer[k].THK;
    SoilLayer& layer = rec.layer[i];
    layer.type = type;
    layer.THK = bottom - above;
    layer.top = SoilValues{GAM, S, PHI, 0.0, K, K6};
    layer.bottom = layer.top;
  }

  void AddSurcharge(int kind, double load, double XS, double BS, double ZS, double FS = 1.0) {
    InputTables& rec = run->records;
    rec.surcharge[++rec.surcharge_count] = Surcharge{kind, load, XS, BS, ZS, FS};
  }

  PressureInputs Inputs() const { return PressureInputs{run->control, run->wall, run->records}; }
  PressureFile File() {
    return PressureFile{run->store, run->files.pressure_name, run->files.pressure_write_failed};
  }

  // Earth-pressure generation with the pressure distribution file and its
  // grid; false after an end of analysis.
  bool Generate() {
    try {
      ReportSink& sink = run->sink();
      layers_ = GenerateEarthPressures(Inputs(), sink);
      WritePressureDistribution(layers_, Inputs(), File(), sink, run->pressure.grid);
      grid_ = BuildPressureGrid(layers_, Inputs());
    } catch (const EndOfAnalysis&) {
      return false;
    }
    return true;
  }

  // Pressure table and station loads as the earth-pressure step builds them
  // after the records are read; false after an end of analysis.
  bool BuildAndApply() {
    try {
      ReportSink& sink = run->sink();
      double excavation = 0.0;
      if (run->control.earth_pressure_option == 1) {
        ReadSpecifiedPressureTable(Inputs(), run->files.input, sink, run->pressure.table);
      } else {
        layers_ = GenerateEarthPressures(Inputs(), sink);
        WritePressureDistribution(layers_, Inputs(), File(), sink, run->pressure.grid);
        run->records.pressure_width = BuildGeneratedPressureTable(
            layers_, Inputs(), File(), run->pressure.grid, sink, run->pressure.table);
        excavation = layers_.H;
      }
      InstallStationPressures(sink, ComputeStationPressures(run->pressure.table, excavation, Inputs(), sink),
                              run->records, run->stations);
    } catch (const EndOfAnalysis&) {
      return false;
    }
    return true;
  }

  const EarthPressureLayers& work() const { return layers_; }
  const EarthPressureLayer& layer(int i) const { return layers_.layer[i]; }
  const PressureGrid& grid() const { return grid_; }
  // Column c (1..12) of grid point j.
  double Column(int j, int c) const { return grid_.point(j).Values().at(static_cast<std::size_t>(c - 1)); }
  const std::string& out() const { return run->files.out.contents(); }
  const std::string& plot() const { return run->files.plot.contents(); }
  const std::string& monitor() const { return run->files.monitor.contents(); }
  std::string pressure_file() const { return testing::ReadFile(folder / "pressure.pressure"); }

  // Grid point at depth z (0 when there is none).
  int PointAt(double z) const {
    for (int j = 1; j <= grid().count(); ++j) {
      if (std::abs(grid().point(j).depth - z) < 1.0e-9) return j;
    }
    return 0;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  std::filesystem::path folder;
  std::ostringstream err;
  std::unique_ptr<tolven::Run> run;
  EarthPressureLayers layers_;
  PressureGrid grid_;
};

}  // namespace tolven
