// The pressure distribution file: the earth-pressure layers turned into
// active, passive, at-rest, water and surcharge pressures on a fine depth
// grid (one point per inch, or per 0.05 m), with the apparent-pressure
// diagrams of earth pressure options 3 and 5 above the excavation level.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "format/layout.hpp"
#include "format/record_reader.hpp"
#include "pressure/codes.hpp"
#include "pressure/pressure.hpp"

namespace tolven {
namespace {

constexpr double kSmallPressure = 1.0e-5;
constexpr double kSmallSurface = 1.0e-6;
// Apparent-pressure factors: one support, several supports; the rising
// part of the soft clay diagram.
constexpr double kOneSupport = 3.9;
constexpr double kSupports = 1.3;
constexpr double kSoftClayRise = 0.25;

// Stand-in for a pressure that is not positive at grid point j.
double Tiny(int j) { return Single(static_cast<float>(j) * 1.0e-12f); }

// Pressures that are not positive at grid point j become its stand-in; a
// negative effective active pressure is first taken off a positive water
// pressure.
void ReplaceSmallPressures(int j, double& active, double& active_water, double& effective, double& water) {
  if (active < kSmallPressure) active = Tiny(j);
  if (active_water < kSmallPressure) active_water = Tiny(j);
  if (effective < kSmallPressure) {
    if (water > kSmallPressure) {
      water = water + effective;
      if (water < kSmallPressure) water = Tiny(j);
    }
    effective = Tiny(j);
  }
}

// A field of a file line: a blank and ten columns (1X,E10.3).
constexpr std::size_t kFieldWidth = 11;

// 0 for a zero divisor.
double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// The layer values of the grid: tops and rates of the active, active with
// water, passive and at-rest pressures, and the water and uniform-surcharge
// parts.
struct LayerPressures {
  double AT = 0.0, AS = 0.0;
  double AWT = 0.0, AWS = 0.0;
  double PT = 0.0, PS = 0.0;
  double RT = 0.0, RS = 0.0;
  double UWD = 0.0, UWU = 0.0;
  double QA = 0.0;
};

class GridBuilder {
 public:
  GridBuilder(const EarthPressureLayers& layers, const PressureInputs& in)
      : in_(in),
        w_(layers),
        option_(in.control.earth_pressure()),
        english_(in.control.english()),
        DZ_(english_ ? 1.0 : 0.05) {}
  GridBuilder(const EarthPressureLayers& layers, const PressureInputs& in, PressureGrid& grid)
      : GridBuilder(layers, in) {
    grid_ = &grid;
  }

  // Number of steps of a thickness.
  std::int64_t Steps(double thickness) const { return english_ ? Nint(thickness) : Nint(20.0 * thickness); }

  // The count line: the layers above the last, and the last from its top to
  // the bottom of the wall.
  std::int64_t CountLine() const {
    std::int64_t np = 1;
    for (int k = 1; k <= w_.n - 1; ++k) np += Steps(w_.layer[k].THK);
    np += Steps(in_.wall.length() - w_.layer[w_.n].ZTOP);
    return np;
  }

  // Thickness gridded in layer k: its own, or for the last layer down to
  // the bottom of the wall when the soil profile ends above it.
  double GridThickness(int k) const {
    const double T = w_.layer[k].THK;
    if (k == w_.n) {
      const double to_bottom = in_.wall.length() - w_.layer[k].ZTOP;
      if (Steps(to_bottom) > Steps(T)) return to_bottom;
    }
    return T;
  }

  std::int64_t GridPoints() const {
    std::int64_t points = 1;
    for (int k = 1; k <= w_.n; ++k) points += std::max<std::int64_t>(0, Steps(GridThickness(k)));
    return points;
  }

