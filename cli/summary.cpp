// The terminal summary of a problem.
#include "summary.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolven::host {
namespace {

// The number in the shown unit, followed by its label only when the label is not empty.
std::string WithUnit(double value, const ShownUnit& unit) {
  std::string text = Short(unit.Of(value));
  if (unit.text[0] != '\0') {
    text += ' ';
    text += unit.text;
  }
  return text;
}

std::string Head(const char* name, const ShownUnit& unit) {
  return unit.text[0] == '\0' ? std::string(name) : std::string(name) + " (" + unit.text + ")";
}

// Text left-aligned in a column of the given width in characters (at
// least one blank after it); UTF-8 continuation bytes take no column.
void Cell(std::string& line, const std::string& text, std::size_t width) {
  line += text;
  // Counting bytes that are not 10xxxxxx continuation bytes gives the character count, so "kN·m"
  // is five bytes but four columns. Text as wide as the column, or wider, still gets one blank.
  const auto shown = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
  line += std::string(shown < width ? width - shown : 1, ' ');
}

// The largest tie-back count over the stages sets how many T columns the table header has.
std::size_t MostTieBacks(const std::vector<ProblemResult>& problems) {
  std::size_t most = 0;
  for (const ProblemResult& p : problems) most = std::max(most, p.tiebacks.size());
  return most;
}

}  // namespace

std::string SummaryBlock(const ProblemResult& p, DisplayChoice units) {
  // Units follow this problem's own units flag.
  const DisplayUnits u = DisplayOf(p.units, units);
  std::string block = "  " + ProblemHeading(p) + '\n';
  const std::string state = EndText(p);
  block += "    " + state;
  // Iterations are shown only for completed problems whose end state is not NOT_SOLVED. A SINGLE
  // end shows one linear solve instead of a count.
  if (p.end == ProblemEnd::kCompleted && p.end_state != EndState::NOT_SOLVED) {
    block += p.end_state == EndState::SINGLE ? " (one linear solve)"
                                             : " after " + std::to_string(p.iterations) +
                                                   (p.iterations == 1 ? " iteration" : " iterations");
  }
  if (!Solved(p)) block += "  *** NOT SOLVED: no results ***";
  block += '\n';
  const std::optional<Maxima> m = MaximaOf(p);
  // Without maxima the block ends after the end-state line.
  if (!m) return block;

  const std::string basis = " (" + BasisOf(p).text + ")";
  const auto at = [&](const Extreme& e) { return " at " + WithUnit(e.depth, u.depth); };
  block += "    max deflection  " + WithUnit(m->deflection.value, u.deflection) + at(m->deflection) + '\n';
  block += "    max moment      " + WithUnit(m->moment.value, u.moment) + at(m->moment) + basis + '\n';
  block += "    max shear       " + WithUnit(m->shear.value, u.force) + at(m->shear) + basis + '\n';
  for (const TieBackRow& t : p.tiebacks) {
    block += "    tie-back " + std::to_string(t.number) + " at " + WithUnit(t.depth, u.depth) + ": " +
             WithUnit(t.force_per_tie_back, u.force) + " per tie-back" +
             (t.force_per_tie_back < 0.0 ? " (tension)" : "") + "\n";
  }
  return block;
}

std::string StagesBlock(const std::vector<ProblemResult>& problems, DisplayChoice units) {
  // The result is empty for zero or one problem.
  if (problems.size() < 2) return "";
  // Every stage is shown in the first problem's units and basis, so all rows are read in one
  // system.
  const DisplayUnits u = DisplayOf(problems.front().units, units);
  constexpr std::size_t kNarrow = 9, kWide = 16, kEnd = 12;
  std::string block = "  Stages (moments and shears " + BasisOf(problems.front()).text +
                      "; tie-back forces per tie-back, tension negative)\n    ";
  Cell(block, "problem", kNarrow);
  Cell(block, "end", kEnd);
  Cell(block, Head("deflection", u.deflection), kWide);
  Cell(block, Head("at", u.depth), kNarrow);
  Cell(block, Head("moment", u.moment), kWide);
  Cell(block, Head("at", u.depth), kNarrow);
  Cell(block, Head("shear", u.force), kWide);
  Cell(block, Head("at", u.depth), kNarrow);
  const std::size_t tiebacks = MostTieBacks(problems);
  for (std::size_t k = 1; k <= tiebacks; ++k) {
    std::string name = std::to_string(k);
    name.insert(name.begin(), 'T');
    Cell(block, Head(name.c_str(), u.force), kWide);
  }
  // Trailing blanks of the last cell are trimmed from the header here and from each row below.
  block = block.substr(0, block.find_last_not_of(' ') + 1) + '\n';
  for (const ProblemResult& p : problems) {
    std::string line = "    ";
    Cell(line, std::to_string(p.number), kNarrow);
    Cell(line, EndText(p), kEnd);
    // A stage without maxima shows only its number and end. A stage with fewer tie-backs simply
    // ends earlier, since its columns fill from the left.
    if (const std::optional<Maxima> m = MaximaOf(p)) {
      for (const auto& [e, unit] : {std::pair{m->deflection, u.deflection}, std::pair{m->moment, u.moment},
                                    std::pair{m->shear, u.force}}) {
        Cell(line, Short(unit.Of(e.value)), kWide);
        Cell(line, Short(u.depth.Of(e.depth)), kNarrow);
      }
      for (const TieBackRow& t : p.tiebacks) Cell(line, Short(u.force.Of(t.force_per_tie_back)), kWide);
    }
    block += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
  }
  std::vector<int> covered;
  // covered receives the stages the envelope was taken over, and its size is the count shown.
  const std::vector<EnvelopeRow> envelope = EnvelopeOf(problems, &covered);
  if (envelope.empty()) return block;
  // The per-depth envelope rows are folded into one overall minimum and maximum per quantity,
  // starting from the first row.
  double d[2] = {envelope[0].deflection_min, envelope[0].deflection_max};
  double mo[2] = {envelope[0].moment_min, envelope[0].moment_max};
  double v[2] = {envelope[0].shear_min, envelope[0].shear_max};
  for (const EnvelopeRow& e : envelope) {
    d[0] = std::min(d[0], e.deflection_min), d[1] = std::max(d[1], e.deflection_max);
    mo[0] = std::min(mo[0], e.moment_min), mo[1] = std::max(mo[1], e.moment_max);
    v[0] = std::min(v[0], e.shear_min), v[1] = std::max(v[1], e.shear_max);
  }
  // Shown as "low to high unit", with the label only after the upper value.
  const auto range = [](const double* r, const ShownUnit& unit) {
    return Short(unit.Of(r[0])) + " to " + WithUnit(r[1], unit);
  };
  block += "  Envelope over " + std::to_string(covered.size()) + " solved stages: deflection " +
           range(d, u.deflection) + ", moment " + range(mo, u.moment) + ", shear " + range(v, u.force) + "\n";
  return block;
}

}  // namespace tolven::host
