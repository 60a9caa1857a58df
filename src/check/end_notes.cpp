// Likely causes of input faults and error stops.
#include "check/end_notes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "check/checks.hpp"
#include "model/numeric.hpp"

namespace tolven {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Formats with "%.4g", four significant digits: 12.3456 gives "12.35" and 1234567 gives
// "1.235e+06".
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

std::string At(int line) { return " at line " + std::to_string(line); }

// A group of records repeated by a count, and where the count is read.
struct CountedGroup {
  std::string_view record;  // the repeated record (its first record)
  std::string_view count_record;
  std::string_view count_name;
};

// Each entry names the first record of a repeated group, the record that holds its count, and
// which field of it holds the count. An empty count_name means the count record holds nothing but
// the count, so CountText prints no parentheses.
constexpr std::array<CountedGroup, 14> kCountedGroups = {{
    {"SPECIFIED DEFLECTION RECORD", "CONTROL RECORD", "field 2, number of specified points"},
    {"WALL SECTION RECORD", "CONTROL RECORD", "field 3, number of wall sections"},
    {"CROSS SECTION RECORD C1", "CONTROL RECORD", "field 4, number of cross sections"},
    {"P-Y MODIFICATION FACTOR RECORD", "CONTROL RECORD", "field 5, number of p-y modification factors"},
    {"P-Y CURVE RECORD", "CONTROL RECORD", "field 8, number of user p-y curves"},
    {"TIE-BACK RECORD", "CONTROL RECORD", "field 11, number of tie-backs"},
    {"USER EI RECORD U1", "CONTROL RECORD", "field 10, number of user EI sets"},
    {"LOAD RECORD", "NUMBER OF LOAD RECORDS", ""},
    {"RESTRAINT RECORD", "NUMBER OF RESTRAINT RECORDS", ""},
    {"SPECIFIED ACTIVE EARTH PRESSURE RECORD", "NUMBER OF SPECIFIED PRESSURE RECORDS", ""},
    {"SURCHARGE RECORD", "NUMBER OF SURCHARGES", ""},
    {"SOIL LAYER RECORD", "SOIL RECORD", "NL, number of soil layers"},
    {"P-Y POINT RECORD", "P-Y CURVE RECORD", "number of points"},
    {"USER EI RECORD U3", "USER EI RECORD U2", "number of points"},
}};

// The group a record belongs to: the records that repeat with it share it.
const CountedGroup* GroupOf(std::string_view record) {
  // Folds the records that repeat together into one group. Soil layer top and bottom records count
  // as soil layer records, and every cross section or moment-curvature record counts as C1. A
  // fault inside such a run is then seen as the same group, not a new one.
  if (record == "SOIL LAYER TOP RECORD" || record == "SOIL LAYER BOTTOM RECORD") record = "SOIL LAYER RECORD";
  if (record.starts_with("CROSS SECTION RECORD") || record.starts_with("MOMENT-CURVATURE RECORD")) {
    record = "CROSS SECTION RECORD C1";
  }
  // Exact match on the folded name; any record outside the table, such as TITLE RECORD, gives
  // nullptr.
  for (const CountedGroup& g : kCountedGroups) {
    if (g.record == record) return &g;
  }
  return nullptr;
}

std::string CountText(const CountedGroup& g, int line) {
  std::string text = "the count in the " + std::string(g.count_record);
  if (!g.count_name.empty()) text += " (" + std::string(g.count_name) + ")";
  text += At(line) + " may not match the " + std::string(g.record) + " lines given";
  return text;
}

// Line of the count record of the group that ends at log[last].
int CountLine(std::span<const InputRecord> log, std::size_t last, const CountedGroup& g) {
  // Walks back from log[last] down to log[0] inclusive; last must be a valid index. It stops at a
  // TITLE RECORD, the first line of a problem, so no count from an earlier problem is returned. A
  // result of 0 means no count record was found, and callers then give no note.
  for (std::size_t i = last + 1; i-- > 0;) {
    if (log[i].record == g.count_record) return log[i].line;
    if (log[i].record == "TITLE RECORD") break;
  }
  return 0;
}

// The value a fault names ("'ABC' IS NOT A NUMBER": ABC), or "".
std::string FaultValue(std::string_view message) {
  // Only messages that open with a quote name a value. rfind takes the last "' IS ", so a quote
  // inside the value stays in it. "'A'B' IS NOT A NUMBER" gives "A'B".
  if (!message.starts_with('\'')) return "";
  const std::size_t end = message.rfind("' IS ");
  return end == std::string_view::npos || end == 0 ? "" : std::string(message.substr(1, end - 1));
}

// A value that reads as a number in any notation of a record.
bool LooksNumeric(std::string_view value) {
  // Accepts only signs, points, digits and the exponent letters E, D and Q in either case, with at
  // least one digit. "E" alone fails and "1D3" passes. The order of the characters is not checked,
  // so "1-2" also passes.
  return !value.empty() && value.find_first_not_of("+-.0123456789EeDdQq") == std::string_view::npos &&
         value.find_first_of("0123456789") != std::string_view::npos;
}

// The count that likely disagrees with the records given, next to an input
// fault read after the records of `log` (the failing record last when it
// started).
std::string CountNote(std::span<const InputRecord> log, std::string_view failing_record, bool end_of_file) {
  // With an empty log there is nothing before the fault to blame.
  if (log.empty()) return "";
  std::size_t last = log.size() - 1;
  // When the failing record was already logged as started, step back to the record before it. A
  // log of one record keeps that record.
  if (log[last].record == failing_record && last > 0) --last;
  const CountedGroup* before = GroupOf(log[last].record);
  const CountedGroup* failing = GroupOf(failing_record);
  // The file ended early: only inside a counted group can its count be
  // blamed for asking too many records.
  if (end_of_file) {
    // At end of file the group being read when the file ran out is blamed, and only if its count
    // record lies in this problem.
    if (failing == nullptr) return "";
    const int line = CountLine(log, last, *failing);
    return line > 0 ? CountText(*failing, line) : "";
  }
  // Both records are in the same group, or both are outside every group. The fault lies inside a
  // run, or between ungrouped records, so no count is blamed.
  if (before == failing) return "";
  // Right after a counted group: its count may be too small. The first
  // record of a counted group: its count may be too large.
  const CountedGroup* group = before != nullptr ? before : failing;
  if (group == nullptr) return "";
  const int line = CountLine(log, last, *group);
  return line > 0 ? CountText(*group, line) : "";
}

// Why an input fault happened, in the user's words.
class FaultNote {
 public:
  // Dereferences p.input_fault, so it must be set; EndNote checks this first. All members are
  // references or views, so p and the log must outlive the note.
  FaultNote(const ProblemResult& p, std::span<const InputRecord> problem_log, int stages)
      : p_(p), f_(*p.input_fault), log_(problem_log), stages_(stages) {}

