// Generated earth pressure: the soil profile split into earth-pressure
// layers at the excavation level and the backfill water table, the governing
// surcharge, effective overburden stress, Rankine coefficients, and the
// active and water forces of the layers above the excavation level. Each
// computation writes nothing; the writer beside it echoes what it computed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "pressure/codes.hpp"
#include "pressure/pressure.hpp"

namespace tolven {
namespace {

// Angles in degrees are divided by this before each trig call in ComputeRankineCoefficients.
constexpr double kDegreesPerRadian = Single(57.2958f);
// An optional coefficient K6 counts only above this value, so a zero or tiny sixth parameter
// leaves the Rankine active coefficient and its cohesion term in force.
constexpr double kCoefficientThreshold = Single(1.0e-7f);
constexpr double kWaterSI = Single(9.81f);
constexpr double kWaterEnglish = Single(0.036f);

// Lengths printed in feet in English units.
double Feet(const ControlRecord& control, double length) {
  // English lengths are held in inches, so dividing by 12 prints feet; SI lengths pass through
  // unchanged.
  return control.english() ? length / 12.0 : length;
}

// A soil layer as the earth pressure sees it.
struct SoilLayerValues {
  double THK = -1.0;  // the end mark after the last layer
  double S = 0.0;
  double PHI = 0.0;
  double GAM = 0.0;
  double K6 = 0.0;
  bool DRAINED = false;
};

// Copies the wall-information and uniform-surcharge values the computations read into a fresh set
// of layers; GenerateEarthPressures later replaces this starting surcharge with
// GoverningSurcharge.
EarthPressureLayers SetUp(const PressureInputs& in) {
  const InputTables& rec = in.records;
  EarthPressureLayers w;
  w.H = rec.wall_info.H;
  w.ZWB = rec.wall_info.ZWB;
  w.ZWE = rec.wall_info.ZWE;
  w.QS = rec.uniform.QS;
  w.IWF = rec.wall_info.IWF;
  w.GW = in.control.si() ? kWaterSI : kWaterEnglish;
  const UniformSurcharge& u = rec.uniform;
  w.surcharge = CurrentSurcharge{u.X0, u.QP0, u.QL0, u.QST0, u.B0};
  return w;
}

void OpenLayer(EarthPressureLayers& w, const InputTables& rec, int n, const SoilLayerValues& soil,
               double top) {
  EarthPressureLayer& layer = w.layer[n];
  // Resetting the whole layer first means every field not set here, such as THK and the forces,
  // starts from its default; OpenSoilLayer sets THK afterwards.
  layer = EarthPressureLayer{};
  layer.ZTOP = top;
  layer.S = soil.S;
  layer.PHI = soil.PHI;
  layer.GAM = soil.GAM;
  layer.K6 = soil.K6;
  layer.DRAINED = soil.DRAINED;
  layer.AM = rec.wall_info.AMOD;
}

// The soil layers as the earth pressure sees them; rock has no
// sixth-parameter value. The entry after the last layer is the end mark.
std::array<SoilLayerValues, kMaxSoilLayers + 1> SoilValues(const InputTables& rec) {
  // Value-initialised entries keep THK = -1, so every slot after the last layer read stops
  // SplitLayers.
  std::array<SoilLayerValues, kMaxSoilLayers + 1> soil{};
  for (int i = 1; i <= rec.layer_count && i <= kMaxSoilLayers; ++i) {
    const SoilLayer& in = rec.layer[i];
    soil[i] = SoilLayerValues{in.THK, in.top.S, in.top.PHI, in.top.GAM, in.top.sixth, IsDrainedSoil(in.type)};
    // Rock keeps its strength values but never takes the optional-coefficient path, since a K6 of
    // zero is below kCoefficientThreshold.
    if (IsRockSoil(in.type)) soil[i].K6 = 0.0;
  }
  return soil;
}

// The depths where a soil layer is split: H, ZWB and H in ascending order,
// a value within the tolerance of its predecessor dropped; `next` is the
// first one not yet reached (a breakpoint at the surface is passed over).
struct Breakpoints {
  std::array<double, 3> depth{};
  int count = 0;
  int next = 0;
};

// Three compares sort H, ZWB, H ascending. Example H = 10, ZWB = 4: {10, 4, 10} becomes {4, 10,
// 10}, the repeated 10 is dropped, giving depths {4, 10}, count 2, next 0; with ZWB = 0 the list
// is {0, 10} and next starts at 1.
Breakpoints SplitDepths(double H, double ZWB) {
  std::array<double, 3> v = {H, ZWB, H};
  if (v[1] < v[0]) std::swap(v[0], v[1]);
  if (v[2] < v[1]) std::swap(v[1], v[2]);
  if (v[1] < v[0]) std::swap(v[0], v[1]);
  Breakpoints bp;
  bp.depth[bp.count++] = v[0];
  for (int i = 1; i < 3; ++i) {
    if (!(std::fabs(v[i] - v[i - 1]) < kDepthTolerance)) bp.depth[bp.count++] = v[i];
  }
  bp.next = std::fabs(bp.depth[0]) < kDepthTolerance ? 1 : 0;
  return bp;
}

// Opens the earth-pressure layers of soil layer `soil` from depth zt (the
// top of layer n + 1) down to its bottom zb, splitting it at every
// breakpoint it passes; a breakpoint within the tolerance of the bottom
// moves to it. n counts the layers opened; false when the layer table is
// full (overflow set).
bool OpenSoilLayer(EarthPressureLayers& w, const InputTables& rec, const SoilLayerValues& soil, double zt,
                   double zb, Breakpoints& bp, int& n) {
  // A soil layer opens at least one earth-pressure layer, so a full table stops before opening
  // any.
  if (n + 1 > kMaxPressureLayers) {
    w.overflow = true;
    return false;
  }
  OpenLayer(w, rec, ++n, soil, zt);
  bool full = false;
  // Example with breakpoints {4, 10}: a soil layer from 0 to 6 opens pieces 0–4 and 4–6 and stops
  // at 10; the next soil layer from 6 to 12 opens 6–10 and 10–12, leaving layer 5's top at 12.
  while (bp.next < bp.count) {
    double& depth = bp.depth[bp.next];
    // A breakpoint within tolerance of the bottom is consumed without a split, so no sliver layer
    // opens; the next soil layer's top, zb, lies within tolerance of that depth for MarkLayers.
    if (std::fabs(zb - depth) < kDepthTolerance) {
      depth = zb;
      ++bp.next;
    } else if (zb > depth) {
      // The breakpoint lies strictly inside the layer: the current piece ends there and a new
      // piece with the same soil values starts at it.
      w.layer[n].THK = depth - zt;
      if (n + 1 > kMaxPressureLayers) {
        w.overflow = true;
        full = true;
        // With the table full, the last piece keeps going: the THK assignment below overwrites
        // depth - zt with zb - zt, so that piece reaches the soil layer's bottom.
        break;
      }
      zt = depth;
      ++bp.next;
      OpenLayer(w, rec, ++n, soil, zt);
    } else {
      // A breakpoint below zb waits for a later soil layer.
      break;
    }
  }
  w.layer[n].THK = zb - zt;
  // The slot past the last piece carries the bottom depth, where the next soil layer's first piece
  // starts and where SplitLayers reads ZBOT.
  w.layer[n + 1].ZTOP = zb;
  return !full;
}

// Marks the layers that start at the excavation level and at the backfill
// water table, and those under water.
void MarkLayers(EarthPressureLayers& w) {
  // A later match overwrites an earlier one, and IH or IW is left as it was when no layer top lies
  // within tolerance; a level at or below the profile bottom matches no top, since only layers
  // 1..n are checked.
  for (int i = 1; i <= w.n; ++i) {
    EarthPressureLayer& layer = w.layer[i];
    if (std::fabs(layer.ZTOP - w.H) <= kDepthTolerance) w.IH = i;
    if (std::fabs(layer.ZTOP - w.ZWB) <= kDepthTolerance) w.IW = i;
    // A layer counts as submerged when its top is at or below the backfill water table; because
    // ZWB is a split depth, no completed layer straddles it.
    layer.SUBMERGED = std::fabs(layer.ZTOP - w.ZWB) < kDepthTolerance || layer.ZTOP > w.ZWB;
  }
}

// Splits the soil profile at the excavation level and the backfill water
// table into earth-pressure layers.
void SplitLayers(EarthPressureLayers& w, const InputTables& rec) {
  const std::array<SoilLayerValues, kMaxSoilLayers + 1> soil = SoilValues(rec);
  Breakpoints bp = SplitDepths(w.H, w.ZWB);
  int n = 0;
  double zt = 0.0;
  for (int j = 1; j <= kMaxSoilLayers; ++j) {
    // The first non-positive thickness ends the profile; the -1 end mark of unread slots makes
    // this the usual exit.
    if (!(soil[j].THK > 0.0)) break;
    const double zb = zt + soil[j].THK;
    // On overflow the layers opened so far are kept, with n counting them and overflow set;
    // GenerateEarthPressures stops on it after the echo.
    if (!OpenSoilLayer(w, rec, soil[j], zt, zb, bp, n)) break;
    zt = zb;
  }
  w.n = n;
  // ZBOT is the bottom of the last layer opened, which OpenSoilLayer wrote one slot past it.
  w.ZBOT = w.layer[n + 1].ZTOP;
  MarkLayers(w);
}

void EchoWallInformation(const EarthPressureLayers& w, const PressureInputs& in, ReportSink& sink) {
  const WallInformation& info = in.records.wall_info;
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,/,6X,'**************************************************',/,"
                    "6X,'*                WALL INFORMATION                *',/,"
                    "6X,'**************************************************',/)"));
  // English reports the depths in feet, the widths in inches.
  const std::string_view depth = in.control.english() ? l.depth() : l.length();
  const ControlRecord& c = in.control;
  // The excavation ground slope is always printed as 0, and WA and WP print as stored.
  out.Write(
      TOLVEN_LAYOUT("(/,"
                    "6X,'FREE HEIGHT OF WALL                    = ',1P,E10.3,A3,/,"
                    "6X,'WIDTH FOR EARTH PRESSURE, WA           = ',1P,E10.3,A3,/,"
                    "6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1P,E10.3,A3,/,"
                    "6X,'DEPTH TO THE WATER TABLE AT BACKFILL   = ',1P,E10.3,A3,/,"
                    "6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = ',1P,E10.3,A3,/,"
                    "6X,'UNIT WEIGHT OF WATER                   = ',1P,E10.3,A4,A1,A2,A2,A1,/,"
                    "6X,'SLOPE OF THE BACKFILL (deg.)           = ',1P,E10.3,/,"
                    "6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1P,E10.3,/,"
                    "6X,'MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1P,E10.3,/)"),
      {Feet(c, w.H), depth, info.WA, l.length(), info.WP, l.length(), Feet(c, w.ZWB), depth, Feet(c, w.ZWE),
       depth, w.GW, l.force(), l.slash(), l.short_length(), l.power(), l.three(), info.BETA, 0.0, info.AMOD});
}