  // Builds the grid into the storage given to the builder (which keeps its
  // capacity from the time before).
  void Build() {
    std::vector<PressureLine> lines = std::move(grid_->line);
    lines.clear();
    *grid_ = PressureGrid{};
    grid_->line = std::move(lines);
    grid_->line.reserve(static_cast<std::size_t>(std::max<std::int64_t>(1, GridPoints())));
    AddTopPoint();
    LayerPressures below{};  // rates carried below the excavation level
    for (int k = 1; k <= w_.n; ++k) {
      const LayerPressures lp = LayerConstants(k, below);
      AddLayerPoints(k, lp);
      if (k < w_.IH) grid_->JH = grid_->count();
    }
    if (option_ == EarthPressure::kActiveForceDiagram) ApplyActiveForceDiagram();
    if (option_ == EarthPressure::kExcavationPressureDiagram) ApplyExcavationPressureDiagram();
  }

 private:
  void AddTopPoint() {
    const EarthPressureLayer& top = w_.layer[1];
    const double SV1 = top.SV;
    const double A0 = SV1 > 0.0 ? top.AM * top.KA * SV1 : 0.0;
    const double B0 = option_ == EarthPressure::kExcavationPressureDiagram ? 0.0 : A0;
    PressureLine line;
    line.total_active = top.AM * top.KA * SV1;
    line.c.surcharge = A0;
    line.c.passive = top.AM * top.KP * SV1;
    line.c.uniform_surcharge = B0;
    line.c.total = B0;
    grid_->line.push_back(line);
  }

  LayerPressures LayerConstants(int k, LayerPressures& below) const {
    const EarthPressureLayer& layer = w_.layer[k];
    const double AM = layer.AM;
    const double ZT = layer.ZTOP;
    const double gamma = layer.DRAINED && layer.SUBMERGED ? layer.GAM - w_.GW : layer.GAM;
    LayerPressures lp;
    lp.UWD = layer.DRAINED && layer.SUBMERGED && w_.IWF == 1 ? w_.GW : 0.0;
    lp.UWU = !layer.DRAINED && layer.SUBMERGED ? w_.GW : 0.0;
    const double C2 = 2.0 * layer.S;
    const double CA = C2 * layer.SKA;
    const double SV1 = w_.layer[1].SV;
    lp.QA = SV1 >= kSmallSurface ? AM * std::max(0.0, layer.KA * SV1 - CA) : 0.0;
    if (k < w_.IH) {
      const double SVT = layer.SV;
      lp.AT = AM * (layer.KA * SVT - CA);
      lp.AS = AM * layer.KA * gamma;
      lp.AWT = lp.AT + AM * lp.UWD * (ZT - w_.ZWB);
      lp.AWS = AM * (layer.KA * gamma + lp.UWD);
      lp.PT = AM * (layer.KP * SVT + C2 * layer.SKP + lp.UWD * (ZT - w_.ZWB));
      lp.PS = AM * (layer.KP * gamma + lp.UWD);
      lp.RT = AM * (layer.K0 * (SVT + C2) + lp.UWD * (ZT - w_.ZWB));
      lp.RS = AM * (layer.K0 * gamma + lp.UWD);
      below.PS = lp.PS;
      below.RS = lp.RS;
    } else {
      // Below the excavation level the pressures rest on the stress there;
      // passive and at-rest go on at the rates of the last layer above.
      const double SVH = w_.layer[w_.IH].SV;
      lp.AT = AM * (layer.KA * SVH - CA);
      lp.AS = 0.0;
      lp.AWT = w_.ZWB <= w_.H ? lp.AT + AM * lp.UWD * (w_.H - w_.ZWB) : lp.AT;
      lp.AWS = 0.0;
      lp.PT = AM * (layer.KP * SVH + C2 * layer.SKP + lp.UWD * (ZT - w_.ZWB));
      lp.RT = AM * (layer.K0 * (SVH + C2) + lp.UWD * (ZT - w_.ZWB));
      lp.PS = below.PS;
      lp.RS = below.RS;
    }
    return lp;
  }

