// p-y curve generation: the soil echo, the head of the generated p-y curve
// file with the user curves, and the generation frame, which walks the p-y
// layers, their curves and the two sides, reads the profile for the law of
// each layer's soil model and writes every curve.
#include "py/generation.hpp"

#include <algorithm>
#include <cmath>

#include "py/law_echo.hpp"
#include "py/models.hpp"

namespace tolven {
namespace {

// Running mean of the strengths at the curves of a layer (stiff clay with
// free water below the first layer).
struct RunningStrength {
  double previous = 0.0;
  double integral = 0.0;
};

class Frame {
 public:
  Frame(ReportSink& sink, TextFile& file, const PyGenerationInput& in, PyProfile& g,
        std::vector<GeneratedPyCurve>& curves, double cycles)
      : sink_(sink),
        file_(file),
        in_(in),
        g_(g),
        curves_(curves),
        cycles_(cycles),
        loading_(LoadingOf(in.records.loading_type)) {
    const UnitLabels& l = sink.labels;
    labels_ = {l.short_depth(), l.short_length(), l.short_force(), l.slash(), l.power(), l.two(), l.three()};
  }

  void Generate(int nuser) {
    EchoSoil();
    WriteFileHead(nuser);
    EchoModificationFactors();
    sink_.out.Write(TOLVEN_LAYOUT("(/,/,8X,'P-Y CURVES DATA',/)"));
    for (int k = 1; k <= g_.nlay; ++k) {
      // A layer without curves of its own is passed over.
      const PyLayer& layer = g_.layer[k];
      if (layer.FIRST == 0 || (k > 1 && layer.LAST == g_.layer[k - 1].LAST)) continue;
      GenerateLayer(k);
    }
  }

  double cycles() const { return cycles_; }

 private:
  double EchoDepth(double x) const { return x / g_.echo_unit; }

  void EchoSoil() {
    const UnitLabels& l = sink_.labels;
    TextFile& out = sink_.out;
    sink_.ErrorLines(TOLVEN_LAYOUT("(' READ SOIL DATA....')"));
    out.Write(
        TOLVEN_LAYOUT("(/,/,"
                      "6X,'**************************************************',/,"
                      "6X,'*        SOIL LAYERS AND STRENGTH DATA           *',/,"
                      "6X,'**************************************************',/)"));
    out.Write(TOLVEN_LAYOUT("(/,"
                            "9X,'X AT THE SURFACE OF EXCAVATION SIDE     = ',F10.2,A3)"),
              {EchoDepth(g_.layer[1].TOP + g_.H), l.depth()});
    out.Write(TOLVEN_LAYOUT("(/,"
                            "9X,I1,' LAYER(S) OF SOIL')"),
              {I(g_.nlay)});
    for (int k = 1; k <= g_.nlay; ++k) {
      out.Write(TOLVEN_LAYOUT("(/,"
                              "9X,'LAYER',I3)"),
                {I(k)});
      // A code outside the seven models is generated as soft clay, with no
      // type line.
      const std::int32_t code = g_.layer[k].code;
      if (code < 1 || code > 7) continue;
      const SoilModelEcho& echo = EchoOf(SoilTypeOf(code));
      out.Write(echo.type_line());
      if (echo.cyclic_line && loading_ == Loading::kCyclic) {
        out.Write(TOLVEN_LAYOUT("(9X,'              CYCLIC MODEL')"));
      }
    }

    out.Write(
        TOLVEN_LAYOUT("(/,/,"
                      "9X,'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH',/,"
                      "27X,I2,' POINTS',/,"
                      "/,"
                      "21X,'X,',A2,3X,'WEIGHT,',A3,A1,A2,A2,A1)"),
        {I(g_.NG), l.short_depth(), l.short_force(), l.slash(), l.short_length(), l.power(), l.three()});
    for (int j = 1; j <= g_.NG; ++j) {
      const WeightPoint& w = g_.weight[j];
      out.Write(TOLVEN_LAYOUT("(10X,F15.4,1P,E15.4)"), {EchoDepth(w.XG + g_.H), w.GW});
    }

    out.Write(TOLVEN_LAYOUT("(/,/,"
                            "9X,'DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH',/,"
                            "27X,I2,' POINTS',/,"
                            "/,"
                            "21X,'X,',A2,5X,'S,',A3,A1,A2,A2,A1,6X,'PHI,DEGREES',6X,'E50')"),
              {I(g_.NS), l.short_depth(), l.short_force(), l.slash(), l.short_length(), l.power(), l.two()});
    for (int j = 1; j <= g_.NS; ++j) {
      const StrengthPoint& s = g_.strength[j];
      const double x = EchoDepth(s.XS + g_.H);
      const double phi = s.PHI * 180.0 / kPyPi;
      if (s.E50 > 1.0E-6) {
        out.Write(TOLVEN_LAYOUT("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4)"), {x, s.S, phi, s.E50});
      } else {
        out.Write(TOLVEN_LAYOUT("(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,7X,'-----')"), {x, s.S, phi});
      }
    }
  }

