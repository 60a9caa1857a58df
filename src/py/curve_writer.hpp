// Writing of generated p-y curves: the curve header of the generated p-y
// curve file, the side headings of the report, the 17 points of a side and
// the multiplier line; lines for the error stream.
#pragma once

#include <array>
#include <initializer_list>

#include "model/run.hpp"
#include "py/profile.hpp"

namespace tolven {

// Points of one side of a curve, 1-based, as the model computes them.
inline constexpr int kSidePoints = 17;
struct SideCurve {
  std::array<double, kSidePoints + 1> y{};
  std::array<double, kSidePoints + 1> p{};
};

// Writes the layout's lines, or a free-format line, to the error stream.
void WriteErrorLines(Run& run, const Layout& layout, std::initializer_list<FieldValue> values = {});
void WriteErrorFree(Run& run, std::initializer_list<FieldValue> values);

// Depth in the unit of the report echo (feet for English units).
inline double EchoDepth(const Run& run, double x) { return x / run.py.echo_unit; }

// Header line of curve m in the generated p-y curve file: the depth below
// the wall top and the number of rows, 34.
void WriteCurveHeader(Run& run, int m);

// "AT THE EXCAVATION SIDE" (side 1) or "AT THE BACKFILL SIDE" (side 2).
void WriteSideHeading(Run& run, int side);

// Options of the point lines of a side.
struct PointOptions {
  // The multiplier line after the 17th point.
  bool multiplier_line = true;
  // When set: the small-deflection warning, with this modulus, after every
  // point from the second on whose written deflection is below 1.0E-14.
  const double* small_deflection_modulus = nullptr;
};

// Writes the 17 points: (y ym, p pm) to the report with the model's report
// layout and (n, p pm, y ym) to the file with its file layout. A point that
// is not a finite number ends the analysis with a message.
void WriteSidePoints(Run& run, const Layout& report, const Layout& file, const SideCurve& curve,
                     const Multipliers& mult, const PointOptions& options = {});

}  // namespace tolven
