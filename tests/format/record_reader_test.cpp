/*
 * Checks RecordReader against list-directed READ of a Fortran compiler and against fixed
 * expectations. The oracle test writes each case's text to a scratch folder and generates one
 * Fortran program that reads every case into variables preset to sentinels, printing the status
 * and each value one per line. It compiles and runs the program, groups its output by case number,
 * and compares that output with the same reads done through RecordReader and printed in the same
 * format. Parameterized fault cases check the exact one-line message of the first read that fails.
 * The remaining tests cover whole-line title reads, reopening, the line-length bound, repeats
 * across field kinds, fields without a target, the record log and ParseRealValue.
 */
#include "format/record_reader.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/capacity.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

// The test is skipped, not failed, when nothing exists at this path.
constexpr const char* kFortranCompiler = "/usr/bin/gfortran";
// Field f of a record indexes arrays of this size, so every kinds string must have at most this
// many letters; the Fortran arrays declared in OracleProgram have the same size.
constexpr std::size_t kMaxFields = 8;
// These three sentinels must equal the literals preset in FortranRecordRead, because a field the
// read leaves untouched (a null value, or a field after a slash) prints its sentinel on both
// sides.
constexpr std::int32_t kIntegerSentinel = -999;
// -7.75 is exactly representable in binary, so its bit pattern matches the Fortran 7.75d0 literal.
constexpr double kRealSentinel = -7.75;
constexpr const char* kTextSentinel = "#";

// A scratch directory removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp rewrites the X's in place, so it gets the string's own buffer.
    std::string pattern = (fs::temp_directory_path() / "tolven_reader_XXXXXX").string();
    // If creation fails, path_ stays empty; callers check this with ASSERT_FALSE(path().empty()).
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // With copying deleted, one object owns the folder and removes it once.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& text) {
  // Binary mode writes "\r\n" and a missing last line end exactly as given, which the CRLF and
  // end-of-file cases depend on.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Reads the whole file as bytes; it is used both for the oracle output and for the logs attached
// to a failed assertion.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One input text read by consecutive records; each record is given by the
// kinds of its fields, one letter per field: i integer, r real, s text.
struct OracleCase {
  const char* name;
  std::string text;
  std::vector<std::string> records;
};