  // Count line and the user curves: station and number of points, then the
  // points (index, p, y) with the curve's multipliers applied.
  void WriteFileHead(int nuser) {
    file_.WriteFree({I(nuser + g_.curves)});
    for (int u = 1; u <= nuser; ++u) {
      const UserCurve& c = in_.records.user_curve[u];
      file_.WriteFree({I(c.station), I(c.count)});
      const int n = std::clamp<int>(c.count, 0, kMaxCurvePoints);
      for (int v = 1; v <= n; ++v) file_.WriteFree({I(v), c.pm * c.point[v].p, c.ym * c.point[v].y});
    }
  }

  void EchoModificationFactors() {
    const int nm = in_.control.py_factors;
    if (nm == 0) return;
    TextFile& out = sink_.out;
    out.Write(
        TOLVEN_LAYOUT("(/,"
                      "9X,'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS',/,"
                      "7X,'                                 ',/,"
                      "7X,'      DEPTH     P-FACTOR     Y-FACTOR        ',/)"));
    for (int i = 1; i <= nm; ++i) {
      const PyFactor& f = in_.records.factor[i];
      out.Write(TOLVEN_LAYOUT("(12X,F7.2,4X,F6.2,6X,F6.2)"), {f.depth, f.pm, f.ym});
    }
  }

  [[noreturn]] void RaiseStop(LawStop stop) {
    switch (stop) {
      case LawStop::kRockWithoutStrength:
        sink_.ErrorLines(
            TOLVEN_LAYOUT("(/,"
                          "7X,'--------------------WARNING----------------------',/,"
                          "7X,'THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT',/,"
                          "7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')"));
        break;
    }
    Stop("", StopCause::kRockWithoutStrength);
  }

  // The soil values the model reads at curve depth D of layer k, in the
  // order of SoilReads, and its average strength.
  CurveSoil ReadSoil(const SoilModel& model, int k, int m, double D, RunningStrength& running) {
    const PyLayer& layer = g_.layer[k];
    const SoilReads& reads = model.reads;
    CurveSoil soil;
    soil.K = layer.K;
    if (reads.phi) soil.phi = FrictionAngleAt(g_, sink_, D);
    if (reads.strength) {
      soil.cu = StrengthAt(g_, sink_, D);
      if (model.check_strength != nullptr) {
        if (const std::optional<LawStop> stop = model.check_strength(soil.cu, m == layer.FIRST))
          RaiseStop(*stop);
      }
    }
    if (reads.E50) soil.E50 = E50At(g_, sink_, D);
    if (reads.R) soil.R = RAt(g_, sink_, D);
    if (reads.GA) soil.GA = AverageUnitWeight(g_, D);
    switch (model.average) {
      case AverageStrength::kNone:
        break;
      case AverageStrength::kLayer:
        soil.CA = LayerAverageStrength(g_, sink_, k, D, soil.cu);
        break;
      case AverageStrength::kFreeWater:
        soil.CA = soil.cu;
        if (k == 1) {
          soil.CA = LayerAverageStrength(g_, sink_, k, D, soil.cu);
        } else if (m > layer.FIRST) {
          running.integral += (running.previous + soil.cu) / 2.0 * (D - g_.D[m - 1]);
          const double span = D - g_.D[layer.FIRST];
          soil.CA = span != 0.0 ? running.integral / span : soil.cu;
        }
        running.previous = soil.cu;
        break;
      case AverageStrength::kWeakRock:
        soil.CA = k == 1 ? LayerAverageStrength(g_, sink_, k, D, soil.cu)
                         : (g_.strength[2 * k - 1].S + soil.cu) / 2.0;
        break;
    }
    return soil;
  }