  // Water on the excavation side at depth z: returns its pressure there and
  // updates wE_, the part taken off the active pressures of submerged
  // layers (at the excavation level itself the value of the point above
  // stands).
  double ExcavationWater(double z) {
    if (!(z > w_.ZWE)) {
      wE_ = 0.0;
    } else if (z != w_.H) {
      wE_ = (std::min(z, w_.H) - w_.ZWE) * w_.GW;
    }
    wE_ = std::max(0.0, wE_);
    return z > w_.ZWE ? (z - w_.ZWE) * w_.GW : 0.0;
  }

  void AddLayerPoints(int k, const LayerPressures& lp) {
    const EarthPressureLayer& layer = w_.layer[k];
    const double AM = layer.AM;
    const double T = GridThickness(k);
    const std::int64_t nk = Steps(T);
    for (std::int64_t i = 1; i <= nk; ++i) {
      const int j = grid_->count() + 1;
      const double d = static_cast<double>(i) * T / static_cast<double>(nk);
      const double z = layer.ZTOP + d;
      double a = lp.AT + lp.AS * d;
      double aw = lp.AWT + lp.AWS * d;
      double eff = z <= w_.H ? a - AM * lp.UWU * (z - w_.ZWB) : a;
      double w = AM * (lp.UWD + lp.UWU) * (z - w_.ZWB);
      const double p = lp.PT + lp.PS * d;
      const double r = lp.RT + lp.RS * d;
      const double s = SurchargePressureAt(in_.records, in_.wall.length(), z);
      double A = option_ == EarthPressure::kActiveForceDiagram ? aw : aw + s;
      const double P = p + s;
      const double R = r + s;

      const double uE = ExcavationWater(z);
      if (layer.SUBMERGED) {
        A = A - AM * wE_;
        aw = aw - AM * wE_;
      }
      w = w - AM * uE;
      ReplaceSmallPressures(j, A, aw, eff, w);

      PressureLine line;
      line.depth = z;
      line.total_active = A;
      line.c = PressureColumns{aw - lp.QA, s + lp.QA, P, R, eff - lp.QA, w, lp.QA, s, 0.0, eff + s + w};
      grid_->line.push_back(line);

      if (k < w_.IH) {
        grid_->FA += (A_previous_ + A) / 2.0 * DZ_;
        grid_->FE += (E_previous_ + eff) / 2.0 * DZ_;
      }
      A_previous_ = A;
      E_previous_ = eff;
    }
  }

  // Support geometry of the apparent-pressure diagrams.
  int Supports() const { return in_.records.NSUP; }
  double H1() const { return in_.records.H1; }
  double HN() const { return in_.records.HN; }

  // Intensity of a diagram from a force above the excavation level.
  double Intensity(double force) const {
    const double H = w_.H;
    if (Supports() == 1) return Quotient(kOneSupport * force, 2.0 * H);
    if (Supports() >= 2) return Quotient(kSupports * force, H - (H - HN() + H1()) / 3.0);
    return 0.0;
  }

  // Option 3: trapezoids whose intensities come from the active forces.
  void ApplyActiveForceDiagram() {
    const double H = w_.H;
    ApparentDiagram d;
    d.R1 = 2.0 * H1() / 3.0;
    if (Supports() <= 1) {
      d.RB = 2.0 * (H - H1()) / 3.0;
      d.R2 = d.R1 + H / 3.0;
    } else {
      d.RB = 2.0 * (H - HN()) / 3.0;
      d.R2 = H - d.RB;
    }
    const double PD = Intensity(grid_->FA);
    const double PE = Intensity(grid_->FE);
    for (int j = 2; j <= grid_->JH; ++j) {
      PressureLine& line = grid_->point(j);
      ApparentPressure(d, PD, line.depth, line.total_active);
      ApparentPressure(d, PE, line.depth, line.c.apparent);
      line.c.total = line.c.apparent + line.c.load_surcharge + line.c.water;
    }
  }

