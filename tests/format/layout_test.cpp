/*
 * Tests the layout writer: the lines it writes for given layouts and values, its choice between
 * fixed point and exponent form for Gw.d, its rejection of malformed layouts and of values that do
 * not suit a layout, the TextFile and free-format writers, and a byte-for-byte comparison with
 * gfortran. Most tests build an OracleCase of writes and pass it to
 * layout_oracle::FormatWithTolven. OracleSweep collects the cases for gfortran and records, for
 * each one, which gfortran output is its reference. Those outputs may come from another case or be
 * rewritten to a field of asterisks.
 */
#include "format/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/layout_oracle.hpp"

namespace tolven {
namespace {

using layout_oracle::OracleCase;
using layout_oracle::OracleValue;
using layout_oracle::OracleWrite;

// What one TextFile holds after the writes and a Close.
struct Write {
  // Layout text, parsed when the case is formatted.
  const char* layout;
  // Values consumed in order by the layout's data items; an empty list still writes the layout's
  // literals up to the first data item.
  std::vector<OracleValue> values;
};

// Runs the writes one after another on a single case, so a '$' in one write continues its line
// into the next, and returns all the text including the final newlines.
std::string Written(const std::vector<Write>& writes) {
  OracleCase c;
  for (const Write& w : writes) c.writes.push_back({w.layout, w.values});
  return layout_oracle::FormatWithTolven(c);
}

// Wraps a literal as a text value; a bare const char* would otherwise convert to the bool
// alternative of the variant.
OracleValue S(const char* text) { return std::string(text); }

// ---------------------------------------------------------------------------
// Lines of the writer

struct LineCase {
  // Label shown by PrintTo and after a failed comparison.
  const char* what;
  // Writes made in order on one file, so '$' lines carry over from one to the next.
  std::vector<Write> writes;
  // Whole file contents, with one '\n' for each line ended by a write, a '/' or the close.
  const char* expected;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class LayoutLines : public ::testing::TestWithParam<LineCase> {};

// Each case formats its writes from scratch, so no state is shared between cases.
TEST_P(LayoutLines, WritesExpectedText) {
  const LineCase& c = GetParam();
  EXPECT_EQ(Written(c.writes), c.expected) << c.what;
}

// For example, "(I3,I2)" of 1234 and -10 gives "***" and "**", because 1234 needs four columns and
// -10 needs three. F4.1 of -9.96 rounds to -10.0, which is five columns, so it is four asterisks.
// The reversion case writes 6 on a new line through (10X,I3), with 1P still in force.
INSTANTIATE_TEST_SUITE_P(
    Fields, LayoutLines,
    ::testing::Values(
        LineCase{"integer too wide for its field", {{"(I3,I2)", {1234, -10}}}, "*****\n"},
        LineCase{"fixed point too wide, negative needs the sign column",
                 {{"(F6.2,F4.1)", {12345.678, -9.96}}},
                 "**********\n"},
        LineCase{"exponent form without room for the sign", {{"(E8.3)", {-1.5}}}, "********\n"},
        LineCase{"text longer than its field keeps its first characters",
                 {{"(A3,'|',A5)", {S("abcdef"), S("ab")}}},
                 "abc|   ab\n"},
        LineCase{"leading zeros of Iw.m", {{"(I2.2,':',I2.2,1X,I4.3)", {7, 45, -5}}}, "07:45 -005\n"},
        LineCase{"logical right-justified", {{"(L1,L3)", {true, false}}}, "T  F\n"},
        LineCase{"an integer handed to a real item is converted",
                 {{"(F6.1,E10.3)", {5, -2}}},
                 "   5.0-0.200E+01\n"},
        LineCase{"'$' continues the line in the next write",
                 {{"(' ',A2,$)", {S("IN")}}, {"(' ',A2,A2,A1)", {S("LB"), S("S/"), S("X")}}},
                 " IN LBS/X\n"},
        LineCase{"'$' lines of the bar list, ended by a blank",
                 {{"(5X,' - REBAR ',I4,7X,' : ',$)", {3}}, {"(1P,E14.05,$)", {-0.0123}}, {"(' ')", {}}},
                 "      - REBAR    3        :   -1.23000E-02 \n"},
        LineCase{"blanks of nX before '$' are kept for the continued line",
                 {{"(A,4X,$)", {S("ab")}}, {"(A)", {S("cd")}}},
                 "ab    cd\n"},
        LineCase{"Close ends a line left open",
                 {{"(5X,' EQUIVALENT DIAMETER : ',$)", {}}},
                 "      EQUIVALENT DIAMETER : \n"},
        LineCase{"reversion to the last group with its repeat count, 1P kept",
                 {{"(9X,I4,I3,5X,1P,2E14.3,(10X,I3))", {1, 2, 3.0, 4.0, 5, 6}}},
                 "            1  2          3.000E+00     4.000E+00            5\n"
                 "            6\n"},
        LineCase{"reversion to the beginning without a group",
                 {{"(I3,F5.1)", {1, 2.0, 3, 4.0, 5}}},
                 "  1  2.0\n  3  4.0\n  5\n"},
        LineCase{"values run out inside a group: no blanks for the fields left over",
                 {{"(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)", {3, 1.5, 2.25}}},
                 "       3       1.50   2.25\n"},
        LineCase{"trailing nX at the end of the layout writes nothing",
                 {{"(3(1X,F5.1),5X)", {1.0, 2.0, 3.0}}},
                 "   1.0   2.0   3.0\n"},
        LineCase{"nX before '/' writes nothing", {{"(A,5X,/,A)", {S("ab"), S("x")}}}, "ab\nx\n"},
        LineCase{"literals after the last value are written",
                 {{"(F5.1,7X,'-----',I3)", {1.0}}},
                 "  1.0       -----\n"},
        LineCase{"a leading '/' gives an empty line", {{"(/,' ')", {}}}, "\n \n"},
        LineCase{"'/' in a row and at the end",
                 {{"(/,/,'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)", {}}},
                 "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"},
        LineCase{"empty layout writes an empty line", {{"()", {}}}, "\n"},
        LineCase{"no values: the line stops at the first data item",
                 {{"(/,6X,'Stage No :',I2,2X,A70)", {}}},
                 "\n      Stage No :\n"},
        LineCase{"repeated literal and doubled apostrophes",
                 {{"(2X,5('='),' it''s ',\"a \"\"b\"\"\")", {}}},
                 "  ===== it's a \"b\"\n"},
        LineCase{"blanks inside numbers and between quotes are not significant",
                 {{"( 1 0X , I 5 . 3 ,' it' 's',' a' 'b')", {7}}},
                 "            007 it's a'b\n"},
        LineCase{"blanks between items and 1P written into the item",
                 {{"(1X, 1P E13.4, 0P F8.2, 1PE10.2)", {1234.5, 2.5, 0.5}}},
                 "    1.2345E+03    2.50  5.00E-01\n"},
        LineCase{"layout without outer parentheses",
                 {{"7(1X,1P E13.4)", {1.0, -2.0}}},
                 "    1.0000E+00   -2.0000E+00\n"},
        LineCase{"colon stops when the values are used up", {{"(I3,:,' more',I3)", {1}}}, "  1\n"},
        LineCase{"bytes above 127 in literals pass through", {{"(5X,'Pu\xED')", {}}}, "     Pu\xED\n"}));

// ---------------------------------------------------------------------------
// Gw.d: the decision between fixed point and exponent form is made on the
// value as given, not on the rounded value as the GNU runtime does; zero is
// written in exponent form.

struct GeneralCase {
  // Gw.d layout, with a scale factor in some cases.
  const char* layout;
  double value;
  // Text of the line without its newline; the test appends the '\n'.
  const char* expected;
  const char* gnu;  // what gfortran writes, where it differs
};

// Names a parameter by its layout and value in gtest output.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.layout << " of " << c.value; }

class LayoutGeneral : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(LayoutGeneral, DecidesOnTheValueAsGiven) {
  const GeneralCase& c = GetParam();
  // The gfortran text is only printed on failure, so a maintainer can see how the two runtimes
  // differ for this value.
  EXPECT_EQ(Written({{c.layout, {c.value}}}), std::string(c.expected) + "\n")
      << c.layout << " of " << c.value << " (gfortran: \"" << c.gnu << "\")";
}

// For example, G10.4 of 9999.7 is below 10**4 as given, so it uses F6.0. The rounding gives
// "10000." and four blanks. For -9999.7, the minus sign makes seven characters, and all ten
// columns become asterisks.
INSTANTIATE_TEST_SUITE_P(Rule, LayoutGeneral,
                         ::testing::Values(
                             // Zero lies outside 0.1 .. 10**d.
                             GeneralCase{"(G10.3)", 0.0, " 0.000E+00", "  0.00    "},
                             // Below 10**4 as given: F6.0, whose rounding carries to five digits.
                             GeneralCase{"(G10.4)", 9999.7, "10000.    ", "0.1000E+05"},
                             // The same with the sign does not fit F6.0: the whole field is stars.
                             GeneralCase{"(G10.4)", -9999.7, "**********", "-.1000E+05"},
                             // Below 0.1 as given: exponent form even though it rounds to 0.1000.
                             GeneralCase{"(G10.4)", 0.099996, "0.1000E+00", "0.1000    "},
                             // Below 1 as given: F6.4, which rounds to 1.0000.
                             GeneralCase{"(G10.4)", 0.99996, "1.0000    ", " 1.000    "},
                             // The same as gfortran: the scale factor applies to the exponent form
                             // only, and a fixed-point form that does not fit gives stars.
                             GeneralCase{"(1P,G10.3)", 5.0, "  5.00    ", "  5.00    "},
                             GeneralCase{"(1P,G10.3)", 5.0e5, " 5.000E+05", " 5.000E+05"},
                             GeneralCase{"(G8.4)", 1234.5, "********", "********"},
                             GeneralCase{"(G9.1)", 55.0, "  0.6E+02", "  0.6E+02"},
                             GeneralCase{"(G12.4)", 0.1, "  0.1000    ", "  0.1000    "}));

// ---------------------------------------------------------------------------
// Programming errors

TEST(LayoutErrors, MalformedLayoutsAreRejected) {
  // Each text must make the Layout constructor throw std::logic_error. This covers unbalanced
  // parentheses and quotes, unknown items, zero or negative widths, misplaced commas, and scale
  // factors that leave no digits.
  const char* const bad[] = {
      "(I3",
      "(I3))",
      "(Q3)",
      "(3X",
      "(X)",
      "(F10)",
      "(E10.3E2)",
      "(0I3)",
      "('abc)",
      "(I3,)",
      "(,I3)",
      "(E0.3)",
      "(G10.0)",
      "(L0)",
      "(A0)",
      "(2$)",
      "(P)",
      "(-2X)",
      "(T10,I3)",
      "(I99999)",
      "(F10.)",
      "(5H HELLO)",
      // Scale factors that leave no digits, on every path the writer takes:
      // in force, in the second pass of a repeated group, after reversion.
      "(3P,E10.1)",
      "(-3P,F10.1)",
      "(2P,E10.0)",
      "(-2P,G10.2)",
      "(2(F10.1,-2P))",
      "((F10.1,I3,-2P))",
      "('a' 'b)",
  };
  // Each text is parsed at run time here, so the check does not depend on compile-time parsing.
  for (const char* text : bad) {
    EXPECT_THROW(Layout{text}, std::logic_error) << text;
  }
}

// Layout texts in the source are parsed while compiling; the same text
// parsed at run time gives the same items.
static_assert(layout_parse::CountItems("(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)") == 9);

// The compiled layout and the run-time Layout must give equal item sequences, compared element by
// element with std::equal.
TEST(LayoutErrors, LayoutsParsedWhileCompilingMatchTheRunTimeParse) {
  struct Case {
    std::string_view text;
    // Items of the layout that TOLVEN_LAYOUT built from the same text.
    std::span<const LayoutItem> compiled;
  };
// Passes one literal both as the text and to TOLVEN_LAYOUT, so the two can never differ.
#define TOLVEN_COMPILED(text) \
  Case { text, TOLVEN_LAYOUT(text).items() }
  const Case cases[] = {
      TOLVEN_COMPILED("(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)"),
      TOLVEN_COMPILED("(/,/,'     END OF ANALYSIS',2/)"),
      TOLVEN_COMPILED("( 1 0X , I 5 . 3 ,' it' 's',\"a\"\"b\")"),
      TOLVEN_COMPILED("(1P,E12.4,0P,F10.3,G12.4,L2,A,A4,:,$)"),
      // The scale factor of the reversion group never reaches F10.1.
      TOLVEN_COMPILED("(F10.1,(I3,-2P),2(-1P,F8.1))"),
      TOLVEN_COMPILED("7(1X,1P E13.4)"),
      TOLVEN_COMPILED("()"),
  };
#undef TOLVEN_COMPILED
  // std::equal with four iterators also fails when the two sequences differ in length.
  for (const Case& c : cases) {
    const Layout parsed(c.text);
    EXPECT_TRUE(
        std::equal(c.compiled.begin(), c.compiled.end(), parsed.items().begin(), parsed.items().end()))
        << c.text;
  }
}

// Parsing succeeds for each layout; the mismatch between a value and its item must only throw when
// Format reaches it.
TEST(LayoutErrors, ValuesThatDoNotSuitTheLayoutAreRejected) {
  struct Case {
    const char* layout;
    std::vector<OracleValue> values;
  };
  // The last case has no values, so nothing reaches E10.3 and Format must not throw.
  const Case cases[] = {
      {"(I5)", {2.0}},        // a real for an integer item
      {"(F10.2)", {S("x")}},  // text for a real item
      {"(A4)", {true}},       // logical for a text item
      {"(L1)", {1}},          // integer for a logical item
      {"(' ')", {1}},         // no data item for the value
      {"(5X,'END')", {1.0}},  // idem
      {"(I3,(5X))", {1, 2}},  // reversion part without a data item
      {"(0P,E10.3)", {}},     // (fine: no value reaches the item)
  };
  // Each layout is valid, so constructing it outside the EXPECT keeps a parse failure from passing
  // as the expected throw.
  for (const Case& c : cases) {
    const Layout layout(c.layout);
    const std::vector<FieldValue> values = layout_oracle::ToFieldValues(c.values);
    // An empty value list is the no-throw case; every other case must throw std::logic_error.
    if (c.values.empty()) {
      EXPECT_NO_THROW(layout.Format(values)) << c.layout;
    } else {
      EXPECT_THROW(layout.Format(values), std::logic_error) << c.layout;
    }
  }
}

// ---------------------------------------------------------------------------
// Text files and free-format lines

TEST(LayoutTextFile, WritesLinesToDiskAndIgnoresWritesWhenClosed) {
  // The process id in the name keeps runs in separate processes from sharing one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tolven_layout_" + std::to_string(::getpid()) + ".txt");
  TextFile file;
  ASSERT_TRUE(file.Open(path.string()));
  // Two leading '/' write two empty lines before the literal.
  file.Write(TOLVEN_LAYOUT("(/,/,'     END OF ANALYSIS                             ')"));
  // '$' leaves the line open, so the raw text below lands after "   42" on the same line.
  file.Write(TOLVEN_LAYOUT("(I5,$)"), {42});
  file.WriteRaw(" raw");
  // Close ends the open line with '\n' and must report success with no write failure.
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.write_failed());
  // Writes after Close are ignored; the file contents below show nothing of 7.
  file.Write(TOLVEN_LAYOUT("(I5)"), {7});  // closed: nothing happens
  EXPECT_FALSE(file.IsOpen());
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The file is read in binary so line endings are compared exactly as written.
  EXPECT_EQ(text.str(), "\n\n     END OF ANALYSIS                             \n   42 raw\n");
  std::filesystem::remove(path);
  // Open must return false when the folder does not exist, instead of throwing.
  EXPECT_FALSE(file.Open("/nonexistent-folder/x/y.txt"));
}

// A full disk: the writes and the flush fail; the failure stays until the
// file is opened again.
TEST(LayoutTextFile, FailedWritesAreKept) {
  // /dev/full accepts an open but fails every write with "no space"; systems without it skip the
  // test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFile file;
  ASSERT_TRUE(file.Open("/dev/full"));
  // Ten thousand lines are more than a buffer holds, so writes reach the device and fail before
  // the close.
  for (int i = 0; i < 10000; ++i) file.Write(TOLVEN_LAYOUT("(I5,' a line of the report')"), {i});
  EXPECT_FALSE(file.Close());
  EXPECT_TRUE(file.write_failed());
  // A second Close still reports the failure recorded by the first.
  EXPECT_FALSE(file.Close()) << "closing again keeps the failure";
  // Reopening clears the failure flag.
  ASSERT_TRUE(file.Open("/dev/full"));
  file.Write(TOLVEN_LAYOUT("(I5)"), {1});  // held in the buffer until the close
  // One short line stays in the buffer, so no failure is seen until the flush at Close.
  EXPECT_FALSE(file.write_failed());
  EXPECT_FALSE(file.Close()) << "the flush fails";
}

// One TOLVEN_LAYOUT expansion, reached three times in the loop, must return the same object each
// time.
TEST(LayoutTextFile, CachedLayoutIsParsedOnce) {
  const Layout* first = nullptr;
  for (int i = 0; i < 3; ++i) {
    const Layout& layout = TOLVEN_LAYOUT("(6X,I2)");
    if (first == nullptr) first = &layout;
    EXPECT_EQ(first, &layout);
  }
  // The cached layout keeps its source text unchanged.
  EXPECT_EQ(first->text(), "(6X,I2)");
}

TEST(LayoutFree, LinesHoldBlankSeparatedValues) {
  TextFile file;
  // The file keeps its lines in memory, read back through contents() after Close.
  file.OpenInMemory();
  // An empty list still writes a line, holding only the leading blank.
  file.WriteFree({});
  file.WriteFree({std::int64_t{33}, 0.5, 1.0e-7, -12.25, std::string_view("TXT"), true});
  file.WriteFree({-0.0, 1.0e20, 100000.0});
  file.Close();
  // Each value is preceded by one blank. Logicals are T or F, -0.0 is written as 0, and 100000.0
  // is written as 1e+05.
  EXPECT_EQ(file.contents(), " \n 33 0.5 1e-07 -12.25 TXT T\n 0 1e+20 1e+05\n");
}

TEST(LayoutFree, RealsReadBackExactly) {
  // A fixed seed makes the 20000 patterns the same on every run.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    const std::uint64_t pattern = bits(random);
    // Raw 64-bit patterns, copied into a double, reach subnormals, extremes and every exponent.
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaNs are skipped: NaN never compares equal, and neither has a decimal form to
    // read back.
    if (!std::isfinite(value)) continue;
    const std::string text = FreeFormatReal(value);
    // strtod of the text must give back exactly the same double, and the text must hold no blank,
    // since blanks separate values in a free-format line.
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    ASSERT_EQ(text.find(' '), std::string::npos);
  }
}

// ---------------------------------------------------------------------------
// Byte-for-byte comparison with the GNU Fortran runtime

// Layouts of the report, the plot output file and the monitoring file, with
// representative values.
std::vector<OracleCase> ReportLayoutCases() {
  // Text value passed to the A12 item of the banner.
  const std::string A12 = "1.0.0";
  std::vector<OracleCase> cases = {
      {"station row, full",
       {{"(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)",
         {3, 12.5, 0.25, -7.125, 10.0, 1234567.891, -0.004, 99.999}}}},
      {"station row, values run out in the group",
       {{"(6X,I2,3(1X,F10.2,1X,F6.2),1X,F10.2)", {3, 12.5, 0.25, -7.125}}}},
      {"tie-back reversion", {{"(9X,I4,I3,5X,1P,2E14.3,(10X,I3))", {1, 2, 3.0, 4.0e-5, 5, 6, 7}}}},
      {"load reversion", {{"(5X,2I4,I3,5X,2E14.3,(8X,I4))", {10, 20, 1, -3.5e6, 0.0, 11, 12, 13}}}},
      {"twelve per line",
       {{"(12(1X,E10.3))",
         {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, -14.0, 0.0}}}},
      {"ten per line, three values", {{"(10(2X,E10.3))", {0.001, -123.456, 9.9995e9}}}},
      {"report banner",
       {{"(5X,73('='),/,/,20X,'  TOLVEN for Windows, Version ',A12,/,/,20X,'   A Program for the Analysis of "
         "',/,"
         "20X,'   Flexible Retaining Walls ',/,/,5X,73('='),/,/)",
         {A12}}}},
      {"date line",
       {{"(15X,'Date:  January ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)", {7, 2024, 9, 5, 0}}}},
      {"doubled apostrophe",
       {{"(/,/,'**** WARNING ******',/,'THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE ''INTERNAL FRICTION "
         "ANGLE OF SAND.')",
         {}}}},
      {"bar list line",
       {{"(5X,' REINF. COORDS       : ',$)", {}},
        {"(A,$)", {S("       ")}},
        {"(' ',A2,$)", {S("IN")}},
        {"(A,$)", {S("             ")}},
        {"(' ',A2,$)", {S("IN")}},
        {"(' ')", {}}}},
      {"strand row of field writers",
       {{"(5X,' - STRAND ',I4,6X,' : ',$)", {12}},
        {"(F13.05,$)", {0.5}},
        {"(A,$)", {S("   ")}},
        {"(1P,E13.05,$)", {-123456.0}},
        {"(I5,$)", {42}},
        {"(' ')", {}}}},
      {"label continuation", {{"(' ',A2,$)", {S("FT")}}, {"(' ',A2,A2,A1)", {S("LB"), S("S/"), S("F")}}}},
      {"blank line with a leading slash", {{"(/,' ')", {}}}},
      {"blank line of twenty", {{"(/,'                    ')", {}}}},
      {"storage message", {{"(/,/,'     TOO MUCH DATA FOR AVAILABLE STORAGE',/,/)", {}}}},
      {"end of analysis", {{"(/,/,'     END OF ANALYSIS                             ')", {}}}},
      {"tie-back results, fewer values than fields",
       {{"(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))", {1, 37, 120.0, -4.5e3, 1.0e-3, 77.7}}}},
      {"strength row", {{"(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,1P,E15.4)", {12.5, 1500.0, 30.0, 0.0052}}}},
      {"strength row without E50", {{"(10X,F15.2,2X,1P,E13.4,2X,0P,F13.3,7X,'-----')", {12.5, 1500.0, 0.0}}}},
      {"stiff clay heading",
       {{"(/,/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',4X,'GAMMA AVG',5X,'E50',/,16X,A2,12X,A2,5X,"
         "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,5X,F10.3,1P,3E10.2,1P,E12.4,/,38X,'Y',19X,'P',/"
         ",38X,A2,15X,A3,A1,A2)",
         {S("FT"), S("IN"), S("LBS"), S("/"),   S("IN"), S("**"), S("2"),   S("LBS"), S("/"),
          S("IN"), S("**"), S("2"),   S("LBS"), S("/"),  S("IN"), S("**"),  S("3"),   15.0,
          24.0,    13.888,  10.5,     0.0361,   0.007,   S("IN"), S("LBS"), S("/"),   S("IN")}}}},
      {"stiff clay without free water heading",
       {{"(/,/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',4X,'GAMMA AVG',6X,'E50',/,15X,A2,13X,A2,5X,"
         "2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,1P,E10.2),1P,E12.4)",
         {S(" M"), S(" M"), S("KN"), S("/"), S(" M"), S("**"), S("2"),  S("KN"),
          S("/"),  S(" M"), S("**"), S("2"), S("KN"), S("/"),  S(" M"), S("**"),
          S("3"),  4.5,     0.6,     95.0,   80.25,   19.6,    0.005}}}},
      {"sand heading with 0P",
       {{"(/,/,11X,'DEPTH BELOW GS',2X,'DIAM',3X,'PHI',2X,'GAMMA "
         "AVG',4X,'A',5X,'B',5X,'PCT',7X,'PCD',/,17X,A2,"
         "9X,A2,9X,A3,A1,A2,A2,A1,/,10X,F10.2,4X,2F7.2,1P,E9.2,2X,0P,F5.2,1X,F5.2,1P,2E9.2,/,/"
         ",38X,'Y',19X,'P',/,"
         "38X,A2,15X,A3,A1,A2)",
         {S("FT"), S("IN"), S("LBS"), S("/"), S("IN"), S("**"), S("3"), 20.0, 24.0, 35.0, 0.0650, 0.88, 1.0,
          3250.5, -1.0e-9, S("IN"), S("LBS"), S("/"), S("IN")}}}},
      {"rock heading, trailing X before slash",
       {{"(/,/,17X,'DEPTH-EXCAVATION "
         "SIDE',5X,'DIAM',8X,'C',7X,/,30X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,24X,F10.2,"
         "5X,F10.3,1P,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
         {S("FT"), S("IN"), S("LBS"), S("/"), S("IN"), S("**"), S("2"), 30.0, 36.0, 1450.0, S("IN"), S("LBS"),
          S("/"), S("IN")}}}},
      {"slash inside a literal",
       {{"(/,7X,'         TOTAL   COHESION/       TOTAL UNIT',/,7X,'LAYER  THICKNESS STRENGTH    PHI   "
         "WEIGHT   "
         "DRAINED  ZTOP',/,7X,'NO.',6X,'FT',8X,'PSI',7X,'DEG',5X,'PCI',5X,'T OR F',3X,'FT')",
         {}}}},
      {"p-y points G20.3", {{"(1X,20X,2G20.3)", {0.5, 123.4, 0.05, 2500.0, -7.25, 0.1}}}},
      {"modulus warning G12.4",
       {{"(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,5X,'USED A SOIL "
         "MODULUS OF ',G12.4)",
         {1234.5}}}},
      {"phi warning G9.1",
       {{"(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',G9.1,' IS BEYOND THE EXTENT OF',/,5X,'THE INPUT "
         "PHI "
         "CURVE')",
         {55.0}}}},
      {"unit weight warning E9.2",
       {{"(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,'IS BEYOND THE EXTENT OF/',5X,'THE INPUT "
         "CURVE "
         "FOR UNIT WEIGHT')",
         {-1234.5}}}},
      {"soil layer row with a logical",
       {{"(7X,I3,F9.1,F10.1,F10.1,F9.3,5X,L1,F10.2)", {2, 12.0, 6.944, 30.0, 0.0694, true, -8.0}}}},
      {"stage label", {{"(/,6X,'Stage No :',I2,2X,A70)", {2, S("EXCAVATE TO 12 FT AND INSTALL TIE-BACK")}}}},
      {"file names",
       {{"(5X,'Path to file locations      : ',A,A,/,5X,'Name of input data file     : ',A,A)",
         {S("C:"), S("\\walls\\"), S("WALL1"), S(".dat")}}}},
      {"wall information",
       {{"(/,6X,'FREE HEIGHT OF WALL                    = ',1P,E10.3,A3,/,6X,'WIDTH FOR EARTH PRESSURE, WA   "
         "     "
         "   = ',1P,E10.3,A3,/,6X,'WIDTH FOR SOIL RESISTANCE, WP          = ',1P,E10.3,A3,/,6X,'DEPTH TO THE "
         "WATER TABLE AT BACKFILL   = ',1P,E10.3,A3,/,6X,'DEPTH TO THE WATER TABLE AT EXCAVATION = "
         "',1P,E10.3,A3,/"
         ",6X,'UNIT WEIGHT OF WATER                   = ',1P,E10.3,A4,A1,A2,A2,A1,/,6X,'SLOPE OF THE "
         "BACKFILL "
         "(deg.)           = ',1P,E10.3,/,6X,'SLOPE OF THE EXCAVATION GROUND (deg.)  = ',1P,E10.3,/,6X,'"
         "MODIFICATION FOR ACTIVE EARTH PRESSURE = ',1P,E10.3,/)",
         {15.0, S(" FT"), 12.0, S(" IN"), 12.0, S(" IN"), 5.0, S(" FT"), 16.0, S(" FT"), 62.4, S(" LBS"),
          S("/"), S("FT"), S("**"), S("3"), 0.0, -10.0, 1.0}}}},
      {"iteration controls",
       {{"(6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3,/,6X,'DEFLECTION CLOSURE "
         "TOLERANCE   "
         "                    = ',1P,E10.3,A3,/,6X,'MAXIMUM NUMBER OF ITERATIONS                       = "
         "',I10)",
         {10.0, S(" IN"), 1.0e-5, S(" IN"), 100}}}},
      {"monitoring line", {{"(3X,I4,6X,I4,6X,1P,5E12.3)", {1, 0, 0.123456, -1.0e-12, 2.5e-3, 0.0, 7.5}}}},
      {"results row",
       {{"(2X,I4,2X,1P,E10.3,1P,7E12.3)", {0, 0.0, 1.234e-1, -5.6e-4, 1.0e6, -2.5e4, 0.0, 3.0e2, 2.9e10}}}},
      {"plot station line",
       {{"7(1X,1P E13.4)", {1.0, -2.0e-3, 3.0e5, -4.0e4, 5.0, 6.0e10, 0.0}, "(7(1X,1P E13.4))"}}},
      {"plot station line, reversion",
       {{"7(1X,1P E13.4)", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}, "(7(1X,1P E13.4))"}}},
      {"curve point", {{"(I5,2(1X,1P,E10.3))", {17, 0.125, -3.5e3}}}},
      {"curve header", {{"1X,F10.2,1X,I5", {123.456, 33}, "(1X,F10.2,1X,I5)"}}},
      {"section header blanks", {{"(5X,'      ',9X,1X,A2,12X,A2)", {S("FT"), S("FT")}}}},
      {"reversion with a literal after the group",
       {{"(I3,2(1X,F5.1),' |')", {1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}}}},
      {"slash with a count", {{"(I2,2/,I2)", {1, 2}}}},
      {"colon", {{"(I3,:,' more')", {1}}}},
      {"no values", {{"(I5)", {}}, {"(/,6X,'Stage No :',I2,2X,A70)", {}}}},
      {"empty layout", {{"()", {}}}},
      {"double-quoted literal", {{"(1X,\"it\"\"s\",2X,'o''k',I2)", {5}}}},
      {"scale factors",
       {{"(1P,F10.3,0P,F10.3,-1P,F10.3,E12.4,2PE12.4)", {1.2345, 1.2345, 1.2345, 1.2345, 1.2345}}}},
      {"integer extremes",
       {{"(I20,1X,I20,1X,I3)",
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), 1000}}}},
  };
  // The cases come first in the sweep, and OracleSweep counts them as report cases when naming
  // failures.
  return cases;
}