  // Side of curve depth D in layer k (the frame's values of the site).
  CurveSite Site(int k, Side side, double D, double pm, const CurveSoil& soil) const {
    CurveSite s;
    s.side = side;
    s.D = D;
    s.x = side == Side::kExcavation ? D : D + g_.H;
    s.xe = k > 1 ? s.x - g_.layer[k].TOP + g_.layer[k].HEQ : s.x;
    s.x_layer = s.x - g_.layer[k].TOP;
    s.x_profile = s.x - g_.layer[1].TOP;
    s.b = g_.WP;
    s.bw = DeflectionWidth(g_);
    s.continuous = ContinuousWall(g_);
    s.loading = loading_;
    s.beta = ExcavationSlope(g_);
    s.FS = SlopeFactor(s.beta);
    s.pm = pm;
    s.soil = soil;
    return s;
  }

  // The 17 points: (y ym, p pm) to the report, to the curve's side and (n,
  // p pm, y ym) to the file. A point that is not a finite number ends the
  // analysis.
  void WritePoints(const SoilModel& model, const SoilModelEcho& echo, const SideResult& r,
                   const Multipliers& mult, SideCurve& kept) {
    TextFile& out = sink_.out;
    const double pm = model.p_multiplier_inside ? 1.0 : mult.p;
    for (int n = 1; n <= kSidePoints; ++n) {
      const double y = r.curve.y[n] * mult.y;
      const double p = r.curve.p[n] * pm;
      kept.y[n] = y;
      kept.p[n] = p;
      if (!std::isfinite(y) || !std::isfinite(p)) {
        ErrorStop(sink_, TOLVEN_LAYOUT(
                             "(/,/,"
                             "'     ERROR -- THE SOIL DATA GIVE A P-Y CURVE POINT THAT IS NOT A NUMBER')"));
      }
      out.Write(echo.report_point(), {y, p});
      if (r.small_deflection_modulus && n >= 2 && y < kSmallDeflection) {
        out.Write(TOLVEN_LAYOUT("(/,"
                                "29X,'**** WARNING ****',/,"
                                "5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,"
                                "5X,'USED A SOIL MODULUS OF ',G12.4)"),
                  {*r.small_deflection_modulus});
      }
      if (n == kSidePoints && echo.multiplier_line) {
        out.Write(TOLVEN_LAYOUT("(/,"
                                "21X,' P-Multiplier = ',1P,E10.3,' Y-Multiplier = ',1P,E10.3)"),
                  {mult.p, mult.y});
      }
      file_.Write(echo.file_point(), {I(n), p, y});
    }
  }

  // The curve of one side at depth D of layer k: the law at its site, the
  // parameter echo and the points; the excavation side's curve opens with
  // the depth line of the curve file. Returns the side's share of the
  // resistance.
  ResistanceShare GenerateSide(const SoilModel& model, int k, Side side, double D, const Multipliers& mult,
                               const CurveSoil& soil) {
    CurveSite site = Site(k, side, D, mult.p, soil);
    if (site.continuous && side == Side::kBackfill && model.reads.backfill_stress) {
      site.soil.SVB = BackfillVerticalStress(g_, in_.records, sink_, site.x);
    }
    const SideResult r = model.law(site);
    if (side == Side::kExcavation) {
      file_.WriteFree({g_.H + D, I(34)});
      curves_.push_back(GeneratedPyCurve{.depth = g_.H + D});
    }
    const SoilModelEcho& echo = EchoOf(model.type);
    if (echo.side_heading) {
      if (side == Side::kExcavation) {
        sink_.out.Write(TOLVEN_LAYOUT("(/,/,9X,'AT THE EXCAVATION SIDE')"));
      } else {
        sink_.out.Write(TOLVEN_LAYOUT("(/,/,9X,'AT THE BACKFILL SIDE')"));
      }
    }
    echo.parameters(sink_.out, labels_, SideEcho{site, r, EchoDepth(site.x)});
    WritePoints(model, echo, r, mult, curves_.back().side[side == Side::kExcavation ? 0 : 1]);
    return r.share;
  }