// Built once. A case's position is its number in the file name caseN.txt and in each "READ c r"
// line, and both the Fortran program and ReaderResults index cases by position.
const std::vector<OracleCase>& OracleCases() {
  static const std::vector<OracleCase> cases = {
      {"blanks", "1 2.5 abc\n", {"irs"}},
      {"commas with blanks around", "1 , 2.5 ,abc\n", {"irs"}},
      {"two commas give a null", "1,,xyz\n", {"irs"}},
      {"comma first in the record gives a null", ",2.5,x\n", {"irs"}},
      {"blanks and comma first", "   ,5 6\n", {"iii"}},
      {"null values only then next record", "3*\n7 8 9\n", {"iii", "iii"}},
      {"repeated value", "2*5.0 1\n", {"rrr"}},
      {"repeated integer then text", "2*5 x\n", {"iis"}},
      {"repeated null then value", "2* 5\n", {"iii"}},
      {"repeated null then comma", "2*,5\n", {"iii"}},
      {"repeat beyond the record", "5*1\n9 9 9\n", {"iii", "iii"}},
      {"repeated quoted text", "2*'a b' 5\n", {"ssi"}},
      {"repeated text", "2*ab 5\n", {"ssi"}},
      {"slash mid-line", "1 / 2 3\n4 5 6\n", {"iii", "iii"}},
      {"slash right after a value", "1 2.5/\n", {"irs"}},
      {"slash after a comma", "1,/ 5\n", {"iii"}},
      {"slash on its own line", "/\n1 2 3\n", {"iii", "iii"}},
      {"slash after null values", "2*/\n4 5 6\n", {"iii", "iii"}},
      {"record over three lines", "1\n2\n3\n", {"iii"}},
      {"values left on the last line", "1 2 3 4 5\n6 7 8 9\n", {"iii", "iii"}},
      {"values left after a spanning record", "1\n2 3 4\n5 6 7\n", {"iii", "iii"}},
      {"comma at line end, comma at next line start", "1,\n,2\n3\n", {"iii"}},
      {"comma at next line start after a value", "1\n,2,3\n", {"iii"}},
      {"blank then comma at line end", "1 ,\n2 3\n", {"iii"}},
      {"empty line between two commas", "1 2,\n\n,3\n4 5 6\n", {"iii", "iii"}},
      {"quoted text with blanks, comma and slash", "'a b,c/d' \"x, /y\" 5\n", {"ssi"}},
      {"doubled quotes", "'don''t' \"say \"\"hi\"\"\" 5\n", {"ssi"}},
      {"other quote kept inside quotes", "'a\"b' \"c'd\" 5\n", {"ssi"}},
      {"empty quoted text", "'' x 5\n", {"ssi"}},
      {"quote inside plain text", "ab'c d\"e 5\n", {"ssi"}},
      {"plain text ends at a slash", "abc/def 1\nq r 3\n", {"ssi", "ssi"}},
      {"plain text with a star", "ab*2 cd 5\n", {"ssi"}},
      {"quoted text then slash", "'ab'/ x\n", {"ssi"}},
      {"quoted text over a line end", "'ab\ncd' x 5\n", {"ssi"}},
      {"decimal forms", "1. .5 -.5\n", {"rrr"}},
      {"exponent forms", "1e3 1D3 1.5D-2\n", {"rrr"}},
      {"more exponent forms", "1E+3 1.e3 1q3\n", {"rrr"}},
      {"exponent without letter", "1+3 2-1 1.5-3\n", {"rrr"}},
      {"signed zero and plus", "-0 +7 -0.0\n", {"rrr"}},
      {"underflow", "1e-320 -1e-400 1e-400\n", {"rrr"}},
      {"long mantissas", "0.1 1.0000000000000000000000000000001 123456789012345678901234567890\n", {"rrr"}},
      {"largest double", "1.7976931348623157e308 4.9e-324 2.2250738585072014E-308\n", {"rrr"}},
      {"integer forms", "-0 +7 007\n", {"iii"}},
      {"integer limits", "2147483647 -2147483648 0\n", {"iii"}},
      {"tabs", "1\t2\t\t3\n", {"iii"}},
      {"tab before text", "\t x y 5\n", {"ssi"}},
      {"CRLF line ends", "1 2\r\n3\r\n4 5 6\r\n", {"iii", "iii"}},
      {"carriage return inside a line", "1\r2 3\n", {"iii"}},
      {"empty and blank lines inside a record", "1\n\n   \n2\n\n3\n", {"iii"}},
      {"empty lines before records", "\n\n1 2 3\n\n\n4 5 6\n", {"iii", "iii"}},
      {"last line without line end", "1 2\n3", {"iii"}},
  };
  return cases;
}

// Prints the 64 bits of the double as 16 uppercase hex digits, matching Fortran z16.16 of
// transfer(value, 0_8). Reals therefore compare bit for bit, with -0.0 and subnormals kept
// distinct. Example: 2.5 has exponent 1024 and fraction .25, giving 4004000000000000.
std::string Hex(double value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
  return text;
}

// Fortran trim drops trailing blanks of the 80-character variable, so reader texts are trimmed the
// same way; leading blanks stay on both sides.
std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The Fortran variable that receives field f of the given kind.
std::string FortranVariable(char kind, std::size_t f) {
  // Fortran arrays start at 1: field 0 of kind r becomes rv(1).
  const std::string index = std::to_string(f + 1);
  if (kind == 'i') return "iv(" + index + ")";
  if (kind == 'r') return "rv(" + index + ")";
  // Any kind other than i or r is taken as text.
  return "sv(" + index + ")";
}