  // Option 5: trapezoids whose intensity is the active pressure at the
  // excavation level.
  void ApplyExcavationPressureDiagram() {
    const double H = w_.H;
    ApparentDiagram d;
    d.R1 = 2.0 * H1() / 3.0;
    double E2 = 0.0;
    if (Supports() <= 1) {
      d.RB = 2.0 * (H - H1()) / 3.0;
      E2 = H / 3.0;
    } else {
      d.RB = 2.0 * (H - HN()) / 3.0;
      E2 = H - d.R1 - d.RB;
    }
    if (in_.records.layer_count >= 1 && IsSoftClay(in_.records.layer[1].type)) {
      d.R1 = kSoftClayRise * H;
      d.RB = 0.0;
      d.R2 = H;
    } else {
      d.R2 = E2 + d.R1;
    }
    const double PD = Intensity(grid_->FA);
    const EarthPressureLayer& at = w_.layer[w_.IH];
    const double PA5 = at.AM * at.KA * at.SV;
    const EarthPressureLayer& top = w_.layer[1];
    for (int j = 2; j <= grid_->JH; ++j) {
      PressureLine& line = grid_->point(j);
      PressureColumns& c = line.c;
      ApparentPressure(d, PD, line.depth, line.total_active);
      double e = 0.0;
      ApparentPressure(d, PA5, line.depth, e);
      c.apparent = e;
      c.uniform_surcharge = PA5 != 0.0 ? top.SV * top.KA * top.AM * e / PA5 : 0.0;
      c.effective_active = e - c.uniform_surcharge;
      c.water = 0.0;
      c.total = e + c.load_surcharge;
    }
    for (int j = grid_->JH + 1; j <= grid_->count(); ++j) {
      PressureColumns& c = grid_->point(j).c;
      c.effective_active = c.effective_active + c.water;
      c.water = 0.0;
      c.apparent = 0.0;
    }
  }

  const PressureInputs& in_;
  const EarthPressureLayers& w_;
  const EarthPressure option_;
  const bool english_;
  const double DZ_;
  PressureGrid* grid_ = nullptr;  // storage of the grid being built
  double wE_ = 0.0;
  double A_previous_ = 0.0;
  double E_previous_ = 0.0;
};

// The number in a field of the file as the writer leaves it: eleven
// columns, a blank, then two columns of blanks, minus sign or leading zero
// ("  ", " 0", " -" or "-0") and .ddd with an exponent E+ee or E-ee. Empty
// for a field of another form.
std::string_view WrittenNumber(std::string_view f) {
  const auto digit = [f](std::size_t k) { return f[k] >= '0' && f[k] <= '9'; };
  if (f.size() != kFieldWidth || f[0] != ' ') return {};
  const char a = f[1];
  const char b = f[2];
  const bool lead = (a == ' ' && (b == ' ' || b == '-' || b == '0')) || (a == '-' && b == '0');
  const bool rest = f[3] == '.' && digit(4) && digit(5) && digit(6) && f[7] == 'E' &&
                    (f[8] == '+' || f[8] == '-') && digit(9) && digit(10);
  if (!lead || !rest) return {};
  return f.substr(a != ' ' ? 1 : (b != ' ' ? 2 : 3));
}

// The read-back of a file in the form the writer leaves: a count line " N"
// and lines of twelve written fields. Each field is converted by the record
// reader's real parse, so the table receives exactly the values the record
// reader would give. False, with no row touched beyond those read, when the
// text has another form (or ends early): the record reader then reads the
// file anew.
bool ReadWrittenLines(RecordReader& reader, ReportSink& sink, PressureTable& t) {
  constexpr std::size_t kColumns = 12;
  const std::string count_line = reader.ReadLine("PRESSURE DISTRIBUTION COUNT");
  const std::string_view count =
      std::string_view(count_line).substr(std::min<std::size_t>(1, count_line.size()));
  if (count_line.size() < 2 || count_line[0] != ' ' || count.front() == '+') return false;
  std::int32_t rows = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), rows);
  if (error != std::errc() || end != count.data() + count.size()) return false;
  CheckCapacity(sink, rows, kMaxPressureRows);
  const int naep = std::max(rows, std::int32_t{0});

