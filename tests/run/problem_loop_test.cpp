// The problem loop as a whole: headers, labels, continuation codes, the end
// of analysis and the error stops of the first records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/capacity.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

using testing::RunInput;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A problem without wall sections: title, control record, wall record.
std::string Problem(const std::string& title, const std::string& control,
                    const std::string& wall = "40 6.0 2.0 0.001 120 12 240 20 0 0") {
  return title + "\n" + control + "\n" + wall + "\n";
}

TEST(ProblemLoop, OneProblemEndsWithEndOfAnalysisInBothFiles) {
  const auto got = RunInput(Problem("SINGLE WALL", "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  EXPECT_EQ(got.result, RunResult::kDone);
  EXPECT_EQ(Count(got.out, "Time and Date of Analysis"), 1);
  EXPECT_NE(got.out.find("\n      SINGLE WALL"), std::string::npos);
  EXPECT_NE(got.out.find("\n\n\n     END OF ANALYSIS                             \n"), std::string::npos);
  EXPECT_NE(got.monitor.find("\n\n\n     END OF ANALYSIS                             \n"), std::string::npos);
  EXPECT_EQ(got.monitor.rfind(" \n\n      SINGLE WALL", 0), 0u) << got.monitor;
}

TEST(ProblemLoop, StagesAreLabelledWithTheFirstTitle) {
  const std::string input = Problem("STAGE ONE", "1 0 0 0 0 0 0 0 3 0 0 0") + "1\n" +
                            Problem("STAGE TWO", "1 0 0 0 0 0 0 0 3 0 0 0") + "2\n" +
                            Problem("STAGE THREE", "1 0 0 0 0 0 0 0 3 0 0 0") + "3\n";
  const auto got = RunInput(input);
  EXPECT_EQ(Count(got.out, "Time and Date of Analysis"), 3);
  for (const char* label :
       {"Stage No : 1  STAGE ONE", "Stage No : 2  STAGE ONE", "Stage No : 3  STAGE ONE"}) {
    // Once in the problem label, once repeated before the solution.
    EXPECT_EQ(Count(got.out, label), 2) << label;
    EXPECT_EQ(Count(got.monitor, label), 1) << label;
  }
  EXPECT_EQ(Count(got.out, "STAGE TWO"), 0);
  // Two lines holding a single blank before the second and third headers.
  EXPECT_EQ(Count(got.out, " \n \n     ====="), 2);
  EXPECT_EQ(Count(got.out, "END OF ANALYSIS"), 1);
}

TEST(ProblemLoop, ContinuationNineGivesALongTermProblem) {
  const std::string input = Problem("SHORT TERM", "1 0 0 0 0 0 0 0 1 0 0 0") + "9\n" +
                            Problem("IGNORED TITLE", "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n";
  const auto got = RunInput(input);
  EXPECT_EQ(Count(got.out, "Long Term :  SHORT TERM"), 2);
  EXPECT_EQ(Count(got.out, "IGNORED TITLE"), 0);
}

TEST(ProblemLoop, ContinuationZeroEndsWhateverTheStages) {
  const std::string input = Problem("FIRST", "1 0 0 0 0 0 0 0 3 0 0 0") + "0\n" +
                            Problem("NEVER READ", "1 0 0 0 0 0 0 0 3 0 0 0") + "3\n";
  const auto got = RunInput(input);
  EXPECT_EQ(Count(got.out, "Time and Date of Analysis"), 1);
  EXPECT_EQ(Count(got.out, "END OF ANALYSIS"), 1);
}

TEST(ProblemLoop, ContinuationCodesSetThePlotCodeOfTheClosingBlocks) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> closing;  // first lines of the closing blocks
  };
  const std::string one = "1 0 0 0 0 0 0 0 1 0 0 0";
  const std::string three = "1 0 0 0 0 0 0 0 3 0 0 0";
  const Case cases[] = {
      {"one problem", Problem("A", one) + "1\n", {" 1 41 1"}},
      {"continuation 0", Problem("A", three) + "0\n", {" 1 41 1"}},
      {"continuation 9", Problem("A", one) + "9\n" + Problem("B", one) + "1\n", {" 2 41 1", " 2 41 1"}},
      {"three stages",
       Problem("A", three) + "1\n" + Problem("B", three) + "2\n" + Problem("C", three) + "3\n",
       {" 3 41 1", " 3 41 1", " 3 41 1"}},
      {"other code", Problem("A", one) + "5\n" + Problem("B", three) + "3\n", {" 1 41 1", " 1 41 1"}},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(c.input);
    std::vector<std::string> closing;
    std::istringstream lines(got.plot);
    for (std::string line; std::getline(lines, line);) {
      if (line.size() <= 8 && line.size() > 5 && line.compare(line.size() - 5, 5, " 41 1") == 0) {
        closing.push_back(line);
      }
    }
    EXPECT_EQ(closing, c.closing) << c.name << "\n" << got.plot;
  }
}

TEST(ProblemLoop, TitleIsCutToSeventyCharacters) {
  const std::string title = std::string(70, 'A') + "TAIL";
  const auto got = RunInput(Problem(title, "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  EXPECT_EQ(got.out.find("TAIL"), std::string::npos);
  EXPECT_NE(got.out.find("      " + std::string(70, 'A') + "\n"), std::string::npos);
}

TEST(ProblemLoop, HeaderNamesTheFilesAndTheDate) {
  const auto got = RunInput(Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  EXPECT_NE(got.out.find("\n                      TOLVEN for Windows, Version 1.0.0       \n"),
            std::string::npos)
      << got.out;
  EXPECT_NE(got.out.find("\n     Name of input data file     : input.dat\n"), std::string::npos);
  EXPECT_NE(got.out.find("\n     Name of output file         : output.out\n"), std::string::npos);
  EXPECT_NE(got.out.find("\n     Name of plot output file    : plot.plot\n \n"), std::string::npos);
  EXPECT_NE(got.out.find("               Date:  "), std::string::npos);
  const std::string masked = testing::MaskHeader(got.out);
  EXPECT_NE(masked.find("               Date:  <masked>\n"), std::string::npos);
}

TEST(ControlEcho, FlagsAndHingeNote) {
  struct Case {
    const char* control;
    const char* expected;
  };
  const Case cases[] = {
      {"1 0 0 0 0 3 2 0 1 0 0 0",
       "      GENERATE EARTH PRESSURE INTERNALLY                 =  1\n"
       "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  1\n"},
      {"1 0 0 0 0 1 0 0 1 0 0 0",
       "      GENERATE EARTH PRESSURE INTERNALLY                 =  0\n"
       "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  0\n"},
      // Hinge option without tie-backs: one line holding a single blank.
      {"1 0 0 0 0 0 0 0 1 0 0 1", "      NO OF TIE BACKS                                    =  0\n \n"},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(Problem("T", c.control) + "1\n");
    EXPECT_NE(got.out.find(c.expected), std::string::npos) << c.control << "\n" << got.out;
    EXPECT_EQ(got.out.find("AASHTO"), std::string::npos);
  }
}

TEST(WallEcho, EnglishAndSiUnits) {
  struct Case {
    const char* control;
    const char* wall;
    const char* expected;
  };
  const Case cases[] = {
      {"1 0 0 0 0 0 0 0 1 0 0 0", "40 6 2 0.001 120 12 360 20 0 0",
       "      HEIGHT OF WALL                                     =     30.000 FT\n"
       "      NUMBER OF INCREMENTS                               =         40\n"
       "      INCREMENT LENGTH                                   =      6.000 IN\n"
       "      MAXIMUM ALLOWABLE DEFLECTION                       =      2.000 IN\n"
       "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-03 IN\n"
       "      MAXIMUM NUMBER OF ITERATIONS                       =         20\n"},
      {"2 0 0 0 0 0 0 0 1 0 0 0", "40 0.25 0.05 0.00001 3 1 10 20 0 0",
       "      HEIGHT OF WALL                                     =     10.000  M\n"
       "      NUMBER OF INCREMENTS                               =         40\n"
       "      INCREMENT LENGTH                                   =      0.250  M\n"
       "      MAXIMUM ALLOWABLE DEFLECTION                       =      0.050  M\n"
       "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-05  M\n"},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(Problem("T", c.control, c.wall) + "1\n");
    EXPECT_NE(got.out.find(c.expected), std::string::npos) << c.wall << "\n" << got.out;
  }
  // Maximum number of iterations 0: the three limit lines are not echoed.
  const auto zero =
      RunInput(Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0", "40 6 2 0.001 120 12 360 0 0 0") + "1\n");
  EXPECT_EQ(zero.out.find("MAXIMUM ALLOWABLE DEFLECTION"), std::string::npos);
  EXPECT_NE(zero.out.find("INCREMENT LENGTH"), std::string::npos);
}

TEST(WallEcho, OtherUnitsFlagsKeepTheLabelsOfThePreviousProblem) {
  const std::string wall = "40 6 2 0.001 120 12 360 0 0 0";
  const auto problem = [&](const char* units) {
    return Problem("T", std::string(units) + " 0 0 0 0 0 0 0 2 0 0 0", wall);
  };
  struct Case {
    std::string input;
    const char* expected;  // echo of the last problem; the height is never converted
  };
  const Case cases[] = {
      {problem("3") + "2\n",
       "      HEIGHT OF WALL                                     =    360.000  L\n"
       "      NUMBER OF INCREMENTS                               =         40\n"
       "      INCREMENT LENGTH                                   =      6.000  L\n"},
      {problem("2") + "1\n" + problem("0") + "2\n",
       "      HEIGHT OF WALL                                     =    360.000  M\n"
       "      NUMBER OF INCREMENTS                               =         40\n"
       "      INCREMENT LENGTH                                   =      6.000  M\n"},
      {problem("1") + "1\n" + problem("-1") + "2\n",
       "      HEIGHT OF WALL                                     =    360.000 FT\n"
       "      NUMBER OF INCREMENTS                               =         40\n"
       "      INCREMENT LENGTH                                   =      6.000 IN\n"},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(c.input);
    const std::size_t last = got.out.rfind("HEIGHT OF WALL");
    ASSERT_NE(last, std::string::npos) << got.out;
    EXPECT_EQ(got.out.find(c.expected, last - 6), last - 6) << c.input << "\n" << got.out;
  }
}

TEST(SpecifiedPoints, EchoAndOrder) {
  const std::string control = "1 3 0 0 0 0 0 0 1 0 0 0";
  const auto ok = RunInput(Problem("T", control) + "1 3 0.5 0\n2 3 0 0.01\n3 7 0.25 -0.002\n1\n");
  EXPECT_NE(ok.out.find("          STA      CASE       DEFLECTION        SLOPE\n"
                        "                                 IN              RAD\n"
                        "            3        1         0.500E+00         NONE\n"
                        "            3        2           NONE         0.100E-01\n"
                        "            7        3         0.250E+00     -0.200E-02\n"),
            std::string::npos)
      << ok.out;
  EXPECT_EQ(ok.out.find("STATIONS NOT IN ORDER"), std::string::npos);
  // A wall without wall sections has no stiffness: its solution is not finite.
  EXPECT_NE(ok.out.find("ERROR -- THE SOLUTION IS NOT FINITE AT STATION 0 (DEFLECTION)"), std::string::npos);

  const auto bad = RunInput(Problem("T", "1 2 0 0 0 0 0 0 1 0 0 0") + "1 3 0.5 0\n1 2 0 0\n1\n");
  EXPECT_NE(bad.out.find("\n\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n"), std::string::npos);
  EXPECT_NE(bad.out.find("END OF ANALYSIS"), std::string::npos);

  // More than 20: stopped before any of them is read (the heading is written).
  const auto many = RunInput(Problem("T", "1 21 0 0 0 0 0 0 1 0 0 0") + "1\n");
  EXPECT_NE(many.out.find("SPECIFIED DEFLECTIONS AND SLOPES"), std::string::npos);
  EXPECT_NE(many.out.find("\n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n"), std::string::npos);
  EXPECT_EQ(many.out.find("INPUT DATA FILE"), std::string::npos);
}

TEST(ErrorStops, EndTheAnalysisWithTheirMessage) {
  struct Case {
    const char* name;
    std::string input;
    const char* message;  // "" for an end without a message
  };
  const Case cases[] = {
      {"negative specified points", Problem("T", "1 -1 0 0 0 0 0 0 1 0 0 0"), ""},
      {"negative wall sections", Problem("T", "1 0 -1 0 0 0 0 0 1 0 0 0"), ""},
      {"negative iteration limit", Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0", "40 6 2 0.001 120 12 360 -1 0 0"),
       ""},
      {"increments beyond the station tables",
       Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0", "409 6 2 0.001 0 12 0 20 0 0"),
       "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"more than 20 wall sections", Problem("T", "1 0 21 0 0 0 0 0 1 0 0 0"),
       "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"specified station outside the station tables",
       Problem("T", "1 1 0 0 0 0 0 0 1 0 0 0") + "1 5000 0 0\n",
       "     ERROR -- DATA OUTSIDE THE WORKING STORAGE"},
      {"zero increment length", Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0", "40 0 2 0.001 0 12 0 20 0 0"),
       "     ERROR -- THE INCREMENT LENGTH MUST BE GREATER THAN 0"},
      {"text for a real", "T\n1 0 0 0 0 0 0 0 1 0 0 0\n40 ABC 2 0.001 0 12 0 20 0 0\n",
       "     ERROR -- INPUT DATA FILE, LINE 3: WALL RECORD, FIELD 2 (INCREMENT LENGTH): 'ABC' IS NOT A NUMBER"},
      {"real for an integer", "T\n1 0 0 1.5 0 0 0 0 1 0 0 0\n",
       "     ERROR -- INPUT DATA FILE, LINE 2: CONTROL RECORD, FIELD 4 (NUMBER OF CROSS SECTIONS): '1.5' IS NOT AN "
       "INTEGER"},
      {"file ends inside a record", "T\n1 0 0 0 0 0\n",
       "     ERROR -- INPUT DATA FILE, LINE 2: CONTROL RECORD"},
      {"file ends before the continuation code", Problem("T", "1 0 0 0 0 0 0 0 1 0 0 0"),
       "     ERROR -- INPUT DATA FILE, LINE 3: CONTINUATION CODE"},
      {"empty file", "", "     ERROR -- INPUT DATA FILE"},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(c.input);
    EXPECT_EQ(got.result, RunResult::kDone) << c.name;
    const std::size_t end = got.out.find("\n\n\n     END OF ANALYSIS");
    ASSERT_NE(end, std::string::npos) << c.name << "\n" << got.out;
    EXPECT_NE(got.monitor.find("END OF ANALYSIS"), std::string::npos) << c.name;
    if (std::string(c.message).empty()) {
      EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << c.name;
      EXPECT_EQ(got.out.find("TOO MUCH"), std::string::npos) << c.name;
    } else {
      // Two empty lines, then the message (the report may begin with them).
      const std::size_t at = got.out.find(std::string("\n\n") + c.message);
      EXPECT_NE(at, std::string::npos) << c.name << "\n" << got.out;
      EXPECT_LT(at, end) << c.name;
    }
  }
}

// The wall record's own steps come first: its echo, the three limit lines
// and the end of a negative iteration limit, then the checks of the station
// tables. A wall of no increments or with a negative increment length goes on
// to the stop its wall section brings.
TEST(ErrorStops, WallRecordStepsComeBeforeItsChecks) {
  const std::string control = "1 0 1 1 0 0 0 0 1 0 0 0";
  const std::string section =
      "0 10 1\n0 0 6 0\n'S'\n0 0 0 0 0 0 0 0\n0 0 0 1000 0 0 0 0 2.9E7 0 0 0\n0 0 0 0 0\n'S'\n0 0\n0\n0\n1\n";
  const std::string limits =
      "      MAXIMUM ALLOWABLE DEFLECTION                       =      2.000 IN\n"
      "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-03 IN\n"
      "      MAXIMUM NUMBER OF ITERATIONS                       =         20\n";
  struct Case {
    const char* name;
    std::string wall;
    bool limit_lines;
    std::string message;  // "" for an end without a message
    bool follows;         // the message follows the limit lines at once
  };
  const Case cases[] = {
      {"one past the station tables", "409 6 2 0.001 0 12 0 20 0 0", true,
       "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n", true},
      {"one past the station tables, negative iteration limit", "409 6 2 0.001 0 12 0 -1 0 0", false, "",
       true},
      {"zero increment length", "40 0 2 0.001 0 12 0 20 0 0", true,
       "\n\n     ERROR -- THE INCREMENT LENGTH MUST BE GREATER THAN 0\n", true},
      {"zero increment length, negative iteration limit", "40 0 2 0.001 0 12 0 -1 0 0", false, "", true},
      {"negative number of increments", "-1 6 2 0.001 0 12 0 20 0 0", true,
       "\n\n     ERROR -- THE NUMBER OF INCREMENTS MUST NOT BE NEGATIVE\n", true},
      {"no increments", "0 6 2 0.001 0 12 0 20 0 0", true,
       "\n\n     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END\n", false},
      {"negative increment length", "40 -6 2 0.001 0 12 0 20 0 0", true,
       "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n", false},
  };
  for (const Case& c : cases) {
    const auto got = RunInput(Problem("T", control, c.wall) + section);
    const std::string increment = "      INCREMENT LENGTH                                   =";
    const std::size_t at = got.out.find(increment);
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << got.out;
    const std::string after = got.out.substr(got.out.find('\n', at) + 1);
    const std::size_t end = after.find("\n\n     END OF ANALYSIS");
    ASSERT_NE(end, std::string::npos) << c.name << "\n" << got.out;
    EXPECT_EQ(after.starts_with(limits), c.limit_lines) << c.name << "\n" << after;
    if (c.message.empty()) {
      EXPECT_EQ(after.find("ERROR"), std::string::npos) << c.name;
      EXPECT_EQ(after.find("TOO MUCH"), std::string::npos) << c.name;
      EXPECT_EQ(end, 0u) << c.name << "\n" << after;
      continue;
    }
    const std::size_t message = after.find(c.message);
    ASSERT_NE(message, std::string::npos) << c.name << "\n" << after;
    EXPECT_LT(message, end) << c.name;
    if (c.follows) {
      EXPECT_EQ(message, limits.size()) << c.name << "\n" << after;
    }
  }
}

// Soil layers are limited by the curves they make, not by their number:
// layers above the excavation level make no p-y layer, and a file of more
// curves than the solver's table holds is refused where it is read back,
// after its count line (error stream and plot output file).
TEST(ProblemLoop, SoilLayersAreLimitedByTheCurvesTheyMake) {
  struct Case {
    const char* name;
    int above, below, user;  // soil layers above and below the excavation level; user curves
    int curves;              // count line of the generated p-y curve file
    bool refused;
  };
  const Case cases[] = {
      {"53 layers, 50 above the excavation level", 50, 3, 0, 15, false},
      {"52 layers below it and 3 user curves fill the table", 0, 52, 3, 263, false},
      {"one user curve more", 0, 52, 4, 264, true},
      {"53 layers below it", 0, 53, 0, 265, true},
  };
  for (const Case& c : cases) {
    // 400 increments of 6 in; excavation level at 1100 in with layers above
    // it, else at 240 in; layers 20 in thick above it and 40 in below.
    const double H = c.above > 0 ? 1100.0 : 240.0;
    std::string input =
        Problem("SOIL LAYERS", "1 0 1 1 0 0 2 " + std::to_string(c.user) + " 1 0 0 0",
                "400 6 100 0.001 0 12 2400 10 0 0") +
        "0 200 1\n0 0 6 0\n'S'\n0 0 0 0 0 0 0 0\n0 0 0 1000 0 0 0 0 2.9E7 0 0 0\n0 0 0 0 0\n'S'\n"
        "0 0\n0\n0\n" +
        std::to_string(H) + " 12 12 5000 5000 1 0 0 0\n0 0 0 0 0 0\n0\n" + std::to_string(c.above + c.below) +
        " 1 0\n";
    for (int i = 1; i <= c.above + c.below; ++i) {
      const double bottom = i <= c.above ? 20.0 * i : H + 40.0 * (i - c.above);
      input += "1 " + std::to_string(bottom) + "\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n";
    }
    for (int u = 1; u <= c.user; ++u) input += std::to_string(u) + " 2 1 1\n0 0\n1 -10\n";
    input += "1\n";
    const auto got = RunInput(input);
    const std::string count = " " + std::to_string(c.curves) + "\n";
    EXPECT_EQ(got.curves.substr(0, count.size()), count) << c.name;
    EXPECT_TRUE(got.err.ends_with(count)) << c.name << "\n" << got.err;
    EXPECT_NE(got.plot.find(" 1" + count), std::string::npos) << c.name;
    // Refused after every curve was generated and echoed.
    const std::size_t refused = got.out.find("TOO MUCH DATA FOR AVAILABLE STORAGE");
    EXPECT_EQ(refused != std::string::npos, c.refused) << c.name << "\n" << got.out;
    if (c.refused) {
      EXPECT_GT(refused, got.out.rfind("AT THE BACKFILL SIDE")) << c.name;
    }
    EXPECT_EQ(got.out.find("NUMBER OF ITERATIONS :") != std::string::npos, !c.refused) << c.name;
  }
}

TEST(AnalyseFolder, RunsInTheirOwnFoldersSideBySide) {
  // Two runs in one process do not share working storage.
  const auto a = RunInput(Problem("ENGLISH", "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  const auto b = RunInput(Problem("METRIC", "2 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  const auto c = RunInput(Problem("ENGLISH", "1 0 0 0 0 0 0 0 1 0 0 0") + "1\n");
  EXPECT_EQ(testing::MaskHeader(a.out), testing::MaskHeader(c.out));
  EXPECT_NE(b.out.find(" M\n"), std::string::npos);
}

// The report before and from the heading of stage 2 (all of it first, the
// second part empty, when there is no stage 2).
std::pair<std::string, std::string> SplitAtStage2(const std::string& report) {
  const std::size_t second = report.find("Stage No : 2");
  if (second == std::string::npos) return {report, ""};
  return {report.substr(0, second), report.substr(second)};
}

TEST(ProblemLoop, AProblemWithoutWallSectionsReportsNoEarlierRestraints) {
  // Stage 1 has a couple and a restraint; stage 2 has no wall sections and
  // therefore neither.
  const std::string stage1 =
      Problem("STAGE", "1 1 1 1 0 0 0 0 2 0 0 0", "20 6 100 0.001 0 12 120 10 0 0") +
      "1 0 0.0 0.0\n"
      "0 10 1\n"
      "0 0 0 0\n'S'\n0 0 0 0 0 0 0 0\n0 0 0 1000 0 0 0 0 2.9E7 0 0 0\n0 0 0 0 0\n'S'\n0 0\n"
      "1\n1 10 10 0 5000 0\n"
      "1\n20 20 1 500 0\n"
      "1\n";
  const std::string stage2 =
      Problem("STAGE", "1 0 0 0 0 0 0 0 2 0 0 0", "10 6 100 0.001 0 12 60 10 0 0") + "2\n";
  const auto [first_part, second_part] = SplitAtStage2(RunInput(stage1 + stage2).out);
  ASSERT_FALSE(second_part.empty()) << first_part;
  EXPECT_NE(first_part.find("RESTRAINT"), std::string::npos) << first_part;
  EXPECT_EQ(second_part.find("RESTRAINT"), std::string::npos) << second_part;
}

TEST(ProblemLoop, AProblemWithoutWallSectionsReportsNoEarlierTieBacks) {
  // Stage 1 has a tie-back at station 10; stage 2 counts one tie-back in its
  // control record but has no wall sections, so it reads none.
  const std::string stage1 =
      Problem("STAGE", "1 0 1 1 0 0 0 0 2 0 1 0", "20 6 100 0.001 0 12 120 10 0 0") +
      "0 10 1\n"
      "0 0 6 0\n'S'\n0 0 0 0 0 0 0 0\n0 0 0 1000 0 0 0 0 2.9E7 0 0 0\n0 0 0 0 0\n'S'\n0 0\n"
      "1\n1 5 5 100 0 0\n"
      "1\n20 20 1 500 0\n"
      "5 0.5 2.85E7 10 0 8 1000\n"
      "1\n";
  const std::string stage2 =
      Problem("STAGE", "1 0 0 0 0 0 0 0 2 0 1 0", "10 6 100 0.001 0 12 60 10 0 0") + "2\n";
  const auto got = RunInput(stage1 + stage2);
  const auto [first_part, second_part] = SplitAtStage2(got.out);
  ASSERT_FALSE(second_part.empty()) << first_part;
  EXPECT_NE(first_part.find("TIE BACK RESULTS"), std::string::npos) << first_part;
  EXPECT_EQ(second_part.find("TIE BACK RESULTS"), std::string::npos) << second_part;
  // The control echo still shows the count as read from the control record.
  EXPECT_NE(second_part.find("NO OF TIE BACKS                                    =  1\n"), std::string::npos)
      << second_part;
  // Closing blocks: stage 1 lists its tie-back, stage 2 (stations 0 to 10,
  // English units) none.
  EXPECT_NE(got.plot.find(" 1\n     1     10"), std::string::npos) << got.plot;
  const std::size_t last_block = got.plot.rfind(" 11 1\n");
  ASSERT_NE(last_block, std::string::npos) << got.plot;
  EXPECT_EQ(got.plot.substr(got.plot.size() - 3), " 0\n") << got.plot;
}

TEST(AnalyseFolder, RunsInParallelThreadsGiveTheSequentialResults) {
  const std::string input =
      testing::ReadFile(std::filesystem::path(TOLVEN_SOURCE_DIR) / "examples" / "tieback_wall_english.dat");
  ASSERT_FALSE(input.empty());
  const auto alone = RunInput(input);
  std::vector<testing::CaseOutput> results(4);
  std::vector<std::thread> threads;
  threads.reserve(results.size());
  for (auto& result : results) threads.emplace_back([&result, &input] { result = RunInput(input); });
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    EXPECT_EQ(testing::MaskHeader(result.out), testing::MaskHeader(alone.out));
    EXPECT_EQ(result.plot, alone.plot);
    EXPECT_EQ(result.monitor, alone.monitor);
  }
}

// A file of the run on a full disk: the run goes on, the file is named on the
// error stream and the call returns 2. The generated p-y curve file and the
// pressure distribution file are not read back incomplete.
TEST(AnalyseFolder, FileThatCannotBeWrittenCompletelyIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* name;
    const char* input;  // under tests/data
    int line;           // NAMES.dat line that names /dev/full (6..10)
    const char* message;
  };
  const char* pressure = "pressure_generated_english.dat";
  const char* curves = "py_sand_clay_english.dat";
  const Case cases[] = {
      {"output file", pressure, 6, nullptr},
      {"plot output file", pressure, 7, "END OF ANALYSIS"},
      {"iteration monitoring file", curves, 8, "END OF ANALYSIS"},
      {"generated p-y curve file", curves, 9, "ERROR -- CANNOT WRITE THE GENERATED P-Y CURVE FILE"},
      {"pressure distribution file", pressure, 10, "ERROR -- CANNOT WRITE THE PRESSURE DISTRIBUTION FILE"},
  };
  for (const Case& c : cases) {
    const auto folder = testing::MakeTempFolder("full");
    std::filesystem::copy_file(std::filesystem::path(TOLVEN_SOURCE_DIR) / "tests/data" / c.input,
                               folder / "in.dat");
    std::vector<std::string> names = {"v",     "",       "",       "0",     "in.dat",
                                      "o.out", "p.plot", "m.iter", "c.pyc", "q.prs"};
    names[static_cast<std::size_t>(c.line - 1)] = "/dev/full";
    {
      std::ofstream file(folder / "NAMES.dat");
      for (const std::string& name : names) file << name << '\n';
    }
    std::ostringstream err;
    EXPECT_EQ(AnalyseFolder(folder, err), RunResult::kWriteFailed) << c.name;
    EXPECT_EQ(Count(err.str(), " ERROR -- THE FILE /dev/full COULD NOT BE WRITTEN COMPLETELY\n"), 1)
        << c.name << "\n"
        << err.str();
    if (c.message != nullptr) {
      const std::string out = testing::ReadFile(folder / "o.out");
      EXPECT_NE(out.find(c.message), std::string::npos) << c.name;
      EXPECT_NE(out.find("END OF ANALYSIS"), std::string::npos) << c.name;
    }
    std::filesystem::remove_all(folder);
  }
}

// A symbolic link where an output file goes, to a file of someone else, to
// nowhere or to a folder: nothing is written through it, the link is named.
// Report, plot and monitoring file: the call ends before the analysis (2);
// the generated p-y curve and pressure files: an error stop of the problem.
TEST(AnalyseFolder, OutputsAreNeverWrittenThroughALink) {
  namespace fs = std::filesystem;
  struct Case {
    int line;             // NAMES.dat line that names the link (6..10)
    const char* target;   // what the link points to, under the folder
    const char* message;  // in the report, or none: the call ends at once
  };
  const char* curves = "ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE";
  const char* pressure = "ERROR -- CANNOT OPEN THE PRESSURE DISTRIBUTION FILE";
  const Case cases[] = {
      {6, "victim", nullptr},  {6, "nowhere", nullptr},  {6, "folder", nullptr},
      {7, "nowhere", nullptr}, {8, "victim", nullptr},   {9, "victim", curves},
      {9, "nowhere", curves},  {10, "victim", pressure}, {10, "folder", pressure},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.line) + " -> " + c.target;
    const auto folder = testing::MakeTempFolder("link");
    fs::copy_file(fs::path(TOLVEN_SOURCE_DIR) / "tests/data" /
                      (c.line == 10 ? "pressure_generated_english.dat" : "py_sand_clay_english.dat"),
                  folder / "in.dat");
    std::ofstream(folder / "victim") << "NOT OURS\n";
    fs::create_directory(folder / "folder");
    std::vector<std::string> names = {"v",     "",       "",       "0",     "in.dat",
                                      "o.out", "p.plot", "m.iter", "c.pyc", "q.prs"};
    const std::string link = names[static_cast<std::size_t>(c.line - 1)];
    fs::create_symlink(c.target, folder / link);
    {
      std::ofstream file(folder / "NAMES.dat");
      for (const std::string& n : names) file << n << '\n';
    }
    std::ostringstream err;
    const RunResult result = AnalyseFolder(folder, err);
    EXPECT_NE(err.str().find(" ERROR -- THE FILE " + link +
                             " IS A SYMBOLIC LINK: NO FILE IS WRITTEN THROUGH A LINK\n"),
              std::string::npos)
        << name << "\n"
        << err.str();
    if (c.message == nullptr) {
      EXPECT_EQ(result, RunResult::kNoNames) << name;
      EXPECT_NE(err.str().find(" ERROR -- CANNOT OPEN THE FILE " + link + "\n"), std::string::npos) << name;
    } else {
      EXPECT_EQ(result, RunResult::kDone) << name;
      EXPECT_NE(testing::ReadFile(folder / "o.out").find(c.message), std::string::npos) << name;
    }
    EXPECT_EQ(testing::ReadFile(folder / "victim"), "NOT OURS\n") << name;
    EXPECT_FALSE(fs::exists(folder / "nowhere")) << name;
    EXPECT_TRUE(fs::is_empty(folder / "folder")) << name;
    EXPECT_TRUE(fs::is_symlink(folder / link)) << name;
    fs::remove_all(folder);
  }
}

// An input data file whose first line never ends (a device that gives NUL
// characters for ever): a fault in the report, not a run out of memory.
TEST(AnalyseFolder, InputLineThatNeverEndsIsAFault) {
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
  const auto folder = testing::MakeTempFolder("zero");
  std::ofstream(folder / "NAMES.dat") << "v\n\n\n0\n/dev/zero\no.out\np.plot\nm.iter\nc.pyc\nq.prs\n";
  std::ostringstream err;
  EXPECT_EQ(AnalyseFolder(folder, err), RunResult::kDone);
  const std::string out = testing::ReadFile(folder / "o.out");
  EXPECT_NE(
      out.find("     ERROR -- INPUT DATA FILE, LINE 1: TITLE RECORD: LINE LONGER THAN 4194304 CHARACTERS\n"),
      std::string::npos);
  EXPECT_NE(out.find("END OF ANALYSIS"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(AnalyseFolder, NamesProblemsEndTheCall) {
  struct Case {
    const char* name;
    std::optional<std::string> names;  // none: no NAMES.dat
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"three lines", "v\n\n\n"},
      {"fourth line not an integer", "v\n\n\nX\nin.dat\no\np\nm\nc\nq\n"},
      {"nine lines", "v\n\n\n0\nin.dat\no\np\nm\nc\n"},
      {"input file missing", "v\n\n\n0\nmissing.dat\no\np\nm\nc\nq\n"},
      {"a line too long", "v\n\n\n0\nin.dat\no" + std::string(kMaxInputLineLength, ' ') + "\np\nm\nc\nq\n"},
  };
  for (const Case& c : cases) {
    const auto folder = testing::MakeTempFolder("names");
    if (c.names) std::ofstream(folder / "NAMES.dat") << *c.names;
    std::ofstream(folder / "in.dat") << "T\n";
    std::ostringstream err;
    EXPECT_EQ(AnalyseFolder(folder, err), RunResult::kNoNames) << c.name;
    if (std::string(c.name) != "input file missing") {
      EXPECT_EQ(err.str(),
                " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n")
          << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "o")) << c.name;
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace tolven
