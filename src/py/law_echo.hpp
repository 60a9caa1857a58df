// The report's echo of the soil laws. A law gives physics only (its curve,
// ultimate resistance and named values); the echo of each soil model writes
// its type line, the parameter block of a side from the site and those
// named values, and the points of the curve in the layouts of the report and
// of the generated p-y curve file.
#pragma once

#include <string_view>

#include "format/layout.hpp"
#include "model/py_generation.hpp"
#include "py/models.hpp"

namespace tolven {

// Unit labels of the parameter blocks: short depth, short length, short
// force, slash, power, two, three.
struct ReportLabels {
  std::string_view L2, LL, F3, SL, PW, C2, C3;
};

// One side to echo: its site, what the law gave for it, and its depth x in
// the unit of the echo (feet for English units, else the internal length).
struct SideEcho {
  const CurveSite& site;
  const SideResult& result;
  double depth = 0.0;
};

struct SoilModelEcho {
  const Layout& (*type_line)();  // "THE SOIL IS A ..."
  bool cyclic_line;              // "CYCLIC MODEL" follows with cyclic loading
  bool side_heading;             // "AT THE ... SIDE" before the parameter block
  void (*parameters)(TextFile& out, const ReportLabels& l, const SideEcho& e);
  const Layout& (*report_point)();  // (y, p)
  const Layout& (*file_point)();    // (n, p, y)
  bool multiplier_line;             // "P-Multiplier = ... Y-Multiplier = ..." after the 17th point
};

// The echo of a soil type's model.
const SoilModelEcho& EchoOf(SoilType type);

}  // namespace tolven
