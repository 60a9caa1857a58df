// Embedment design by strength reduction.
#include "design.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "guard.hpp"
#include "options.hpp"
#include "summary.hpp"
#include "tolven/variants.hpp"

namespace tolven::host {
namespace {

// Formats with a fixed number of decimals, e.g. Fixed(1.5, 2) gives "1.50".
std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One tip: the factor of safety, the deflection and utilisation of the
// stages as they are, and whether every limit is met.
DesignPoint Evaluate(std::string_view text, const LengthRecords& length, int increments,
                     const DesignOptions& o) {
  // The variant is the input text with the wall set to this many increments; the tip is increments
  // times the first problem's increment length h, divided by 12 for English units (h in inches) to
  // give ft, e.g. 40 increments of 6 in give 20 ft.
  const std::string variant = WithIncrements(text, length, increments);
  const LengthRecords::Problem& first = length.problems.front();
  DesignPoint point;
  point.increments = increments;
  point.tip = increments * first.h / (first.units == 1 ? 12.0 : 1.0);
  const Safety s = FactorOfSafety(variant);
  // A strength reduction that faults counts as F = 0, so it misses any positive target.
  point.factor = s.fault.empty() ? s.factor : 0.0;
  point.above_ceiling = s.above_ceiling;
  point.governing_problem = s.governing_problem;
  const Analysis a = Analyse(variant);
  // Solved needs at least one problem and maxima for every one; the deflection kept is the largest
  // magnitude over all stages.
  bool solved = !a.problems.empty();
  for (const ProblemResult& p : a.problems) {
    const std::optional<Maxima> m = MaximaOf(p);
    solved = solved && m.has_value();
    if (m) point.deflection = std::max(point.deflection, std::fabs(m->deflection.value));
  }
  // Utilisation is read back from the check's JSON only for a solved wall with checks asked;
  // otherwise it stays -1, which the summary prints as unchecked.
  if (solved && o.checks.Asked()) {
    const nlohmann::json v = nlohmann::json::parse(CheckWall(a.problems, o.checks, o.units).json);
    if (v.is_object() && v["largest_utilisation"].is_number()) point.utilisation = v["largest_utilisation"];
  }
  const DisplayUnits u = DisplayOf(first.units, DisplayChoice::kInput);
  // Reasons are tried in this order and only the first miss is recorded; the deflection limit is
  // compared after converting from engine units to the shown unit (in or mm).
  if (!solved) {
    point.why = "a stage does not close";
  } else if (point.factor < o.target) {
    point.why = "F below the target";
  } else if (o.max_deflection > 0.0 && u.deflection.Of(point.deflection) > o.max_deflection) {
    point.why = "deflection above the limit";
  } else if (point.utilisation > 1.0) {
    point.why = "utilisation above 1";
  }
  point.meets = point.why.empty();
  return point;
}

}  // namespace

Design DesignEmbedment(std::string_view text, const DesignOptions& o) {
  Design d;
  // A fault in finding the length records returns at once with an empty curve and no chosen tip.
  const LengthRecords length = FindLengthRecords(text);
  if (!length.fault.empty()) {
    d.fault = length.fault;
    return d;
  }
  const LengthRecords::Problem& first = length.problems.front();
  d.units = first.units == 1 ? "ft" : "m";
  d.units_flag = first.units;
  // The scan: from a fifth of the given length to twice it, within the station capacity.
  const int given = first.increments;
  // E.g. 40 given increments and 16 points: low 8, high 80 when the station capacity allows, step
  // 72/15 = 4 by integer division, so 19 tips 8, 12, ..., 80; the step floors at 1, so short walls
  // scan every count.
  const int low = std::max(2, given / 5);
  const int high = std::min(MaxIncrements(), 2 * given);
  const int step = std::max(1, (high - low) / std::max(1, o.points - 1));
  for (int n = low; n <= high; n += step) d.curve.push_back(Evaluate(text, length, n, o));
  const auto first_meeting = [&]() {
    for (std::size_t i = 0; i < d.curve.size(); ++i) {
      if (d.curve[i].meets) return static_cast<int>(i);
    }
    return -1;
  };
  // With no meeting tip the scan alone is returned and chosen stays -1.
  int found = first_meeting();
  if (found < 0) return d;
  // Bisection between the last tip below that misses and the first that meets.
  int miss = found > 0 ? d.curve[static_cast<std::size_t>(found) - 1].increments : low - 1;
  // When the very first scan tip meets, the miss is taken as one below it, so the gap is 1 and no
  // bisection runs; the loop also stops once miss is under 2.
  int meet = d.curve[static_cast<std::size_t>(found)].increments;
  // Each midpoint narrows the gap until miss and meet are adjacent counts, e.g. miss 28, meet 32:
  // 30 meets, then 29 misses, leaving 30 as the chosen count.
  while (meet - miss > 1 && miss >= 2) {
    const int mid = (meet + miss) / 2;
    DesignPoint p = Evaluate(text, length, mid, o);
    (p.meets ? meet : miss) = mid;
    d.curve.push_back(std::move(p));
  }
  // Bisection points were appended at the end, so the curve is re-sorted by increments; they lie
  // strictly between two adjacent scan tips, so each count appears once and one entry matches
  // meet.
  std::sort(d.curve.begin(), d.curve.end(),
            [](const DesignPoint& a, const DesignPoint& b) { return a.increments < b.increments; });
  for (std::size_t i = 0; i < d.curve.size(); ++i) {
    if (d.curve[i].increments == meet) d.chosen = static_cast<int>(i);
  }
  return d;
}

// The heading names only the limits in force: the deflection limit when above 0, utilisation when
// checks were asked.
std::string DesignText(const Design& d, const DesignOptions& o) {
  std::string text = "  Embedment design: shortest tip with F >= " + Fixed(o.target, 2);
  if (o.max_deflection > 0.0) text += ", deflection <= " + Short(o.max_deflection);
  if (o.checks.Asked()) text += ", utilisation <= 1";
  text += " in every stage\n";
  if (!d.fault.empty()) return text + "    none: " + d.fault + "\n";
  const ShownUnit defl = DisplayOf(d.units_flag, DisplayChoice::kInput).deflection;
  text += "    tip (" + d.units + ")  F        deflection (" + defl.text + ")  utilisation  meets\n";
  for (const DesignPoint& p : d.curve) {
    char line[160];
    // F is prefixed with > when the strength reduction reached its ceiling and utilisation shows -
    // when unchecked; the temporary strings live until snprintf returns.
    std::snprintf(line, sizeof line, "    %-9s  %-7s  %-14s  %-11s  %s\n", Short(p.tip).c_str(),
                  (p.above_ceiling ? ">" + Fixed(p.factor, 2) : Fixed(p.factor, 2)).c_str(),
                  Short(defl.Of(p.deflection)).c_str(),
                  p.utilisation < 0.0 ? "-" : Fixed(p.utilisation, 3).c_str(),
                  p.meets ? "yes" : ("no: " + p.why).c_str());
    text += line;
  }
  if (d.chosen < 0) return text + "    no tip of the scan meets every limit\n";
  // The margin is F minus the target, e.g. F 1.62 against a target of 1.50 gives 0.12.
  const DesignPoint& c = d.curve[static_cast<std::size_t>(d.chosen)];
  text += "    chosen tip " + Short(c.tip) + " " + d.units + " (" + std::to_string(c.increments) +
          " increments): F = " + Fixed(c.factor, 2) + ", margin " + Fixed(c.factor - o.target, 2) +
          " over the target";
  if (c.utilisation >= 0.0) text += ", largest utilisation " + Fixed(c.utilisation, 3);
  text += "\n    " + SafetyNote() + "\n";
  return text;
}

// Unchecked utilisation becomes null, and chosen repeats the chosen curve entry or is null when
// none meets; ordered_json keeps the keys in insertion order.
std::string DesignJson(const Design& d, const DesignOptions& o) {
  nlohmann::ordered_json j;
  j["target_factor"] = o.target;
  j["max_deflection"] = o.max_deflection;
  j["fault"] = d.fault;
  nlohmann::ordered_json curve = nlohmann::ordered_json::array();
  for (const DesignPoint& p : d.curve) {
    curve.push_back({{"increments", p.increments},
                     {"tip", p.tip},
                     {"factor", p.factor},
                     {"above_ceiling", p.above_ceiling},
                     {"max_deflection", p.deflection},
                     {"utilisation", p.utilisation < 0.0 ? nlohmann::ordered_json(nullptr)
                                                         : nlohmann::ordered_json(p.utilisation)},
                     {"meets", p.meets},
                     {"misses", p.why}});
  }
  j["curve"] = std::move(curve);
  j["chosen"] =
      d.chosen < 0 ? nlohmann::ordered_json(nullptr) : j["curve"][static_cast<std::size_t>(d.chosen)];
  j["note"] = SafetyNote();
  return j.dump(2) + "\n";
}

namespace {

// Takes --target and --max-deflection out of the arguments; false on a wrong value.
bool TakeDesignOptions(std::vector<std::string>& args, DesignOptions& o, std::string& error) {
  // Each option found is removed with its value and the index stepped back so the next argument is
  // not skipped. A repeated option keeps its last value, and a list such as 1.5,2 is refused
  // because exactly one number is required.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool target = args[i] == "--target";
    if (!target && args[i] != "--max-deflection") continue;
    std::vector<double> value;
    if (i + 1 >= args.size() || !ParsePositiveList(args[i + 1], value) || value.size() != 1) {
      error = "option " + args[i] + " needs a positive number";
      return false;
    }
    (target ? o.target : o.max_deflection) = value[0];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    --i;
  }
  return true;
}

}  // namespace

int DesignCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = arguments;
  DesignOptions design;
  std::string error;
  // The design options are taken out first so that ParseOptions sees only the host's own options.
  if (!TakeDesignOptions(args, design, error)) {
    err << "tolven design: " << error << "\n";
    return kExitUsage;
  }
  const ParsedOptions parsed = ParseOptions(args);
  if (parsed.action == Action::kHelp) {
    out << "Usage: tolven design [--target F] [--max-deflection D] [CHECK OPTIONS] [--json] [-o DIR] INPUT\n"
           "Finds the shortest wall (tip depth) for which every stage reaches the factor of safety F\n"
           "(default 1.5) by strength reduction, stays within D (in for English input, mm for SI)\n"
           "and, with --section/--grade or --tieback-capacity, within a utilisation of 1; prints\n"
           "the curve of F against the tip depth and the margin at the chosen tip.\n";
    return kExitSolved;
  }
  if (parsed.action != Action::kRun || parsed.options.inputs.size() != 1) {
    err << "tolven design: " << (parsed.error.empty() ? "give one input file" : parsed.error) << "\n";
    return kExitUsage;
  }
  design.checks = parsed.options.checks;
  design.units = parsed.options.units;
  const std::filesystem::path& input = parsed.options.inputs.front();
  std::ifstream in(input, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || !std::filesystem::is_regular_file(input)) {
    err << "tolven design: " << input.string() << ": " << UnreadableInput(input) << "\n";
    return kExitUsage;
  }
  const Design d = DesignEmbedment(text.str(), design);
  out << input.string() << "\n" << DesignText(d, design);
  if (parsed.options.json) {
    const std::filesystem::path folder =
        parsed.options.folder.empty() ? input.parent_path() : parsed.options.folder;
    // The JSON goes to the -o folder or beside the input; a failure to create the folder is not
    // reported itself but shows up as the failed write below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::ofstream json(folder / (input.stem().string() + ".design.json"), std::ios::binary);
    json << DesignJson(d, design);
    if (!json) {
      err << "tolven design: cannot write " << (folder / (input.stem().string() + ".design.json")).string()
          << "\n";
      return kExitUsage;
    }
  }
  // Not solved covers both a fault in the input and a scan where no tip meets every limit; the
  // summary text is printed in both cases.
  return d.chosen >= 0 ? kExitSolved : kExitNotSolved;
}

}  // namespace tolven::host