  // The checks run in a fixed order and the first non-empty text wins: title line, '#' line,
  // continuation code, missing stage, then counts. The title check comes first because a bad title
  // surfaces as a fault in the CONTROL RECORD, which the count check would also claim.
  std::string Text() const {
    const bool end_of_file = Contains(f_.message, "END OF FILE");
    const std::string value = FaultValue(f_.message);
    if (std::string title = TitleNote(end_of_file); !title.empty()) return title;
    // The failing field's own value starts with '#', so the fault lies on a comment-like line.
    if (value.starts_with('#')) {
      return "line " + std::to_string(f_.line) +
             " starts with '#', but the input has no comment lines: every "
             "line is read as a record; remove the line";
    }
    if (f_.record == "CONTINUATION CODE") return ContinuationNote(end_of_file, value);
    if (f_.record == "TITLE RECORD" && end_of_file) return MissingStageNote();
    std::string count = CountNote(log_, f_.record, end_of_file);
    // Only later stages (number above 1) get the stage wording. It names the first line of this
    // problem's records, or 0 with none, and adds the count note as a second cause when there is
    // one.
    if (end_of_file && p_.number > 1) {
      const int from = log_.empty() ? 0 : log_.front().line;
      return "the file ends inside the records of stage " + std::to_string(p_.number) + " (from line " +
             std::to_string(from) + "): the stage may be cut off at the end of the file" +
             (count.empty() ? "" : ", or " + count);
    }
    // A first stage cut short with no count to blame still gets a note.
    if (end_of_file && count.empty())
      return "the file ends inside the records of the problem: it may be cut short";
    return count;
  }

