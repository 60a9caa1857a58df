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
#include <optional>

#include "pressure/pressure.hpp"
#include "stations/span.hpp"

namespace tolven {

std::optional<int> InstallStationPressures(ReportSink& sink, const StationPressures& pressures,
                                           InputTables& records, StationTables& stations) {
  std::optional<int> user_curves;
  if (pressures.springs) {
    for (const SpringCurve& spring : pressures.curves) {
      UserCurve& c = records.user_curve[spring.station];
      c.station = spring.station;
      c.count = 6;
      c.pm = 1.0;
      c.ym = 1.0;
      c.flag = 1;
      for (int v = 1; v <= 6; ++v) {
        const auto i = static_cast<std::size_t>(v - 1);
        c.point[v] = {spring.y[i], spring.p[i]};
      }
    }
    records.user_curve_count = std::max(pressures.spring_count, 0);
    user_curves = pressures.spring_count;
  }
  for (const StationLoad& load : pressures.loads) {
    DistributeSpan(sink, stations.Q, load.station, load.station, load.load, load.load);
  }
  return user_curves;
}

EarthPressureValues ApplyEarthPressure(RecordReader& in, ReportSink& sink, const PressureFile& file,
                                       const ControlRecord& control, const WallRecord& wall,
                                       InputTables& records, PressureTables& tables, StationTables& stations,
                                       SoilRecordReader read_soil_records) {
  PressureTable& table = tables.table;
  const EarthPressure option = control.earth_pressure();
  // The spring curves of option 4 take the place of user curves in the
  // p-y generation; without it they would never reach the solver.
  if (option == EarthPressure::kSprings && control.py_option != 2) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2')"));
  }
  const PressureInputs inputs{control, wall, records};
  if (control.generates_pressure()) {
    read_soil_records(in, sink, control, records);
    const EarthPressureLayers layers = GenerateEarthPressures(inputs, sink);
    WritePressureDistribution(layers, inputs, file, sink, tables.grid);
    records.pressure_width = BuildGeneratedPressureTable(layers, inputs, file, tables.grid, sink, table);
    return EarthPressureValues{InstallStationPressures(
        sink, ComputeStationPressures(table, layers.H, inputs, sink), records, stations)};
  }
  EarthPressureValues values;
  if (option == EarthPressure::kSpecifiedTable) {
    ReadSpecifiedPressureTable(inputs, in, sink, table);
    // The excavation level matters only to the spring curves of option 4.
    values.user_curves =
        InstallStationPressures(sink, ComputeStationPressures(table, 0.0, inputs, sink), records, stations);
  }
  if (option == EarthPressure::kNone) sink.plot.WriteFree({std::int64_t{0}});
  // The p-y generation needs the wall, surcharge and soil input even when
  // no earth pressure is generated.
  if (control.py_option == 2) read_soil_records(in, sink, control, records);
  return values;
}

}  // namespace tolven
