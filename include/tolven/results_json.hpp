// What the results of an analysis come to: each problem's maxima, the width
// its forces and moments are per, the envelope over the stages, and all of
// it as JSON (the host's NAME.json, the browser engine's responses).
//
//   const tolven::Analysis a = tolven::Analyse(input_text);
//   const std::string json = tolven::ResultsJson("wall.dat", a.problems);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tolven/analysis.hpp"

namespace tolven {

// Unit texts of the results by the units flag (empty texts for a flag other
// than 1 or 2, which has no units).
struct ResultUnits {
  const char* system;      // "English", "SI" or "none"
  const char* depth;       // ft, m
  const char* deflection;  // in, m
  const char* moment;      // lbs-in, kN-m
  const char* force;       // lbs, kN
  const char* reaction;    // lbs/in, kN/m
  const char* rigidity;    // lbs-in2, kN-m2
};
ResultUnits UnitsOf(int units_flag);

// The end state in words: "CLOSED", "SINGLE", "MAXDEFL", "ITLIMIT",
// "INPUT FAULT", "ERROR STOP", "STOPPED" or "CANCELLED".
std::string EndText(const ProblemResult& problem);

// What the forces and moments of a problem are per, from its widths:
// "per ft of wall", "per m of wall", "per 0.5 m width of wall" for a
// continuous wall, "per pile/shaft at 2.4 m spacing" for spaced elements
// (width for earth pressure at least 1.1 times that for soil resistance).
struct Basis {
  std::string text;
  bool per_element = false;  // per pile or shaft
};
Basis BasisOf(const ProblemResult& problem);

// The largest magnitude of a station quantity (with its sign) and its depth.
struct Extreme {
  double value = 0.0;
  double depth = 0.0;
};

// The maxima of a solved problem, in the engine's units.
struct Maxima {
  Extreme deflection, moment, shear, soil_reaction;
};
std::optional<Maxima> MaximaOf(const ProblemResult& problem);

// One depth of the envelope over the solved stages, in the engine's units.
struct EnvelopeRow {
  int station = 0;
  double depth = 0.0;
  double deflection_min = 0.0, deflection_max = 0.0;
  double moment_min = 0.0, moment_max = 0.0;
  double shear_min = 0.0, shear_max = 0.0;
  double reaction_min = 0.0, reaction_max = 0.0;
};

// The envelope over the solved problems that share the first solved one's
// station grid; empty when fewer than two problems were solved.
// `stages` receives the numbers of the problems it covers.
std::vector<EnvelopeRow> EnvelopeOf(const std::vector<ProblemResult>& problems,
                                    std::vector<int>* stages = nullptr);

// Four significant digits (whole numbers from 1000 on); the exponent form
// for very large or small values.
std::string Short(double value);

// What ResultsJson writes besides the results of each problem.
struct ResultsJsonOptions {
  // Per problem also the tables a drawing needs: the increments and their
  // length and the wall sections (depth unit), the pressure table (depth
  // in the depth unit) and the solver's p-y curves (depth in the depth
  // unit, y and p in the deflection and soil-reaction units).
  bool tables = false;
  // On one line (the browser engine's responses); otherwise indented.
  bool compact = false;
};

// Per problem: title and stage label, units, end state, iterations, how it
// ended, the widths and what the results are per, the maxima, the station
// table, tie-back and restraint results, and its warnings (its findings);
// then the stage table and the envelope over the stages. Values in the
// engine's units (named by each problem's units block). The members of
// `extra_json` (a JSON object) are added at the top level.
std::string ResultsJson(const std::string& input_name, const std::vector<ProblemResult>& problems,
                        const std::string& extra_json = "", const ResultsJsonOptions& options = {});

}  // namespace tolven
