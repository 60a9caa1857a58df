// The units of results by units flag, and the units they are shown in.
#include "tolven/units.hpp"

namespace tolven {
namespace {

// Conversion factors (exact by definition of the inch, foot and pound-force).
constexpr double kInchInMetres = 0.0254;
constexpr double kFootInMetres = 0.3048;
constexpr double kPoundInNewtons = 4.4482216152605;
// Pounds in a kip.
constexpr double kKip = 1000.0;  // pounds

// With units flag 1 the engine works in lbs and inches, so each factor turns an engine value into
// the shown unit. For example, 12000 lbs-in × 1/(1000×12) = 1 kip-ft.
DisplayUnits EnglishFromEnglish() {
  return {"English",
          {"ft", "ft", 1.0},
          {"in", "in", 1.0},
          {"kip-ft", "kip-ft", 1.0 / (kKip * 12.0)},
          {"kips", "kips", 1.0 / kKip},
          {"kip/ft", "kip/ft", 12.0 / kKip},
          {"kip-in²", "kip-in2", 1.0 / kKip}};
}

DisplayUnits SIFromEnglish() {
  // kn is kN per pound. A moment in lbs-in becomes kN·m by multiplying by kn and metres per inch,
  // and lbs/in becomes kN/m by dividing kn by metres per inch.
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

DisplayUnits EnglishFromSI() {
  // kip_kn is kN per kip (about 4.448). Each factor divides an SI engine value by the size of the
  // English unit in kN and metres.
  const double kip_kn = kKip * kPoundInNewtons / 1000.0;
  return {"English",
          {"ft", "ft", 1.0 / kFootInMetres},
          {"in", "in", 1.0 / kInchInMetres},
          {"kip-ft", "kip-ft", 1.0 / (kip_kn * kFootInMetres)},
          {"kips", "kips", 1.0 / kip_kn},
          {"kip/ft", "kip/ft", kFootInMetres / kip_kn},
          {"kip-in²", "kip-in2", 1.0 / (kip_kn * kInchInMetres * kInchInMetres)}};
}

// These are the engine's own units, so every factor is 1. With SI the deflection is shown in m,
// not mm.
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

DisplayUnits DisplayOf(int units_flag, UnitChoice choice) {
  // A units flag other than 1 or 2 gives a default-built DisplayUnits.
  if (units_flag != 1 && units_flag != 2) return DisplayUnits{};
  const bool english_input = units_flag == 1;
  switch (choice) {
    case UnitChoice::kEngine:
      return EngineUnits(units_flag);
    case UnitChoice::kEnglish:
      return english_input ? EnglishFromEnglish() : EnglishFromSI();
    case UnitChoice::kSI:
      return english_input ? SIFromEnglish() : SIFromSI();
    // kInput leaves the switch and shows results in the unit system of the input.
    case UnitChoice::kInput:
      break;
  }
  return english_input ? EnglishFromEnglish() : SIFromSI();
}

// Takes the ASCII labels of the engine units. Area and modulus stay empty for a flag other than 1
// or 2.
ResultUnits UnitsOf(int units_flag) {
  const DisplayUnits u = DisplayOf(units_flag, UnitChoice::kEngine);
  ResultUnits r{u.system,
                u.depth.ascii,
                u.deflection.ascii,
                u.moment.ascii,
                u.force.ascii,
                u.reaction.ascii,
                u.rigidity.ascii,
                "",
                ""};
  if (units_flag == 1) {
    r.area = "in2";
    r.modulus = "lbs/in2";
  } else if (units_flag == 2) {
    r.area = "m2";
    r.modulus = "kN/m2";
  }
  return r;
}

// 12 (inches per foot) for units flag 1, otherwise 1.
double DepthScale(int units_flag) { return units_flag == 1 ? 12.0 : 1.0; }

}  // namespace tolven