// Echo of the uniform surface pressure and of the surcharge records of the
// three kinds.
void EchoSurcharges(const EarthPressureLayers& w, const InputTables& rec, ReportSink& sink) {
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*              SURCHARGE INFORMATION             *',/,"
                    "6X,'**************************************************',/)"));
  out.Write(TOLVEN_LAYOUT("(/,6X,'UNIFORM SURFACE PRESSURE     =',1P,E10.3,A4,A1,A2,A2,A1)"),
            {w.QS, l.force(), l.slash(), l.short_length(), l.power(), l.two()});
  // Records of a kind SurchargeKindOf does not recognise are skipped here, as in
  // GoverningSurcharge, so the echo shows only records that can govern.
  for (int s = 1; s <= rec.surcharge_count && s <= kMaxSurcharges; ++s) {
    const Surcharge& c = rec.surcharge[s];
    const std::optional<SurchargeKind> kind = SurchargeKindOf(c.KIND);
    if (!kind) continue;
    switch (*kind) {
      case SurchargeKind::kPoint:
        out.Write(TOLVEN_LAYOUT("(/,6X,'SURCHARGE LOADING NO.        = ',I10,/,"
                                "6X,'POINT LOAD                   = ',E10.3,A4,/,"
                                "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
                                "6X,'THE WALL AND SURCHARGE         ',/,"
                                "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
                                "6X,'THE WALL AND SURCHARGE         ',/,"
                                "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"),
                  {I(s), c.LOAD, l.force(), c.XS, l.length(), c.ZS, l.length(), c.FS});
        break;
      case SurchargeKind::kLine:
        out.Write(
            TOLVEN_LAYOUT("(/,6X,'SURCHARGE LOADING NO.        = ',I10,/,"
                          "6X,'LINE LOAD                    = ',E10.3,A4,A1,A2,/,"
                          "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
                          "6X,'THE WALL AND SURCHARGE         ',/,"
                          "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
                          "6X,'THE WALL AND SURCHARGE         ',/,"
                          "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"),
            {I(s), c.LOAD, l.force(), l.slash(), l.short_length(), c.XS, l.length(), c.ZS, l.length(), c.FS});
        break;
      case SurchargeKind::kStrip:
        out.Write(TOLVEN_LAYOUT("(/,6X,'SURCHARGE LOADING NO.        = ',I10,/,"
                                "6X,'STRIP LOAD                   = ',E10.3,A4,A1,A2,A2,A1,/,"
                                "6X,'WIDTH OF THE STRIP LOAD      = ',E10.3,A3,/,"
                                "6X,'HORIZONTAL DISTANCE BETWEEN  = ',E10.3,A3,/,"
                                "6X,'WALL AND MIDDLE OF STRIP WIDTH          ',/,"
                                "6X,'VERTICAL DISTANCE BETWEEN    = ',E10.3,A3,/,"
                                "6X,'THE WALL AND SURCHARGE         ',/,"
                                "6X,'FACTOR FOR SURCHARGE LOAD    = ',E10.3,/)"),
                  {I(s), c.LOAD, l.force(), l.slash(), l.short_length(), l.power(), l.two(), c.BS, l.length(),
                   c.XS, l.length(), c.ZS, l.length(), c.FS});
        break;
    }
  }
}

