// Writing of generated p-y curves to the report and the generated p-y curve
// file.
#include "py/curve_writer.hpp"

#include <cmath>
#include <ostream>
#include <span>

namespace tolven {

void WriteErrorLines(Run& run, const Layout& layout, std::initializer_list<FieldValue> values) {
  run.sink().ErrorLines(layout, values);
}

void WriteErrorFree(Run& run, std::initializer_list<FieldValue> values) { run.sink().ErrorFree(values); }

void WriteCurveHeader(Run& run, int m) {
  PyGeneration& g = run.py;
  // Adding H to D[m] gives the depth below the wall top, so with H = 10 and D[m] = 2.5 the line
  // holds 12.5 and 34.
  g.file.WriteFree({g.H + g.D[m], std::int64_t{34}});
}

void WriteSideHeading(Run& run, int side) {
  // Any side other than 1, not only 2, gets the backfill heading.
  if (side == 1) {
    run.files.out.Write(TOLVEN_LAYOUT("(/,/,9X,'AT THE EXCAVATION SIDE')"));
  } else {
    run.files.out.Write(TOLVEN_LAYOUT("(/,/,9X,'AT THE BACKFILL SIDE')"));
  }
}

void WriteSidePoints(Run& run, const Layout& report, const Layout& file, const SideCurve& curve,
                     const Multipliers& mult, const PointOptions& options) {
  TextFile& out = run.files.out;
  for (int n = 1; n <= kSidePoints; ++n) {
    // The multipliers are applied before the finite check, so a product that overflows stops the
    // analysis just as a bad curve value does.
    const double y = curve.y[n] * mult.y;
    const double p = curve.p[n] * mult.p;
    if (!std::isfinite(y) || !std::isfinite(p)) {
      // clang-format off
      ErrorStop(run, TOLVEN_LAYOUT("(/,/,'     ERROR -- THE SOIL DATA GIVE A P-Y CURVE POINT THAT IS NOT A NUMBER')"));
      // clang-format on
    }
    out.Write(report, {y, p});
    // The test uses the scaled deflection and skips the first point; with no modulus given, the
    // warning is never written.
    if (options.small_deflection_modulus != nullptr && n >= 2 && y < kSmallDeflection) {
      // clang-format off
      out.Write(TOLVEN_LAYOUT("(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,5X,'USED A SOIL MODULUS OF ',G12.4)"),
                {*options.small_deflection_modulus});
      // clang-format on
    }
    // The multiplier line follows the report line of the 17th point and comes before its file row.
    if (n == kSidePoints && options.multiplier_line) {
      out.Write(TOLVEN_LAYOUT("(/,21X,' P-Multiplier = ',1P,E10.3,' Y-Multiplier = ',1P,E10.3)"),
                {mult.p, mult.y});
    }
    // File rows put p before y, the reverse of the report line.
    run.py.file.Write(file, {std::int64_t{n}, p, y});
  }
}

}  // namespace tolven