// Reads record r of case c into variables preset to sentinels and prints
// the status and the values one per line.
std::string FortranRecordRead(std::size_t c, std::size_t r, const std::string& kinds) {
  // All three arrays are reset before each record so every READ starts from the sentinels. iostat
  // keeps a failing READ from stopping the program and captures its status.
  std::string code = "  iv = -999; rv = -7.75d0; sv = '#'\n  read(10, *, iostat=ios)";
  for (std::size_t f = 0; f < kinds.size(); ++f) {
    // For kinds "irs" this appends " iv(1), rv(2), sv(3)".
    code += (f == 0 ? " " : ", ") + FortranVariable(kinds[f], f);
  }
  // The i0 edits print minimal widths, giving lines such as "READ 3 1 0" that match std::to_string
  // in ReaderResults. The reader reports a failure as message text, never a number, so any case
  // that fails on either side shows up as a mismatch.
  code += "\n  write(*, '(a,i0,1x,i0,1x,i0)') 'READ ', " + std::to_string(c) + ", " + std::to_string(r) +
          ", ios\n";
  for (std::size_t f = 0; f < kinds.size(); ++f) {
    const std::string variable = FortranVariable(kinds[f], f);
    if (kinds[f] == 'i') code += "  write(*, '(a,i0)') 'I ', " + variable + "\n";
    // transfer reinterprets the 8 bytes of the double as an integer without converting the value.
    if (kinds[f] == 'r') code += "  write(*, '(a,z16.16)') 'R ', transfer(" + variable + ", 0_8)\n";
    // The bars make empty or blank results visible; empty quoted text prints "S||".
    if (kinds[f] == 's') code += "  write(*, '(3a)') 'S|', trim(" + variable + "), '|'\n";
  }
  return code;
}

// One Fortran program reading every case with list-directed READ into
// variables preset to sentinels, printing the results one per line.
std::string OracleProgram() {
  // The array size of 8 must equal kMaxFields, and the character length of 80 limits the texts the
  // oracle can show.
  std::string program =
      "program oracle\n"
      "  implicit none\n"
      "  integer :: iv(8), ios\n"
      "  double precision :: rv(8)\n"
      "  character(len=80) :: sv(8)\n";
  const auto& cases = OracleCases();
  for (std::size_t c = 0; c < cases.size(); ++c) {
    // The relative file name requires the program to run inside the scratch folder, which the
    // shell command ensures with cd; status='old' requires the file to exist.
    program += "  open(10, file='case" + std::to_string(c) + ".txt', status='old', action='read')\n";
    // Each record is a separate READ on the same unit, so values left on a record's last line are
    // dropped before the next record.
    for (std::size_t r = 0; r < cases[c].records.size(); ++r)
      program += FortranRecordRead(c, r, cases[c].records[r]);
    // Closing frees unit 10 for the next case.
    program += "  close(10)\n";
  }
  program += "end program oracle\n";
  return program;
}

// The same reads through the record reader, printed as the program prints them.
std::vector<std::string> ReaderResults(std::size_t index, const OracleCase& oracle_case) {
  std::vector<std::string> lines;
  // A fresh reader for each case, just as the Fortran side reopens the unit for each file.
  RecordReader reader;
  reader.OpenText(oracle_case.text);
  for (std::size_t r = 0; r < oracle_case.records.size(); ++r) {
    const std::string& kinds = oracle_case.records[r];
    std::array<std::int32_t, kMaxFields> integers;
    std::array<double, kMaxFields> reals;
    std::array<std::string, kMaxFields> texts;
    integers.fill(kIntegerSentinel);
    reals.fill(kRealSentinel);
    texts.fill(kTextSentinel);
    // The field name only appears in error messages; the pointer's type selects how the value is
    // parsed.
    std::vector<RecordField> fields;
    for (std::size_t f = 0; f < kinds.size(); ++f) {
      if (kinds[f] == 'i') fields.push_back({"FIELD", &integers[f]});
      if (kinds[f] == 'r') fields.push_back({"FIELD", &reals[f]});
      if (kinds[f] == 's') fields.push_back({"FIELD", &texts[f]});
    }
    // "0" stands for the Fortran iostat value of a successful READ.
    std::string status = "0";
    try {
      reader.Read("ORACLE RECORD", fields);
    } catch (const InputError& error) {
      // The values are still printed after a failure, showing what the failed read left behind.
      status = error.what();
    }
    lines.push_back("READ " + std::to_string(index) + " " + std::to_string(r) + " " + status);
    for (std::size_t f = 0; f < kinds.size(); ++f) {
      if (kinds[f] == 'i') lines.push_back("I " + std::to_string(integers[f]));
      if (kinds[f] == 'r') lines.push_back("R " + Hex(reals[f]));
      if (kinds[f] == 's') lines.push_back("S|" + TrimRight(texts[f]) + "|");
    }
  }
  return lines;
}

