// Pressure distribution along the wall: the specified or generated pressure
// table, its echo and the pressure block of the plot output file, the loads
// at the stations and, for earth pressure option 4, the spring curves of the
// retained soil above the excavation level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pressure/pressure.hpp"

namespace tolven {
namespace {

// Stand-in for a zero column 3 in the plot lines.
constexpr double kZeroActive = Single(1.0e-7f);
// Tables longer than this are echoed in steps.
constexpr int kEchoAll = 50;
// Spring curves of the retained soil: spacing ratio of a continuous wall,
// movements to full passive, at-rest and full active pressure as fractions
// of the scale, the extra at-rest pressure and the end deflections.
constexpr double kContinuousWall = 1.1;
constexpr double kPassiveMovement = 80.0;
constexpr double kRestMovement = 10667.0;
constexpr double kActiveMovement = 357.0;
constexpr double kRestIncrease = 1.5;

void WriteEchoHeading(ReportSink& sink, std::string_view depth_label) {
  const UnitLabels& l = sink.labels;
  sink.out.Write(TOLVEN_LAYOUT("(/,/,8X,' DEPTH         ACTIVE EARTH PRESSURE',/,"
                               "8X,1X,A3,17X,A4,A1,A2,/,"
                               "8X,'--------       ------------------------')"),
                 {depth_label, l.force(), l.slash(), l.short_length()});
}

void WriteEchoLine(ReportSink& sink, double depth, double pressure) {
  sink.out.Write(TOLVEN_LAYOUT("(6X,1P,E10.3,10X,1P,E10.3)"), {depth, pressure});
}

// A zero column 3 becomes a small stand-in on the rows that reach the plot
// output file (the spring curves of option 4 take it too).
void MarkPlottedRow(PressureTableRow& row) {
  if (row.C.active_water == 0.0) row.C.active_water = kZeroActive;
}

// Pressure block line of a table row.
void WritePlotLine(ReportSink& sink, const PressureTableRow& row, double h) {
  const PressureColumns& c = row.C;
  sink.plot.Write(TOLVEN_LAYOUT("(10(2X,E10.3))"),
                  {row.DEP, row.PR / h, c.total, c.effective_active, c.uniform_surcharge, c.apparent,
                   c.load_surcharge, c.water});
}

// Number of table lines between two echoed lines.
int EchoStep(const ControlRecord& control, int naep) {
  if (naep <= kEchoAll) return 1;
  switch (control.unit_system()) {
    case UnitSystem::kEnglish:
      return 6;
    case UnitSystem::kSI:
      return 4;
    case UnitSystem::kUnlabelled:
      break;
  }
  return 1;
}

// Calls visit(i) for the echoed lines: every step-th, and the last line.
template <typename Visit>
void ForEachEchoedLine(int naep, int step, Visit&& visit) {
  int last = 0;
  for (int i = 1; i <= naep; i += step) {
    visit(i);
    last = i;
  }
  if (naep >= 1 && last != naep) visit(naep);
}

// First table index whose depth is at or below z; 0 when z lies below the
// table.
int TableIndexAt(const PressureTable& t, double z) {
  for (int j = 1; j <= t.NAEP; ++j) {
    if (t.row[j].DEP >= z) return j;
  }
  return 0;
}

// Integer part of the initial modulus slope of the soil layer whose depth
// range holds z (the last layer below the profile).
double SoilLayerFactor(const InputTables& rec, double z) {
  const int nl = std::min(rec.layer_count, kMaxSoilLayers);
  if (nl < 1) return 0.0;
  double bottom = 0.0;
  int i = 1;
  for (; i < nl; ++i) {
    bottom += rec.layer[i].THK;
    if (z <= bottom) break;
  }
  return std::trunc(rec.layer[i].top.K);
}

// Option 4: six-point curves for the stations above the excavation level,
// between passive, at-rest and active pressure of the retained soil.
std::vector<SpringCurve> SpringCurves(const PressureTable& t, const PressureInputs& in, int curves) {
  const InputTables& rec = in.records;
  const double h = in.wall.h;
  const double W = in.wall.wall_width;
  const double WA = rec.wall_info.WA;
  const double WP = rec.wall_info.WP;
  const double ratio = WP > 0.0 ? std::max(WA / WP, 1.0) : 1.0;
  const double B = ratio < kContinuousWall ? rec.foot : W;
  const double Yp = 3.0 * B / kPassiveMovement;
  const double Y0 = B / kRestMovement;
  const double YA = B / kActiveMovement;
  const double E = in.control.english() ? 40.0 : 1.0;
  double Pp = 0.0, P0 = 0.0, PA = 0.0;
  std::vector<SpringCurve> result;
  result.reserve(static_cast<std::size_t>(std::max(curves, 0)));
  for (int s = 1; s <= curves; ++s) {
    const double z = s * h;
    // Below the table the values of the station above stand.
    if (const int j = TableIndexAt(t, z); j >= 1) {
      const PressureColumns& c = t.row[j].C;
      Pp = c.passive;
      P0 = c.at_rest;
      PA = c.active_water + c.surcharge;
    }
    double p3 = kRestIncrease * P0;
    if (ratio < kContinuousWall) {
      p3 = SoilLayerFactor(rec, z) * z * W / kRestMovement + P0;
      if (p3 > Pp || p3 <= P0) p3 = kRestIncrease * P0;
    }
    result.push_back(SpringCurve{s, {-E, -Yp, -Y0, 0.0, YA, E}, {Pp, Pp, p3, P0, PA, PA}});
  }
  return result;
}

}  // namespace

void ReadSpecifiedPressureTable(const PressureInputs& in, RecordReader& input, ReportSink& sink,
                                PressureTable& t) {
  const InputTables& rec = in.records;
  const double h = in.wall.h;
  sink.out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*        SPECIFIED ACTIVE EARTH PRESSURE         *',/,"
                    "6X,'**************************************************',/)"));
  WriteEchoHeading(sink, sink.labels.length());
  std::int32_t rows = 0;
  input.Read("NUMBER OF SPECIFIED PRESSURE RECORDS", {{"NUMBER OF RECORDS", &rows}});
  CheckCapacity(sink, rows, kMaxPressureRows);
  t.NAEP = std::max(rows, std::int32_t{0});
  for (int i = 1; i <= t.NAEP; ++i) {
    PressureTableRow& row = t.row[i];
    input.Read("SPECIFIED ACTIVE EARTH PRESSURE RECORD",
               {{"DEPTH", &row.DEP}, {"ACTIVE EARTH PRESSURE", &row.AEP}});
    WriteEchoLine(sink, row.DEP, row.AEP);
    row.PR = row.AEP * h;
    row.SURC = 0.0;
    row.C = PressureColumns{};
  }
  if (rec.surcharge_count > 0) {
    for (int i = 1; i <= t.NAEP; ++i) {
      PressureTableRow& row = t.row[i];
      row.SURC = SurchargePressureAt(rec, in.wall.length(), row.DEP) * rec.pressure_width;
      row.PR = (row.AEP + row.SURC) * h;
    }
  }
  sink.plot.WriteFree({I(t.NAEP)});
  for (int i = 1; i <= t.NAEP; ++i) {
    PressureTableRow& row = t.row[i];
    row.C.total = row.PR / h;
    MarkPlottedRow(row);
    WritePlotLine(sink, row, h);
  }
}

