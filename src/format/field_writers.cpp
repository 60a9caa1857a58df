// Field writers of the echo sections. Each field is written as the one-item
// layout "(Fw.d,$)", "(1P,Ew.d,$)", "(Iw,$)" or "(Aw,$)" would write it, its
// number form appended straight to the open line. Widths and digit counts
// are limited to 0..99, as two-digit numbers in such a layout would be.
#include "format/field_writers.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tolven {
namespace {

int TwoDigits(int n) { return n < 0 ? 0 : (n > 99 ? 99 : n); }

// Ten raised to an integer power in single precision, then widened.
double SinglePow10(int n) { return static_cast<double>(std::pow(10.0f, static_cast<float>(n))); }

void PutFixedField(TextFile& file, int width, int digits, double value) {
  std::string field;
  AppendFixed(field, value, TwoDigits(width), TwoDigits(digits), 0);
  file.WriteRaw(field);
}

}  // namespace

void PutReal(TextFile& file, int width, int digits, double value) {
  const double a = std::fabs(value);
  if (value == 0.0 || a < 1.0e-50) {
    PutFixedField(file, width, digits, 0.0);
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
      PutFixedField(file, width, d, value);
      return;
    }
  }
  // An exponent form needs a field.
  if (TwoDigits(width) == 0) throw std::logic_error("field writer: exponent form of width 0");
  std::string field;
  AppendExponent(field, value, TwoDigits(width), TwoDigits(digits), 1);
  file.WriteRaw(field);
}

void PutInteger(TextFile& file, int width, std::int64_t value) {
  std::string field;
  AppendInteger(field, value, TwoDigits(width));
  file.WriteRaw(field);
}

void PutBlanks(TextFile& file, int count) {
  if (count <= 0) return;
  file.WriteRaw(std::string(static_cast<std::size_t>(count), ' '));
}

void PutText(TextFile& file, std::string_view text, int length) {
  if (length < 1) return;
  if (length > 3) length = 3;
  // The first characters of the text, blanks added on the left if shorter.
  const std::string_view head = text.substr(0, static_cast<std::size_t>(length));
  std::string field(static_cast<std::size_t>(length) - head.size(), ' ');
  field += head;
  file.WriteRaw(field);
}

void EndLine(TextFile& file) { file.Write(TOLVEN_LAYOUT("(' ')")); }

}  // namespace tolven