TEST(RecordReaderOracle, MatchesFortranListDirectedRead) {
  if (!fs::exists(kFortranCompiler)) {
    GTEST_SKIP() << "no Fortran compiler at " << kFortranCompiler
                 << ": the comparison with list-directed READ needs it";
  }
  ScratchDir dir;
  ASSERT_FALSE(dir.path().empty()) << "cannot create a scratch directory";
  const auto& cases = OracleCases();
  for (std::size_t c = 0; c < cases.size(); ++c) {
    // The file names must match the open statements generated by OracleProgram.
    WriteFile(dir.path() / ("case" + std::to_string(c) + ".txt"), cases[c].text);
  }
  WriteFile(dir.path() / "oracle.f90", OracleProgram());
  // The && chain makes any failure in cd, compiling or running give a nonzero result. Compiler
  // output goes to build.log and run output to out.txt, and both are attached to the failed
  // assertion.
  const std::string command = "cd '" + dir.path().string() + "' && " + kFortranCompiler +
                              " -o oracle oracle.f90 > build.log 2>&1 && ./oracle > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0)
      << ReadFile(dir.path() / "build.log") << ReadFile(dir.path() / "out.txt");

  // One list of expected lines for each case, in the order the program printed them.
  std::vector<std::vector<std::string>> expected(cases.size());
  std::istringstream out(ReadFile(dir.path() / "out.txt"));
  std::size_t current = 0;
  for (std::string line; std::getline(out, line);) {
    // A "READ c r ios" line switches the current case; stoul stops at the blank, so "READ 12 0 0"
    // gives 12. The I, R and S lines that follow belong to that case, and any line before the
    // first READ line is counted under case 0.
    if (line.rfind("READ ", 0) == 0) current = std::stoul(line.substr(5));
    ASSERT_LT(current, cases.size()) << line;
    expected[current].push_back(line);
  }
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(cases[c].name);
    // Whole lists are compared, so the number, order and form of the lines must all agree.
    EXPECT_EQ(ReaderResults(c, cases[c]), expected[c]);
  }
}

// An input whose records, all of the given kinds, are read until one fails
// with the expected message.
struct ErrorCase {
  const char* name;
  std::string text;
  std::string kinds;
  std::string message;
};

// Lets gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& error_case, std::ostream* out) { *out << error_case.name; }

class RecordReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RecordReaderErrors, ReportsTheFaultOnOneLine) {
  // Field f takes its name from kNames[f], so kinds strings here have at most three letters.
  static const std::array<std::string_view, 3> kNames = {"NUMBER OF INCREMENTS", "INCREMENT LENGTH",
                                                         "MAXIMUM DEFLECTION"};
  const ErrorCase& error_case = GetParam();
  RecordReader reader;
  reader.OpenText(error_case.text);
  std::array<std::int32_t, kMaxFields> integers{};
  std::array<double, kMaxFields> reals{};
  std::array<std::string, kMaxFields> texts;
  std::vector<RecordField> fields;
  for (std::size_t f = 0; f < error_case.kinds.size(); ++f) {
    if (error_case.kinds[f] == 'i') fields.push_back({kNames[f], &integers[f]});
    if (error_case.kinds[f] == 'r') fields.push_back({kNames[f], &reals[f]});
    if (error_case.kinds[f] == 's') fields.push_back({kNames[f], &texts[f]});
  }
  // Records of the same kinds are read until one throws, so a fault in a later record is reached.
  // For "end of file before a record", the first read of "1 2" succeeds and the second throws. If
  // ten reads pass without an error, the test fails.
  for (int attempt = 0; attempt < 10; ++attempt) {
    try {
      reader.Read("WALL RECORD", fields);
    } catch (const InputError& error) {
      EXPECT_EQ(error.what(), error_case.message);
      return;
    }
  }
  ADD_FAILURE() << "no error raised";
}

// The message is this prefix followed by the line number, the record name, the 1-based field
// number and the field name, then the fault.
const std::string kHead = "     ERROR -- INPUT DATA FILE, LINE ";

