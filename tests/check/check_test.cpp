// Checks through the public interface: the findings of tolven::Check and the
// same warnings on the problems of an analysis.
#include "tolven/check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/checks.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

// A pipe pile in soft clay (English units) whose unit weight of 0.026 pci
// lies below the usual range; it closes.
std::string PileText() {
  return testing::ReadFile(std::string(TOLVEN_SOURCE_DIR) + "/tests/data/peers/soft_clay_pile.dat");
}

// The text with its n-th line (from 1) replaced.
std::string WithLine(std::string text, int n, const std::string& line) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, line);
}

struct Expected {
  Severity severity;
  int line;
  const char* record;
  int field;
  const char* message_start;
};

// A deflection beyond the last point of a p-y curve is a warning only where
// the curve's end segment still rises: a flat end (the ultimate resistance
// reached) extended gives that resistance, as the soil would.
TEST(Check, DeflectionBeyondACurveWarnsOnlyWhereItsEndRises) {
  const struct {
    const char* name;
    std::vector<double> p;
    double deflection;
    bool warns;
  } cases[] = {
      {"rising end, beyond it", {30.0, 20.0, 0.0, -20.0, -30.0}, 0.3, true},
      {"rising end, within it", {30.0, 20.0, 0.0, -20.0, -30.0}, 0.15, false},
      {"flat end, beyond it", {30.0, 30.0, 0.0, -30.0, -30.0}, 0.3, false},
      {"flat end on the other side, beyond the rising one", {30.0, 30.0, 0.0, -20.0, -30.0}, -0.3, false},
      {"rising end on the negative side, beyond it", {30.0, 20.0, 0.0, -30.0, -30.0}, -0.3, true},
  };
  for (const auto& c : cases) {
    ProblemResult problem;
    problem.number = 1;
    problem.units = 1;
    problem.stations = {StationRow{0, 0.0, c.deflection}, StationRow{1, 1.0, 0.0}};
    SolverCurve curve;
    curve.y = {-0.2, -0.1, 0.0, 0.1, 0.2};
    curve.p = c.p;
    problem.py_curves = {curve};
    const std::vector<Finding> found = CheckDeflectionsOnCurves(problem);
    EXPECT_EQ(!found.empty(), c.warns) << c.name;
  }
}

TEST(Check, FindingsNameTheirLineRecordAndField) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Expected> found;
  };
  const std::string pile = PileText();
  const std::vector<Case> cases = {
      {"warnings of a problem that reads through",
       pile,
       {{Severity::kWarning, 20, "SOIL LAYER TOP RECORD", 0, "soil layer 1 (top): unit weight 0.02604 pci"},
        {Severity::kWarning, 21, "SOIL LAYER BOTTOM RECORD", 0,
         "soil layer 1 (bottom): unit weight 0.02604"}}},
      {"an input fault ends the problem before its warnings",
       WithLine(pile, 3, "210 ABC 100.0 1.0E-5 0.0 24.0 840.0 500 0 0"),
       {{Severity::kError, 3, "WALL RECORD", 2, "'ABC' IS NOT A NUMBER"}}},
      {"a clean input",
       WithLine(WithLine(pile, 20, "0.05 3.47 0.0 0.02 0.0 0.0"), 21, "0.05 3.47 0.0 0.02 0.0 0.0"),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Finding> found = Check(c.text);
    ASSERT_EQ(found.size(), c.found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Expected& e = c.found[i];
      EXPECT_EQ(found[i].severity, e.severity) << i;
      EXPECT_EQ(found[i].problem, 1) << i;
      EXPECT_EQ(found[i].line, e.line) << i;
      EXPECT_EQ(found[i].record, e.record) << i;
      EXPECT_EQ(found[i].field, e.field) << i;
      EXPECT_EQ(found[i].message.rfind(e.message_start, 0), 0U) << found[i].message;
    }
  }
}

TEST(Check, AnAnalysisCarriesTheSameWarningsOnItsProblems) {
  const std::string pile = PileText();
  const std::vector<Finding> checked = Check(pile);
  const Analysis analysis = Analyse(pile);
  ASSERT_EQ(analysis.problems.size(), 1U);
  const ProblemResult& p = analysis.problems[0];
  EXPECT_TRUE(Solved(p));
  ASSERT_EQ(p.findings.size(), checked.size());
  for (std::size_t i = 0; i < checked.size(); ++i) {
    EXPECT_EQ(p.findings[i].line, checked[i].line);
    EXPECT_EQ(p.findings[i].message, checked[i].message);
  }
  ASSERT_FALSE(analysis.records.empty());
  EXPECT_EQ(analysis.records.front().record, "TITLE RECORD");
  EXPECT_EQ(analysis.records.front().line, 1);
}

// Every front end reads the likely cause of an early end from the engine:
// the end finding's message carries the problem's end note.
TEST(Check, AnEarlyEndCarriesItsLikelyCause) {
  const std::string pile = PileText();
  const struct {
    const char* name;
    std::string text;
    const char* cause;
  } cases[] = {
      {"a comment line before the title", "# pile\n" + pile,
       "line 1 starts with '#', but the input has no comment lines"},
      {"a missing continuation code", pile.substr(0, pile.rfind('\n', pile.size() - 2) + 1),
       "the file ends where the continuation code of problem 1 belongs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Finding> found = Check(c.text);
    ASSERT_FALSE(found.empty());
    const Finding& end = found.back();
    EXPECT_EQ(end.severity, Severity::kError);
    EXPECT_NE(end.message.find("; likely cause: " + std::string(c.cause)), std::string::npos) << end.message;
    const Analysis analysis = Analyse(c.text);
    ASSERT_FALSE(analysis.problems.empty());
    EXPECT_EQ(analysis.problems.back().end_note.rfind(c.cause, 0), 0U) << analysis.problems.back().end_note;
  }
}

// A byte-order mark at the start of the file is no part of the title: the
// files of the run are those of the file without it.
TEST(Check, AByteOrderMarkIsSkipped) {
  const std::string pile = PileText();
  AnalysisOptions options;
  options.time = HeaderTime{};
  const Analysis plain = Analyse(pile, options);
  const Analysis marked = Analyse("\xEF\xBB\xBF" + pile, options);
  ASSERT_EQ(marked.problems.size(), 1U);
  EXPECT_EQ(marked.problems[0].title, plain.problems[0].title);
  ASSERT_EQ(marked.files.size(), plain.files.size());
  for (std::size_t i = 0; i < plain.files.size(); ++i) EXPECT_EQ(marked.files[i].text, plain.files[i].text);
}

}  // namespace
}  // namespace tolven
