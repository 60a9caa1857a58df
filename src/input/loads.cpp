// Stiffness and load data: section rows from the wall sections, load
// records, restraint records and tie-back records, with their echo under
// "STIFFNESS AND LOAD DATA" and "TIE BACK DATA". Every row reaches the
// station tables through the span distribution rule.
#include "input/loads.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "model/numeric.hpp"
#include "stations/span.hpp"
#include "stations/tie_back.hpp"

namespace tolven {
namespace {

bool InTable(std::int64_t station) { return station >= kFirstStation && station <= kLastStation; }

// A station that the station tables cannot hold.
void CheckStation(ReportSink& sink, std::int64_t station) {
  if (!InTable(station)) TooMuchData(sink);
}

// Distributes a span after making sure that an ordered span lies inside the
// station tables; a span out of order is refused by the span rule itself.
void Span(ReportSink& sink, StationTable& table, int a, int b, double va, double vb) {
  if (a <= b) {
    CheckStation(sink, a);
    CheckStation(sink, b);
  }
  DistributeSpan(sink, table, a, b, va, vb);
}

// One row of a sequence: range code, stations, the six echoed values (EI,
// Q, S, T, R, P) and the tables it adds to with their values.
struct Row {
  std::int32_t code = 1;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::array<double, 6> echo{};
  int tables = 0;
  std::array<StationTable*, 3> table{};
  std::array<double, 3> value{};
};

// A sequence of rows in which a row with range code 2 opens a range that the
// next row continues or closes.
class RowSequence {
 public:
  // Echoes the row and distributes what it completes.
  void Add(ReportSink& sink, const Row& row) {
    const std::int64_t contd = std::int64_t{row.code} - 1;
    const std::int64_t e = std::int64_t{row.code} + 2 * previous_contd_;
    Echo(sink, row, e, contd);
    if (e == 2) {
      Open(row.from, row);
    } else if (e == 1) {
      for (int k = 0; k < row.tables; ++k)
        Span(sink, *row.table[k], row.from, row.to, row.value[k], row.value[k]);
    } else if (e == 3 || e == 4) {
      for (int k = 0; k < row.tables; ++k)
        Span(sink, *row.table[k], start_, row.to, start_value_[k], row.value[k]);
      if (e == 4) Open(row.to, row);
    }
    previous_contd_ = contd;
  }

 private:
  // Keeps the start of a range: the opening row's from-station, or the
  // to-station of a row that continues the range.
  void Open(int station, const Row& row) {
    start_ = station;
    start_value_ = row.value;
  }