  std::array<std::array<char, kFieldWidth>, kColumns> previous{};
  std::array<double, kColumns> value{};
  for (int i = 1; i <= naep; ++i) {
    const std::string line = reader.ReadLine("PRESSURE DISTRIBUTION LINE");
    if (line.size() != kColumns * kFieldWidth) return false;
    for (std::size_t c = 0; c < kColumns; ++c) {
      const std::string_view f = std::string_view(line).substr(c * kFieldWidth, kFieldWidth);
      if (i > 1 && f == std::string_view(previous[c].data(), kFieldWidth)) continue;
      const std::string_view number = WrittenNumber(f);
      double v = 0.0;
      if (number.empty() || !ParseRealValue(number, v)) return false;
      std::copy(f.begin(), f.end(), previous[c].begin());
      value[c] = v;
    }
    PressureTableRow& row = t.row[i];
    row.DEP = value[0];
    row.C = PressureColumns{value[2], value[3], value[4], value[5],  value[6],
                            value[7], value[8], value[9], value[10], value[11]};
  }
  t.NAEP = naep;
  return true;
}

}  // namespace

bool ApparentPressure(const ApparentDiagram& diagram, double intensity, double z, double& value) {
  if (z < diagram.R1) {
    value = intensity * z / diagram.R1;
  } else if (z <= diagram.R2) {
    value = intensity;
  } else if (z > diagram.R2 && diagram.RB > 0.0) {
    value = intensity - (z - diagram.R2) * intensity / diagram.RB;
  } else {
    return false;
  }
  return true;
}

namespace {

// A column whose value repeats the line above repeats its text; the others
// are written as the item 1X,E10.3 writes them. Given `read` (as many lines;
// it may be `lines` itself), its lines receive the values the text of each
// line reads as; false when a field is not a plain number (the lines from
// there on are then left as they were).
bool WriteLines(std::span<const PressureLine> lines, TextFile& file, std::span<PressureLine> read) {
  constexpr std::size_t kColumns = 12;
  const bool reading = !read.empty();
  std::array<std::uint64_t, kColumns> previous{};
  std::array<std::string, kColumns> field;
  std::array<std::optional<double>, kColumns> as_read;
  std::string text;
  text.reserve(kColumns * kFieldWidth);
  bool plain = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::array<double, kColumns> v = lines[i].Values();
    text.clear();
    for (std::size_t c = 0; c < kColumns; ++c) {
      std::uint64_t bits = 0;  // (std::bit_cast is missing from some C++ libraries)
      std::memcpy(&bits, &v[c], sizeof bits);
      if (i == 0 || bits != previous[c]) {
        previous[c] = bits;
        field[c].assign(1, ' ');
        if (reading) {
          as_read[c] = AppendExponentRead(field[c], v[c], static_cast<int>(kFieldWidth) - 1, 3);
          plain = plain && as_read[c].has_value();
        } else {
          AppendExponent(field[c], v[c], static_cast<int>(kFieldWidth) - 1, 3);
        }
      }
      text += field[c];
    }
    file.WriteRaw(text);
    file.EndRawLine();
    if (reading && plain) {
      const std::array<std::optional<double>, kColumns>& r = as_read;
      PressureLine& line = read[i];
      line.depth = *r[0];
      line.total_active = *r[1];
      line.c = PressureColumns{*r[2], *r[3], *r[4], *r[5], *r[6], *r[7], *r[8], *r[9], *r[10], *r[11]};
    }
  }
  return plain;
}

}  // namespace

bool WritePressureLines(const PressureGrid& grid, TextFile& file, std::span<PressureLine> read) {
  return WriteLines(grid.line, file, read);
}

std::int64_t PressureCountLine(const EarthPressureLayers& layers, const PressureInputs& in) {
  return GridBuilder(layers, in).CountLine();
}

