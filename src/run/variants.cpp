// Strength reduction of an input data file.
#include "tolven/variants.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "format/record_reader.hpp"
#include "tolven/analysis.hpp"

namespace tolven {
namespace {

// Values of a soil layer's top or bottom record; S and PHI are the second
// and third.
constexpr int kSoilValues = 6;
// These indexes are 0-based into the spans of ValueSpans, so S is the second value and PHI the
// third.
constexpr int kStrengthField = 1;
constexpr int kFrictionField = 2;

// Each line keeps its '\n', so joining the lines gives back the text exactly where nothing was
// replaced. A last line without '\n' is still kept, and empty text gives no lines.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start + 1));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The first six values of a line: where each starts and ends; fewer when the
// line holds fewer plain values (a repeat, a slash or a text ends them).
std::vector<std::pair<std::size_t, std::size_t>> ValueSpans(std::string_view line, int count = kSoilValues) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t i = 0;
  // Blanks, commas and tabs separate values. Each token ends at a separator, '\r' or '\n'.
  while (spans.size() < static_cast<std::size_t>(count)) {
    while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != ',' && line[i] != '\t' && line[i] != '\r' &&
           line[i] != '\n') {
      ++i;
    }
    // An empty token means the end of the line or a '\r'. A token holding '*' or '/', or one
    // ParseRealValue rejects, also ends the list.
    if (start == i) break;
    const std::string_view token = line.substr(start, i - start);
    double value = 0.0;
    if (token.find_first_of("*/") != std::string_view::npos || !ParseRealValue(token, value)) break;
    spans.emplace_back(start, i);
  }
  return spans;
}

// %.10G keeps up to ten significant digits and switches to exponent form for very large or small
// values. For example, 1500/1.5 is written "1000".
std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10G", value);
  return text;
}

// The input read through (nothing solved) with its record log; why it
// cannot be read ("" when it can).
struct Reading {
  std::vector<InputRecord> log;
  Analysis analysis;
  std::string fault;
};

// Reads the whole input without solving. The fault comes from the first problem that did not
// complete: its input fault line, else its error stop, else "stopped". Later problems are not
// looked at.
Reading ReadInput(std::string_view input_text) {
  Reading r;
  AnalysisOptions options;
  options.solve = false;
  r.analysis = Analyse(input_text, options);
  // The records are moved out of the analysis, which keeps only its problems after this.
  r.log = std::move(r.analysis.records);
  for (const ProblemResult& p : r.analysis.problems) {
    if (p.end != ProblemEnd::kCompleted) {
      r.fault = "problem " + std::to_string(p.number) + " cannot be read: " +
                (p.input_fault          ? p.input_fault->report_line
                 : p.error_stop.empty() ? "stopped"
                                        : p.error_stop);
      break;
    }
  }
  return r;
}

std::string Plain(const InputRecord& r, int count) {
  return "line " + std::to_string(r.line) + ": the " + r.record + " does not hold its " +
         std::to_string(count) + " values plainly on one line (no r*v, no slash); write them out";
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l;
  return text;
}

// A line with value `field` (0-based) replaced.
std::string Replaced(std::string_view line, int field, const std::string& value, int count) {
  // A line with fewer than field+1 plain values comes back unchanged.
  const auto spans = ValueSpans(line, count);
  if (spans.size() <= static_cast<std::size_t>(field)) return std::string(line);
  const auto& s = spans[static_cast<std::size_t>(field)];
  return std::string(line.substr(0, s.first)) + value + std::string(line.substr(s.second));
}

}  // namespace

// Problems are counted by their TITLE RECORD. Every soil top or bottom record must hold six plain
// values on its logged line, or the search ends with the Plain message for that record.
StrengthRecords FindStrengthRecords(std::string_view input_text) {
  const Reading reading = ReadInput(input_text);
  StrengthRecords found;
  if (!reading.fault.empty()) {
    found.fault = reading.fault;
    return found;
  }
  const std::vector<InputRecord>& log = reading.log;
  const std::vector<std::string_view> lines = Lines(input_text);
  int problem = 0;
  for (const InputRecord& r : log) {
    if (r.record == "TITLE RECORD") ++problem;
    if (r.record != "SOIL LAYER TOP RECORD" && r.record != "SOIL LAYER BOTTOM RECORD") continue;
    if (r.line < 1 || static_cast<std::size_t>(r.line) > lines.size() ||
        ValueSpans(lines[static_cast<std::size_t>(r.line - 1)]).size() <
            static_cast<std::size_t>(kSoilValues)) {
      found.fault = Plain(r, kSoilValues);
      return found;
    }
    found.records.push_back(StrengthRecord{problem, r.line});
  }
  if (found.records.empty()) found.fault = "the input has no soil layers whose strength could be reduced";
  return found;
}