void EchoSoil(const EarthPressureLayers& w, const ControlRecord& control, ReportSink& sink) {
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*                SOIL INFORMATION                *',/,"
                    "6X,'**************************************************',/)"));
  // English heads only where the rows are in feet.
  if (control.english()) {
    out.Write(
        TOLVEN_LAYOUT("(/,7X,'         TOTAL   COHESION/       TOTAL UNIT',/,"
                      "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP',/,"
                      "7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT')"));
  } else {
    out.Write(
        TOLVEN_LAYOUT("(/,7X,'         TOTAL   COHESION/       TOTAL UNIT',/,"
                      "7X,'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP',/,"
                      "7X,'NO.',6X,' M',8X,'kPa',7X,'DEG',3X,'kN/M^3',4X,'T OR F',3X,' M')"));
  }
  // Rows are the earth-pressure layers after splitting, so a soil layer cut by H or ZWB appears as
  // several rows with the same strengths.
  for (int i = 1; i <= w.n; ++i) {
    const EarthPressureLayer& layer = w.layer[i];
    out.Write(TOLVEN_LAYOUT("(7X,I3,F9.1,F10.1,F10.1,F9.3,5X,L1,F10.2)"),
              {I(i), Feet(control, layer.THK), layer.S, layer.PHI, layer.GAM, layer.DRAINED,
               Feet(control, layer.ZTOP)});
  }
}

