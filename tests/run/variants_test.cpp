// Strength reduction of an input: which records are rewritten, how, and the
// inputs that cannot be rewritten in place.
#include "tolven/variants.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tolven {
namespace {

// Reads the whole example file named by name, from the examples folder under TOLVEN_SOURCE_DIR,
// into one string.
std::string Example(const char* name) {
  std::ifstream in(std::string(TOLVEN_SOURCE_DIR) + "/examples/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns line number of text, counting from 1; a number of 0 or less returns an empty string.
std::string Line(const std::string& text, int number) {
  std::istringstream in(text);
  std::string line;
  // The body is empty on purpose: each getline overwrites line, so after number reads it holds the
  // wanted line.
  for (int i = 0; i < number && std::getline(in, line); ++i) {
  }
  return line;
}

TEST(StrengthReduction, DividesStrengthAndTanPhiOfEverySoilLayerRecordOnly) {
  const std::string text = Example("cantilever_sheet_pile_sand_english.dat");
  const StrengthRecords found = FindStrengthRecords(text);
  ASSERT_EQ(found.fault, "");
  ASSERT_EQ(found.records.size(), 6U);  // three layers, top and bottom
  EXPECT_EQ(found.records[0].line, 19);
  const std::string reduced = ReduceStrength(text, found, 2.0);
  // tan(32 deg) / 2 = tan(17.35 deg); the comment after the values stays.
  EXPECT_EQ(Line(reduced, 19).rfind("0.0666 0 17.35061477 0.0 90.0 0.0       top: unit weight", 0), 0U)
      << Line(reduced, 19);
  // Lines outside the strength records must come back unchanged, byte for byte.
  for (int line : {1, 2, 3, 15, 18}) EXPECT_EQ(Line(reduced, line), Line(text, line)) << line;
  // F = 1 writes "0.0 32.0" back as "0 32": only the two values change.
  EXPECT_EQ(ReduceStrength(text, found, 1.0).size(), text.size() - 24U);

  // Clay: the undrained strength is divided.
  const std::string staged = Example("drilled_shaft_weak_rock_si.dat");
  const StrengthRecords rock = FindStrengthRecords(staged);
  ASSERT_EQ(rock.fault, "");
  // Reduced output must still yield the same number of records, so it can be scanned and reduced
  // again.
  EXPECT_EQ(FindStrengthRecords(ReduceStrength(staged, rock, 1.5)).records.size(), rock.records.size());
}

TEST(StrengthReduction, RefusesRecordsItCannotRewriteInPlace) {
  std::string text = Example("cantilever_sheet_pile_sand_english.dat");
  std::string repeated = text;
  // The replacement puts three values into the single token "3*0.0", so the record no longer
  // spells out its 6 values and cannot be rewritten in place; 28 is the length of the original six
  // values.
  repeated.replace(repeated.find("0.0666 0.0 32.0 0.0 90.0 0.0"), 28, "0.0666 0.0 32.0 3*0.0");
  EXPECT_NE(FindStrengthRecords(repeated).fault.find(
                "line 19: the SOIL LAYER TOP RECORD does not hold its 6 values"),
            std::string::npos);
  // An input with no soil layer records is a fault for the whole input, not an empty result.
  EXPECT_EQ(FindStrengthRecords(Example("tieback_wall_english.dat")).fault,
            "the input has no soil layers whose strength could be reduced");
  EXPECT_NE(FindStrengthRecords("TITLE\n1 0 1\n").fault.find("problem 1 cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace tolven

namespace tolven {
namespace {

TEST(WallLengthVariant, EveryStageGetsTheNewLength) {
  const std::string text = Example("three_stage_excavation_si.dat");
  const LengthRecords found = FindLengthRecords(text);
  ASSERT_EQ(found.fault, "");
  ASSERT_EQ(found.problems.size(), 3U);
  // The middle stage starts at 80 increments, so the rewrite to 60 is a real change.
  EXPECT_EQ(found.problems[1].increments, 80);
  const std::string shorter = WithIncrements(text, found, 60);
  for (const LengthRecords::Problem& p : found.problems) {
    // Only the leading increment count changes; the rest of the wall record and the section record
    // must stay as they were.
    EXPECT_EQ(Line(shorter, p.wall_line).rfind("60 0.15 0.25 1.0E-5", 0), 0U) << Line(shorter, p.wall_line);
    EXPECT_NE(Line(shorter, p.wall_line).find(" 1.0 9 100 0 0"), std::string::npos)
        << Line(shorter, p.wall_line);
    EXPECT_EQ(Line(shorter, p.section_line).rfind("0.0 9 1", 0), 0U) << Line(shorter, p.section_line);
  }
  // Scanning the rewritten text again must read back the new count, checked here on the last
  // stage.
  const LengthRecords again = FindLengthRecords(shorter);
  EXPECT_EQ(again.problems[2].increments, 60);
}

}  // namespace
}  // namespace tolven
