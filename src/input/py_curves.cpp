// User p-y curve records, by the p-y option: echo under "INPUTTED  SOIL
// RESISTANCE (P-Y) CURVES", the p-y block of the plot output file and the
// solver's curve table; with p-y option 2 the generated curves, read back
// from the generated p-y curve file.
#include <algorithm>
#include <cstdint>

#include "py/generation.hpp"
#include "report/plot_file.hpp"
#include "run/steps.hpp"

namespace tolven {
namespace {

void WriteInputtedHeading(Run& run) {
  run.files.out.Write(
      TOLVEN_LAYOUT("(/,/,"
                    "6X,'**************************************************',/,"
                    "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *',/,"
                    "6X,'**************************************************',/)"));
}

void WriteCurveHeading(Run& run) {
  run.files.out.Write(
      TOLVEN_LAYOUT("(/,/,'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     ')"));
}

void WritePointHeading(Run& run) {
  const UnitLabels& l = run.labels;
  run.files.out.Write(TOLVEN_LAYOUT("(/,"
                                    "18X,'    Y    ',12X,'   P    ',/,"
                                    "18X,2X,A3,16X,A4,A1,A2,/,"
                                    "18X,'---------',12X,'--------')"),
                      {l.length(), l.force(), l.slash(), l.short_length()});
}

// Reads the record of curve u: station, number of points and multipliers.
// A record cut short keeps the values of the curve before it.
UserCurve& ReadCurveRecord(Run& run, int u) {
  InputTables& rec = run.records;
  run.files.input.Read("P-Y CURVE RECORD", {{"STATION", &rec.curve_station},
                                            {"NUMBER OF POINTS", &rec.curve_points},
                                            {"P-MULTIPLIER", &rec.curve_pm},
                                            {"Y-MULTIPLIER", &rec.curve_ym}});
  ReportSink sink = run.sink();
  CheckCapacity(sink, rec.curve_points, kMaxCurvePoints);
  UserCurve& c = rec.user_curve[u];
  c.station = rec.curve_station;
  c.count = rec.curve_points;
  c.pm = rec.curve_pm;
  c.ym = rec.curve_ym;
  // A curve at or below the excavation level is interpolated to the next.
  c.flag = c.station * run.wall.h >= run.wall.excavation_level ? 1 : 0;
  rec.user_curve_count = u;
  return c;
}

// Reads the points of the curve and echoes them as (YM y, PM p); with
// plot lines, also writes them to the p-y block.
void ReadPoints(Run& run, UserCurve& c, bool plot_lines) {
  WritePointHeading(run);
  for (int v = 1; v <= c.count; ++v) {
    run.files.input.Read("P-Y POINT RECORD", {{"Y", &c.y[v]}, {"P", &c.p[v]}});
    const double y = c.ym * c.y[v];
    const double p = c.pm * c.p[v];
    if (plot_lines) WritePyPointLine(run, y, p);
    run.files.out.Write(TOLVEN_LAYOUT("(17X,1P,E10.3,10X,1P,E10.3)"), {y, p});
  }
}

// p-y options 0 and 1: the user curves are the solver's curve table.
void ReadUserCurves(Run& run, int option, int nuser) {
  if (nuser < 0) return;
  if (nuser == 0) {
    if (option == 0) WritePyCountLine(run, 0);
    return;
  }
  WriteInputtedHeading(run);
  ReportSink sink = run.sink();
  CheckCapacity(sink, nuser, kMaxUserCurves);
  CheckCapacity(sink, nuser, kMaxCurves);
  WritePyCountLine(run, nuser);
  std::int32_t previous_flag = 0;
  for (int u = 1; u <= nuser; ++u) {
    UserCurve& c = ReadCurveRecord(run, u);
    WritePyCurveLine(run, c.station, c.count);
    WriteCurveHeading(run);
    const std::int64_t e = std::int64_t{c.flag} + 2 * std::int64_t{previous_flag} + 1;
    if (e == 1) {
      run.files.out.Write(TOLVEN_LAYOUT("(5X,2I4,I3,5X,2E14.3,(8X,I4))"),
                          {I(c.station), I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
    } else if (e == 2) {
      run.files.out.Write(TOLVEN_LAYOUT("(5X,I4,4X,I3,5X,1P,2E14.3,(10X,I3))"),
                          {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
    } else {
      run.files.out.Write(TOLVEN_LAYOUT("(9X,I4,I3,5X,1P,2E14.3,(10X,I3))"),
                          {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
    }
    ReadPoints(run, c, true);

    PyCurve& k = run.curves.curve[u];
    k.station = c.station;
    k.flag = c.flag;
    k.count = std::max(c.count, std::int32_t{0});
    for (int v = 1; v <= k.count; ++v) {
      k.y[v] = c.ym * c.y[v];
      k.p[v] = c.pm * run.wall.h * c.p[v];
    }
    run.curves.count = u;
    previous_flag = c.flag;
  }
}

// p-y option 2: the user curves are kept for the generation, echoed
// without plot lines.
void ReadCurvesForGeneration(Run& run, int nuser) {
  WriteInputtedHeading(run);
  ReportSink sink = run.sink();
  CheckCapacity(sink, nuser, kMaxUserCurves);
  for (int u = 1; u <= nuser; ++u) {
    UserCurve& c = ReadCurveRecord(run, u);
    WriteCurveHeading(run);
    run.files.out.Write(TOLVEN_LAYOUT("(9X,I4,I3,5X,1P,2E14.3,(10X,I3))"),
                        {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
    ReadPoints(run, c, false);
  }
}

}  // namespace

PyStepValues ReadPyCurves(Run& run) {
  InputTables& rec = run.records;
  rec.curve_pm = 1.0;
  rec.curve_ym = 1.0;
  rec.user_curve_count = 0;
  run.curves.count = 0;
  const int option = run.control.py_option;
  const int nuser = run.control.user_curves;
  if (option == 0 || option == 1) {
    ReadUserCurves(run, option, nuser);
  } else if (option == 2 && nuser >= 0) {
    // With earth pressure option 4 the user curves are the spring curves of
    // the pressure distribution; none are read.
    if (nuser > 0 && run.control.earth_pressure_option != 4) ReadCurvesForGeneration(run, nuser);
    ReportSink sink = run.sink();
    const PyGenerated generated =
        GeneratePyCurves(sink, CurveFileTarget{run.store, run.files.curve_name, run.files.curve_write_failed},
                         PyGenerationInput{run.control, run.wall, run.records});
    ReadGeneratedCurveTable(run);
    return PyStepValues{generated.excavation_level, generated.cycles, generated.label_selector};
  }
  return PyStepValues{};
}

}  // namespace tolven
