// What a run comes to for the engineer: each problem's results in the units
// engineers read (kip-ft and kips, kN·m and kN, inches and millimetres), the
// width every force and moment is per, the table of stages side by side and
// the envelope over the stages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tolven/analysis.hpp"
#include "tolven/units.hpp"

namespace tolven::host {

// The unit system results are shown in (kInput: the engineering units of
// the input's own system).
using DisplayChoice = tolven::UnitChoice;
using tolven::DisplayOf;
using tolven::DisplayUnits;
using tolven::ShownUnit;

// Parses "english", "si", "engine" or "input" (the engineering units of the
// input's own system); false for any other text.
bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice);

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

// The name a problem is shown by: its own title, with "Problem K" or
// "Problem K (stage K)" before it.
std::string ProblemHeading(const ProblemResult& problem);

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

// Shortest text that reads back to the same double.
std::string Exact(double value);

// Four significant digits (whole numbers from 1000 on); the exponent form
// for very large or small values.
std::string Short(double value);

}  // namespace tolven::host
