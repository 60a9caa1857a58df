// Field writers of the echo sections. Widths and digit counts are placed
// into the layout as two-digit numbers, so both are limited to 0..99.
#include "format/field_writers.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace tolven {
namespace {

int TwoDigits(int n) { return n < 0 ? 0 : (n > 99 ? 99 : n); }

// Applies a layout built at run time, e.g. "(F14.05,$)".
void WriteBuilt(TextFile& file, const std::string& text, FieldValue value) {
  const Layout layout(text);
  file.Write(layout, {value});
}

std::string RealLayout(const char* item, int width, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "(%s%02d.%02d,$)", item, TwoDigits(width), TwoDigits(digits));
  return text;
}

// Ten raised to an integer power in single precision, then widened.
double SinglePow10(int n) { return static_cast<double>(std::pow(10.0f, static_cast<float>(n))); }

}  // namespace

void PutReal(TextFile& file, int width, int digits, double value) {
  const double a = std::fabs(value);
  if (value == 0.0 || a < 1.0e-50) {
    WriteBuilt(file, RealLayout("F", width, digits), 0.0);
    return;
  }
  const double t1 = SinglePow10(1 - digits);
  const double t2 = SinglePow10(digits);
  // A value that is not a number takes the exponent form.
  if (a > t1 && a < t2) {
    int l = static_cast<int>(std::trunc(std::log10(a)));
    if (l < 0) l -= 1;
    const int d = digits - l;
    if (d <= digits + 2) {
      WriteBuilt(file, RealLayout("F", width, d), value);
      return;
    }
  }
  WriteBuilt(file, RealLayout("1P,E", width, digits), value);
}

void PutInteger(TextFile& file, int width, std::int64_t value) {
  WriteBuilt(file, "(I" + std::to_string(TwoDigits(width)) + ",$)", value);
}

void PutBlanks(TextFile& file, int count) {
  if (count <= 0) return;
  const std::string blanks(static_cast<std::size_t>(count), ' ');
  file.Write(TOLVEN_LAYOUT("(A,$)"), {std::string_view(blanks)});
}

void PutText(TextFile& file, std::string_view text, int length) {
  if (length < 1) return;
  if (length > 3) length = 3;
  WriteBuilt(file, "(A" + std::to_string(length) + ",$)", text.substr(0, static_cast<std::size_t>(length)));
}

void EndLine(TextFile& file) { file.Write(TOLVEN_LAYOUT("(' ')")); }

}  // namespace tolven