void WriteOverburden(const EarthPressureLayers& w, const OverburdenStress& stress,
                     const ControlRecord& control, ReportSink& sink) {
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*            EFFECTIVE OVERBURDEN STRESS         *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,'          DEPTH                     STRESS       ')"));
  out.Write(TOLVEN_LAYOUT("(16X,A3,22X,A4,A1,A2,A2,A1)"),
            {l.depth(), l.force(), l.slash(), l.short_length(), l.power(), l.two()});
  // Shows the effective stress at each layer top, captured before ComputeOverburden restores total
  // stress for undrained submerged layers with an optional coefficient.
  for (int i = 1; i <= w.n; ++i) {
    out.Write(TOLVEN_LAYOUT("(12X,1P,E10.3,17X,1P,E10.3)"),
              {Feet(control, w.layer[i].ZTOP), stress.effective[i]});
  }
}

void WriteSlopeWarning(TextFile& file) {
  file.Write(TOLVEN_LAYOUT(
      "(/,/,'**** WARNING ******',/,"
      "'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE ''INTERNAL FRICTION ANGLE OF SAND.')"));
}

// The coefficient table, with the slope warning before each layer above
// the excavation level whose friction angle is not above the backfill
// slope.
void WriteCoefficients(const EarthPressureLayers& w, const LayerCoefficients& k, ReportSink& sink) {
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,'  LAYER         ACTIVE EARTH     PASSIVE EARTH   ','  OPTIONAL EARTH',/,"
                    "6X,'   NO.          COEFFICIENT      COEFFICIENT     ','  COEFFICIENT   ')"));
  for (int i = 1; i <= w.n; ++i) {
    const EarthPressureLayer& layer = w.layer[i];
    const RankineCoefficients& c = k.rankine[i];
    // The warning goes to both the report and the monitor, once per flagged layer, so several
    // flagged layers repeat it.
    if (c.slope_warning && w.H > layer.ZTOP) {
      WriteSlopeWarning(out);
      WriteSlopeWarning(sink.monitor);
    }
    out.Write(TOLVEN_LAYOUT("(10X,I2,9X,1P,E10.3,8X,1P,E10.3,8X,1P,E10.3)"), {I(i), c.KA, c.KP, layer.K6});
  }
}

