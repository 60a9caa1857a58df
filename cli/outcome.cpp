// What a run comes to for the engineer: units, basis, stages and envelope.
#include "outcome.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "summary.hpp"

namespace tolven::host {
namespace {

// Conversion factors (exact by definition of the inch, foot and pound-force).
constexpr double kInchInMetres = 0.0254;
// The conversion tables below turn the engine's own values (feet, inches, pounds and pound-inches
// for English input, metres and kN for SI) into the units shown. Each entry holds a label, an
// ASCII label and a factor.
constexpr double kFootInMetres = 0.3048;
constexpr double kPoundInNewtons = 4.4482216152605;
constexpr double kKip = 1000.0;  // pounds

// For English input in English engineering units, the engine's pound-inch moment becomes kip-feet
// by dividing by 1000 × 12, so 12000 lbs-in shows as 1 kip-ft. Likewise 100 lbs/in shows as 100 ×
// 12 / 1000 = 1.2 kip/ft.
DisplayUnits EnglishFromEnglish() {
  return {"English",
          {"ft", "ft", 1.0},
          {"in", "in", 1.0},
          {"kip-ft", "kip-ft", 1.0 / (kKip * 12.0)},
          {"kips", "kips", 1.0 / kKip},
          {"kip/ft", "kip/ft", 12.0 / kKip},
          {"kip-in²", "kip-in2", 1.0 / kKip}};
}

// English engine values shown in SI: feet times 0.3048 give metres and inches times 25.4 give
// millimetres. A pound-inch is 4.448e-3 kN times 0.0254 m.
DisplayUnits SIFromEnglish() {
  const double kn = kPoundInNewtons / 1000.0;
  return {"SI",
          {"m", "m", kFootInMetres},
          {"mm", "mm", kInchInMetres * 1000.0},
          {"kN·m", "kN-m", kn * kInchInMetres},
          {"kN", "kN", kn},
          {"kN/m", "kN/m", kn / kInchInMetres},
          {"kN·m²", "kN-m2", kn * kInchInMetres * kInchInMetres}};
}

DisplayUnits SIFromSI() {
  return {"SI",
          {"m", "m", 1.0},
          {"mm", "mm", 1000.0},
          {"kN·m", "kN-m", 1.0},
          {"kN", "kN", 1.0},
          {"kN/m", "kN/m", 1.0},
          {"kN·m²", "kN-m2", 1.0}};
}

// SI engine values shown in English, each factor the inverse of its SI-from-English counterpart.
// One kip is 4.448 kN, so 1 kN·m shows as 1 / (4.448 × 0.3048) ≈ 0.738 kip-ft.
DisplayUnits EnglishFromSI() {
  const double kip_kn = kKip * kPoundInNewtons / 1000.0;
  return {"English",
          {"ft", "ft", 1.0 / kFootInMetres},
          {"in", "in", 1.0 / kInchInMetres},
          {"kip-ft", "kip-ft", 1.0 / (kip_kn * kFootInMetres)},
          {"kips", "kips", 1.0 / kip_kn},
          {"kip/ft", "kip/ft", kFootInMetres / kip_kn},
          {"kip-in²", "kip-in2", 1.0 / (kip_kn * kInchInMetres * kInchInMetres)}};
}

// The engine's own units, unconverted, with every factor 1. Flag 1 gives the pound-inch set and
// any other flag the SI set, whose deflection is in metres.
DisplayUnits EngineUnits(int flag) {
  if (flag == 1) {
    return {
        "English",           {"ft", "ft", 1.0},         {"in", "in", 1.0},          {"lbs-in", "lbs-in", 1.0},
        {"lbs", "lbs", 1.0}, {"lbs/in", "lbs/in", 1.0}, {"lbs-in²", "lbs-in2", 1.0}};
  }
  return {"SI",
          {"m", "m", 1.0},
          {"m", "m", 1.0},
          {"kN·m", "kN-m", 1.0},
          {"kN", "kN", 1.0},
          {"kN/m", "kN/m", 1.0},
          {"kN·m²", "kN-m2", 1.0}};
}

}  // namespace

// Matching is exact and case-sensitive, so "English" is refused. On false the choice is left
// unchanged.
bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice) {
  if (text == "input") {
    choice = DisplayChoice::kEngineering;
  } else if (text == "english") {
    choice = DisplayChoice::kEnglish;
  } else if (text == "si") {
    choice = DisplayChoice::kSI;
  } else if (text == "engine") {
    choice = DisplayChoice::kEngine;
  } else {
    return false;
  }
  return true;
}

// A flag other than 1 or 2 yields a default-constructed set. The engineering choice shows each
// system in its own engineering units: kip-ft and inches for English input, kN·m and mm for SI.
DisplayUnits DisplayOf(int units_flag, DisplayChoice choice) {
  if (units_flag != 1 && units_flag != 2) return DisplayUnits{};
  const bool english_input = units_flag == 1;
  switch (choice) {
    case DisplayChoice::kEngine:
      return EngineUnits(units_flag);
    case DisplayChoice::kEnglish:
      return english_input ? EnglishFromEnglish() : EnglishFromSI();
    case DisplayChoice::kSI:
      return english_input ? SIFromEnglish() : SIFromSI();
    case DisplayChoice::kEngineering:
      break;
  }
  return english_input ? EnglishFromEnglish() : SIFromSI();
}

// The stage or long-term note is added only when the stage label starts with that text. An empty
// title falls back to the label itself.
std::string ProblemHeading(const ProblemResult& p) {
  std::string text = "Problem " + std::to_string(p.number);
  if (p.stage_label.rfind("Stage No", 0) == 0) text += " (stage " + std::to_string(p.number) + ")";
  if (p.stage_label.rfind("Long Term", 0) == 0) text += " (long term)";
  text += ": ";
  text += p.title.empty() ? p.stage_label : p.title;
  return text;
}

std::string Exact(double value) {
  if (!std::isfinite(value)) return "";  // no spreadsheet reads "nan" or "inf"
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("nan");
}

}  // namespace tolven::host
