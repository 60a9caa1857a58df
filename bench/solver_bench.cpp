// Solver timing: the five-term solve of a 400-increment wall, and a whole
// nonlinear solution of that wall on p-y curves at every station.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "run/run.hpp"
#include "solver/iteration.hpp"
#include "solver/wall_model.hpp"
#include "stations/span.hpp"
#include "stations/station_tables.hpp"

namespace {

constexpr int kIncrements = 400;

// A 400-increment SI wall (h = 0.05 m) with one elastic section, a load on
// its upper half and a curve at every station below it.
std::unique_ptr<tolven::Run> MakeWall() {
  auto run = std::make_unique<tolven::Run>(std::filesystem::path(), std::cerr);
  run->files.out.OpenInMemory();
  run->files.monitor.OpenInMemory();
  run->control.units = 2;
  tolven::WallRecord& w = run->wall;
  w.increments = kIncrements;
  w.h = 0.05;
  w.max_deflection = 1.0;
  w.tolerance = 1.0e-7;
  w.max_iterations = 200;
  tolven::ClearStationArrays(run->stations, run->specified, run->wall);
  run->wall_sections.count = 1;
  run->wall_sections.section[1] = tolven::WallSection{0.0, kIncrements * w.h, 1};
  run->sections.rigidity[1].E_top = run->sections.rigidity[1].E_bot = 2.1e8;
  run->sections.rigidity[1].I_top = run->sections.rigidity[1].I_bot = 5.0e-4;
  tolven::DistributeSpan(run->sink(), run->stations.Q, 0, kIncrements / 2, 0.0, 2.0);
  tolven::CurveTable& curves = run->curves;
  for (int s = kIncrements / 2; s <= kIncrements; s += 2) {
    tolven::PyCurve& c = curves.curve[++curves.count];
    c.station = s;
    c.flag = s < kIncrements ? 1 : 0;
    const double y[] = {-0.05, -0.01, -0.002, 0.0, 0.002, 0.01, 0.05};
    const double p[] = {40.0, 35.0, 15.0, 0.0, -15.0, -35.0, -40.0};
    c.count = 7;
    const int below_load = s - kIncrements / 2;  // stations below the loaded half
    for (int i = 1; i <= 7; ++i) {
      c.y[i] = y[i - 1];
      c.p[i] = p[i - 1] * (1.0 + 0.01 * below_load) * w.h;
    }
  }
  return run;
}

void BM_SolveOnce(benchmark::State& state) {
  auto run = MakeWall();
  tolven::ComputeStationEI(*run, run->stations);
  tolven::StationTables& st = run->stations;
  for (int s = -1; s <= kIncrements + 1; ++s) {
    st.QIT[s] = st.Q[s];
    st.SIT[s] = st.S[s] + 1.0e3 * run->wall.h;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tolven::SolveOnce(*run, run->stations));
}
BENCHMARK(BM_SolveOnce);

void BM_RunSolution(benchmark::State& state) {
  auto run = MakeWall();
  int iterations = 0;
  for (auto _ : state) {
    run->files.monitor.OpenInMemory();
    const tolven::SolutionOutcome outcome =
        tolven::RunSolution(run->sink(), *run, run->curves, run->stations);
    iterations = outcome.iterations;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["iterations"] = iterations;
}
BENCHMARK(BM_RunSolution);

}  // namespace
