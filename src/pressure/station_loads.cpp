// Pressure distribution along the wall: the specified or generated pressure
// table, its echo and the pressure block of the plot output file, the loads
// at the stations and, for earth pressure option 4, the spring curves of the
// retained soil above the excavation level.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pressure/pressure.hpp"
#include "solver/span.hpp"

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

void WriteEchoHeading(Run& run, std::string_view depth_label) {
  const UnitLabels& l = run.labels;
  // clang-format off
  run.files.out.Write(TOLVEN_LAYOUT("(/,/,8X,' DEPTH         ACTIVE EARTH PRESSURE',/,8X,1X,A3,17X,A4,A1,A2,/,8X,'--------       ------------------------')"),
                      {depth_label, l.force(), l.slash(), l.short_length()});
  // clang-format on
}

void WriteEchoLine(Run& run, double depth, double pressure) {
  run.files.out.Write(TOLVEN_LAYOUT("(6X,1P,E10.3,10X,1P,E10.3)"), {depth, pressure});
}

// Pressure block line of table row i.
void WritePlotLine(Run& run, int i) {
  PressureTable& t = run.pressure.table;
  auto& c = t.C[i];
  if (c[3] == 0.0) c[3] = kZeroActive;
  run.files.plot.Write(TOLVEN_LAYOUT("(10(2X,E10.3))"),
                       {t.DEP[i], t.PR[i] / run.wall.h, c[12], c[7], c[9], c[11], c[10], c[8]});
}

// Specified active earth pressure table (option 1), with the surcharge
// pressures added when there are surcharge records.
void ReadSpecifiedTable(Run& run) {
  PressureTable& t = run.pressure.table;
  const double h = run.wall.h;
  TextFile& out = run.files.out;
  // clang-format off
  out.Write(TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,6X,'*        SPECIFIED ACTIVE EARTH PRESSURE         *',/,6X,'**************************************************',/)"));
  // clang-format on
  WriteEchoHeading(run, run.labels.length());
  std::int32_t rows = 0;
  run.files.input.Read("NUMBER OF SPECIFIED PRESSURE RECORDS", {{"NUMBER OF RECORDS", &rows}});
  CheckCapacity(run, rows, kMaxPressureRows);
  t.NAEP = std::max(rows, std::int32_t{0});
  for (int i = 1; i <= t.NAEP; ++i) {
    run.files.input.Read("SPECIFIED ACTIVE EARTH PRESSURE RECORD",
                         {{"DEPTH", &t.DEP[i]}, {"ACTIVE EARTH PRESSURE", &t.AEP[i]}});
    WriteEchoLine(run, t.DEP[i], t.AEP[i]);
    t.PR[i] = t.AEP[i] * h;
    t.SURC[i] = 0.0;
    t.C[i] = {};
  }
  if (run.records.surcharge_count > 0) {
    for (int i = 1; i <= t.NAEP; ++i) {
      t.SURC[i] = SurchargePressureAt(run, t.DEP[i]) * run.records.pressure_width;
      t.PR[i] = (t.AEP[i] + t.SURC[i]) * h;
    }
  }
  run.files.plot.WriteFree({I(t.NAEP)});
  for (int i = 1; i <= t.NAEP; ++i) {
    t.C[i][12] = t.PR[i] / h;
    WritePlotLine(run, i);
  }
}

// Reads the pressure distribution file back into the pressure table.
void ReadDistributionFile(Run& run) {
  PressureTable& t = run.pressure.table;
  RecordReader file;
  if (!run.store.OpenForReading(run.files.pressure_name, file)) {
    ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE')"));
  }
  try {
    std::int32_t rows = 0;
    file.Read("PRESSURE DISTRIBUTION COUNT", {{"NUMBER OF LINES", &rows}});
    CheckCapacity(run, rows, kMaxPressureRows);
    t.NAEP = std::max(rows, std::int32_t{0});
    for (int i = 1; i <= t.NAEP; ++i) {
      auto& c = t.C[i];
      c = {};
      file.Read("PRESSURE DISTRIBUTION LINE", {{"DEPTH", &t.DEP[i]},
                                               {"TOTAL ACTIVE", static_cast<double*>(nullptr)},
                                               {"C3", &c[3]},
                                               {"C4", &c[4]},
                                               {"C5", &c[5]},
                                               {"C6", &c[6]},
                                               {"C7", &c[7]},
                                               {"C8", &c[8]},
                                               {"C9", &c[9]},
                                               {"C10", &c[10]},
                                               {"C11", &c[11]},
                                               {"C12", &c[12]}});
    }
  } catch (const InputError&) {
    file.Close();
    ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- PRESSURE DISTRIBUTION FILE CANNOT BE READ')"));
  }
  file.Close();
}

