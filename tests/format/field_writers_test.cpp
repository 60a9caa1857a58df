/*
 * Checks that the field writers build fixed-width lines in an in-memory TextFile, that PutReal
 * picks fixed or exponent form by magnitude, and that SelectLabels fills the 56-character unit
 * block for each units flag. Each expected line ends with the " \n" that EndLine writes.
 */
#include "format/field_writers.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "model/labels.hpp"

namespace tolven {
namespace {

// Runs the builder between OpenInMemory and Close and returns the text written; the captureless
// lambdas below convert to this function pointer.
std::string Line(void (*build)(TextFile&)) {
  TextFile file;
  file.OpenInMemory();
  build(file);
  file.Close();
  return file.contents();
}

TEST(PutReal, ChoosesFixedOrExponentFormByMagnitude) {
  struct Case {
    double value;
    const char* text;  // right-justified in 14 columns, 5 digits
  };
  // Values that are not numbers take the exponent form.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The edges: 0.01 and 100000 take exponent form while 0.011 and 99999.4 stay fixed, and
  // magnitudes down to 1e-51 print as 0.00000 without a sign.
  const Case cases[] = {
      {0.0, "0.00000"},          {10.0, "10.0000"},
      {0.05, "0.0500000"},       {0.005, "5.00000E-03"},
      {123456.0, "1.23456E+05"}, {1234.5678, "1234.57"},
      {-2.5, "-2.50000"},        {1.0e-60, "0.00000"},
      {-1.0e-51, "0.00000"},     {0.5, "0.50000"},
      {99999.4, "99999.4"},      {100000.0, "1.00000E+05"},
      {0.0001, "1.00000E-04"},   {0.01, "1.00000E-02"},
      {0.011, "0.0110000"},      {1.0, "1.00000"},
      {-0.099, "-0.0990000"},    {6.02e23, "6.02000E+23"},
      {-3.0e-7, "-3.00000E-07"}, {nan, "NaN"},
      {inf, "Infinity"},         {-inf, "-Infinity"},
  };
  for (const Case& c : cases) {
    TextFile file;
    file.OpenInMemory();
    PutReal(file, 14, 5, c.value);
    EndLine(file);
    // Pads the text on the left to 14 columns; for example "10.0000" has 7 characters and gets 7
    // blanks.
    std::string expected(14 - std::string(c.text).size(), ' ');
    expected += c.text;
    expected += " \n";
    EXPECT_EQ(file.contents(), expected) << "value " << c.value;
  }
}

TEST(FieldWriters, BuildOneLineFieldByField) {
  EXPECT_EQ(Line([](TextFile& f) {
              PutInteger(f, 5, 7);
              EndLine(f);
            }),
            "    7 \n");
  // Zero or negative blank counts write nothing, "TOPX" is cut to 3 columns, and "B" is
  // right-justified in 2 columns as " B".
  EXPECT_EQ(Line([](TextFile& f) {
              PutBlanks(f, 0);
              PutBlanks(f, -3);
              PutText(f, "TOPX", 3);
              PutBlanks(f, 2);
              PutText(f, "B", 2);
              EndLine(f);
            }),
            "TOP   B \n");
  EXPECT_EQ(Line([](TextFile& f) {
              PutInteger(f, 13, -42);
              PutReal(f, 13, 5, 1.5);
              EndLine(f);
            }),
            "          -42      1.50000 \n");
}

TEST(UnitLabels, SetsByUnitsFlag) {
  struct Case {
    int selector;
    const char* block;  // the 56 characters
  };
  const Case cases[] = {
      {1, " IN LBSINLBS/-**23  4RAD         FT     FT      INLBS   "},
      {-1, "  M  KN M KN/-**23  4RAD          M      M      MM KN   "},
      {0, "  L   F L  F/-**23  4RAD          L      L       L  F   "},
  };
  // Flag 1 gives English units, -1 gives SI and 0 gives letters only.
  for (const Case& c : cases) {
    UnitLabels labels;
    SelectLabels(labels, c.selector);
    EXPECT_EQ(labels.block, c.block) << "selector " << c.selector;
    EXPECT_EQ(labels.block.size(), 56u);
  }
  // Switching back from SI to English replaces every unit text.
  UnitLabels labels;
  SelectLabels(labels, -1);
  SelectLabels(labels, 1);
  EXPECT_EQ(labels.block, cases[0].block);
}

}  // namespace
}  // namespace tolven