void WriteLayerForces(const EarthPressureLayers& w, const ControlRecord& control, ReportSink& sink) {
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*      ACTIVE EARTH PRESSURE OF EACH LAYER       *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,' LAYER    PA1     Z1       PA2     Z2         PA3     Z3','        PA4')"));
  out.Write(
      TOLVEN_LAYOUT("(6X,'  NO',3X,A4,A1,A2,1X,2X,A3,4X,A4,A1,A2,1X,2X,A3,"
                    "6X,A4,A1,A2,1X,2X,A3,5X,A4,A1,A2)"),
      {l.force(), l.slash(), l.short_length(), l.depth(), l.force(), l.slash(), l.short_length(), l.depth(),
       l.force(), l.slash(), l.short_length(), l.depth(), l.force(), l.slash(), l.short_length()});
  // Rows stop above the excavation layer IH; Z3 and PA4 are set only for layers where
  // ComputeLayerForces took the tension branch, and stay at their reset value otherwise.
  for (int i = 1; i <= w.IH - 1; ++i) {
    const EarthPressureLayer& layer = w.layer[i];
    out.Write(TOLVEN_LAYOUT("(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)"),
              {I(i), layer.PA1, Feet(control, layer.Z1), layer.PA2, Feet(control, layer.Z2), layer.PA3,
               Feet(control, layer.Z3), layer.PA4});
  }
}

void WriteWaterForces(const EarthPressureLayers& w, const WaterForces& water, const ControlRecord& control,
                      ReportSink& sink) {
  if (!water.table) return;
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*      ACTIVE WATER PRESSURE OF EACH LAYER       *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,' LAYER    PW1     Z1       PW2      Z2                ',/,"
                    "6X,'  NO',4X,A4,A1,A2,1X,1X,A3,5X,A4,A1,A2,1X,2X,A3,/)"),
      {l.force(), l.slash(), l.short_length(), l.depth(), l.force(), l.slash(), l.short_length(), l.depth()});
  // PW1 and PW2 are stored negative, so printing their negation shows the water forces as
  // positive; layers without water.row are omitted.
  for (int i = w.IW; i <= w.IH - 1; ++i) {
    const EarthPressureLayer& layer = w.layer[i];
    if (water.row[i]) {
      out.Write(TOLVEN_LAYOUT("(6X,I2,2(1X,F10.2,1X,F6.2))"),
                {I(i), -layer.PW1, Feet(control, layer.Z1), -layer.PW2, Feet(control, layer.Z2)});
    }
  }
}

