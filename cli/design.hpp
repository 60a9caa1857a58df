// Embedment design: the shortest wall (tip depth) for which every stage
// reaches a target factor of safety by strength reduction and stays within
// the deflection and utilisation limits, with the curve of F against the
// embedment. The wall's length is changed in the records the engine reads
// (N in the wall record, the height of wall and the last wall section).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outcome.hpp"
#include "safety.hpp"
#include "utilisation.hpp"

namespace tolven::host {

struct DesignOptions {
  double target = 1.5;          // factor of safety to reach
  double max_deflection = 0.0;  // largest deflection allowed, in (English) or mm (SI); 0: none
  CheckOptions checks;          // section and tie-back utilisation must stay at or below 1 when given
  DisplayChoice units = DisplayChoice::kInput;
  int points = 16;  // tips of the scan
};

struct DesignPoint {
  int increments = 0;
  double tip = 0.0;  // ft or m
  double factor = 0.0;
  bool above_ceiling = false;
  int governing_problem = 0;
  double deflection = 0.0;  // largest magnitude over the stages, engine units (0: unsolved)
  double utilisation = -1;  // largest, when checked
  bool meets = false;
  std::string why;  // what it misses
};

struct Design {
  std::vector<DesignPoint> curve;  // in tip order
  int chosen = -1;                 // index into curve of the shortest tip that meets every limit
  std::string fault;
  std::string units;  // depth unit
  int units_flag = 1;
};

Design DesignEmbedment(std::string_view input_text, const DesignOptions& options);

// The summary of a design and its JSON.
std::string DesignText(const Design& design, const DesignOptions& options);
std::string DesignJson(const Design& design, const DesignOptions& options);

// The command `tolven design [OPTIONS] INPUT`: the host's options for the
// checks, units, -o and --json, and --target F, --max-deflection D.
// Returns the exit status.
int DesignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolven::host
