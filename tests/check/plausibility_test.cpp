// The plausibility warnings of mistakes that read without a fault: each
// mistake is named with its line, a near case of it is not, and the inputs
// a user starts from carry no warning at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "tolven/analysis.hpp"
#include "tolven/check.hpp"
#include "tolven/input_model.hpp"

namespace tolven {
namespace {

const std::filesystem::path kSource(TOLVEN_SOURCE_DIR);

std::string Example(const std::string& name) { return testing::ReadFile(kSource / "examples" / name); }
std::string Golden(const std::string& name) { return testing::ReadFile(kSource / "tests" / "data" / name); }

// The text with `count` lines from line n (from 1) replaced by `lines`.
std::string WithLines(const std::string& text, int n, int count, const std::string& lines) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  std::size_t end = start;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, start) + lines + "\n" + text.substr(end);
}
std::string WithLine(const std::string& text, int n, const std::string& line) {
  return WithLines(text, n, 1, line);
}

// The warnings of every problem of an analysis (solved: the equilibrium of
// the wall is checked after its solution), and whether every problem was
// read through and solved.
struct Warned {
  std::vector<Finding> found;
  bool solved = true;
};
Warned Warnings(const std::string& text) {
  Warned w;
  for (const ProblemResult& p : Analyse(text).problems) {
    w.solved = w.solved && Solved(p);
    for (const Finding& f : p.findings) w.found.push_back(f);
  }
  return w;
}

std::string Listed(const std::vector<Finding>& found) {
  std::string text;
  for (const Finding& f : found) text += "\n  line " + std::to_string(f.line) + ": " + f.message;
  return text;
}