 private:
  // A title line of a comment or left blank: the line after it was read as
  // the control record.
  std::string TitleNote(bool end_of_file) const {
    // Applies only when the CONTROL RECORD failed, not at end of file, and this problem's log
    // begins with its title.
    if (f_.record != "CONTROL RECORD" || end_of_file || log_.empty() ||
        log_.front().record != "TITLE RECORD") {
      return "";
    }
    const int line = log_.front().line;
    std::string what;
    if (p_.title.starts_with('#')) {
      what = "starts with '#'";
    } else if (p_.title.find_first_not_of(" \t\r") == std::string::npos) {
      what = "is blank";
    } else {
      return "";
    }
    const std::string at = std::to_string(line);
    return "line " + at + " " + what +
           ", but the input has no comment lines: the first line of a problem is "
           "always its title, so line " +
           at + " was taken as the title and line " + std::to_string(line + 1) +
           " was read as the CONTROL RECORD; put the title on line " + at;
  }

  std::string ContinuationNote(bool end_of_file, const std::string& value) const {
    // The continuation code is the last line of a problem, so a file ending there has already let
    // the problem be analysed.
    if (end_of_file) {
      return "the file ends where the continuation code of problem " + std::to_string(p_.number) +
             " belongs (its last line: 0 ends the run): add it; the problem itself was analysed";
    }
    // A value that cannot read as a number, in any notation, is taken as the title of the next
    // problem written without a continuation code before it.
    if (!value.empty() && !LooksNumeric(value)) {
      return "line " + std::to_string(f_.line) +
             " looks like the title of a next problem: the continuation code "
             "of problem " +
             std::to_string(p_.number) + " (its last line: 0 ends the run) is missing before it";
    }
    // A numeric value that failed falls back to blaming a count, as for any other record.
    return CountNote(log_, f_.record, false);
  }

  // The continuation code asked for another stage and the file ended.
  std::string MissingStageNote() const {
    // stages_ is the stage count from the control record; a continuation code of 0 or of that
    // number ends the run.
    return "the continuation code of the problem before neither ends the run (0, or the number of stages, " +
           std::to_string(stages_) + ") nor is followed by another stage: the file ends at line " +
           std::to_string(f_.line) +
           "; a stage may be cut off at the end of the file, or the last continuation code should end the run";
  }

  const ProblemResult& p_;
  const InputFault& f_;
  std::span<const InputRecord> log_;
  int stages_;
};

// The records of this input that can give an error stop.
class StopNote {
 public:
  // Keeps references to the records and the log; both must outlive the note.
  StopNote(const ProblemRecords& input, std::span<const InputRecord> problem_log)
      : run_(input), log_(problem_log) {}