INSTANTIATE_TEST_SUITE_P(
    Faults, RecordReaderErrors,
    testing::Values(
        ErrorCase{"text for a real", "10 ABC\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): 'ABC' IS NOT A NUMBER"},
        ErrorCase{"line of the bad value", "1 2\n10\n\n  ABC 5\n", "ir",
                  kHead + "4: WALL RECORD, FIELD 2 (INCREMENT LENGTH): 'ABC' IS NOT A NUMBER"},
        ErrorCase{"decimal for an integer", "1.5 2\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '1.5' IS NOT AN INTEGER"},
        ErrorCase{"exponent for an integer", "1e3 2\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '1e3' IS NOT AN INTEGER"},
        ErrorCase{"integer above 32 bits", "3000000000 2\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '3000000000' IS NOT AN INTEGER"},
        ErrorCase{"integer below 32 bits", "1 2 -2147483649\n", "iii",
                  kHead + "1: WALL RECORD, FIELD 3 (MAXIMUM DEFLECTION): '-2147483649' IS NOT AN INTEGER"},
        ErrorCase{"real overflow", "4 1e999\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '1e999' IS OUT OF RANGE"},
        ErrorCase{"negative real overflow", "4 -1.5D+400\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '-1.5D+400' IS OUT OF RANGE"},
        ErrorCase{
            "huge exponent", "4 1e99999999999999999999\n", "ir",
            kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '1e99999999999999999999' IS OUT OF RANGE"},
        ErrorCase{"lone point", "4 .\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '.' IS NOT A NUMBER"},
        ErrorCase{"exponent without digits", "4 1e+\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '1e+' IS NOT A NUMBER"},
        ErrorCase{"two points", "4 1.5e3.2\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '1.5e3.2' IS NOT A NUMBER"},
        ErrorCase{"infinity refused", "4 Inf\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): 'Inf' IS NOT A NUMBER"},
        ErrorCase{"signed infinity refused", "4 -Infinity\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '-Infinity' IS NOT A NUMBER"},
        ErrorCase{"not-a-number refused", "4 nan\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): 'nan' IS NOT A NUMBER"},
        ErrorCase{"hexadecimal refused", "4 0x10\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '0x10' IS NOT A NUMBER"},
        ErrorCase{"semicolon is no separator", "1;2 3\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '1;2' IS NOT AN INTEGER"},
        ErrorCase{"quoted value for a real", "4 '5'\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): ''5'' IS NOT A NUMBER"},
        ErrorCase{"text after a closing quote", "4 'ab'cd\n", "is",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): ''ab'cd' IS NOT A TEXT"},
        ErrorCase{"repeated value bad for the second field", "2*1.5\n", "ri",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '2*1.5' IS NOT AN INTEGER"},
        ErrorCase{"zero repeat count", "0*5 1\n", "ii",
                  kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '0*5' IS NOT AN INTEGER"},
        ErrorCase{"zero repeat count of nulls", "1 0* 1\n", "ir",
                  kHead + "1: WALL RECORD, FIELD 2 (INCREMENT LENGTH): '0*' IS NOT A NUMBER"},
        ErrorCase{
            "repeat count above 32 bits", "99999999999*5\n", "ii",
            kHead + "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): '99999999999*5' IS NOT AN INTEGER"},
        ErrorCase{
            "end of file inside a record", "1 2\n\n", "irr",
            kHead +
                "2: WALL RECORD, FIELD 3 (MAXIMUM DEFLECTION): END OF FILE BEFORE THE RECORD IS COMPLETE"},
        ErrorCase{
            "end of file after null values", "2*\n", "iir",
            kHead +
                "1: WALL RECORD, FIELD 3 (MAXIMUM DEFLECTION): END OF FILE BEFORE THE RECORD IS COMPLETE"},
        ErrorCase{
            "end of file without a last line end", "1\n2", "irr",
            kHead +
                "2: WALL RECORD, FIELD 3 (MAXIMUM DEFLECTION): END OF FILE BEFORE THE RECORD IS COMPLETE"},
        ErrorCase{
            "end of file inside quotes", "1 'abc\n\n", "is",
            kHead + "2: WALL RECORD, FIELD 2 (INCREMENT LENGTH): END OF FILE BEFORE THE RECORD IS COMPLETE"},
        ErrorCase{
            "end of file before a record", "1 2\n", "ir",
            kHead +
                "1: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): END OF FILE BEFORE THE RECORD IS COMPLETE"},
        ErrorCase{
            "empty file", "", "ir",
            kHead +
                "0: WALL RECORD, FIELD 1 (NUMBER OF INCREMENTS): END OF FILE BEFORE THE RECORD IS COMPLETE"}),
    [](const testing::TestParamInfo<ErrorCase>& param_info) {
      std::string name = param_info.param.name;
      for (char& c : name) {
        // Test names must be identifiers, so "text for a real" becomes "text_for_a_real".
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(RecordReaderLines, TitleLinesAreTakenWholeBetweenRecords) {
  RecordReader reader;
  // The title holds a comma, a slash and quotes, which ReadLine does not parse; its trailing
  // carriage return is dropped but its trailing blanks are kept.
  reader.OpenText("  SHEET PILE, STAGE 1 / 'A'  \r\n1 2 3 4\n\nlast");
  // No line has been read yet.
  EXPECT_EQ(reader.line_number(), 0);
  EXPECT_EQ(reader.ReadLine("TITLE RECORD"), "  SHEET PILE, STAGE 1 / 'A'  ");
  std::int32_t a = 0, b = 0;
  reader.Read("CONTROL RECORD", {{"A", &a}, {"B", &b}});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(reader.ReadLine("TITLE RECORD"), "") << "the values left on the record's line are skipped";
  EXPECT_EQ(reader.ReadLine("TITLE RECORD"), "last");
  EXPECT_EQ(reader.line_number(), 4);
  try {
    reader.ReadLine("TITLE RECORD");
    ADD_FAILURE() << "no error at the end of the file";
  } catch (const InputError& error) {
    // An end of file on a title read names the record but no field.
    EXPECT_STREQ(error.what(), "     ERROR -- INPUT DATA FILE, LINE 4: TITLE RECORD: END OF FILE");
  }
}

TEST(RecordReaderLines, ReadsAFileAndStartsAgainOnReopening) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path path = dir.path() / "input.dat";
  WriteFile(path, "TITLE\r\n7 2.5 'a b'\r\n8");
  RecordReader reader;
  // A file that cannot be opened gives false, not an exception.
  EXPECT_FALSE(reader.Open((dir.path() / "missing.dat").string()));
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(reader.Open(path.string()));
    EXPECT_EQ(reader.ReadLine("TITLE RECORD"), "TITLE");
    std::int32_t n = 0;
    double h = 0.0;
    std::string name;
    reader.Read("WALL RECORD", {{"N", &n}, {"H", &h}, {"NAME", &name}});
    EXPECT_EQ(n, 7);
    EXPECT_EQ(h, 2.5);
    EXPECT_EQ(name, "a b");
    // "8" is the last line and has no line end, yet it still reads as a record.
    reader.Read("WALL RECORD", {{"N", &n}});
    EXPECT_EQ(n, 8);
    EXPECT_EQ(reader.line_number(), 3);
  }
  reader.Close();
  // Close resets the line count to 0.
  EXPECT_EQ(reader.line_number(), 0);
}

// What one line may cost is bounded: a line of kMaxInputLineLength
// characters reads, a longer one (in a file or in memory, in a record or a
// quoted text continued over lines, or a title) is a fault on its line.
TEST(RecordReaderLines, LineLongerThanTheBoundIsAFault) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::size_t bound = kMaxInputLineLength;
  // 1 + (bound - 5) + 4 characters: exactly the bound, with a quoted text at its end.
  const std::string longest = "7" + std::string(bound - 5, ' ') + " 'a'";
  // 1 + bound characters: one more than allowed.
  const std::string too_long = "7" + std::string(bound, ' ');
  const std::string fault = ": LINE LONGER THAN 4194304 CHARACTERS";
  // Reads a title and then a wall record of an integer and a text.
  const auto title_and_record = [](RecordReader& reader) {
    reader.ReadLine("TITLE RECORD");
    std::int32_t n = 0;
    std::string text;
    reader.Read("WALL RECORD", {{"N", &n}, {"TEXT", &text}});
    return n;
  };
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // "" when the records read
  };
  const Case cases[] = {
      {"the longest line", "TITLE\n" + longest + "\n", ""},
      {"one character more", "TITLE\n" + too_long + "\n", kHead + "2: WALL RECORD" + fault},
      {"a line that never ends", "TITLE\n7\n" + too_long, kHead + "3: WALL RECORD" + fault},
      {"a quoted text continued", "TITLE\n7 'a\n" + too_long + "'\n", kHead + "3: WALL RECORD" + fault},
      {"a title", too_long + "\n7 'a'\n", kHead + "1: TITLE RECORD" + fault},
  };
  for (const Case& c : cases) {
    const fs::path path = dir.path() / "long.dat";
    WriteFile(path, c.text);
    // Each case runs both from the file and from memory, and both must give the same result.
    for (bool in_memory : {false, true}) {
      const std::string name = std::string(c.name) + (in_memory ? ", in memory" : ", in a file");
      RecordReader reader;
      if (in_memory) {
        reader.OpenText(c.text);
      } else {
        ASSERT_TRUE(reader.Open(path.string()));
      }
      try {
        EXPECT_EQ(title_and_record(reader), 7) << name;
        // When a fault was expected but no error was thrown, this comparison with "" fails.
        EXPECT_EQ(c.message, "") << name;
      } catch (const InputError& error) {
        EXPECT_EQ(error.what(), c.message) << name;
      }
    }
  }
}

// Unlike some compilers, which want every field of a repeat to be of one
// kind, a repeated value is taken by each field as if it were written out.
TEST(RecordReaderFields, RepeatedValueServesFieldsOfEitherKind) {
  RecordReader reader;
  reader.OpenText("3*5\n");
  std::int32_t n = 0;
  double h = 0.0;
  std::string name;
  // The repeat "3*5" fills an integer, a real and a text field, and the text is the characters
  // "5".
  reader.Read("WALL RECORD", {{"N", &n}, {"H", &h}, {"NAME", &name}});
  EXPECT_EQ(n, 5);
  EXPECT_EQ(h, 5.0);
  EXPECT_EQ(name, "5");
}

TEST(RecordReaderFields, FieldWithoutTargetIsCheckedButNotKept) {
  RecordReader reader;
  reader.OpenText("1 2 3\n1 x 3\n");
  std::int32_t first = 0, last = 0;
  const std::vector<RecordField> fields = {
      {"FIRST", &first}, {"UNUSED", static_cast<std::int32_t*>(nullptr)}, {"LAST", &last}};
  reader.Read("WALL RECORD", fields);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  EXPECT_THROW(reader.Read("WALL RECORD", fields), InputError);
}

}  // namespace
}  // namespace tolven

