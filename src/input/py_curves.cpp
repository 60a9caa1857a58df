// User p-y curve records, by the p-y option: echo under "INPUTTED  SOIL
// RESISTANCE (P-Y) CURVES", the p-y block of the plot output file and the
// solver's curve table; with p-y option 2 the generated curves, read back
// from the generated p-y curve file.
#include "input/py_curves.hpp"

#include <algorithm>
#include <cstdint>

#include "py/generation.hpp"
#include "py/plot_lines.hpp"

namespace tolven {
namespace {

void WriteInputtedHeading(ReportSink& sink) {
  sink.out.Write(
      TOLVEN_LAYOUT("(/,/,"
                    "6X,'**************************************************',/,"
                    "6X,'*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *',/,"
                    "6X,'**************************************************',/)"));
}

void WriteCurveHeading(ReportSink& sink) {
  sink.out.Write(
      TOLVEN_LAYOUT("(/,/,'     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER','      POINTS     ')"));
}

void WritePointHeading(ReportSink& sink) {
  const UnitLabels& l = sink.labels;
  sink.out.Write(TOLVEN_LAYOUT("(/,"
                               "18X,'    Y    ',12X,'   P    ',/,"
                               "18X,2X,A3,16X,A4,A1,A2,/,"
                               "18X,'---------',12X,'--------')"),
                 {l.length(), l.force(), l.slash(), l.short_length()});
}

// The user curve records of a problem: what the reading reads and fills.
struct UserCurveReader {
  RecordReader& in;
  ReportSink& sink;
  const ControlRecord& control;
  const WallRecord& wall;
  InputTables& records;

  // Reads the record of curve u: station, number of points and multipliers.
  // A record cut short keeps the values of the curve before it.
  UserCurve& ReadCurveRecord(int u) {
    InputTables& rec = records;
    in.Read("P-Y CURVE RECORD", {{"STATION", &rec.curve_station},
                                 {"NUMBER OF POINTS", &rec.curve_points},
                                 {"P-MULTIPLIER", &rec.curve_pm},
                                 {"Y-MULTIPLIER", &rec.curve_ym}});
    CheckCapacity(sink, rec.curve_points, kMaxCurvePoints);
    UserCurve& c = rec.user_curve[u];
    c.station = rec.curve_station;
    c.count = rec.curve_points;
    c.pm = rec.curve_pm;
    c.ym = rec.curve_ym;
    // A curve at or below the excavation level is interpolated to the next.
    c.flag = c.station * wall.h >= wall.excavation_level ? 1 : 0;
    rec.user_curve_count = u;
    return c;
  }

  // Reads the points of the curve and echoes them as (YM y, PM p); with
  // plot lines, also writes them to the p-y block.
  void ReadPoints(UserCurve& c, bool plot_lines) {
    WritePointHeading(sink);
    for (int v = 1; v <= c.count; ++v) {
      in.Read("P-Y POINT RECORD", {{"Y", &c.point[v].y}, {"P", &c.point[v].p}});
      const double y = c.ym * c.point[v].y;
      const double p = c.pm * c.point[v].p;
      if (plot_lines) WritePyPointLine(sink, y, p);
      sink.out.Write(TOLVEN_LAYOUT("(17X,1P,E10.3,10X,1P,E10.3)"), {y, p});
    }
  }

  // p-y options 0 and 1: the user curves are the solver's curve table.
  void ReadUserCurves(int option, int nuser, CurveTable& curves) {
    if (nuser < 0) return;
    if (nuser == 0) {
      if (option == 0) WritePyCountLine(sink, control.units, 0);
      return;
    }
    WriteInputtedHeading(sink);
    CheckCapacity(sink, nuser, kMaxUserCurves);
    CheckCapacity(sink, nuser, kMaxCurves);
    WritePyCountLine(sink, control.units, nuser);
    std::int32_t previous_flag = 0;
    for (int u = 1; u <= nuser; ++u) {
      UserCurve& c = ReadCurveRecord(u);
      WritePyCurveLine(sink, c.station, c.count);
      WriteCurveHeading(sink);
      const std::int64_t e = std::int64_t{c.flag} + 2 * std::int64_t{previous_flag} + 1;
      if (e == 1) {
        sink.out.Write(TOLVEN_LAYOUT("(5X,2I4,I3,5X,2E14.3,(8X,I4))"),
                       {I(c.station), I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
      } else if (e == 2) {
        sink.out.Write(TOLVEN_LAYOUT("(5X,I4,4X,I3,5X,1P,2E14.3,(10X,I3))"),
                       {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
      } else {
        sink.out.Write(TOLVEN_LAYOUT("(9X,I4,I3,5X,1P,2E14.3,(10X,I3))"),
                       {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
      }
      ReadPoints(c, true);

      PyCurve& k = curves.curve[u];
      k.station = c.station;
      k.flag = c.flag;
      k.count = std::max(c.count, std::int32_t{0});
      for (int v = 1; v <= k.count; ++v) {
        k.y[v] = c.ym * c.point[v].y;
        k.p[v] = c.pm * wall.h * c.point[v].p;
      }
      curves.count = u;
      previous_flag = c.flag;
    }
  }

  // p-y option 2: the user curves are kept for the generation, echoed
  // without plot lines.
  void ReadCurvesForGeneration(int nuser) {
    WriteInputtedHeading(sink);
    CheckCapacity(sink, nuser, kMaxUserCurves);
    for (int u = 1; u <= nuser; ++u) {
      UserCurve& c = ReadCurveRecord(u);
      WriteCurveHeading(sink);
      sink.out.Write(TOLVEN_LAYOUT("(9X,I4,I3,5X,1P,2E14.3,(10X,I3))"),
                     {I(c.station), I(c.flag), c.pm, c.ym, I(c.count)});
      ReadPoints(c, false);
    }
  }
};

}  // namespace

PyStepValues ReadPyCurves(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                          const WallRecord& wall, const CurveFileTarget& file, InputTables& records,
                          CurveTable& curves) {
  records.curve_pm = 1.0;
  records.curve_ym = 1.0;
  records.user_curve_count = 0;
  curves.count = 0;
  UserCurveReader reader{in, sink, control, wall, records};
  const int option = control.py_option;
  const int nuser = control.user_curves;
  if (option == 0 || option == 1) {
    reader.ReadUserCurves(option, nuser, curves);
  } else if (option == 2 && nuser >= 0) {
    // With earth pressure option 4 the user curves are the spring curves of
    // the pressure distribution; none are read.
    if (nuser > 0 && control.earth_pressure() != EarthPressure::kSprings)
      reader.ReadCurvesForGeneration(nuser);
    const PyGenerated generated = GeneratePyCurves(sink, file, PyGenerationInput{control, wall, records});
    ReadGeneratedCurveTable(sink, file.store, file.name, control, wall, records, curves, file.reader);
    return PyStepValues{generated.excavation_level, generated.cycles, generated.label_selector};
  }
  return PyStepValues{};
}

}  // namespace tolven
