// Earth pressure by the earth pressure option: option 0 applies none and
// writes the pressure block of the plot output file; a negative option
// applies none and writes nothing; option 1 distributes the specified active
// earth pressure table, options 2 and more the generated pressures.
#include "input/soil_records.hpp"
#include "pressure/pressure.hpp"
#include "run/steps.hpp"

namespace tolven {

void ApplyEarthPressure(Run& run) {
  const int option = run.control.earth_pressure_option;
  // The spring curves of option 4 take the place of user curves in the
  // p-y generation; without it they would never reach the solver.
  if (option == 4 && run.control.py_option != 2) {
    ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- EARTH PRESSURE OPTION 4 NEEDS P-Y OPTION 2')"));
  }
  if (option >= 2) {
    ReadSoilAndSurchargeRecords(run);
    BuildPressureTable(run);
    ApplyStationPressures(run);
    return;
  }
  if (option == 1) {
    BuildPressureTable(run);
    ApplyStationPressures(run);
  }
  if (option == 0) run.files.plot.WriteFree({std::int64_t{0}});
  // The p-y generation needs the wall, surcharge and soil input even when
  // no earth pressure is generated.
  if (run.control.py_option == 2) ReadSoilAndSurchargeRecords(run);
}

}  // namespace tolven
