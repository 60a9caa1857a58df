// Plain-words explanations of stops.
#include "explain.hpp"

namespace tolven::host {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// Code 1 covers two stops told apart by the console: with STRENGTH CURVE the wall tip lies above
// the excavation, otherwise the soil profile is too short. Codes 2 and 4 return at once; only
// other or empty codes reach the console tests, where PHI CURVE gives the same tip message and the
// rock-strength phrase its own, and anything else gets the general sentence.
std::string ExplainStop(std::string_view code, std::string_view console) {
  // Kept once so both console cases word the tip stop the same.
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

}  // namespace tolven::host
