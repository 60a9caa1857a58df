// Earth pressure by the earth pressure option: option 0 applies none and
// writes the pressure block of the plot output file; a negative option
// applies none and writes nothing; option 1 distributes the specified active
// earth pressure table, options 2 and more the generated pressures.
//
// The step hands the values of the earth pressure from one computation to
// the next: the earth-pressure layers to the pressure distribution file,
// the pressure table to the station loads, and the loads and spring curves
// to the wall model and the p-y curves.
#include <algorithm>

#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"
#include "run/steps.hpp"
#include "solver/span.hpp"

namespace tolven {

void InstallStationPressures(Run& run, const StationPressures& pressures) {
  if (pressures.springs) {
    InputTables& rec = run.records;
    for (const SpringCurve& spring : pressures.curves) {
      UserCurve& c = rec.user_curve[spring.station];
      c.station = spring.station;
      c.count = 6;
      c.pm = 1.0;
      c.ym = 1.0;
      c.flag = 1;
      for (int v = 1; v <= 6; ++v) {
        c.y[v] = spring.y[static_cast<std::size_t>(v - 1)];
        c.p[v] = spring.p[static_cast<std::size_t>(v - 1)];
      }
    }
    rec.user_curve_count = std::max(pressures.spring_count, 0);
    run.control.user_curves = pressures.spring_count;
  }
  for (const StationLoad& load : pressures.loads) {
    DistributeSpan(run.sink(), run.stations.Q, load.station, load.station, load.load, load.load);
  }
}

void ApplyEarthPressure(Run& run) {
  const int option = run.control.earth_pressure_option;
  ReportSink& sink = run.sink();
  // The spring curves of option 4 take the place of user curves in the
  // p-y generation; without it they would never reach the solver.
  if (option == 4 && run.control.py_option != 2) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2')"));
  }
  const PressureInputs in{run.control, run.wall, run.records};
  PressureTable& table = run.pressure.table;
  if (option >= 2) {
    ReadSoilAndSurchargeRecords(run);
    const EarthPressureLayers layers = GenerateEarthPressures(in, sink);
    const PressureFile file{run.store, run.files.pressure_name, run.files.pressure_write_failed};
    WritePressureDistribution(layers, in, file, sink);
    run.records.pressure_width = BuildGeneratedPressureTable(layers, in, file, sink, table);
    InstallStationPressures(run, ComputeStationPressures(table, layers.H, in, sink));
    return;
  }
  if (option == 1) {
    ReadSpecifiedPressureTable(in, run.files.input, sink, table);
    // The excavation level matters only to the spring curves of option 4.
    InstallStationPressures(run, ComputeStationPressures(table, 0.0, in, sink));
  }
  if (option == 0) sink.plot.WriteFree({std::int64_t{0}});
  // The p-y generation needs the wall, surcharge and soil input even when
  // no earth pressure is generated.
  if (run.control.py_option == 2) ReadSoilAndSurchargeRecords(run);
}

}  // namespace tolven