void WriteNetForce(double total, ReportSink& sink) {
  // The depth tolerance doubles as the threshold here, so a total of exactly zero also gives the
  // message, on both the error lines and the report.
  if (total < kDepthTolerance) {
    const Layout& message = TOLVEN_LAYOUT("(/,/,5X,'Net active pressure is negative.',/)");
    sink.ErrorLines(message);
    sink.out.Write(message);
  }
}

}  // namespace

// Each recognised record overwrites the offset and its kind's load and zeroes the other two kinds,
// so the last recognised record governs; B changes only for a strip, so a later point or line load
// keeps an earlier strip's width.
CurrentSurcharge GoverningSurcharge(const InputTables& rec) {
  const UniformSurcharge& u = rec.uniform;
  CurrentSurcharge s{u.X0, u.QP0, u.QL0, u.QST0, u.B0};
  for (int i = 1; i <= rec.surcharge_count && i <= kMaxSurcharges; ++i) {
    const Surcharge& c = rec.surcharge[i];
    const std::optional<SurchargeKind> kind = SurchargeKindOf(c.KIND);
    if (!kind) continue;
    s.X = c.XS;
    switch (*kind) {
      case SurchargeKind::kPoint:
        s.QP = c.LOAD;
        s.QL = s.QST = 0.0;
        break;
      case SurchargeKind::kLine:
        s.QL = c.LOAD;
        s.QP = s.QST = 0.0;
        break;
      case SurchargeKind::kStrip:
        s.QST = c.LOAD;
        s.B = c.BS;
        s.QP = s.QL = 0.0;
        break;
    }
  }
  return s;
}

OverburdenStress ComputeOverburden(EarthPressureLayers& w) {
  OverburdenStress stress;
  // SV is accumulated down from the uniform pressure at the surface using total unit weights; the
  // pore-pressure reduction comes in the second loop, so it is not carried down the chain.
  w.layer[1].SV = w.QS;
  for (int i = 1; i <= w.n - 1; ++i) w.layer[i + 1].SV = w.layer[i].SV + w.layer[i].GAM * w.layer[i].THK;
  for (int i = 1; i <= w.n; ++i) {
    EarthPressureLayer& layer = w.layer[i];
    // Example with QS = 10, ZWB = 3, layer 1 (top 0, GAM 18, THK 3) and layer 2 (top 3, GAM 20,
    // THK 2): layer 2 gets 64 and, being at the water table, loses nothing; layer 3 at top 5 gets
    // 104 less 2 × GW, which is 84.38 with GW = 9.81.
    if (layer.SUBMERGED) layer.SV = layer.SV - (layer.ZTOP - w.ZWB) * w.GW;
    stress.effective[i] = layer.SV;
    // Undrained submerged layers with an optional coefficient get the pore pressure back, so
    // ComputeLayerForces uses their total stress while the report keeps the effective value.
    if (layer.K6 > kCoefficientThreshold && !layer.DRAINED && layer.SUBMERGED) {
      layer.SV = layer.SV + (layer.ZTOP - w.ZWB) * w.GW;
    }
  }
  return stress;
}

LayerCoefficients ComputeLayerCoefficients(EarthPressureLayers& w, double BETA, EarthPressure option) {
  LayerCoefficients k;
  for (int i = 1; i <= w.n; ++i) {
    EarthPressureLayer& layer = w.layer[i];
    // KP, SKP and K0 stay the Rankine values in every case; only KA and SKA may be replaced below.
    const RankineCoefficients c = ComputeRankineCoefficients(layer.PHI, BETA);
    k.rankine[i] = c;
    layer.KA = c.KA;
    layer.SKA = c.SKA;
    layer.KP = c.KP;
    layer.SKP = c.SKP;
    layer.K0 = c.K0;
    // An optional coefficient replaces the active one, without cohesion.
    if (layer.K6 > kCoefficientThreshold) {
      layer.KA = layer.K6;
      layer.SKA = 0.0;
    }
    // This assignment applies whatever K6 holds, including zero for rock, and leaves SKA as set
    // above.
    if (option == EarthPressure::kExcavationPressureDiagram) layer.KA = layer.K6;
  }
  return k;
}