double BuildGeneratedPressureTable(const EarthPressureLayers& layers, const PressureInputs& in,
                                   const PressureFile& file, const PressureGrid& grid, ReportSink& sink,
                                   PressureTable& t) {
  const bool english = in.control.english();
  const double h = in.wall.h;
  WriteEchoHeading(sink, sink.labels.short_depth());
  if (!TakeWrittenValues(grid, sink, t)) ReadPressureDistribution(file, sink, t);
  // Times the width: WA down to the excavation level, WP from the first
  // depth below it on.
  double width = in.records.pressure_width;
  const double excavation = layers.H;
  for (int i = 1; i <= t.NAEP; ++i) {
    PressureTableRow& row = t.row[i];
    if (row.DEP > excavation) width = in.records.wall_info.WP;
    row.C *= width;
    row.PR = row.C.total;
  }
  const int step = EchoStep(in.control, t.NAEP);
  int echoed = 0;
  ForEachEchoedLine(t.NAEP, step, [&](int i) {
    const PressureTableRow& row = t.row[i];
    WriteEchoLine(sink, english ? row.DEP / 12.0 : row.DEP, row.PR);
    ++echoed;
  });
  for (int i = 1; i <= t.NAEP; ++i) t.row[i].PR = t.row[i].PR * h;
  sink.plot.WriteFree({I(echoed)});
  ForEachEchoedLine(t.NAEP, step, [&](int i) {
    MarkPlottedRow(t.row[i]);
    WritePlotLine(sink, t.row[i], h);
  });
  return width;
}

StationPressures ComputeStationPressures(const PressureTable& t, double excavation, const PressureInputs& in,
                                         ReportSink& sink) {
  StationPressures result;
  const double h = in.wall.h;
  result.springs = in.control.earth_pressure() == EarthPressure::kSprings;
  std::int64_t nstz = 0;
  if (result.springs) {
    nstz = std::int64_t{Nint(excavation / h)} + 1;
    CheckCapacity(sink, nstz - 1, kMaxUserCurves);
    result.spring_count = static_cast<int>(nstz - 1);
    result.curves = SpringCurves(t, in, result.spring_count);
  }
  if (t.NAEP < 1) return result;
  const std::int64_t nst = std::int64_t{Nint(t.row[t.NAEP].DEP / h)} + 1;
  CheckCapacity(sink, nst - 1, kLastStation);
  result.loads.reserve(static_cast<std::size_t>(std::max<std::int64_t>(nst - 1, 0)));
  double g = 0.0;
  for (std::int64_t s = 1; s <= nst; ++s) {
    const double z = static_cast<double>(s) * h;
    const int j = TableIndexAt(t, z);
    if (j == 1) {
      // Above the first table depth the load rises from zero at the top.
      g = t.row[1].PR * z / t.row[1].DEP;
    } else if (j >= 2) {
      const PressureTableRow& a = t.row[j - 1];
      const PressureTableRow& b = t.row[j];
      g = a.PR + (b.PR - a.PR) * (z - a.DEP) / (b.DEP - a.DEP);
    }
    if (result.springs && s <= nstz) g = 0.0;
    if (s < nst) result.loads.push_back(StationLoad{static_cast<int>(s), g});
  }
  return result;
}

}  // namespace tolven