  // Adds the excavation side's share of curve m to CR(k).
  void AddShare(const SoilModel& model, PyLayer& layer, int m, const ResistanceShare& share,
                double& previous) {
    const double D = g_.D[m];
    const bool later = m > layer.FIRST;
    switch (model.share) {
      case ShareRule::kNone:
        break;
      case ShareRule::kPerCurve:
        if (later) {
          for (int i = 0; i < share.count; ++i) layer.CR += share.rate[i] * (D - g_.D[m - 1]);
        }
        break;
      case ShareRule::kTrapezoid:
      case ShareRule::kTrapezoidToBottom:
        if (later) layer.CR += (previous + share.rate[0]) / 2.0 * share.factor * (D - g_.D[m - 1]);
        if (model.share == ShareRule::kTrapezoidToBottom && m == layer.LAST) {
          layer.CR += (layer.BOT - D) * share.rate[0];
        }
        break;
    }
    previous = share.rate[0];
  }

  void GenerateLayer(int k) {
    PyLayer& layer = g_.layer[k];
    const SoilModel& model = ModelOf(layer.type);
    if (model.cycles == CyclesRule::kZeroSetsOne && cycles_ == 0.0) cycles_ = 1.0;
    double previous_rate = 0.0;
    RunningStrength running;
    for (int m = layer.FIRST; m <= layer.LAST; ++m) {
      if (m == layer.FIRST) layer.CR = 0.0;
      const double D = g_.D[m];
      const Multipliers mult = MultipliersAt(g_, in_, D + g_.H);
      CurveSoil soil = ReadSoil(model, k, m, D, running);
      if (model.cycles == CyclesRule::kStaticSetsOne && loading_ == Loading::kStatic) cycles_ = 1.0;
      soil.LN = cycles_ > 0.0 ? std::log10(cycles_) : 0.0;
      if (model.equivalent_depth != nullptr && m == layer.FIRST) {
        layer.HEQ =
            model.equivalent_depth(ResistanceAbove(g_, k), Site(k, Side::kExcavation, D, mult.p, soil));
      }
      const ResistanceShare share = GenerateSide(model, k, Side::kExcavation, D, mult, soil);
      GenerateSide(model, k, Side::kBackfill, D, mult, soil);
      AddShare(model, layer, m, share, previous_rate);
    }
  }

  ReportSink& sink_;
  TextFile& file_;
  const PyGenerationInput& in_;
  PyProfile& g_;
  std::vector<GeneratedPyCurve>& curves_;
  double cycles_;
  Loading loading_;
  ReportLabels labels_;
};

}  // namespace

PyGenerated GeneratePyCurves(ReportSink& run_sink, const CurveFileTarget& target,
                             const PyGenerationInput& in) {
  PyGenerated result;
  // The generation echoes with the labels of its unit system, which the
  // problem keeps.
  result.label_selector = in.control.si() ? -1 : 1;
  UnitLabels labels;
  SelectLabels(labels, result.label_selector);
  ReportSink sink{run_sink.out, run_sink.plot, run_sink.monitor, labels, run_sink.err};

  const InputTables& rec = in.records;
  double cycles = rec.cycles;
  if (rec.loading_type == 0 && cycles < 1.0E-6) cycles = 100.0;
  CheckCapacity(sink, in.control.py_factors, kMaxPyFactors);
  CheckCapacity(sink, in.control.user_curves, kMaxUserCurves);
  const int nuser = std::clamp<int>(in.control.user_curves, 0, kMaxUserCurves);
  result.excavation_level = rec.wall_info.H;

  result.profile = BuildSoilProfile(in);
  PyProfile& g = result.profile;
  if (g.nlay > 0 && !(g.WP > 0.0)) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,"
                                  "'     ERROR -- WIDTH FOR SOIL RESISTANCE, WP, MUST BE GREATER THAN 0')"));
  }
  TextFile own;
  TextFile& file = target.text != nullptr ? *target.text : own;
  if (!target.store.OpenForWriting(target.name, file)) {
    target.store.TellIfLink(target.name, sink.err);
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE')"));
  }
  result.curves.reserve(static_cast<std::size_t>(std::max(g.curves, 0)));
  Frame frame(sink, file, in, g, result.curves, cycles);
  // A stop or an end of analysis during the generation leaves the file
  // closed with what it holds.
  try {
    frame.Generate(nuser);
  } catch (...) {
    if (!file.Close()) target.write_failed = true;
    throw;
  }
  // An incomplete file is not read back.
  if (!file.Close()) {
    target.write_failed = true;
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT WRITE THE GENERATED P-Y CURVE FILE')"));
  }
  result.cycles = frame.cycles();
  return result;
}

}  // namespace tolven