  // The records whose stations go upwards.
  std::string Order() const {
    std::vector<std::string> found;
    // Sections are indexed from 1. Read caps the loop at the records actually logged, the count
    // and the capacity, so a count larger than the records given never reads unfilled entries.
    const int sections = Read("WALL SECTION RECORD", run_.wall_sections.count, kMaxWallSections);
    for (int j = 1; j <= sections; ++j) {
      const WallSection& s = run_.wall_sections.section[j];
      // Both ends are rounded to stations first. A bottom at a smaller station than the top means
      // the section was given upwards.
      if (Station(s.bottom) < Station(s.top)) {
        found.push_back("wall section " + std::to_string(j) + At(Line("WALL SECTION RECORD", j)) +
                        " is given bottom to top (top " + Given(s.top) + ", bottom " + Given(s.bottom) + ")");
      }
    }
    RangesOutOfOrder(found, "load record", "LOAD RECORD",
                     Read("LOAD RECORD", run_.records.load_count, kMaxLoadRecords), [&](int i) {
                       const LoadRecord& r = run_.records.load[i];
                       return std::array<int, 3>{r.code, r.from, r.to};
                     });
    RangesOutOfOrder(found, "restraint record", "RESTRAINT RECORD",
                     Read("RESTRAINT RECORD", run_.records.restraint_count, kMaxRestraints), [&](int i) {
                       const RestraintRecord& r = run_.records.restraint[i];
                       return std::array<int, 3>{r.code, r.from, r.to};
                     });
    // A log that ends on a specified deflection record is taken as having stopped on that record.
    if (!log_.empty() && log_.back().record == "SPECIFIED DEFLECTION RECORD") {
      found.push_back("the specified deflection record" + At(log_.back().line) +
                      " lies above the one before it (specified points go down the wall)");
    }
    CurvesOutOfOrder(found);
    return Listed(found);
  }

  // The records that put data below the wall tip.
  std::string BelowTip() const {
    std::vector<std::string> found;
    // n, the number of increments, is the station of the wall tip; every station above it lies
    // below the tip.
    const int n = run_.wall.increments;
    const int sections = Read("WALL SECTION RECORD", run_.wall_sections.count, kMaxWallSections);
    for (int j = 1; j <= sections; ++j) {
      const WallSection& s = run_.wall_sections.section[j];
      if (std::max(Station(s.top), Station(s.bottom)) > n) {
        found.push_back("wall section " + std::to_string(j) + At(Line("WALL SECTION RECORD", j)) +
                        " reaches " + Given(std::max(s.top, s.bottom)));
      }
    }
    // Read sits in the loop condition, so it is evaluated on each pass. range returns the two
    // stations of record i, and the larger of them is compared with n.
    const auto beyond = [&](std::string_view name, std::string_view record, int count, int max, auto range) {
      for (int i = 1; i <= Read(record, count, max); ++i) {
        const auto [from, to] = range(i);
        if (std::max(from, to) > n) {
          found.push_back(std::string(name) + " " + std::to_string(i) + At(Line(record, i)) +
                          " reaches station " + std::to_string(std::max(from, to)));
        }
      }
    };
    const InputTables& rec = run_.records;
    beyond("load record", "LOAD RECORD", rec.load_count, kMaxLoadRecords, [&](int i) {
      return std::pair{rec.load[i].from, rec.load[i].to};
    });
    beyond("restraint record", "RESTRAINT RECORD", rec.restraint_count, kMaxRestraints, [&](int i) {
      return std::pair{rec.restraint[i].from, rec.restraint[i].to};
    });
    // A tie-back has a single station, given as both ends of its range.
    beyond("tie-back", "TIE-BACK RECORD", run_.control.tie_backs, kMaxTieBacks, [&](int i) {
      return std::pair{rec.tie_back[i].station, rec.tie_back[i].station};
    });
    LayersBelowTip(found);
    // Nothing found gives "", so ErrorStopNote falls back to the general note.
    if (found.empty()) return "";
    return "data below the wall tip (station " + std::to_string(n) + ", " + Given(Tip()) +
           "): " + Listed(found);
  }

