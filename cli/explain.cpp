// Plain-words explanations of stops, error stops and input faults.
#include "explain.hpp"

#include <array>

namespace tolven::host {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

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
int CountLine(const std::vector<RecordStart>& log, std::size_t last, const CountedGroup& g) {
  for (std::size_t i = last + 1; i-- > 0;) {
    if (log[i].record == g.count_record) return log[i].line;
    if (log[i].record == "TITLE RECORD") break;
  }
  return 0;
}

}  // namespace

std::string ExplainStop(std::string_view code, std::string_view console) {
  if (code == "1") {
    if (Contains(console, "STRENGTH CURVE")) {
      return "a p-y curve depth lies below the soil profile: the soil layers end above the depths the curves "
             "need (extend the last layer below the wall tip)";
    }
    return "no soil layer starts at the excavation level: the soil profile ends at or above the excavation level "
           "(extend the soil layers below the excavation and the wall tip)";
  }
  if (code == "2") {
    return "more than 21 earth-pressure layers: the soil layers split at the excavation level and the water "
           "tables make too many (merge thin layers)";
  }
  if (code == "4") {
    return "a depth lies below the unit-weight profile: the soil layers end above the depth the p-y curves or "
           "pressures need (extend the last layer below the wall tip)";
  }
  if (Contains(console, "PHI CURVE")) {
    return "a p-y curve depth lies below the friction-angle profile: the soil layers end too high (extend the "
           "last layer below the wall tip)";
  }
  if (Contains(console, "COHESIVE STRENGTH IS 0 FOR ROCK")) {
    return "a weak rock layer has zero strength at a curve depth (give the rock strength at the top and the "
           "bottom of the layer)";
  }
  return "the earth-pressure or p-y computation met data it cannot use";
}

std::string ExplainErrorStop(std::string_view message) {
  if (Contains(message, "STATIONS NOT IN ORDER")) {
    return "stations go upwards: specified points, a load or restraint range, or p-y curves out of order; with "
           "generated p-y curves a user curve below the excavation level is linked to the next generated curve";
  }
  if (Contains(message, "TOO MUCH DATA FOR AVAILABLE STORAGE")) {
    return "a count is above what the engine holds (see the input guide for the limits)";
  }
  if (Contains(message, "NON-ZERO TABLE 4 DATA BEYOND END")) {
    return "loads, restraints, tie-backs or earth pressures lie below the wall tip (N x h); with generated "
           "earth pressure a soil layer wholly below the tip does it: merge the layers below the tip";
  }
  if (Contains(message, "NO MOMENT-CURVATURE TABLE")) {
    return "a nonlinear cross section used by a wall section has fewer than two moment-curvature points";
  }
  return "";
}

std::string CountHint(const std::vector<RecordStart>& log, std::string_view failing_record, bool end_of_file) {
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
  if (before == nullptr || before == failing) return "";
  const int line = CountLine(log, last, *before);
  return line > 0 ? CountText(*before, line) : "";
}

}  // namespace tolven::host
