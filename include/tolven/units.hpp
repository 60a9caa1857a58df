// Units of the results, one vocabulary for every front end: the units the
// engine's values are in (by the problem's units flag) and the units they
// are shown in (kip-ft and kips, kN·m and kN, inches and millimetres). The
// report keeps its own unit texts ("LBS", "KN"); these are the texts of
// summaries, tables, CSV and JSON files and figures.
#pragma once

namespace tolven {

// The unit system results are shown in: that of the input (kInput, the
// default), always English, always SI, or the engine's own units (lbs-in
// and metres of deflection, as the report prints them).
enum class UnitChoice { kInput, kEnglish, kSI, kEngine };

// A shown unit: its text for people ("kN·m"), its ASCII text for file
// headers and column units ("kN-m") and the factor from the engine's unit.
struct ShownUnit {
  const char* text = "";
  const char* ascii = "";
  double scale = 1.0;

  double Of(double engine_value) const { return engine_value * scale; }
};

// The units results of a problem are shown in: depths (station and
// tie-back depths, spacings, lengths as input), deflections (and the
// internal length unit), moments, forces, forces per length (soil reaction,
// pressure, p) and flexural rigidity.
struct DisplayUnits {
  const char* system = "none";  // "English", "SI" or "none"
  ShownUnit depth, deflection, moment, force, reaction, rigidity;
};

// The shown units for a problem's units flag (a flag other than 1 or 2 has
// no units: every factor 1, empty texts).
DisplayUnits DisplayOf(int units_flag, UnitChoice choice);

// The engine's units of a problem's results and records (ASCII texts; all
// empty for a flag other than 1 or 2): DisplayOf(flag, kEngine) with the
// tie-back record's area and modulus.
struct ResultUnits {
  const char* system;      // "English", "SI" or "none"
  const char* depth;       // ft, m
  const char* deflection;  // in, m (also the internal length unit)
  const char* moment;      // lbs-in, kN-m
  const char* force;       // lbs, kN
  const char* reaction;    // lbs/in, kN/m
  const char* rigidity;    // lbs-in2, kN-m2
  const char* area;        // in2, m2
  const char* modulus;     // lbs/in2, kN/m2
};
ResultUnits UnitsOf(int units_flag);

// Internal length units (inches or metres) in one depth unit (feet or
// metres) of a units flag.
double DepthScale(int units_flag);

}  // namespace tolven
