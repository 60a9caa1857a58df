// p-y curve generation: the soil echo, the head of the generated p-y curve
// file with the user curves, and the curves of every p-y layer by its soil
// model.
#include "py/generation.hpp"

#include <algorithm>

#include "py/curve_writer.hpp"
#include "py/models.hpp"
#include "py/profile.hpp"

namespace tolven {
namespace {

int UserCurveCount(const Run& run) { return std::clamp<int>(run.control.user_curves, 0, kMaxUserCurves); }

void WriteTypeLine(Run& run, int type) {
  TextFile& out = run.files.out;
  switch (type) {
    case 1:
      out.Write(TOLVEN_LAYOUT("(9X,'THE SOIL IS A SOFT CLAY')"));
      break;
    case 2:
      out.Write(TOLVEN_LAYOUT("(9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER      ')"));
      break;
    case 3:
      out.Write(TOLVEN_LAYOUT("(9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ')"));
      break;
    case 4:
      out.Write(TOLVEN_LAYOUT("(9X,'THE SOIL IS A SAND')"));
      break;
    case 5:
      out.Write(TOLVEN_LAYOUT("(9X,'THE SOIL IS A SILT')"));
      break;
    case 6:
      out.Write(TOLVEN_LAYOUT("(9X,'THE LAYER IS ROCK')"));
      break;
    case 7:
      out.Write(TOLVEN_LAYOUT("(9X,'THE LAYER IS WEAK ROCK')"));
      break;
    default:
      break;  // generated as soft clay, no type line
  }
}

void EchoSoil(Run& run) {
  const PyGeneration& g = run.py;
  const UnitLabels& l = run.labels;
  TextFile& out = run.files.out;
  WriteErrorLines(run, TOLVEN_LAYOUT("(' READ SOIL DATA....')"));
  // clang-format off
  out.Write(TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,6X,'*        SOIL LAYERS AND STRENGTH DATA           *',/,6X,'**************************************************',/)"));
  // clang-format on
  out.Write(TOLVEN_LAYOUT("(/,9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3)"),
            {EchoDepth(run, g.TOP[1] + g.H), l.depth()});
  out.Write(TOLVEN_LAYOUT("(/,9X,I1,' LAYER(S) OF SOIL')"), {I(g.nlay)});
  const int loading = run.records.loading_type;
  for (int k = 1; k <= g.nlay; ++k) {
    out.Write(TOLVEN_LAYOUT("(/,9X,'LAYER',I3)"), {I(k)});
    WriteTypeLine(run, g.TYPE[k]);
    if (g.TYPE[k] >= 1 && g.TYPE[k] <= 5 && loading == 0) {
      out.Write(TOLVEN_LAYOUT("(9X,'              CYCLIC MODEL')"));
    }
  }

  // clang-format off

  out.Write(TOLVEN_LAYOUT("(/,/,9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH',/,27X,I2,' POINTS',/,/,21X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1)"),
            {I(g.NG), l.short_depth(), l.short_force(), l.slash(), l.short_length(), l.power(), l.three()});

  // clang-format on
  for (int j = 1; j <= g.NG; ++j) {
    out.Write(TOLVEN_LAYOUT("(10X,F15.4,1P,E15.4)"), {EchoDepth(run, g.XG[j] + g.H), g.GW[j]});
  }

  // clang-format off

  out.Write(TOLVEN_LAYOUT("(/,/,9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH',/,27X,I2,' POINTS',/,/,21X,'X,',A2,5X,'S,',A3,A1,A2,A2,A1,6X,'PHI,DEGREES',6X,'E50')"),
            {I(g.NS), l.short_depth(), l.short_force(), l.slash(), l.short_length(), l.power(), l.two()});

  // clang-format on
  for (int j = 1; j <= g.NS; ++j) {
    const double x = EchoDepth(run, g.XS[j] + g.H);
    const double phi = g.PHI[j] * 180.0 / kPyPi;
    if (g.E50[j] > 1.0E-6) {
      out.Write(TOLVEN_LAYOUT("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4)"), {x, g.S[j], phi, g.E50[j]});
    } else {
      out.Write(TOLVEN_LAYOUT("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,7X,'-----')"), {x, g.S[j], phi});
    }
  }
}

// Count line and the user curves: station and number of points, then the
// points (index, p, y) with the curve's multipliers applied.
void WriteFileHead(Run& run, int nuser) {
  PyGeneration& g = run.py;
  g.file.WriteFree({I(nuser + g.curves)});
  for (int u = 1; u <= nuser; ++u) {
    const UserCurve& c = run.records.user_curve[u];
    g.file.WriteFree({I(c.station), I(c.count)});
    const int n = std::clamp<int>(c.count, 0, kMaxCurvePoints);
    for (int v = 1; v <= n; ++v) g.file.WriteFree({I(v), c.pm * c.p[v], c.ym * c.y[v]});
  }
}

void EchoModificationFactors(Run& run) {
  const int nm = run.control.py_factors;
  if (nm == 0) return;
  TextFile& out = run.files.out;
  // clang-format off
  out.Write(TOLVEN_LAYOUT("(/,9X,'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS',/,7X,'                                 ',/,7X,'      DEPTH     P-FACTOR     Y-FACTOR        ',/)"));
  // clang-format on
  for (int i = 1; i <= nm; ++i) {
    const PyFactor& f = run.records.factor[i];
    out.Write(TOLVEN_LAYOUT("(12X,F7.2,4X,F6.2,6X,F6.2)"), {f.depth, f.pm, f.ym});
  }
}

void GenerateLayer(Run& run, int k) {
  switch (run.py.TYPE[k]) {
    case 2:
      GenerateStiffClayWithFreeWater(run, k);
      break;
    case 3:
      GenerateStiffClayWithoutFreeWater(run, k);
      break;
    case 4:
      GenerateSand(run, k);
      break;
    case 5:
      GenerateSilt(run, k);
      break;
    case 6:
      GenerateRock(run, k);
      break;
    case 7:
      GenerateWeakRock(run, k);
      break;
    default:
      GenerateSoftClay(run, k);
      break;
  }
}

void WriteGeneration(Run& run, int nuser) {
  PyGeneration& g = run.py;
  EchoSoil(run);
  WriteFileHead(run, nuser);
  EchoModificationFactors(run);
  run.files.out.Write(TOLVEN_LAYOUT("(/,/,8X,'P-Y CURVES DATA',/)"));
  for (int k = 1; k <= g.nlay; ++k) {
    // A layer without curves of its own is passed over.
    if (g.FIRST[k] == 0 || (k > 1 && g.LAST[k] == g.LAST[k - 1])) continue;
    GenerateLayer(run, k);
  }
}

}  // namespace

void GeneratePyCurves(Run& run) {
  PyGeneration& g = run.py;
  InputTables& rec = run.records;
  SelectLabels(run.labels, run.control.units == 2 ? -1 : 1);
  if (rec.loading_type == 0 && rec.cycles < 1.0E-6) rec.cycles = 100.0;
  CheckCapacity(run, run.control.py_factors, kMaxPyFactors);
  CheckCapacity(run, run.control.user_curves, kMaxUserCurves);
  const int nuser = UserCurveCount(run);
  // The excavation level of the wall record gives way to the free height.
  run.wall.excavation_level = rec.wall_info.H;

  BuildSoilProfile(run);
  if (g.nlay > 0 && !(g.WP > 0.0)) {
    ErrorStop(run,
              TOLVEN_LAYOUT("(/,/,'     ERROR -- WIDTH FOR SOIL RESISTANCE, WP, MUST BE GREATER THAN 0')"));
  }
  if (!run.store.OpenForWriting(run.files.curve_name, g.file)) {
    ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE')"));
  }
  // A stop or an end of analysis during the generation leaves the file
  // closed with what it holds.
  try {
    WriteGeneration(run, nuser);
  } catch (...) {
    if (!g.file.Close()) run.files.curve_write_failed = true;
    throw;
  }
  // An incomplete file is not read back.
  if (!g.file.Close()) {
    run.files.curve_write_failed = true;
    ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT WRITE THE GENERATED P-Y CURVE FILE')"));
  }
}

}  // namespace tolven