// Values near every rounding boundary that matters, plus random ones.
std::vector<double> SweepReals() {
  std::vector<double> v = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.5,
                           -0.5,
                           0.1,
                           0.09995,
                           0.099995,
                           9.9995,
                           -9.9995,
                           99.995,
                           0.125,
                           0.375,
                           2.5,
                           1.5,
                           0.05,
                           0.005,
                           0.0005,
                           -0.004,
                           999.95,
                           9999.5,
                           99999.5,
                           0.95,
                           0.995,
                           0.99995,
                           1234.5678,
                           -1234.5678,
                           123456789.0,
                           1.0e10,
                           -1.0e-10,
                           1.0e-300,
                           1.0e300,
                           1.0e100,
                           1.0e-100,
                           1.0e99,
                           9.9996e99,
                           1.0e-99,
                           5.0e-324,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           0.1 + 0.2,
                           1.0 / 3.0,
                           -2.0 / 3.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  // For each power of ten from 10**-6 to 10**9, the loop adds that power and the double just below
  // it. It also adds a negative value 4e-5 below it in relative terms, its half, and p*0.99996.
  // For p = 1, 0.99996 rounds up to 1.0000 under F6.4.
  for (int k = -6; k <= 9; ++k) {
    const double p = std::pow(10.0, k);
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(-p * (1.0 - 4.0e-5));
    v.push_back(0.5 * p);
    v.push_back(p * 0.99996);
  }
  // Fixed seeds keep the sweep the same from run to run, so a mismatch can be reproduced.
  std::mt19937_64 random(0x7019e5);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-15, 15);
  std::uniform_int_distribution<int> decimal(0, 999999);
  std::bernoulli_distribution negative(0.4);
  // Magnitudes range from 1e-15 to 1e16, and about 40 percent of them are negative.
  for (int i = 0; i < 60; ++i) {
    const double m = mantissa(random) * std::pow(10.0, exponent(random));
    v.push_back(negative(random) ? -m : m);
  }
  for (int i = 0; i < 40; ++i) {
    // Short decimals such as 12.3455 sit on the rounding ties of the layouts.
    const double m = decimal(random) / std::pow(10.0, 1 + i % 6);
    v.push_back(negative(random) ? -m : m);
  }
  return v;
}

