// Read-back of the generated p-y curve file into the solver's p-y curve
// table, with the p-y block of the plot output file.
#include <algorithm>
#include <climits>

#include "model/numeric.hpp"
#include "py/generation.hpp"
#include "py/plot_lines.hpp"

namespace tolven {
namespace {

// Rows of a generated curve in the file: 17 on the excavation side, then 17
// on the backfill side.
constexpr int kGeneratedRows = 34;
constexpr int kGeneratedPoints = 33;

// Targets of fields that are read and not kept.
constexpr std::int32_t* kNoInteger = nullptr;
constexpr double* kNoReal = nullptr;

// The read-back of one problem: the records it reads, the file it reads
// from and the table it fills.
struct CurveFileReader {
  RecordReader& in;
  ReportSink& sink;
  const ControlRecord& control;
  const WallRecord& wall;
  const InputTables& records;
  CurveTable& curves;

  // User curve k: the header (station, points) and its point lines, which
  // are skipped; the curve keeps the points read from the input.
  void ReadUserCurve(int k, bool plot) {
    std::int32_t station = 0, points = 0;
    in.Read("GENERATED P-Y CURVE FILE, USER CURVE", {{"STATION", &station}, {"NUMBER OF POINTS", &points}});
    for (int v = 1; v <= points; ++v) {
      in.Read("GENERATED P-Y CURVE FILE, USER CURVE POINT",
              {{"POINT", kNoInteger}, {"P", kNoReal}, {"Y", kNoReal}});
    }
    const UserCurve& u = records.user_curve[k];
    PyCurve& c = curves.curve[k];
    c.station = station;
    c.flag = 1;
    c.count = std::clamp<std::int32_t>(u.count, 0, kMaxCurvePoints);
    if (plot) sink.plot.WriteFree({station * wall.h, I(points)});
    for (int v = 1; v <= c.count; ++v) {
      const double y = u.ym * u.point[v].y;
      const double p = u.pm * u.point[v].p;
      if (plot) WritePyPointLine(sink, y, p);
      c.y[v] = y;
      c.p[v] = p * wall.h;
    }
  }

  // Generated curve k: its depth and 34 rows (index, p, y); the curve gets
  // 33 points in increasing deflection, the backfill side mirrored.
  void ReadGeneratedCurve(int k, bool free_format_header) {
    double depth = 0.0;
    in.Read("GENERATED P-Y CURVE FILE, CURVE", {{"DEPTH", &depth}, {"NUMBER OF POINTS", kNoInteger}});
    std::array<double, kGeneratedRows + 1> p{}, y{};
    for (int r = 1; r <= kGeneratedRows; ++r) {
      in.Read("GENERATED P-Y CURVE FILE, CURVE POINT", {{"POINT", kNoInteger}, {"P", &p[r]}, {"Y", &y[r]}});
    }
    const double h = wall.h;
    PyCurve& c = curves.curve[k];
    c.station = h != 0.0 ? Nint(depth / h) : INT_MAX;
    c.flag = 1;
    c.count = kGeneratedPoints;
    if (free_format_header) {
      sink.plot.WriteFree({depth, I(kGeneratedPoints)});
    } else {
      sink.plot.Write(TOLVEN_LAYOUT("(1X,F10.2,1X,I5)"), {depth, I(kGeneratedPoints)});
    }
    for (int i = 1; i <= kGeneratedPoints; ++i) {
      double yi = 0.0, pi = 0.0;
      if (i <= 17) {
        const int r = 35 - i;
        yi = -y[r];
        pi = p[r];
      } else {
        const int r = i - 16;
        yi = y[r];
        pi = -p[r];
      }
      WritePyPointLine(sink, yi, pi);
      c.y[i] = yi;
      c.p[i] = pi * h;
    }
  }

  void ReadCurveFile() {
    std::int32_t npy = 0;
    in.Read("GENERATED P-Y CURVE FILE", {{"NUMBER OF CURVES", &npy}});
    sink.ErrorFree({I(npy)});
    const int nuser = std::clamp<int>(control.user_curves, 0, kMaxUserCurves);
    // With earth pressure option 4 the user curves are the spring curves of
    // the pressure distribution, which the p-y block leaves out.
    const bool springs = control.earth_pressure() == EarthPressure::kSprings;
    WritePyCountLine(sink, control.units, springs ? I(npy) - nuser : I(npy));
    CheckCapacity(sink, npy, kMaxCurveFileCurves);
    CheckCapacity(sink, npy, kMaxCurves);
    if (npy < 0) throw EndOfAnalysis{};
    if (npy == 0) {
      sink.out.Write(TOLVEN_LAYOUT("(/,'                    ')"));
      return;
    }
    for (int k = 1; k <= npy; ++k) {
      if (k <= nuser) {
        ReadUserCurve(k, !springs);
      } else {
        ReadGeneratedCurve(k, nuser > 0);
      }
      curves.count = k;
    }
  }
};

}  // namespace

void ReadGeneratedCurveTable(ReportSink& sink, const FileStore& store, const std::string& name,
                             const ControlRecord& control, const WallRecord& wall, const InputTables& records,
                             CurveTable& curves, RecordReader* file_reader) {
  RecordReader own;
  RecordReader& in = file_reader != nullptr ? *file_reader : own;
  curves.count = 0;
  if (!store.OpenForReading(name, in)) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE')"));
  }
  CurveFileReader reader{in, sink, control, wall, records, curves};
  try {
    reader.ReadCurveFile();
  } catch (...) {
    in.Close();
    throw;
  }
  in.Close();
}

}  // namespace tolven