// Number of table lines between two echoed lines.
int EchoStep(const Run& run) {
  if (run.pressure.table.NAEP <= kEchoAll) return 1;
  if (run.control.units == 1) return 6;
  if (run.control.units == 2) return 4;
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

// Generated pressures (options 2 and more): the table is read back from
// the pressure distribution file and taken times the width, WA down to the
// excavation level and WP below.
void BuildGeneratedTable(Run& run) {
  GenerateEarthPressures(run);
  const bool english = run.control.units == 1;
  WriteEchoHeading(run, run.labels.short_depth());
  ReadDistributionFile(run);
  PressureTable& t = run.pressure.table;
  InputTables& rec = run.records;
  const double excavation = run.pressure.work.H;
  for (int i = 1; i <= t.NAEP; ++i) {
    if (t.DEP[i] > excavation) rec.pressure_width = rec.wall_info.WP;
    for (int c = 3; c <= 12; ++c) t.C[i][c] *= rec.pressure_width;
    t.PR[i] = t.C[i][12];
  }
  const int step = EchoStep(run);
  int echoed = 0;
  ForEachEchoedLine(t.NAEP, step, [&](int i) {
    WriteEchoLine(run, english ? t.DEP[i] / 12.0 : t.DEP[i], t.PR[i]);
    ++echoed;
  });
  for (int i = 1; i <= t.NAEP; ++i) t.PR[i] = t.PR[i] * run.wall.h;
  run.files.plot.WriteFree({I(echoed)});
  ForEachEchoedLine(t.NAEP, step, [&](int i) { WritePlotLine(run, i); });
}

// First table index whose depth is at or below z; 0 when z lies below the
// table.
int TableIndexAt(const PressureTable& t, double z) {
  for (int j = 1; j <= t.NAEP; ++j) {
    if (t.DEP[j] >= z) return j;
  }
  return 0;
}

// Integer part of the initial modulus slope of the soil layer whose depth
// range holds z (the last layer below the profile).
double SoilLayerFactor(const Run& run, double z) {
  const InputTables& rec = run.records;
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
void BuildSpringCurves(Run& run, int curves) {
  const PressureTable& t = run.pressure.table;
  InputTables& rec = run.records;
  const double h = run.wall.h;
  const double W = run.wall.wall_width;
  const double WA = rec.wall_info.WA;
  const double WP = rec.wall_info.WP;
  const double ratio = WP > 0.0 ? std::max(WA / WP, 1.0) : 1.0;
  const double B = ratio < kContinuousWall ? rec.foot : W;
  const double Yp = 3.0 * B / kPassiveMovement;
  const double Y0 = B / kRestMovement;
  const double YA = B / kActiveMovement;
  const double E = run.control.units == 1 ? 40.0 : 1.0;
  double Pp = 0.0, P0 = 0.0, PA = 0.0;
  for (int s = 1; s <= curves; ++s) {
    const double z = s * h;
    // Below the table the values of the station above stand.
    if (const int j = TableIndexAt(t, z); j >= 1) {
      Pp = t.C[j][5];
      P0 = t.C[j][6];
      PA = t.C[j][3] + t.C[j][4];
    }
    double p3 = kRestIncrease * P0;
    if (ratio < kContinuousWall) {
      p3 = SoilLayerFactor(run, z) * z * W / kRestMovement + P0;
      if (p3 > Pp || p3 <= P0) p3 = kRestIncrease * P0;
    }
    UserCurve& c = rec.user_curve[s];
    c.station = s;
    c.count = 6;
    c.pm = 1.0;
    c.ym = 1.0;
    c.flag = 1;
    const double y[] = {-E, -Yp, -Y0, 0.0, YA, E};
    const double p[] = {Pp, Pp, p3, P0, PA, PA};
    for (int v = 1; v <= 6; ++v) {
      c.y[v] = y[v - 1];
      c.p[v] = p[v - 1];
    }
  }
  rec.user_curve_count = std::max(curves, 0);
  run.control.user_curves = curves;
}

}  // namespace

void BuildPressureTable(Run& run) {
  if (run.control.earth_pressure_option == 1) {
    ReadSpecifiedTable(run);
  } else {
    BuildGeneratedTable(run);
  }
}

void ApplyStationPressures(Run& run) {
  const PressureTable& t = run.pressure.table;
  const double h = run.wall.h;
  const bool springs = run.control.earth_pressure_option == 4;
  std::int64_t nstz = 0;
  if (springs) {
    nstz = std::int64_t{Nint(run.pressure.work.H / h)} + 1;
    CheckCapacity(run, nstz - 1, kMaxUserCurves);
    BuildSpringCurves(run, static_cast<int>(nstz - 1));
  }
  if (t.NAEP < 1) return;
  const std::int64_t nst = std::int64_t{Nint(t.DEP[t.NAEP] / h)} + 1;
  CheckCapacity(run, nst - 1, kLastStation);
  double g = 0.0;
  for (std::int64_t s = 1; s <= nst; ++s) {
    const double z = static_cast<double>(s) * h;
    const int j = TableIndexAt(t, z);
    if (j == 1) {
      // Above the first table depth the load rises from zero at the top.
      g = t.PR[1] * z / t.DEP[1];
    } else if (j >= 2) {
      g = t.PR[j - 1] + (t.PR[j] - t.PR[j - 1]) * (z - t.DEP[j - 1]) / (t.DEP[j] - t.DEP[j - 1]);
    }
    if (springs && s <= nstz) g = 0.0;
    if (s < nst) DistributeSpan(run, run.stations.Q, static_cast<int>(s), static_cast<int>(s), g, g);
  }
}

}  // namespace tolven