std::vector<std::int64_t> SweepIntegers() {
  std::vector<std::int64_t> v = {0,
                                 1,
                                 -1,
                                 9,
                                 -9,
                                 10,
                                 99,
                                 -99,
                                 100,
                                 999,
                                 -999,
                                 1000,
                                 12345,
                                 -12345,
                                 99999,
                                 100000,
                                 2147483647,
                                 -2147483648,
                                 9999999999,
                                 -9999999999,
                                 std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  std::mt19937_64 random(41);
  // Twenty seeded values up to eight digits, with either sign.
  std::uniform_int_distribution<std::int64_t> any(-10000000, 10000000);
  for (int i = 0; i < 20; ++i) v.push_back(any(random));
  return v;
}

struct GeneralFormat {
  // Field width, digits, and scale factor; a scale factor of 0 writes no nP item.
  int w, d, scale;
};

// {10,3,1} gives "(1P,G10.3)", and {9,1,0} gives "(G9.1)".
std::string GeneralLayout(const GeneralFormat& g) {
  return std::string(g.scale != 0 ? "(" + std::to_string(g.scale) + "P," : "(") + "G" + std::to_string(g.w) +
         "." + std::to_string(g.d) + ")";
}

// Decade of |v| rounded to d significant digits: k with 10**(k-1) <= r < 10**k.
int RoundedDecade(double a, int d) {
  char text[64];
  // The %e conversion with d-1 decimals rounds to d significant digits, so the exponent it prints
  // is the decade of the rounded value. For a = 9999.7 and d = 4, it prints "1.000e+04", giving 5.
  // For 0.099996, it prints "1.000e-01", giving 0.
  std::snprintf(text, sizeof text, "%.*e", d - 1, a);
  return std::atoi(std::strchr(text, 'e') + 1) + 1;
}

// The GNU runtime chooses between fixed point and exponent form on the value
// rounded to d digits (with boundaries computed in floating point, so values
// next to a rounding boundary may go either way) and writes zero in fixed
// point; the writer decides on the value as given (0.1 <= |v| < 10**d). Where
// the choices differ or may differ, the reference is the GNU output of the
// edit that the rule names: F(w-4).(d-k) followed by four blanks, or Ew.d.
std::string GeneralReference(const GeneralFormat& g, double value, bool* rule_edit) {
  *rule_edit = false;
  // Infinities and NaN take the G layout unchanged, with no decision to compare.
  if (!std::isfinite(value)) return GeneralLayout(g);
  const double a = std::fabs(value);
  // The writer's rule for fixed point: 0.1 <= |v| < 10**d, judged before any rounding.
  const bool rule_fixed = a >= 0.1 && a < std::pow(10.0, g.d);
  int k_raw = 0;
  while (rule_fixed && a >= std::pow(10.0, k_raw)) ++k_raw;
  // Clamped so that nudging the largest double upward cannot overflow to infinity.
  const double above = std::min(a * (1 + 1e-12), std::numeric_limits<double>::max());
  // The decade must be the same when the value is nudged 1e-12 down and up. Otherwise the value is
  // near a rounding boundary, where GNU's floating-point boundaries may go either way. Zero never
  // agrees, because GNU writes it in fixed point.
  bool agree = a != 0.0 && RoundedDecade(a * (1 - 1e-12), g.d) == RoundedDecade(above, g.d);
  if (agree) {
    const int k_gnu = RoundedDecade(a, g.d);
    // GNU uses fixed point when the rounded value's decade lies from 0 to d.
    const bool gnu_fixed = k_gnu >= 0 && k_gnu <= g.d;
    // Agreement needs the same form, and in fixed point the same number of digits after the point,
    // d-k.
    agree = rule_fixed == gnu_fixed && (!rule_fixed || k_raw == k_gnu);
  }
  if (agree) return GeneralLayout(g);
  *rule_edit = true;
  if (rule_fixed) {
    // G10.4 of 9999.7 has k_raw = 4 and gives "(F6.0,'    ')", the four blanks standing for the
    // exponent part.
    return "(F" + std::to_string(g.w - 4) + "." + std::to_string(g.d - k_raw) + ",'    ')";
  }
  // The exponent form keeps the scale factor, which the G rule applies only to this form.
  return std::string(g.scale != 0 ? "(" + std::to_string(g.scale) + "P," : "(") + "E" + std::to_string(g.w) +
         "." + std::to_string(g.d) + ")";
}

// Marks a case that is its own reference.
constexpr std::size_t kNoTwin = static_cast<std::size_t>(-1);

// The cases compared with the GNU runtime: the report layouts, then sweeps
// of layouts over values, each with what its reference is.
class OracleSweep {
 public:
  // The three vectors are kept the same length, one entry per case. report_cases_ records where
  // the report layouts end and the sweeps begin.
  explicit OracleSweep(std::vector<OracleCase> report_cases)
      : cases_(std::move(report_cases)),
        report_cases_(cases_.size()),
        zero_twin_(cases_.size(), kNoTwin),
        rule_edit_(cases_.size(), false) {}

  // One case per layout and value, each with a single write of that value.
  void AddReals(const std::vector<const char*>& layouts, const std::vector<double>& reals) {
    for (const char* layout : layouts) {
      // Reset for each layout, so a -0.0 finds the +0.0 of its own layout's sweep.
      positive_zero_ = 0;
      // ZeroTwin runs before Add pushes the case, so cases_.size() at that moment is the index the
      // +0.0 case is about to take.
      for (const double x : reals) Add({layout, {{layout, {x}}}}, ZeroTwin(x));
    }
  }

  void AddIntegers(const std::vector<const char*>& layouts, const std::vector<std::int64_t>& integers) {
    for (const char* layout : layouts) {
      // Integers have no signed zero and no G decision, so each case is its own reference.
      for (const std::int64_t n : integers) Add({layout, {{layout, {n}}}});
    }
  }

  void AddGeneral(const std::vector<GeneralFormat>& formats, const std::vector<double>& reals) {
    for (const GeneralFormat& g : formats) {
      positive_zero_ = 0;
      for (const double x : reals) {
        bool rule_edit = false;
        const std::string reference = GeneralReference(g, x, &rule_edit);
        // Name and layout are the G layout, while the reference string is the layout that gfortran
        // runs for this case.
        Add({GeneralLayout(g), {{GeneralLayout(g), {x}, reference}}}, ZeroTwin(x), rule_edit);
      }
    }
  }

  const std::vector<OracleCase>& cases() const { return cases_; }

  // What case i must write, from the outputs of the GNU runtime.
  std::string Expected(std::size_t i, const std::vector<std::string>& outputs) const {
    // A -0.0 case takes the gfortran output of the +0.0 case in the same layout's sweep.
    std::string expected = outputs[zero_twin_[i] != kNoTwin ? zero_twin_[i] : i];
    // When the substitute F edit overflows, gfortran writes w-4 asterisks and four blanks. The
    // writer fills all w columns instead, as for a G field that does not fit.
    if (rule_edit_[i] && !expected.empty() && expected[0] == '*') {
      // The rule's fixed-point edit does not fit: the whole G field is
      // asterisks, as the GNU runtime writes for its own G edit.
      const std::string& layout = cases_[i].writes[0].layout;
      // The width is read from the digits after 'G'. For "(1P,G10.3)", atoi of "10.3)" gives 10.
      const int w = std::atoi(layout.c_str() + layout.find('G') + 1);
      expected = std::string(static_cast<std::size_t>(w), '*') + "\n";
    }
    return expected;
  }

  // Case i named for a failure message, with its values.
  std::string Describe(std::size_t i) const {
    std::string text = (i < report_cases_ ? "report layout " : "sweep ") + cases_[i].name + " values";
    // Only the last write's values are listed; text and logical values are left out.
    for (const OracleValue& v : cases_[i].writes.back().values) {
      if (const double* d = std::get_if<double>(&v)) {
        char number[40];
        // %.17g writes enough digits to identify the exact double that failed.
        std::snprintf(number, sizeof number, " %.17g", *d);
        text += number;
      } else if (const std::int64_t* n = std::get_if<std::int64_t>(&v)) {
        text += " " + std::to_string(*n);
      }
    }
    return text;
  }

 private:
  // A zero is written without a sign even when its sign bit is set (the GNU
  // runtime writes "-0.000"): the reference for -0.0 is the output for +0.0
  // of the same layout. Called just before the case of x is added.
  std::size_t ZeroTwin(double x) {
    // Only zeros can have a twin.
    if (x != 0.0) return kNoTwin;
    if (!std::signbit(x)) {
      // Records the index the +0.0 case is about to take, since the case is pushed right after
      // this returns.
      positive_zero_ = cases_.size();
      return kNoTwin;
    }
    // Points at the +0.0 of this layout, which came earlier in the sweep.
    return positive_zero_;
  }

  // All three vectors are pushed together, so they stay the same length.
  void Add(OracleCase c, std::size_t zero_twin = kNoTwin, bool rule_edit = false) {
    zero_twin_.push_back(zero_twin);
    rule_edit_.push_back(rule_edit);
    cases_.push_back(std::move(c));
  }

  // Report cases first, then every sweep in the order it was added.
  std::vector<OracleCase> cases_;
  // Number of leading cases that came from ReportLayoutCases.
  std::size_t report_cases_;
  std::vector<std::size_t> zero_twin_;  // the case whose output is the reference, or kNoTwin
  std::vector<bool> rule_edit_;         // the reference is the edit the G rule names
  std::size_t positive_zero_ = 0;       // the case of +0.0 in the current layout's sweep
};

TEST(LayoutOracle, MatchesGnuFortranByteForByte) {
  // F and E widths at and just past the point of overflow, including F0.3, F30.20 and scale
  // factors from -2P to 2P. Each layout is run over every value of SweepReals.
  const std::vector<const char*> real_layouts = {
      "(F10.2)",     "(F6.2)",      "(F5.2)",    "(F8.3)",     "(F4.3)",     "(F3.0)",      "(F2.0)",
      "(F1.0)",      "(F10.4)",     "(F15.4)",   "(F13.3)",    "(F20.5)",    "(F7.2)",      "(F9.1)",
      "(F12.0)",     "(F14.05)",    "(F0.3)",    "(F30.20)",   "(1P,F10.3)", "(1PF12.4)",   "(-2P,F10.3)",
      "(2P,F9.2)",   "(E10.3)",     "(E9.2)",    "(E8.3)",     "(E12.4)",    "(E9.3)",      "(E10.1)",
      "(E7.1)",      "(E11.4)",     "(E15.4)",   "(E5.1)",     "(E6.1)",     "(E20.12)",    "(E25.17)",
      "(1P,E10.3)",  "(1PE12.3)",   "(1P,E9.2)", "(1P,E11.4)", "(1P E13.4)", "(1P,E14.05)", "(2P,E12.4)",
      "(-1P,E12.4)", "(1P,E25.16)",
  };
  // I0, I3.0 and I21 reach the zero-width form, the zero-digit form and a width beyond the longest
  // int64.
  const std::vector<const char*> integer_layouts = {"(I1)",   "(I2)",  "(I3)",   "(I5)",   "(I10)",
                                                    "(I19)",  "(I20)", "(I2.2)", "(I4.3)", "(I3.0)",
                                                    "(I6.6)", "(I0)",  "(I21)"};
  // G widths and digit counts, with and without 1P, chosen so that fixed and exponent forms meet
  // their boundaries.
  const std::vector<GeneralFormat> general_formats = {{10, 3, 0}, {9, 1, 0},  {12, 4, 0}, {20, 3, 0},
                                                      {10, 4, 0}, {8, 4, 0},  {6, 1, 0},  {15, 7, 0},
                                                      {10, 3, 1}, {12, 4, 1}, {11, 2, 0}};
  const std::vector<double> reals = SweepReals();
  OracleSweep sweep(ReportLayoutCases());
  sweep.AddReals(real_layouts, reals);
  sweep.AddIntegers(integer_layouts, SweepIntegers());
  sweep.AddGeneral(general_formats, reals);

  // gfortran runs every case in one batch, and outputs holds one text per case in the same order.
  const layout_oracle::OracleRun run = layout_oracle::RunGfortran(sweep.cases());
  // Without gfortran there is nothing to compare with, so the test is skipped instead of failed.
  if (run.skipped)
    GTEST_SKIP() << "gfortran is not installed: the byte-for-byte comparison with it is skipped";
  // A failure to build or run the gfortran program stops the test before any comparison.
  ASSERT_TRUE(run.failure.empty()) << run.failure;

  int mismatches = 0;
  for (std::size_t i = 0; i < sweep.cases().size(); ++i) {
    const std::string expected = sweep.Expected(i, run.outputs);
    const std::string ours = layout_oracle::FormatWithTolven(sweep.cases()[i]);
    if (ours == expected) continue;
    ++mismatches;
    // At most 40 mismatches are reported one by one, so a broad fault does not flood the log, but
    // all of them are counted.
    if (mismatches <= 40) {
      ADD_FAILURE() << sweep.Describe(i) << "\n  gfortran: [" << expected << "]\n  tolven:   [" << ours
                    << "]";
    }
  }
  // The final count, out of the total number of cases, shows how wide a fault is.
  EXPECT_EQ(mismatches, 0) << "of " << sweep.cases().size() << " cases";
}

}  // namespace
}  // namespace tolven