TEST(Plausibility, EachMistakeIsNamedWithItsLineAndItsNearCaseIsNot) {
  const std::string wall = Example("generated_wall.dat");                      // English, generated
  const std::string piles = Example("soldier_pile_two_tiebacks_si.dat");       // SI, W = WA = 2.4 m
  const std::string stages = Example("three_stage_excavation_si.dat");         // three stages
  const std::string curves = Example("tieback_wall_english.dat");              // user p-y curves
  const std::string pz22 = Example("cantilever_sheet_pile_sand_english.dat");  // I 84.7 in4/ft, depth 9 in
  const std::string sheet_si = Example("tieback_wall_si.dat");                 // I 5.04E8 mm4/m
  const std::string table = Golden("pressure_given_table_english.dat");        // specified pressure table
  const std::string pile = Golden("peers/soft_clay_pile.dat");                 // soft clay, E50 0.02
  const std::string flat = "0.026041667 3.472222222 0.0 0.0 0.0 0.0";
  // Layer 2 reaching 400 in, so that two layers cover the excavation level.
  const std::string deep = WithLine(wall, 24, "4 400.0");
  // Problem 1 with two surcharges, continued (code 9) by a problem with a
  // specified pressure table.
  const std::string then_table = WithLine(wall, 30, "9") + table;
  const std::string title70(70, 'T');

  struct Case {
    const char* name;
    std::string text;
    int line;             // of the expected warning
    const char* message;  // a part of it; null: the near case, no warning
  };
  const std::vector<Case> cases = {
      {"title of 71 characters", WithLine(wall, 1, title70 + "X"), 1, "the title is 71 characters long"},
      {"title of 70 characters and trailing blanks", WithLine(wall, 1, title70 + "   "), 0, nullptr},
      {"1: H differs from the excavation level",
       WithLine(wall, 15, "96.0 12.0 12.0 150.0 240.0 1.0 0 0.0 0.0"), 15,
       "the free height H (96 in) differs from the excavation level of the wall record (240 in"},
      {"1: H within 1 % of it", WithLine(wall, 15, "241.0 12.0 12.0 150.0 240.0 1.0 0 0.0 0.0"), 0, nullptr},
      {"2: a stage's code ends the run", WithLine(stages, 55, "3"), 55,
       "ends the run after 2 problems, but the control record (line 29, field 9) gives 3 stages"},
      {"2: lines left after the last problem", WithLine(stages, 55, "3"), 56,
       "28 lines after the last problem, from line 56, are not read"},
      {"2: a note after the end", stages + "\nnote\n", 85,
       "1 line after the last problem, line 85, is not read"},
      {"2: blank lines after the end", stages + "\n   \n\n", 0, nullptr},
      {"3: W of 1 m for piles at 2.4 m", WithLine(piles, 3, "80 0.15 0.25 1.0E-5 8.0 1.0 12.0 100 0 0"), 16,
       "the width for earth pressure WA (2.4 m) differs from the reference wall width W (1 m"},
      {"3: WP wider than the spacing", WithLine(piles, 16, "8.0 2.4 3.0 20.0 20.0 1.0 0 0.0 0.0"), 16,
       "the width for soil resistance WP (3 m) is larger than the reference wall width W (2.4 m"},
      {"3: WP as wide as the spacing", WithLine(piles, 16, "8.0 2.4 2.4 20.0 20.0 1.0 0 0.0 0.0"), 0,
       nullptr},
      {"4: SI strip in metres", WithLine(piles, 18, "1\n3 20.0 3.0 3.0 0.0 1.0"), 19,
       "surcharge 1: XS = 3 mm, BS = 3 mm, less than 50 mm"},
      {"4: SI strip in millimetres", WithLine(piles, 18, "1\n3 20.0 3000.0 3000.0 0.0 1.0"), 0, nullptr},
      {"4: a strip of no width", WithLines(wall, 17, 3, "1\n3 2.0 60.0 0 0 1.0"), 17,
       "the surcharge records put no pressure on any station"},
      {"4: a strip 1 in wide", WithLines(wall, 17, 3, "1\n3 2.0 60.0 1.0 0 1.0"), 0, nullptr},
      {"5: lock-off in kips", WithLine(wall, 14, "6.0 0.217 28.5E6 15.0 15.0 8.0 40.0"), 14,
       "tie-back 1: lock-off load 40 lb is outside the usual 1000 to 2e+06 lb"},
      {"5: lock-off of 1 kip", WithLine(wall, 14, "6.0 0.217 28.5E6 15.0 15.0 8.0 1000.0"), 0, nullptr},
      {"5: modulus in ksi", WithLine(wall, 14, "6.0 0.217 28500 15.0 15.0 8.0 40000.0"), 14,
       "tie-back 1: tendon modulus 2.85e+04 psi is outside"},
      {"5: angle and unbonded length swapped", WithLine(wall, 14, "6.0 0.217 28.5E6 15.0 75.0 8.0 40000.0"),
       14,
       "angle of 75 degrees, outside the 0 to 60 degrees of ground anchors: the unbonded length (15 ft) and the "
       "angle look swapped"},
      {"5: angle of 60 degrees", WithLine(wall, 14, "6.0 0.217 28.5E6 15.0 60.0 8.0 40000.0"), 0, nullptr},
      {"6: I ten times too large", WithLine(pz22, 8, "0 0 0 847 0 0 0 0 29.0E6 0 0 0"), 8,
       "cross section 1 (top): I = 847 in4 is more than a solid section of its dimensions has (729 in4"},
      {"6: I of a solid plate", WithLine(pz22, 8, "0 0 0 729 0 0 0 0 29.0E6 0 0 0"), 0, nullptr},
      {"6: I in m4 with the SI flag", WithLine(sheet_si, 8, "0 0 0 5.04E-4 0 0 0 0 2.1E8 0 0 0"), 8,
       "I = 0.000504 mm4 is outside the 4e+05 to 8e+12 mm4 of real wall sections (a value in m4"},
      {"6: E in MPa with the SI flag", WithLine(sheet_si, 8, "0 0 0 5.04E8 0 0 0 0 2.1E5 0 0 0"), 8,
       "E = 2.1e+05 kPa is outside the 1e+06 to 3e+08 kPa"},
      {"7: cyclic loading with 0 cycles", WithLine(wall, 20, "3 0 0"), 20,
       "cyclic loading with 0 cycles: the p-y curves are generated for 100 cycles"},
      {"7: cycles written as a range", WithLine(wall, 20, "3 0 1-2"), 20, "cyclic loading with 0.01 cycles"},
      {"7: cyclic loading with 100 cycles", WithLine(wall, 20, "3 0 100"), 0, nullptr},
      {"8: soil layer count one short", WithLine(deep, 20, "2 1 0"), 27,
       "the continuation code reads like the first record of one more soil layer (soil type 4, bottom 600 in"},
      {"8: soil layer count right", deep, 0, nullptr},
      {"9: clay without E50", WithLines(pile, 20, 2, flat + "\n" + flat), 0,
       "the wall is not in equilibrium: its net forces add up to -4.2e+06 lb"},
      {"10: surcharges of an earlier problem on a pressure table", then_table, 45,
       "the pressure of 2 surcharge records of an earlier problem is added to the specified pressure table"},
      {"10: no surcharges before the pressure table", WithLines(then_table, 17, 3, "0"), 0, nullptr},
      {"10: pressure table below the tip", WithLine(table, 19, "600.0 62.0"), 19,
       "the specified pressure table goes on below the wall tip (40 ft) (from 600 in)"},
      {"10: pressure table to the tip", WithLine(table, 19, "480.0 62.0"), 0, nullptr},
      {"10: user p-y curve below the tip", WithLine(curves, 84, "90 15 1.0 1.0"), 84,
       "user p-y curve 5 at station 90 lies outside the wall, stations 0 to 80"},
      {"10: excavation below the tip, before the stop",
       WithLine(wall, 15, "500.0 12.0 12.0 150.0 240.0 1.0 0 0.0 0.0"), 15,
       "lies below the wall tip (40 ft): no p-y curve depth falls on the wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Warned warned = Warnings(c.text);
    std::vector<Finding> found = warned.found;
    // Warnings of other checks that a changed load or soil may bring.
    std::erase_if(found, [](const Finding& f) {
      return f.message.find("unit weight") != std::string::npos ||
             f.message.find("beyond the last point") != std::string::npos;
    });
    if (c.message == nullptr) {
      EXPECT_TRUE(warned.solved);
      EXPECT_TRUE(found.empty()) << Listed(found);
      continue;
    }
    const bool named = std::any_of(found.begin(), found.end(), [&](const Finding& f) {
      return f.severity == Severity::kWarning && f.line == c.line &&
             f.message.find(c.message) != std::string::npos;
    });
    EXPECT_TRUE(named) << Listed(found);
  }
}

TEST(Plausibility, TheNearCaseOfTheClayWithoutE50IsInEquilibrium) {
  const Analysis analysis = Analyse(Golden("peers/soft_clay_pile.dat"));
  ASSERT_EQ(analysis.problems.size(), 1U);
  EXPECT_TRUE(Solved(analysis.problems[0]));
  for (const Finding& f : analysis.problems[0].findings) {
    EXPECT_EQ(f.message.find("equilibrium"), std::string::npos) << f.message;
  }
}

// Inputs that trip a check on purpose; the golden cases' files are a
// contract and stay as they are.
const std::set<std::string> kGoldenWithWarnings = {
    // cyclic loading with 0 cycles: the case of the 100 cycles taken then
    "py_layers_si.dat",
    // a tapered test section whose I at its bottom (500 in4) exceeds a solid
    // disc of its 10 in diameter
    "sections_english.dat",
    // problem 3 has a title of 74 characters, cut at 70 in its report
    "solver_paths_english.dat",
    // a soft clay of 45 pcf, a buoyant unit weight below the usual range
    "soft_clay_pile.dat",
};

TEST(Plausibility, ExamplesAndGoldenCasesHaveNoWarnings) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "examples")) {
    const auto ext = entry.path().extension();
    if (ext == ".dat" || (ext == ".json" && entry.path().parent_path().filename() == "model")) {
      inputs.push_back(entry.path());
    }
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "tests" / "data")) {
    if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
  }
  int examples = 0, models = 0, excluded = 0;
  for (const std::filesystem::path& input : inputs) {
    const std::string name = input.filename().string();
    SCOPED_TRACE(input.string());
    if (kGoldenWithWarnings.contains(name)) {
      ++excluded;
      continue;
    }
    const std::string text = testing::ReadFile(input);
    Analysis analysis;
    if (input.extension() == ".json") {
      const JsonReading model = InputFromJson(text);
      ASSERT_TRUE(model.model.has_value());
      analysis = Analyse(*model.model);
      ++models;
    } else {
      analysis = Analyse(text);
      if (input.string().find("examples") != std::string::npos) ++examples;
    }
    ASSERT_FALSE(analysis.problems.empty());
    for (const ProblemResult& p : analysis.problems) {
      EXPECT_TRUE(p.findings.empty()) << "problem " << p.number << Listed(p.findings);
    }
  }
  EXPECT_GE(examples, 13);
  EXPECT_GE(models, 3);
  EXPECT_EQ(excluded, static_cast<int>(kGoldenWithWarnings.size()));
}

}  // namespace
}  // namespace tolven
