// A wall model filled by hand for solver tests: grid, one or more elastic
// sections, in-memory report files, and helpers to add loads, springs,
// specified points and p-y curves.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <utility>

#include "run/run.hpp"
#include "solver/wall_model.hpp"
#include "stations/span.hpp"
#include "stations/station_tables.hpp"

namespace tolven::testing {

class WallFixture : public ::testing::Test {
 protected:
  // A wall of n increments of length h (units: 1 English, 2 SI) with one
  // uniform elastic section of rigidity ei over its full length.
  void MakeWall(int n, double h, double ei, int units = 2) {
    run = std::make_unique<tolven::Run>(std::filesystem::path(), std::cerr);
    run->files.out.OpenInMemory();
    run->files.plot.OpenInMemory();
    run->files.monitor.OpenInMemory();
    run->control.units = units;
    SelectLabels(run->labels, units == 2 ? -1 : (units == 1 ? 1 : 0));
    WallRecord& w = run->wall;
    w.increments = n;
    w.h = h;
    w.max_deflection = 1.0e6;
    w.tolerance = 1.0e-8;
    w.max_iterations = 0;
    w.wall_width = 1.0;
    ClearStationArrays(run->stations, run->specified, run->wall);
    const double length = units == 1 ? n * h / 12.0 : n * h;
    run->wall_sections.count = 0;
    if (ei > 0.0) AddSection(0.0, length, 1, ei, ei);
  }

  // Wall section j+1 from top to bottom with elastic cross section k.
  void AddSection(double top, double bottom, int k, double ei_top, double ei_bot) {
    WallSections& ws = run->wall_sections;
    ++ws.count;
    ws.section[ws.count] = WallSection{top, bottom, k};
    SectionTables& sec = run->sections;
    const auto i = static_cast<std::size_t>(k);
    sec.rigidity[i].E_top = ei_top;
    sec.rigidity[i].I_top = 1.0;
    sec.rigidity[i].E_bot = ei_bot;
    sec.rigidity[i].I_bot = 1.0;
    sec.rigidity[i].nonlinear_flag = 0;
  }

  // Loads and springs by the span rule.
  void Spread(StationTable& table, int a, int b, double va, double vb) {
    DistributeSpan(run->sink(), table, a, b, va, vb);
  }

  // A p-y curve appended to the solver table.
  void AddCurve(int station, int flag, std::initializer_list<std::pair<double, double>> points) {
    CurveTable& table = run->curves;
    PyCurve& c = table.curve[++table.count];
    c.station = station;
    c.flag = flag;
    c.count = 0;
    for (const auto& [y, p] : points) {
      ++c.count;
      c.y[c.count] = y;
      c.p[c.count] = p;
    }
  }

  // The loads of the solve are the input loads (no soil springs).
  void UseInputLoads() {
    StationTables& st = run->stations;
    for (int s = -1; s <= run->wall.increments + 1; ++s) {
      st.QIT[s] = st.Q[s];
      st.SIT[s] = st.S[s];
    }
  }

  // Residual of the difference equation of row s with the current Y (the
  // force the row leaves unbalanced, times h^3) and the size of its largest
  // term.
  struct Residual {
    double value = 0.0;
    double scale = 0.0;
    double relative() const { return scale == 0.0 ? 0.0 : value / scale; }
  };
  Residual RowResidual(int s) const {
    const StationTables& st = run->stations;
    const double h = run->wall.h, h4 = h / 4.0, h2 = h * h, h3 = h2 * h;
    const auto& EI = st.EI;
    const auto& P = st.P;
    const auto& R = st.R;
    const double A[5] = {EI[s - 1] - h4 * (h * P[s - 1] + R[s - 1]), -2.0 * (EI[s - 1] + EI[s]),
                         EI[s - 1] + 4.0 * EI[s] + EI[s + 1] + st.SIT[s] * h3 +
                             h4 * (h * (P[s - 1] + P[s + 1]) + R[s - 1] + R[s + 1]),
                         -2.0 * (EI[s] + EI[s + 1]), EI[s + 1] - h4 * (h * P[s + 1] + R[s + 1])};
    const double F = st.QIT[s] * h3 - (h2 / 2.0) * (st.T[s - 1] - st.T[s + 1]);
    double sum = -F, scale = std::abs(F);
    for (int j = 0; j < 5; ++j) {
      const double term = A[j] * st.Y[s - 2 + j];
      sum += term;
      scale = std::max(scale, std::abs(term));
    }
    return {sum, scale};
  }

  const std::string& out() const { return run->files.out.contents(); }
  const std::string& monitor() const { return run->files.monitor.contents(); }

  std::unique_ptr<tolven::Run> run;
};

}  // namespace tolven::testing