void ComputeLayerForces(EarthPressureLayers& w) {
  // Only layers above the excavation layer IH carry active force; layer i + 1 exists because IH is
  // at most n.
  for (int i = 1; i <= w.IH - 1; ++i) {
    const double FS = LayerSurchargeForce(w, i);
    EarthPressureLayer& layer = w.layer[i];
    const double T = layer.THK;
    const double SVT = layer.SV;
    const double SVB = w.layer[i + 1].SV;
    // Drained submerged layers use the buoyant unit weight GAM - GW for the triangular part.
    const double gamma = layer.DRAINED && layer.SUBMERGED ? layer.GAM - w.GW : layer.GAM;
    // F1 is the uniform part from the top stress plus the surcharge force, F2 the triangle from
    // the unit weight, and F3 the cohesion reduction, all scaled by AM.
    const double F1 = layer.AM * layer.KA * SVT * T + FS;
    const double F2 = 0.5 * layer.KA * layer.AM * (T * T) * gamma;
    const double F3 = -(2.0 * layer.AM * T * layer.S * layer.SKA);
    // Z1 is the centroid of the uniform part at mid-thickness, and Z2 that of the triangle at two
    // thirds of the thickness down.
    layer.Z1 = layer.ZTOP + T / 2.0;
    layer.Z2 = layer.ZTOP + 2.0 * T / 3.0;
    // The test includes the surcharge force FS, but the tension branch below uses only SV at the
    // top and bottom.
    if (F1 + F3 >= 0.0) {
      layer.PA1 = F1;
      layer.PA2 = F2;
      layer.PA3 = F3;
    } else {
      // The top of the layer is in tension: only the part of the layer
      // above its bottom where the net pressure is positive pushes.
      const double pb = layer.KA * SVB - 2.0 * layer.S * layer.SKA;
      // LPOS is measured up from the layer bottom: with pt = KA·SVT − 2·S·SKA the denominator is
      // pb − pt, so it interpolates to where the net pressure is zero. Example T = 2, KA = 0.5,
      // SVT = 10, SVB = 50, S·SKA = 7.07: pb = 10.86, pt = −9.14, LPOS = 1.086, PA4 = 5.90·AM.
      layer.LPOS = T * pb / (pb + 2.0 * layer.S * layer.SKA - layer.KA * SVT);
      layer.PA1 = layer.PA2 = layer.PA3 = 0.0;
      layer.PA4 = pb > 0.0 ? 0.5 * layer.AM * pb * layer.LPOS : 0.0;
      // Z3 is the centroid of that triangle, a third of LPOS above the layer bottom.
      layer.Z3 = w.layer[i + 1].ZTOP - layer.LPOS / 3.0;
    }
  }
}

WaterForces ComputeWaterForces(EarthPressureLayers& w) {
  WaterForces water;
  // Water forces need the water-table layer IW above the excavation layer IH; otherwise table
  // stays false and the PW values keep their reset value.
  if (!(w.IW >= 1 && w.IH > w.IW)) return water;
  water.table = true;
  double zw = 0.0;
  // zw is the depth of each layer's top, summed from the thicknesses so it matches the layer
  // chain.
  for (int i = 1; i < w.IW; ++i) zw += w.layer[i].THK;
  for (int i = w.IW; i <= w.IH - 1; ++i) {
    EarthPressureLayer& layer = w.layer[i];
    const double T = layer.THK;
    // The water-pressure flag is set as soon as the range holds a layer, whether or not that layer
    // is drained.
    w.IWF = 1;
    if (layer.DRAINED && zw >= w.ZWB) {
      // PW1 is the uniform part from the water above the layer top and PW2 the triangle within the
      // layer, both negative. Example GW = 9.81, AM = 1: a layer at the water table 2 thick gets
      // PW1 = 0, PW2 = −19.62; the next layer, at depth 5 and 1 thick, gets PW1 = −19.62, PW2 =
      // −4.905.
      layer.PW1 = -((zw - w.ZWB) * w.GW * layer.AM * T);
      layer.PW2 = -(layer.AM * 0.5 * w.GW * (T * T));
      water.row[i] = true;
    } else {
      // Undrained layers take no separate water force and are left out of the report.
      layer.PW1 = layer.PW2 = 0.0;
    }
    zw += T;
  }
  return water;
}