// Divides S by the factor and reduces PHI so that its tangent is divided by the factor. For
// example, PHI 30 with factor 1.5 gives tan 0.5774/1.5 = 0.3849, so atan = 21.05 degrees. Only the
// two value spans change; the separators and the other values stay as written.
std::string ReduceStrength(std::string_view input_text, const StrengthRecords& records, double factor) {
  std::vector<std::string_view> lines = Lines(input_text);
  std::vector<std::string> rewritten(lines.begin(), lines.end());
  for (const StrengthRecord& r : records.records) {
    // r.line is 1-based. Lines out of range, or no longer holding six plain values, are left as
    // they are.
    const auto index = static_cast<std::size_t>(r.line - 1);
    if (index >= lines.size()) continue;
    const std::string_view line = lines[index];
    const auto spans = ValueSpans(line);
    if (spans.size() < static_cast<std::size_t>(kSoilValues)) continue;
    double strength = 0.0, phi = 0.0;
    const auto& s = spans[kStrengthField];
    const auto& f = spans[kFrictionField];
    // Both tokens already parsed inside ValueSpans, so the return value is not checked again.
    ParseRealValue(line.substr(s.first, s.second - s.first), strength);
    ParseRealValue(line.substr(f.first, f.second - f.first), phi);
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double reduced_phi = std::atan(std::tan(phi * kDegree) / factor) / kDegree;
    std::string out(line.substr(0, s.first));
    out += Text(strength / factor);
    out += line.substr(s.second, f.first - s.second);
    out += Text(reduced_phi);
    out += line.substr(f.second);
    rewritten[index] = std::move(out);
  }
  return JoinLines(rewritten);
}

// Each WALL RECORD opens a problem entry. A WALL SECTION RECORD after it sets that entry's section
// line, with the last such record winning, while one before any wall record is ignored.
LengthRecords FindLengthRecords(std::string_view input_text) {
  const Reading reading = ReadInput(input_text);
  LengthRecords found;
  if (!reading.fault.empty()) {
    found.fault = reading.fault;
    return found;
  }
  constexpr int kWallValues = 7;  // N to the height of wall
  const std::vector<std::string_view> lines = Lines(input_text);
  const auto plain = [&](const InputRecord& r, int count) {
    return r.line >= 1 && static_cast<std::size_t>(r.line) <= lines.size() &&
           ValueSpans(lines[static_cast<std::size_t>(r.line - 1)], count).size() >=
               static_cast<std::size_t>(count);
  };
  for (const InputRecord& r : reading.log) {
    if (r.record == "WALL RECORD") {
      if (!plain(r, kWallValues)) {
        found.fault = Plain(r, kWallValues);
        return found;
      }
      found.problems.push_back(LengthRecords::Problem{r.line, 0, 0, 0.0, 1});
    } else if (r.record == "WALL SECTION RECORD" && !found.problems.empty()) {
      if (!plain(r, 3)) {
        found.fault = Plain(r, 3);
        return found;
      }
      // WithIncrements rewrites a section record only when this line is positive.
      found.problems.back().section_line = r.line;
    }
  }
  const std::vector<ProblemResult>& problems = reading.analysis.problems;
  // Entries are paired with problem results by position, so the k-th wall record takes the k-th
  // problem's increments, increment length and units.
  for (std::size_t k = 0; k < found.problems.size() && k < problems.size(); ++k) {
    found.problems[k].increments = problems[k].increments;
    found.problems[k].h = problems[k].increment_length;
    found.problems[k].units = problems[k].units;
  }
  if (found.problems.empty()) found.fault = "the input has no wall record";
  return found;
}

std::string WithIncrements(std::string_view input_text, const LengthRecords& records, int increments) {
  const std::vector<std::string_view> lines = Lines(input_text);
  std::vector<std::string> rewritten(lines.begin(), lines.end());
  for (const LengthRecords::Problem& p : records.problems) {
    // For example, 40 increments of h = 6 inches give 240.
    const double length = increments * p.h;  // inches or metres
    const auto wall = static_cast<std::size_t>(p.wall_line - 1);
    if (wall < rewritten.size()) {
      // The inner call replaces value 0 (N) and the outer one value 6, the height of wall. The
      // spans are found again on the rewritten line, so a change in the width of N does not move
      // value 6.
      rewritten[wall] =
          Replaced(Replaced(rewritten[wall], 0, std::to_string(increments), 7), 6, Text(length), 7);
    }
    const auto section = static_cast<std::size_t>(p.section_line - 1);
    if (p.section_line > 0 && section < rewritten.size()) {
      // With units flag 1 the length is turned from inches to feet: 240 in becomes 20 ft.
      rewritten[section] = Replaced(rewritten[section], 1, Text(p.units == 1 ? length / 12.0 : length), 3);
    }
  }
  return JoinLines(rewritten);
}

}  // namespace tolven