std::int64_t PressureGridPoints(const EarthPressureLayers& layers, const PressureInputs& in) {
  return GridBuilder(layers, in).GridPoints();
}

PressureGrid BuildPressureGrid(const EarthPressureLayers& layers, const PressureInputs& in) {
  PressureGrid grid;
  GridBuilder(layers, in, grid).Build();
  return grid;
}

void WritePressureDistribution(const EarthPressureLayers& layers, const PressureInputs& in, PressureFile file,
                               ReportSink& sink, PressureGrid& grid) {
  GridBuilder builder(layers, in, grid);
  const std::int64_t np = builder.CountLine();
  CheckCapacity(sink, builder.GridPoints(), kMaxPressureGridPoints);
  builder.Build();
  grid.count_line = np;

  TextFile own;
  TextFile& text = file.text != nullptr ? *file.text : own;
  if (!file.store.OpenForWriting(file.name, text)) {
    file.store.TellIfLink(file.name, sink.err);
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE')"));
  }
  text.WriteFree({np});
  grid.as_read = WritePressureLines(grid, text, grid.line);
  // An incomplete file is not read back.
  if (!text.Close()) {
    file.write_failed = true;
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT WRITE THE PRESSURE DISTRIBUTION FILE')"));
  }
}

bool TakeWrittenValues(const PressureGrid& grid, ReportSink& sink, PressureTable& t) {
  if (!grid.as_read || grid.count_line > std::numeric_limits<std::int32_t>::max() ||
      grid.count_line < std::numeric_limits<std::int32_t>::min()) {
    return false;
  }
  const auto rows = static_cast<std::int32_t>(grid.count_line);
  // Lines beyond the written ones: as the file holds no more, only its
  // reading tells what follows.
  if (rows > grid.count()) return false;
  CheckCapacity(sink, rows, kMaxPressureRows);
  const int naep = std::max(rows, std::int32_t{0});
  for (int i = 1; i <= naep; ++i) {
    const PressureLine& line = grid.point(i);
    PressureTableRow& row = t.row[i];
    row.DEP = line.depth;
    row.C = line.c;
  }
  t.NAEP = naep;
  return true;
}

void ReadPressureDistribution(const PressureFile& file, ReportSink& sink, PressureTable& t) {
  RecordReader reader;
  if (!file.store.OpenForReading(file.name, reader)) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE')"));
  }
  bool read = false;
  try {
    read = ReadWrittenLines(reader, sink, t);
  } catch (const InputError&) {
    read = false;
  }
  if (read) {
    reader.Close();
    return;
  }
  // Any other text: the record reader reads the file from its start.
  reader.Close();
  if (!file.store.OpenForReading(file.name, reader)) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE')"));
  }
  try {
    std::int32_t rows = 0;
    reader.Read("PRESSURE DISTRIBUTION COUNT", {{"NUMBER OF LINES", &rows}});
    CheckCapacity(sink, rows, kMaxPressureRows);
    t.NAEP = std::max(rows, std::int32_t{0});
    for (int i = 1; i <= t.NAEP; ++i) {
      PressureTableRow& row = t.row[i];
      PressureColumns& c = row.C;
      c = PressureColumns{};
      reader.Read("PRESSURE DISTRIBUTION LINE", {{"DEPTH", &row.DEP},
                                                 {"TOTAL ACTIVE", static_cast<double*>(nullptr)},
                                                 {"C3", &c.active_water},
                                                 {"C4", &c.surcharge},
                                                 {"C5", &c.passive},
                                                 {"C6", &c.at_rest},
                                                 {"C7", &c.effective_active},
                                                 {"C8", &c.water},
                                                 {"C9", &c.uniform_surcharge},
                                                 {"C10", &c.load_surcharge},
                                                 {"C11", &c.apparent},
                                                 {"C12", &c.total}});
    }
  } catch (const InputError&) {
    reader.Close();
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- PRESSURE DISTRIBUTION FILE CANNOT BE READ')"));
  }
  reader.Close();
}

}  // namespace tolven