  // Depths that lie beyond the station tables as the units flag reads them
  // and on the wall as the other unit system would.
  std::string Units() const {
    // Without a positive h and at least one increment no station can be computed, and the test
    // below would divide by zero.
    if (run_.wall.h <= 0.0 || run_.wall.increments <= 0) return "";
    struct Depth {
      double given;
      int line;
      std::string name;
    };
    std::vector<Depth> depths;
    const int sections = Read("WALL SECTION RECORD", run_.wall_sections.count, kMaxWallSections);
    for (int j = 1; j <= sections; ++j) {
      depths.push_back({run_.wall_sections.section[j].bottom, Line("WALL SECTION RECORD", j),
                        "the bottom of wall section " + std::to_string(j)});
    }
    for (int j = 1; j <= Read("TIE-BACK RECORD", run_.control.tie_backs, kMaxTieBacks); ++j) {
      depths.push_back({run_.records.tie_back[j].depth, Line("TIE-BACK RECORD", j),
                        "the depth of tie-back " + std::to_string(j)});
    }
    // read is a depth's station under the units flag; as_other is its station if the other unit
    // system had been meant. DepthUnit is 12 for English (feet to inches of h) and 1 for SI. The
    // other factor is 1 for English, depths read as metres, and 12 for SI, depths read as feet.
    const bool english = run_.control.english();
    const double other = english ? 1.0 : 12.0;
    const double n = run_.wall.increments;
    for (const Depth& d : depths) {
      const double read = d.given * DepthUnit() / run_.wall.h;
      const double as_other = d.given * other / run_.wall.h;
      // A depth is reported only when it lies more than 2.5 stations past the tip as read, yet
      // within half a station of the tip under the other system. Take the English flag, h 0.15, N
      // 40 and a bottom of 6. read is 6 × 12 / 0.15 = 480, above 42.5, and as_other is 6 / 0.15 =
      // 40, not above 40.5, so the note is given. Only the first such depth is named.
      if (read <= n + 2.5 || as_other > n + 0.5) continue;
      return "the values look like " +
             std::string(english ? "SI values (units flag 2)" : "English values (units flag 1)") +
             ": with the units flag " + std::to_string(run_.control.units) + At(Line("CONTROL RECORD", 1)) +
             ", " + d.name + At(d.line) + ", " + Given(d.given) + ", lies at station " +
             Number(std::round(read)) + ", far below the wall tip (station " +
             std::to_string(run_.wall.increments) + "); read as " + (english ? "metres" : "feet") +
             " it lies at station " + Number(std::round(as_other)) + ": check the units flag";
    }
    return "";
  }

 private:
  double DepthUnit() const { return run_.control.english() ? 12.0 : 1.0; }
  // The tip depth in the input's depth units: N 40 with h 6 inches under the English flag gives 40
  // × 6 / 12 = 20 ft.
  double Tip() const { return run_.wall.increments * run_.wall.h / DepthUnit(); }
  // A non-positive h gives station 0 for every depth.
  int Station(double depth) const { return run_.wall.h > 0.0 ? Nint(depth * DepthUnit() / run_.wall.h) : 0; }
  std::string Given(double depth) const {
    const UnitSystem units = run_.control.unit_system();
    // No unit suffix is added when the control record names neither unit system.
    return Number(depth) + (units == UnitSystem::kEnglish ? " ft" : units == UnitSystem::kSI ? " m" : "");
  }

  // How many records of a group this problem has read (at most its count).
  int Read(std::string_view record, int count, int max) const {
    // The smallest of the logged records with that name, the count and the capacity. A negative
    // count gives a negative result, so the loops over it run zero times.
    const auto read =
        std::count_if(log_.begin(), log_.end(), [&](const InputRecord& r) { return r.record == record; });
    return std::min({static_cast<int>(read), count, max});
  }
  // The line of the n-th logged record with that name, counting from 1. A log with fewer such
  // records, or an n below 1, gives 0.
  int Line(std::string_view record, int n) const {
    for (const InputRecord& r : log_) {
      if (r.record == record && --n == 0) return r.line;
    }
    return 0;
  }