namespace tolven {
namespace {

// The record log names each record with the line of its first value: blank
// lines before a record and lines it continues over do not move it.
TEST(RecordLog, GivesTheLineWhereEachRecordStarts) {
  std::vector<InputRecord> log;
  RecordReader reader;
  reader.SetRecordLog(&log);
  reader.OpenText("TITLE\n\n  1 2\n3\n4 5 / comment\n");
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  reader.ReadLine("TITLE RECORD");
  reader.Read("FIRST", {{"A", &a}, {"B", &b}, {"C", &c}});
  // All three targets are d; only the line logged for the record is checked.
  reader.Read("SECOND", {{"D", &d}, {"E", &d}, {"F", &d}});
  ASSERT_EQ(log.size(), 3U);
  EXPECT_EQ(log[0].record, "TITLE RECORD");
  EXPECT_EQ(log[0].line, 1);
  EXPECT_EQ(log[1].record, "FIRST");
  EXPECT_EQ(log[1].line, 3);
  EXPECT_EQ(log[2].line, 5);
  // Once the log is detached, reads no longer append to it, even after reopening, so the size
  // stays 3.
  reader.SetRecordLog(nullptr);
  reader.OpenText("1\n");
  reader.Read("FIRST", {{"A", &a}});
  EXPECT_EQ(log.size(), 3U);
}

// The real parse offered to other readers takes what a real field takes.
TEST(ParseRealValue, TakesWhatARealFieldOfARecordTakes) {
  // Valid and invalid inputs are mixed. Each text is read as a one-field record and through
  // ParseRealValue, and the two must agree on whether it is accepted and, when it is, on the exact
  // value.
  for (const char* text : {"1.5", "-2.5E-3", "1.5D2", "1.5q+1", "1.5-3", "+.5", "7", "0007.", "1e999",
                           "-1e-999", "abc", "1.5.2", "E5", "-", "1.5e", "INF", "nan", ".e1"}) {
    double field = 0.0;
    RecordReader reader;
    // The text has no line end, which a record read accepts.
    reader.OpenText(text);
    bool read = true;
    try {
      reader.Read("R", {{"X", &field}});
    } catch (const InputError&) {
      read = false;
    }
    double value = 0.0;
    EXPECT_EQ(ParseRealValue(text, value), read) << text;
    if (read) {
      EXPECT_EQ(value, field) << text;
    }
  }
}

}  // namespace
}  // namespace tolven