  static void Echo(ReportSink& sink, const Row& row, std::int64_t e, std::int64_t contd) {
    const auto& v = row.echo;
    TextFile& out = sink.out;
    if (e == 2) {
      out.Write(TOLVEN_LAYOUT("(5X,I4,4X,I3,1X,1P,6E10.3)"),
                {I(row.from), contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    } else if (e == 3 || e == 4) {
      out.Write(TOLVEN_LAYOUT("(9X,I4,I3,1X,1P,6E10.3)"),
                {I(row.to), contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    } else {
      out.Write(TOLVEN_LAYOUT("(5X,2I4,I3,1X,1P,6E10.3)"),
                {I(row.from), I(row.to), contd, v[0], v[1], v[2], v[3], v[4], v[5]});
    }
  }

  std::int64_t previous_contd_ = 0;
  int start_ = 0;
  std::array<double, 3> start_value_{};
};

// What the stiffness and load step reads and writes.
struct LoadStep {
  RecordReader& in;
  ReportSink& sink;
  const ControlRecord& control;
  const WallRecord& wall;
  InputTables& rec;
  StationTables& st;

  // Station of a depth given in feet (English units) or in the internal
  // length unit.
  int StationOfDepth(double depth) const {
    const double z = control.english() ? 12.0 * depth : depth;
    return Nint(z / wall.h);
  }
};

// Reads the number of records of a group, which its tables must hold.
std::int32_t ReadCount(LoadStep& step, std::string_view name, std::int32_t capacity) {
  std::int32_t n = 0;
  step.in.Read(name, {{name, &n}});
  CheckCapacity(step.sink, n, capacity);
  return n;
}

// Range record i of n: both stations must lie in the station tables; a
// one-station range that comes first or last gives the depth of the first
// or the last support.
void CheckRange(LoadStep& step, int i, int n, std::int32_t from, std::int32_t to) {
  CheckStation(step.sink, from);
  CheckStation(step.sink, to);
  if (from != to) return;
  if (i == 1) step.rec.H1 = from * step.wall.h;
  if (i == n) step.rec.HN = from * step.wall.h;
}

// A row of a range record: its code and stations, values to be added.
Row RangeRow(std::int32_t code, std::int32_t from, std::int32_t to) {
  Row row;
  row.code = code;
  row.from = from;
  row.to = to;
  return row;
}

void WriteHeading(ReportSink& sink) {
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,/,6X,'**************************************************',/,"
                    "6X,'*        STIFFNESS AND LOAD DATA                 *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,'EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,',/,"
                    "6X,'S - STIFFNESS OF TRANSVERSE RESISTANCE,',/,"
                    "6X,'T - TORQUE,              P - AXIAL LOAD,',/,"
                    "6X,'R - STIFFNESS OF TORSIONAL RESISTANCE.',/,/,/,"
                    "'     FROM TO CONTD     EI         Q        S','        T         R         P')"));
  out.Write(TOLVEN_LAYOUT("(18X,A4,A1,A2,A2,A1,4X,A4,4X,A4,A1,A2,3X,A3,A1,A3,2X,A3,A1,A3,4X,A4)"),
            {l.force(), l.dash(), l.short_length(), l.power(), l.two(), l.force(), l.force(), l.slash(),
             l.short_length(), l.length(), l.dash(), l.short_force(), l.length(), l.dash(), l.short_force(),
             l.force()});
}

// Section rows: each wall section is a range of flexural rigidity from its
// top station (EI at the section top) to its bottom station (EI at the
// section bottom).
void DistributeSections(LoadStep& step, const WallSections& sections, const SectionTables& tables) {
  RowSequence sequence;
  for (int j = 1; j <= sections.count; ++j) {
    const WallSection& ws = sections.section[j];
    const int k = ws.cross_section;
    Row top;
    top.code = 2;
    top.from = top.to = step.StationOfDepth(ws.top);
    top.echo[0] = tables.EItop(k);
    top.tables = 1;
    top.table[0] = &step.st.EI;
    top.value[0] = top.echo[0];
    Row bottom = top;
    bottom.code = 1;
    bottom.from = bottom.to = step.StationOfDepth(ws.bottom);
    bottom.echo[0] = bottom.value[0] = tables.EIbot(k);
    // Both rows are echoed first; the range is then refused when it runs
    // upwards, or checked against the station tables.
    sequence.Add(step.sink, top);
    sequence.Add(step.sink, bottom);
  }
}

void ReadLoadRecords(LoadStep& step) {
  InputTables& rec = step.rec;
  StationTables& st = step.st;
  const std::int32_t n = ReadCount(step, "NUMBER OF LOAD RECORDS", kMaxLoadRecords);
  rec.load_count = std::max(n, std::int32_t{0});
  RowSequence sequence;
  for (int i = 1; i <= n; ++i) {
    LoadRecord& r = rec.load[i];
    step.in.Read("LOAD RECORD", {{"RANGE CODE", &r.code},
                                 {"FROM STATION", &r.from},
                                 {"TO STATION", &r.to},
                                 {"Q", &r.Q},
                                 {"T", &r.T},
                                 {"P", &r.P}});
    CheckRange(step, i, n, r.from, r.to);
    rec.couple[i] = Couple{r.from, r.T != 0.0 ? r.T / step.wall.two_h() : 0.0};
    Row row = RangeRow(r.code, r.from, r.to);
    row.echo = {st.EI[r.from], r.Q, 0.0, r.T, 0.0, r.P};
    row.tables = 3;
    row.table = {&st.Q, &st.T, &st.P};
    row.value = {r.Q, r.T, -r.P};
    sequence.Add(step.sink, row);
    if (i == n && r.code != 1) {
      ErrorStop(step.sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- RANGE LEFT OPEN AT THE LAST LOAD RECORD')"));
    }
  }
}

// Restraint records, then the tie-backs as one-station rows of the same
// sequence.
void ReadRestraintsAndTieBacks(LoadStep& step) {
  InputTables& rec = step.rec;
  StationTables& st = step.st;
  const std::int32_t n = ReadCount(step, "NUMBER OF RESTRAINT RECORDS", kMaxRestraints);
  rec.restraint_count = std::max(n, std::int32_t{0});
  RowSequence sequence;
  for (int i = 1; i <= n; ++i) {
    RestraintRecord& r = rec.restraint[i];
    step.in.Read("RESTRAINT RECORD", {{"FROM STATION", &r.from},
                                      {"TO STATION", &r.to},
                                      {"RANGE CODE", &r.code},
                                      {"S", &r.S},
                                      {"R", &r.R}});
    CheckRange(step, i, n, r.from, r.to);
    Row row = RangeRow(r.code, r.from, r.to);
    row.echo = {st.EI[r.from], 0.0, r.S, 0.0, r.R, 0.0};
    row.tables = 2;
    row.table = {&st.S, &st.R};
    row.value = {r.S, r.R};
    sequence.Add(step.sink, row);
    if (i == n && r.code != 1) {
      ErrorStop(step.sink,
                TOLVEN_LAYOUT("(/,/,'     ERROR -- RANGE LEFT OPEN AT THE LAST RESTRAINT RECORD')"));
    }
  }

  const int ntb = step.control.tie_backs;
  CheckCapacity(step.sink, ntb, kMaxTieBacks);
  rec.tie_back_count = std::max(ntb, 0);
  for (int j = 1; j <= ntb; ++j) {
    TieBack& t = rec.tie_back[j];
    step.in.Read("TIE-BACK RECORD", {{"DEPTH", &t.depth},
                                     {"TENDON AREA", &t.area},
                                     {"ELASTIC MODULUS", &t.modulus},
                                     {"UNBONDED LENGTH", &t.unbonded},
                                     {"HORIZONTAL ANGLE", &t.angle},
                                     {"ANCHOR SPACING", &t.spacing},
                                     {"PRESTRESS FORCE", &t.prestress}});
    const TieBackSpringValues spring =
        TieBackSpring(t, step.control.unit_system(), step.wall.h, step.wall.wall_width);
    CheckStation(step.sink, spring.station);
    t.station = spring.station;
    t.stiffness = spring.stiffness;
    t.load = spring.load;
    if (n <= 0 && j == 1) rec.H1 = t.station * step.wall.h;
    if (j == ntb) rec.HN = t.station * step.wall.h;
    Row row = RangeRow(1, t.station, t.station);
    row.echo = {st.EI[t.station], t.load, t.stiffness, 0.0, 0.0, 0.0};
    row.tables = 2;
    row.table = {&st.Q, &st.S};
    row.value = {t.load, t.stiffness};
    sequence.Add(step.sink, row);
  }
}

void EchoTieBacks(ReportSink& sink, int ntb, const InputTables& rec) {
  if (ntb <= 0) return;
  const UnitLabels& l = sink.labels;
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,/,6X,'**************************************************',/,"
                    "6X,'*                  TIE BACK DATA                 *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.',/,"
                    "6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING    FORCE')"));
  out.Write(TOLVEN_LAYOUT("(6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4)"),
            {l.short_depth(), l.short_length(), l.power(), l.two(), l.force(), l.slash(), l.short_length(),
             l.power(), l.two(), l.short_depth(), l.short_depth(), l.force()});
  for (int j = 1; j <= ntb; ++j) {
    const TieBack& t = rec.tie_back[j];
    out.Write(TOLVEN_LAYOUT("(6X,1P,7E10.3)"),
              {t.depth, t.area, t.modulus, t.unbonded, t.angle, t.spacing, t.prestress});
  }
}

}  // namespace

void ReadStiffnessAndLoads(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                           const WallRecord& wall, const WallSections& sections, const SectionTables& tables,
                           InputTables& records, StationTables& st) {
  LoadStep step{in, sink, control, wall, records, st};
  WriteHeading(sink);
  DistributeSections(step, sections, tables);
  ReadLoadRecords(step);
  ReadRestraintsAndTieBacks(step);
  EchoTieBacks(sink, control.tie_backs, records);
  records.NSUP = records.load_count + records.restraint_count + std::max(control.tie_backs, std::int32_t{0});
}

}  // namespace tolven
