// p-y modification factors, wall-information, uniform-surcharge, surcharge
// and soil records. They are read and kept; the earth pressure and the p-y
// generation use and echo them.
#include "input/soil_records.hpp"

#include <algorithm>

namespace tolven {
namespace {

// Fills the wall-information fields of the input tables from one record, copies WA into
// pressure_width and marks the record as read; the foot length set after it depends only on the
// units of the control record.
void ReadWallInformation(RecordReader& in, const ControlRecord& control, InputTables& rec) {
  WallInformation& w = rec.wall_info;
  in.Read("WALL INFORMATION RECORD", {{"H", &w.H},
                                      {"WA", &w.WA},
                                      {"WP", &w.WP},
                                      {"ZWB", &w.ZWB},
                                      {"ZWE", &w.ZWE},
                                      {"AMOD", &w.AMOD},
                                      {"IWF", &w.IWF},
                                      {"BETA", &w.BETA},
                                      {"EXCAVATION SLOPE ANGLE", &w.excavation_slope}});
  rec.pressure_width = w.WA;
  rec.wall_info_read = true;
  // One foot in metres as the single-precision value the p-y generation
  // works with (one unit below the nearest single to 0.3048).
  rec.foot = control.si() ? 0.30479999631643295 : 12.0;
}

// Reads the uniform-surcharge record, then the count NS, then NS surcharge records stored from
// index 1 upward; index 0 of the surcharge table is never filled here.
void ReadSurcharges(RecordReader& in, ReportSink& sink, const ControlRecord& control, InputTables& rec) {
  UniformSurcharge& u = rec.uniform;
  in.Read("UNIFORM SURCHARGE RECORD",
          {{"QS", &u.QS}, {"X0", &u.X0}, {"QP0", &u.QP0}, {"QL0", &u.QL0}, {"QST0", &u.QST0}, {"B0", &u.B0}});
  std::int32_t ns = 0;
  in.Read("NUMBER OF SURCHARGES", {{"NS", &ns}});
  CheckCapacity(sink, ns, kMaxSurcharges);
  // A negative count is kept as 0, and the loop below then reads no record: NS = -2 gives
  // surcharge_count 0 and no SURCHARGE RECORD is read.
  rec.surcharge_count = std::max(ns, std::int32_t{0});
  for (int i = 1; i <= ns; ++i) {
    Surcharge& s = rec.surcharge[i];
    in.Read(
        "SURCHARGE RECORD",
        {{"KIND", &s.KIND}, {"LOAD", &s.LOAD}, {"XS", &s.XS}, {"BS", &s.BS}, {"ZS", &s.ZS}, {"FS", &s.FS}});
    // SI input gives the surcharge geometry in millimetres.
    if (control.si()) {
      // Only the three geometry values are scaled; LOAD and FS keep their units. For example, XS =
      // 2500 in SI input is stored as 2.5.
      s.XS /= 1000.0;
      s.BS /= 1000.0;
      s.ZS /= 1000.0;
    }
  }
}

void ReadSoilValues(RecordReader& in, const char* record, SoilValues& v) {
  in.Read(record, {{"GAM", &v.GAM},
                   {"S", &v.S},
                   {"PHI", &v.PHI},
                   {"E50", &v.E50},
                   {"K", &v.K},
                   {"SIXTH VALUE", &v.sixth}});
}

// Reads the soil record (layer count, loading type, cycles), then per layer its type and bottom
// depth plus a top and a bottom set of soil values, storing layers from index 1.
void ReadSoilLayers(RecordReader& in, ReportSink& sink, InputTables& rec) {
  std::int32_t nl = 0;
  in.Read("SOIL RECORD",
          {{"NL", &nl}, {"LOADING TYPE", &rec.loading_type}, {"NUMBER OF CYCLES", &rec.cycles}});
  CheckCapacity(sink, nl, kMaxSoilLayers);
  rec.layer_count = std::max(nl, std::int32_t{0});
  // The thickness of each layer is its bottom depth minus the bottom of the layer above, the first
  // measured from 0: bottoms 3 and 7.5 give THK 3 and 4.5.
  double previous_bottom = 0.0;
  double bottom = 0.0;
  for (int i = 1; i <= nl; ++i) {
    SoilLayer& layer = rec.layer[i];
    in.Read("SOIL LAYER RECORD", {{"SOIL TYPE", &layer.type}, {"BOTTOM DEPTH", &bottom}});
    ReadSoilValues(in, "SOIL LAYER TOP RECORD", layer.top);
    ReadSoilValues(in, "SOIL LAYER BOTTOM RECORD", layer.bottom);
    layer.THK = bottom - previous_bottom;
    previous_bottom = bottom;
  }
}

}  // namespace

// Reads nothing when the control record gives no positive factor count; otherwise one
// close-spacing flag, then nm factor records stored from index 1.
void ReadPyFactors(RecordReader& in, ReportSink& sink, const ControlRecord& control, InputTables& records) {
  const int nm = control.py_factors;
  if (nm <= 0) return;
  CheckCapacity(sink, nm, kMaxPyFactors);
  in.Read("CLOSE-SPACING FLAG", {{"CLOSE-SPACING FLAG", &records.close_spacing}});
  for (int i = 1; i <= nm; ++i) {
    PyFactor& f = records.factor[i];
    in.Read("P-Y MODIFICATION FACTOR RECORD",
            {{"DEPTH", &f.depth}, {"P-MULTIPLIER", &f.pm}, {"Y-MULTIPLIER", &f.ym}});
  }
}

// The three groups must be read in this order, the order the records follow each other in the
// input.
void ReadSoilAndSurchargeRecords(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                                 InputTables& records) {
  ReadWallInformation(in, control, records);
  ReadSurcharges(in, sink, control, records);
  ReadSoilLayers(in, sink, records);
}

}  // namespace tolven
