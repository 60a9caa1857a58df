// Earth pressure by the earth pressure option: option 0 applies none and
// writes the pressure block of the plot output file; a negative option
// applies none and writes nothing. The specified table (option 1) and the
// generated pressures (options 2 and more) are refused for now.
#include "input/soil_records.hpp"
#include "run/steps.hpp"

namespace tolven {

void ApplyEarthPressure(Run& run) {
  const int option = run.control.earth_pressure_option;
  if (option == 1) {
    ErrorStop(
        run, TOLVEN_LAYOUT("(/,/,'     ERROR -- EARTH PRESSURE OPTION 1 IS NOT AVAILABLE IN THIS VERSION')"));
  }
  if (option >= 2) {
    ReadSoilAndSurchargeRecords(run);
    ErrorStop(run,
              TOLVEN_LAYOUT(
                  "(/,/,'     ERROR -- EARTH PRESSURE OPTION 2 OR MORE IS NOT AVAILABLE IN THIS VERSION')"));
  }
  if (option == 0) run.files.plot.WriteFree({std::int64_t{0}});
  // The p-y generation needs the wall, surcharge and soil input even when
  // no earth pressure is generated.
  if (run.control.py_option == 2) ReadSoilAndSurchargeRecords(run);
}

}  // namespace tolven