  // Ranges as the station tables take them: a record with range code 2
  // opens a range that the next record closes (code 1) or continues (2).
  template <typename Fields>
  void RangesOutOfOrder(std::vector<std::string>& found, std::string_view name, std::string_view record,
                        int count, Fields fields) const {
    // previous_contd is the previous record's code minus 1, so e = code + 2 × (previous code − 1).
    // e 1 is a one-record range from `from` to `to`, and e 2 opens a range at `from`. e 3 closes
    // the open range at `to`, and e 4 continues it, being checked and then moving its start to
    // `to`. Any other e is neither checked nor moves the start. Take codes 2, 2, 1 with from 10,
    // to 20 on the second record, and to 5 on the third. The third record gets e 3 with a start of
    // 20, so "from station 20 to 5" is reported. The 64-bit sums keep arbitrary codes from
    // overflowing.
    std::int64_t previous_contd = 0;
    int start = 0;
    for (int i = 1; i <= count; ++i) {
      const auto [code, from, to] = fields(i);
      const std::int64_t e = std::int64_t{code} + 2 * previous_contd;
      const int a = e == 1 ? from : start;
      if ((e == 1 || e == 3 || e == 4) && to < a) {
        found.push_back(std::string(name) + " " + std::to_string(i) + At(Line(record, i)) +
                        " runs up the wall, from station " + std::to_string(a) + " to " + std::to_string(to));
      }
      if (e == 2) start = from;
      if (e == 4) start = to;
      previous_contd = std::int64_t{code} - 1;
    }
  }

  void CurvesOutOfOrder(std::vector<std::string>& found) const {
    const InputTables& rec = run_.records;
    const int count = Read("P-Y CURVE RECORD", rec.user_curve_count, kMaxUserCurves);
    for (int u = 1; u <= count; ++u) {
      const UserCurve& c = rec.user_curve[u];
      // User curves must go down the wall, so each curve's station is compared with the curve
      // before it.
      if (u > 1 && c.station < rec.user_curve[u - 1].station) {
        found.push_back("user p-y curve " + std::to_string(u) + At(Line("P-Y CURVE RECORD", u)) +
                        " at station " + std::to_string(c.station) + " lies above the curve before it");
      }
      // Under p-y option 2 a user curve with a nonzero flag is reported as lying below the
      // excavation level.
      if (run_.control.py_option == 2 && c.flag != 0) {
        found.push_back("user p-y curve " + std::to_string(u) + At(Line("P-Y CURVE RECORD", u)) +
                        " lies below the excavation level with generated curves (p-y option 2)");
      }
    }
  }

  void LayersBelowTip(std::vector<std::string>& found) const {
    // Soil layers only make the stop when earth pressure is generated.
    if (!run_.control.generates_pressure()) return;
    const InputTables& rec = run_.records;
    const int nl = Read("SOIL LAYER RECORD", rec.layer_count, kMaxSoilLayers);
    double top = 0.0;
    const double tip = run_.wall.increments * run_.wall.h;
    // The last layer is never checked, since it may reach below the tip. top is the running depth
    // of layer i's top, compared with N × h. Take h 1, N 10 and thicknesses 6, 4, 3, 5. The tops
    // are 0, 6, 10 and 13, so layer 3 is reported and layer 4, the last, is not. A layer of zero
    // thickness is never reported.
    for (int i = 1; i < nl; ++i) {
      if (top >= tip - 1e-9 && rec.layer[i].THK > 0.0) {
        found.push_back("soil layer " + std::to_string(i) + At(Line("SOIL LAYER RECORD", i)) +
                        " lies wholly below the tip and is not the last (merge the layers below the tip)");
      }
      top += rec.layer[i].THK;
    }
  }

  // Joins the findings with "; "; no findings give "".
  static std::string Listed(const std::vector<std::string>& found) {
    std::string text;
    for (std::size_t i = 0; i < found.size(); ++i) text += (i == 0 ? "" : "; ") + found[i];
    return text;
  }