double NetActiveForce(const EarthPressureLayers& w) {
  double total = 0.0;
  for (int i = 1; i <= w.IH - 1; ++i) {
    const EarthPressureLayer& layer = w.layer[i];
    // PW1 and PW2 are negative, so subtracting them adds the water forces to the active forces.
    total += layer.PA1 + layer.PA2 + layer.PA3 + layer.PA4 - layer.PW1 - layer.PW2;
  }
  return total;
}

RankineCoefficients ComputeRankineCoefficients(double PHI, double BETA) {
  RankineCoefficients c;
  // This is the flat-backfill coefficient tan²(45° − φ/2). Example φ = 30: t = 0.577, KA = 1/3;
  // below, SKP = tan 60° = 1.732, KP = 3 and K0 = 0.5.
  const double t = std::tan((45.0 - PHI / 2.0) / kDegreesPerRadian);
  const double KAR = t * t;
  const double slope = std::fabs(BETA);
  // The sloped-backfill formula needs φ above |β| to keep the root real, and it is even in β, so a
  // negative slope gives the same KA. Example φ = 30, β = 10: cb = 0.985, cf = 0.866, root =
  // 0.469, KA = 0.350.
  if (slope > 0.0 && PHI > slope) {
    const double cb = std::cos(BETA / kDegreesPerRadian);
    const double cf = std::cos(PHI / kDegreesPerRadian);
    const double root = std::sqrt(cb * cb - cf * cf);
    c.KA = cb * (cb - root) / (cb + root);
    c.SKA = std::sqrt(c.KA);
  } else {
    c.KA = KAR;
    c.SKA = t;
    // A slope at or above φ falls back to the flat coefficient and flags the warning; a flat
    // backfill never flags.
    c.slope_warning = slope > 0.0;
  }
  // The passive and at-rest coefficients ignore the slope.
  c.SKP = std::tan((PHI / 2.0 + 45.0) / kDegreesPerRadian);
  c.KP = c.SKP * c.SKP;
  c.K0 = 1.0 - std::sin(PHI / kDegreesPerRadian);
  return c;
}

EarthPressureLayers SplitSoilProfile(const PressureInputs& in) {
  // SetUp must come first, because SplitLayers splits at the H and ZWB it copied.
  EarthPressureLayers w = SetUp(in);
  SplitLayers(w, in.records);
  return w;
}

EarthPressureLayers GenerateEarthPressures(const PressureInputs& in, ReportSink& sink) {
  EarthPressureLayers w = SplitSoilProfile(in);
  // Replaces the uniform surcharge SetUp installed with the governing one before any force is
  // computed.
  w.surcharge = GoverningSurcharge(in.records);
  EchoWallInformation(w, in, sink);
  EchoSurcharges(w, in.records, sink);
  EchoSoil(w, in.control, sink);
  // The echo comes before both stops, so the input appears in the report even when the run stops.
  if (w.IH == 0) Stop("1");
  if (w.overflow) Stop("2");
  // The order matters: ComputeLayerForces reads SV from ComputeOverburden and KA and SKA from
  // ComputeLayerCoefficients, and NetActiveForce needs both the layer and the water forces.
  const OverburdenStress stress = ComputeOverburden(w);
  WriteOverburden(w, stress, in.control, sink);
  const LayerCoefficients k =
      ComputeLayerCoefficients(w, in.records.wall_info.BETA, in.control.earth_pressure());
  WriteCoefficients(w, k, sink);
  ComputeLayerForces(w);
  WriteLayerForces(w, in.control, sink);
  const WaterForces water = ComputeWaterForces(w);
  WriteWaterForces(w, water, in.control, sink);
  WriteNetForce(NetActiveForce(w), sink);
  return w;
}

}  // namespace tolven
