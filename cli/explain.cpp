// Plain-words explanations of stops, error stops and input faults.
#include "explain.hpp"

#include <array>

namespace tolven::host {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A group of records repeated by a count, and where the count is read.
struct CountedGroup {
  std::string_view record;  // the repeated record (its first record)
  std::string_view count_record;
  std::string_view count_name;
};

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
  if (record == "SOIL LAYER TOP RECORD" || record == "SOIL LAYER BOTTOM RECORD") record = "SOIL LAYER RECORD";
  if (record.starts_with("CROSS SECTION RECORD") || record.starts_with("MOMENT-CURVATURE RECORD")) {
    record = "CROSS SECTION RECORD C1";
  }
  for (const CountedGroup& g : kCountedGroups) {
    if (g.record == record) return &g;
  }
  return nullptr;
}

std::string CountText(const CountedGroup& g, int line) {
  std::string text = "the count in the " + std::string(g.count_record);
  if (!g.count_name.empty()) text += " (" + std::string(g.count_name) + ")";
  text += " at line " + std::to_string(line) + " may not match the " + std::string(g.record) + " lines given";
  return text;
}

// Line of the count record of the group that ends at log[last].
int CountLine(const std::vector<InputRecord>& log, std::size_t last, const CountedGroup& g) {
  for (std::size_t i = last + 1; i-- > 0;) {
    if (log[i].record == g.count_record) return log[i].line;
    if (log[i].record == "TITLE RECORD") break;
  }
  return 0;
}

}  // namespace

std::string ExplainStop(std::string_view code, std::string_view console) {
  constexpr std::string_view kExcavationBelowTip =
      "the excavation level lies below the wall tip: the free height H is at or below N x h + 2h, so no p-y "
      "curve depth falls on the wall (check H and the wall record; in English units H is in inches)";
  if (code == "1") {
    if (Contains(console, "STRENGTH CURVE")) return std::string(kExcavationBelowTip);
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
  if (Contains(console, "PHI CURVE")) return std::string(kExcavationBelowTip);
  if (Contains(console, "COHESIVE STRENGTH IS 0 FOR ROCK")) {
    return "the strength of a weak rock layer is 0 at a curve depth (give the uniaxial compressive strength at "
           "the top and at the bottom of the layer)";
  }
  return "the earth-pressure or p-y computation met data it cannot use";
}

std::string ExplainErrorStop(std::string_view message) {
  if (Contains(message, "STATIONS NOT IN ORDER")) {
    return "stations go upwards: specified points, a load or restraint range, or p-y curves out of order; with "
           "generated p-y curves a user curve below the excavation level is linked to the next generated curve";
  }
  if (Contains(message, "TOO MUCH DATA FOR AVAILABLE STORAGE")) {
    return "a count or station above a capacity (see the input guide): a count in the wrong field, N above "
           "408, or a station far below the wall";
  }
  if (Contains(message, "NON-ZERO TABLE 4 DATA BEYOND END")) {
    return "a wall section, load, restraint, tie-back or earth pressure reaches one or two increments below the "
           "wall tip (N x h); in English units wall-section and tie-back depths are in feet while h is in "
           "inches; with generated earth pressure a soil layer wholly below the tip does it: merge the layers "
           "below the tip";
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

std::string CountHint(const std::vector<InputRecord>& log, std::string_view failing_record,
                      bool end_of_file) {
  if (log.empty()) return "";
  // The failing record is the last entry when it started (a value was found).
  std::size_t last = log.size() - 1;
  if (log[last].record == failing_record && last > 0) --last;
  if (end_of_file) {
    // The file ended early: the last counted group read may have asked for too many records.
    for (std::size_t i = last + 1; i-- > 0;) {
      if (log[i].record == "TITLE RECORD") break;
      if (const CountedGroup* g = GroupOf(log[i].record)) {
        const int line = CountLine(log, i, *g);
        if (line > 0) return CountText(*g, line);
      }
    }
    return "";
  }
  const CountedGroup* before = GroupOf(log[last].record);
  const CountedGroup* failing = GroupOf(failing_record);
  if (before == failing) return "";
  // Right after a counted group: its count may be too small. The first
  // record of a counted group: its count may be too large.
  const CountedGroup* group = before != nullptr ? before : failing;
  if (group == nullptr) return "";
  const int line = CountLine(log, last, *group);
  return line > 0 ? CountText(*group, line) : "";
}

}  // namespace tolven::host