  const ProblemRecords& run_;
  std::span<const InputRecord> log_;
};

// Causes of the error stops that this input's records cannot show.
std::string GeneralStopNote(std::string_view message) {
  // Matched by substring in this order; a message matching none gives "".
  if (Contains(message, "STATIONS NOT IN ORDER")) {
    return "stations go upwards: specified points, a load or restraint range, or p-y curves out of order; with "
           "generated p-y curves a user curve below the excavation level is linked to the next generated curve";
  }
  if (Contains(message, "TOO MUCH DATA FOR AVAILABLE STORAGE")) {
    return "a count or station above a capacity (see the input guide): a count in the wrong field, N above "
           "408, or a station far below the wall";
  }
  if (Contains(message, "NON-ZERO TABLE 4 DATA BEYOND END")) {
    return "data below the wall tip: a wall section, load, restraint, tie-back or earth pressure reaches one or "
           "two increments below the wall tip (N x h); in English units wall-section and tie-back depths are in "
           "feet while h is in inches; with generated earth pressure a soil layer wholly below the tip does it: "
           "merge the layers below the tip";
  }
  if (Contains(message, "SOLUTION IS NOT FINITE")) {
    return "a value divided by zero or overflowed: a tie-back whose anchor spacing or unbonded length is 0, a "
           "reference wall width (WALL RECORD, field 6) of 0 with tie-backs, a wall without stiffness (no wall "
           "sections, or an EI of 0), a moment-curvature table whose last curvature is 0, or loads or stiffnesses "
           "near 1E308";
  }
  if (Contains(message, "NO MOMENT-CURVATURE TABLE")) {
    return "a nonlinear cross section used by a wall section has fewer than two moment-curvature points";
  }
  return "";
}

// Only three stop messages have a check against this input's records. An empty result from that
// check, or any other message, falls back to GeneralStopNote.
std::string ErrorStopNote(const ProblemResult& p, const ProblemRecords& input,
                          std::span<const InputRecord> log) {
  const StopNote note(input, log);
  std::string found;
  if (Contains(p.error_stop, "STATIONS NOT IN ORDER")) {
    found = note.Order();
    if (!found.empty()) found = "stations go upwards: " + found;
  } else if (Contains(p.error_stop, "NON-ZERO TABLE 4 DATA BEYOND END")) {
    found = note.BelowTip();
  } else if (Contains(p.error_stop, "TOO MUCH DATA FOR AVAILABLE STORAGE")) {
    found = note.Units();
  }
  return found.empty() ? GeneralStopNote(p.error_stop) : found;
}

}  // namespace

// The cause is tested before the code, so either cause gives its text whatever the code is. Codes
// other than "1", "2" and "4", the empty one included, get the generic text.
std::string StopNote(std::string_view code, StopCause cause) {
  constexpr std::string_view kExcavationBelowTip =
      "the excavation level lies below the wall tip: the free height H is at or below N x h + 2h, so no p-y "
      "curve depth falls on the wall (check H and the wall record; in English units H is in inches)";
  if (cause == StopCause::kBeyondStrengthCurve) return std::string(kExcavationBelowTip);
  if (cause == StopCause::kRockWithoutStrength) {
    return "the strength of a weak rock layer is 0 at a curve depth (give the uniaxial compressive strength at "
           "the top and at the bottom of the layer)";
  }
  if (code == "1") {
    return "no soil layer starts at the excavation level: the soil profile ends at or above the free height H "
           "(layer bottoms too shallow - in English units soil depths are in inches -, too few layers, or a "
           "layer whose bottom is not below the bottom of the layer above)";
  }
  if (code == "2") {
    return "too many soil layers for generated earth pressure: split at the excavation level and the backfill "
           "water table they make more than 21 layers (merge thin layers, or put these levels on layer "
           "boundaries)";
  }
  if (code == "4") {
    return "soil layer bottoms out of order: a layer below the excavation level whose bottom lies above the "
           "bottom of the layer before it";
  }
  return "the earth-pressure or p-y computation met data it cannot use";
}

// problem_log is the part of log that LastProblemRecords returns for this problem. An input fault
// needs a recorded fault to explain; ends other than a fault or an error stop give "".
std::string EndNote(const ProblemResult& problem, const ProblemRecords& input,
                    const std::vector<InputRecord>& log) {
  const std::span<const InputRecord> problem_log = LastProblemRecords(log);
  if (problem.end == ProblemEnd::kInputFault && problem.input_fault) {
    return FaultNote(problem, problem_log, input.control.stages).Text();
  }
  if (problem.end == ProblemEnd::kErrorStop) return ErrorStopNote(problem, input, problem_log);
  return "";
}

}  // namespace tolven
