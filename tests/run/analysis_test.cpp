// In-memory analyses: the same texts as a run in a folder, structured
// results that agree with the report, faults and stops as results, and
// analyses in parallel threads.
#include "tolven/analysis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "format/layout.hpp"
#include "run/engine.hpp"
#include "run/run.hpp"
#include "support/test_support.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

// The names testing::RunInput writes into NAMES.dat.
AnalysisOptions FolderNames() {
  // Only the names are changed from the defaults, so Analyse uses the same file names that
  // testing::RunInput writes into NAMES.dat, and the two runs can be compared text for text.
  AnalysisOptions options;
  // Aggregate initialisation fills RunNames by position, so these seven strings must stay in its
  // field order: a version string, then the input, report, plot, monitoring, curves and pressure
  // names.
  options.names = RunNames{"1.0.0",        "input.dat",       "output.out",       "plot.plot",
                           "monitor.iter", "curves.pycurves", "pressure.pressure"};
  return options;
}

// A fixed header time makes two analyses of one input give byte-equal report texts, which
// SameResults needs because it compares whole file texts.
AnalysisOptions FixedTime() {
  AnalysisOptions options;
  options.time = HeaderTime{2026, 3, 14, 9, 5, 7};
  return options;
}

// A role whose file was not written gives nullptr from File; mapping it to an empty string lets it
// compare equal to the empty text a folder run leaves for that file.
std::string Text(const Analysis& a, FileRole role) {
  const std::string* text = a.File(role);
  return text == nullptr ? std::string() : *text;
}

// Collects every .dat input under tests/data and examples in the source tree. Sorting fixes the
// order, because directory_iterator gives none, so an input index in a failure message names the
// same file on each run.
std::vector<fs::path> EveryInput() {
  std::vector<fs::path> inputs;
  for (const char* folder : {"tests/data", "examples"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVEN_SOURCE_DIR) / folder)) {
      if (entry.path().extension() == ".dat") inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// The path is relative to the source tree, for example "examples/tieback_wall_english.dat".
std::string ReadInput(const std::string& relative) {
  return testing::ReadFile(fs::path(TOLVEN_SOURCE_DIR) / relative);
}

TEST(Analysis, TextsEqualTheFilesOfAFolderRun) {
  const std::vector<fs::path> inputs = EveryInput();
  // At least 15 inputs are required, so a wrong source path cannot leave an empty loop that passes
  // without checking anything.
  ASSERT_GE(inputs.size(), 15u);
  for (const fs::path& path : inputs) {
    const std::string input = testing::ReadFile(path);
    const testing::CaseOutput folder = testing::RunInput(input);
    const Analysis memory = Analyse(input, FolderNames());
    const std::string name = path.filename().string();
    EXPECT_EQ(memory.status, folder.result) << name;
    // The report header holds the run's date and time, so both reports pass through
    // testing::MaskHeader before they are compared.
    EXPECT_EQ(testing::MaskHeader(Text(memory, FileRole::kReport)), testing::MaskHeader(folder.out)) << name;
    EXPECT_EQ(Text(memory, FileRole::kPlot), folder.plot) << name;
    EXPECT_EQ(Text(memory, FileRole::kMonitor), folder.monitor) << name;
    EXPECT_EQ(Text(memory, FileRole::kCurves), folder.curves) << name;
    EXPECT_EQ(Text(memory, FileRole::kPressure), folder.pressure) << name;
    // The error stream of the in-memory run must match the folder run's err text exactly,
    // including a stop code such as "1\n".
    EXPECT_EQ(memory.errors, folder.err) << name;
    EXPECT_FALSE(memory.problems.empty()) << name;
  }
}

TEST(Analysis, FilesCarryTheirNamesAndOnlyWrittenFilesAppear) {
  // With default options every name is built on the base "input". This example reads its curves
  // and loads as records, so only the report, plot and monitoring files are written.
  const Analysis a = Analyse(ReadInput("examples/tieback_wall_english.dat"));
  ASSERT_EQ(a.files.size(), 3u);  // user curves, loads as records: nothing generated
  EXPECT_EQ(a.files[0].name, "input.out");
  EXPECT_EQ(a.files[1].name, "input.plot");
  EXPECT_EQ(a.files[2].name, "input.iter");
  // A role that was never written has no entry, and File returns nullptr rather than an empty
  // file.
  EXPECT_EQ(a.File(FileRole::kCurves), nullptr);
  EXPECT_NE(Text(a, FileRole::kReport).find("Version 1.0.0"), std::string::npos);

  // Generated curves and pressures add their two files after the three that the first example
  // writes, with the curves first.
  const Analysis generated = Analyse(ReadInput("examples/generated_wall.dat"));
  ASSERT_EQ(generated.files.size(), 5u);
  EXPECT_EQ(generated.files[3].name, "input.pycurves");
  EXPECT_EQ(generated.files[4].name, "input.pressure");
}

TEST(Analysis, FixedTimeGoesIntoTheHeader) {
  const Analysis a = Analyse(ReadInput("examples/tieback_wall_si.dat"), FixedTime());
  // The header's date line is indented by 15 spaces, and hours, minutes and seconds are each
  // padded to two digits.
  EXPECT_NE(Text(a, FileRole::kReport).find("               Date:  March 14, 2026     Time:  09:05:07\n"),
            std::string::npos);
  // Every month by its name; a month out of range leaves the date line out.
  const struct {
    // The year goes into a four-character field: a three-digit year is padded with a space, and a
    // five-digit year fills the field with asterisks.
    HeaderTime time;
    const char* line;
  } months[] = {
      {{2024, 1, 1, 0, 0, 0}, "Date:  January 01, 2024     Time:  00:00:00\n"},
      {{2025, 2, 28, 23, 59, 59}, "Date:  February 28, 2025     Time:  23:59:59\n"},
      {{999, 3, 9, 7, 8, 9}, "Date:  March 09,  999     Time:  07:08:09\n"},
      {{2026, 4, 30, 12, 0, 1}, "Date:  April 30, 2026     Time:  12:00:01\n"},
      {{2026, 5, 5, 5, 5, 5}, "Date:  May 05, 2026     Time:  05:05:05\n"},
      {{2026, 6, 15, 18, 30, 0}, "Date:  June 15, 2026     Time:  18:30:00\n"},
      {{2026, 7, 4, 1, 2, 3}, "Date:  July 04, 2026     Time:  01:02:03\n"},
      {{2026, 8, 31, 10, 10, 10}, "Date:  August 31, 2026     Time:  10:10:10\n"},
      {{2026, 9, 1, 9, 0, 0}, "Date:  September 01, 2026     Time:  09:00:00\n"},
      {{2026, 10, 10, 22, 22, 22}, "Date:  October 10, 2026     Time:  22:22:22\n"},
      {{2026, 11, 11, 11, 11, 11}, "Date:  November 11, 2026     Time:  11:11:11\n"},
      {{12026, 12, 25, 0, 0, 59}, "Date:  December 25, ****     Time:  00:00:59\n"},
      {{2026, 13, 1, 0, 0, 0}, nullptr},
      {{2026, 0, 1, 0, 0, 0}, nullptr},
  };
  // A fresh analysis runs for each header time, so one case's time cannot reach another case's
  // report.
  for (const auto& m : months) {
    AnalysisOptions options;
    options.time = m.time;
    const std::string report =
        Text(Analyse(ReadInput("examples/tieback_wall_si.dat"), options), FileRole::kReport);
    // A null line marks a month outside 1 to 12, for which the report must hold no "Date:" at all.
    if (m.line == nullptr) {
      EXPECT_EQ(report.find("Date:"), std::string::npos) << "month " << m.time.month;
    } else {
      EXPECT_NE(report.find(std::string(15, ' ') + m.line), std::string::npos) << m.line;
    }
  }
}

// The tables of the results, written with the report's own layouts, stand
// in the report as they are.
TEST(Analysis, StationAndTieBackTablesReproduceTheReport) {
  const Analysis a = Analyse(ReadInput("examples/tieback_wall_english.dat"));
  // The later index checks rely on a completed run of exactly one problem.
  ASSERT_EQ(a.status, RunResult::kDone);
  ASSERT_EQ(a.problems.size(), 1u);
  const ProblemResult& p = a.problems[0];
  const std::string& report = Text(a, FileRole::kReport);
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.title, "TIED-BACK PZ27 SHEET-PILE WALL, 20 FT CUT IN SAND, TWO TIE-BACKS");
  EXPECT_EQ(p.stage_label, p.title);
  EXPECT_EQ(p.units, 1);
  EXPECT_EQ(p.end_state, EndState::CLOSED);
  EXPECT_EQ(p.end, ProblemEnd::kCompleted);
  // The iteration count is right-aligned in a three-character field, so one digit gets two spaces
  // and two digits get one. The padding here assumes fewer than 100 iterations.
  EXPECT_NE(report.find("     NUMBER OF ITERATIONS : " + std::string(p.iterations < 10 ? "  " : " ") +
                        std::to_string(p.iterations) + "\n"),
            std::string::npos);

  ASSERT_EQ(p.stations.size(), 81u);
  // 80 increments of 6.0 in give 480 in, so the last station, index 80, lies at 40 ft.
  EXPECT_DOUBLE_EQ(p.stations[80].depth, 40.0);  // feet
  std::string station_lines;
  // The row layout the report uses for the station table: a four-digit station number, then nine
  // scaled E fields. Joining every formatted row and finding the whole block checks that all 81
  // rows stand consecutively and in order.
  const Layout station_row("(2X,I4,2X,1P,E10.3,1P,7E12.3)");
  for (const StationRow& r : p.stations) {
    const FieldValue values[] = {
        std::int64_t{r.station}, r.depth,     r.deflection, r.slope, r.moment, r.shear,
        r.soil_reaction,         r.net_force, r.EI};
    // Each row fits one output line, so only the first formatted line is taken.
    station_lines += station_row.Format(values)[0] + "\n";
  }
  EXPECT_NE(report.find(station_lines), std::string::npos);

  ASSERT_EQ(p.tiebacks.size(), 2u);
  EXPECT_EQ(p.tiebacks[0].station, 10);
  EXPECT_DOUBLE_EQ(p.tiebacks[1].prestress, 40000.0);
  EXPECT_LT(p.tiebacks[1].force_per_tie_back, 0.0);  // tension
  std::string tie_back_lines;
  // The tie-back row layout allows up to eight E15.4 fields. Only the horizontal force, the force
  // per station and the force per tie-back are given, and they match the three force columns of
  // the TIE BACK RESULTS table.
  const Layout tie_back_row("(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))");
  for (const TieBackRow& t : p.tiebacks) {
    const FieldValue values[] = {
        std::int64_t{t.number}, std::int64_t{t.station}, t.depth, t.horizontal_force, t.force,
        t.force_per_tie_back};
    tie_back_lines += tie_back_row.Format(values)[0] + "\n";
  }
  EXPECT_NE(report.find(tie_back_lines), std::string::npos);

  // Five user curves, p per length of wall as given.
  ASSERT_EQ(p.py_curves.size(), 5u);
  // The first curve stands at station 42 and has 15 points. Its first p value is compared as given
  // in the input, with no conversion by wall width.
  EXPECT_EQ(p.py_curves[0].station, 42);
  EXPECT_EQ(p.py_curves[0].y.size(), 15u);
  EXPECT_NEAR(p.py_curves[0].p.front(), 97.44, 1e-9);
  EXPECT_TRUE(p.pressure.empty());  // earth pressure option 0
}

// The label of each problem: its kind, its text as the report writes it and
// the excavation level of its wall record.
TEST(Analysis, ProblemLabelsAreTheReportsOwn) {
  // Builds a minimal problem: a title, a control record whose ninth field is the number of stages,
  // a wall record whose fifth field of 120 becomes the excavation level, and a continuation code.
  const auto problem = [](const std::string& title, int stages, int continuation) {
    return title + "\n1 0 0 0 0 0 0 0 " + std::to_string(stages) +
           " 0 0 0\n40 6.0 2.0 0.001 120 12 240 20 0 0\n" + std::to_string(continuation) + "\n";
  };
  struct Case {
    std::string input;
    std::vector<std::string> labels;
    std::vector<StageKind> kinds;
  };
  // In a staged input every stage label carries the first stage's title. Continuation code 9 after
  // a single problem makes the next problem a long-term one labelled with the first title, and its
  // own title "IGNORED" never appears.
  const Case cases[] = {
      {problem("SINGLE WALL", 1, 1), {"SINGLE WALL"}, {StageKind::kSingle}},
      {problem("STAGE ONE", 2, 1) + problem("STAGE TWO", 2, 2),
       {"Stage No : 1  STAGE ONE", "Stage No : 2  STAGE ONE"},
       {StageKind::kStage, StageKind::kStage}},
      {problem("SHORT TERM", 1, 9) + problem("IGNORED", 1, 1),
       {"SHORT TERM", "Long Term :  SHORT TERM"},
       {StageKind::kSingle, StageKind::kLongTerm}},
  };
  for (const Case& c : cases) {
    const Analysis a = Analyse(c.input);
    ASSERT_EQ(a.problems.size(), c.labels.size()) << c.input;
    for (std::size_t k = 0; k < c.labels.size(); ++k) {
      const ProblemResult& p = a.problems[k];
      EXPECT_EQ(p.stage_label, c.labels[k]);
      EXPECT_EQ(p.stage, c.kinds[k]) << p.stage_label;
      // The report writes each label on its own line, indented by six spaces.
      EXPECT_NE(a.File(FileRole::kReport)->find("\n      " + p.stage_label), std::string::npos)
          << p.stage_label;
      EXPECT_DOUBLE_EQ(p.excavation_level, 120.0);
    }
  }
}

TEST(Analysis, StagesEndStatesAndTablesPerProblem) {
  const Analysis stages = Analyse(ReadInput("tests/data/records_stages_english.dat"));
  ASSERT_EQ(stages.problems.size(), 2u);
  EXPECT_EQ(stages.problems[1].number, 2);
  EXPECT_EQ(stages.problems[1].stage_label,
            "Stage No : 2  RECORDS: ENGLISH STAGES, CANTILEVER THEN ONE TIE-BACK");

  // Maximum allowable deflection exceeded, iteration limit, single solve.
  const Analysis paths = Analyse(ReadInput("tests/data/solver_paths_english.dat"));
  ASSERT_EQ(paths.problems.size(), 3u);
  EXPECT_EQ(paths.problems[0].end_state, EndState::MAXDEFL);
  // A failed solution keeps no station table, even though 14 stations were counted beyond the
  // allowable deflection.
  EXPECT_EQ(paths.problems[0].stations_exceeding, 14);
  EXPECT_TRUE(paths.problems[0].stations.empty());
  EXPECT_EQ(paths.problems[1].end_state, EndState::ITLIMIT);
  EXPECT_EQ(paths.problems[1].iterations, 1);
  EXPECT_EQ(paths.problems[2].end_state, EndState::SINGLE);
  EXPECT_EQ(paths.problems[2].stations.size(), 81u);

  // Generated earth pressure: the pressure table loads the stations.
  const Analysis pressure = Analyse(ReadInput("tests/data/pressure_generated_english.dat"));
  ASSERT_EQ(pressure.problems.size(), 1u);
  // Generated pressure rows start at depth 0 and go down, so the last row is deeper than the
  // first.
  const std::vector<PressureRow>& rows = pressure.problems[0].pressure;
  ASSERT_FALSE(rows.empty());
  EXPECT_DOUBLE_EQ(rows.front().depth, 0.0);
  EXPECT_GT(rows.back().depth, rows.front().depth);
}

// One input that ends early: the ProblemEnd expected for its last problem and the text that the
// matching field must hold.
struct FaultCase {
  const char* name;
  std::string input;
  ProblemEnd end;
  // The expected number of problem results; the last one must also carry this number.
  int problems;  // problems in the result
  // Compared with the input fault's message, the error-stop text or the stop code, depending on
  // end.
  const char* message;
};

TEST(Analysis, FaultsAndStopsAreResults) {
  const std::string wall = ReadInput("examples/tieback_wall_english.dat");
  std::string bad_number = wall;
  // The replacement has the same 11 characters, so only the second field of the wall record
  // changes, to text that is not a number.
  bad_number.replace(bad_number.find("80 6.0 10.0"), 11, "80 ABC 10.0");
  std::string no_increments = wall;
  // Zero increments keep the rest of the record in place; the wall sections then reach past the
  // last station and end in an error stop.
  no_increments.replace(no_increments.find("80 6.0 10.0"), 11, " 0 6.0 10.0");
  std::string second_stage_missing = wall;
  // Raising the stage count from 1 to 2 makes the reader expect a second stage, but the input ends
  // after the first, so problem 2 meets end of file at its title.
  second_stage_missing.replace(second_stage_missing.find("1 0 1 1 0 0 0 5 1 0 2 0"), 23,
                               "1 0 1 1 0 0 0 5 2 0 2 0");
  // Continuation code 1 of 2 stages: a second stage must follow.
  const std::string soil_above_excavation =
      "PRESSURE: SHORT SOIL PROFILE\n1 0 1 1 0 2 0 0 1 0 0 0\n20 6.0 10.0 0.0001 60.0 12.0 120.0 100 0 0\n"
      "0.0 10.0 1\n0 0 6 0\n'PZ27'\n0.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n"
      "0 0 0.0 0 0\n'PZ27'\n0 0\n0\n0\n60.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n1 1 0\n"
      "4 48.0\n0.0694 0.0 32.0 0 25 0.0\n0.0694 0.0 32.0 0 25 0.0\n1\n";
  // In the stop case the short soil profile sets stop code "1", which is also the whole error
  // text.
  const FaultCase cases[] = {
      {"bad number", bad_number, ProblemEnd::kInputFault, 1, "'ABC' IS NOT A NUMBER"},
      // The wall sections reach below station 0.
      {"no increments", no_increments, ProblemEnd::kErrorStop, 1,
       "ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"},
      {"title of a second stage missing", second_stage_missing, ProblemEnd::kInputFault, 2, "END OF FILE"},
      {"empty input", "", ProblemEnd::kInputFault, 1, "END OF FILE"},
      {"stop", soil_above_excavation, ProblemEnd::kStopped, 1, "1"},
  };
  for (const FaultCase& c : cases) {
    const Analysis a = Analyse(c.input);
    ASSERT_EQ(static_cast<int>(a.problems.size()), c.problems) << c.name;
    const ProblemResult& p = a.problems.back();
    EXPECT_EQ(p.number, c.problems) << c.name;
    EXPECT_EQ(p.end, c.end) << c.name;
    // Only a stop changes the run status; input faults and error stops still end the run as kDone.
    EXPECT_EQ(a.status, c.end == ProblemEnd::kStopped ? RunResult::kStopped : RunResult::kDone) << c.name;
    if (c.end == ProblemEnd::kInputFault) {
      ASSERT_TRUE(p.input_fault.has_value()) << c.name;
      EXPECT_EQ(p.input_fault->message, c.message) << c.name;
      // The fault's report_line is copied into the report itself, so the caller and the report
      // agree.
      EXPECT_NE(Text(a, FileRole::kReport).find(p.input_fault->report_line), std::string::npos) << c.name;
    } else if (c.end == ProblemEnd::kErrorStop) {
      EXPECT_EQ(p.error_stop, c.message) << c.name;
    } else {
      EXPECT_EQ(p.stop_code, c.message) << c.name;
      EXPECT_EQ(a.errors, "1\n") << c.name;
    }
    // None of these inputs reaches a solution, so each last problem stays NOT_SOLVED.
    EXPECT_EQ(p.end_state, EndState::NOT_SOLVED) << c.name;
  }

  const Analysis bad = Analyse(bad_number);
  const InputFault& fault = *bad.problems[0].input_fault;
  EXPECT_EQ(fault.line, 3);
  EXPECT_EQ(fault.record, "WALL RECORD");
  EXPECT_EQ(fault.field, 2);
  EXPECT_EQ(fault.report_line.rfind("ERROR -- INPUT DATA FILE, LINE 3: WALL RECORD, FIELD 2 (", 0), 0u);
  // The title read before the fault is still kept in the problem result.
  EXPECT_EQ(bad.problems[0].title, "TIED-BACK PZ27 SHEET-PILE WALL, 20 FT CUT IN SAND, TWO TIE-BACKS");

  // The first stage was solved; the missing second title ends problem 2.
  const Analysis staged = Analyse(second_stage_missing);
  ASSERT_EQ(staged.problems.size(), 2u);
  EXPECT_EQ(staged.problems[0].end, ProblemEnd::kCompleted);
  EXPECT_EQ(staged.problems[0].end_state, EndState::CLOSED);
  EXPECT_EQ(staged.problems[1].input_fault->record, "TITLE RECORD");
  // When the title record itself is missing, the problem's title is empty.
  EXPECT_EQ(staged.problems[1].title, "");
}

// One value of a record that divides by zero or overflows makes the solution
// not finite: never CLOSED, an error stop that names the first station.
TEST(Analysis, ASolutionThatIsNotFiniteEndsWithAnErrorStop) {
  const std::string wall = ReadInput("examples/tieback_wall_english.dat");
  const std::string bored = ReadInput("examples/nonlinear_bored_pile_wall_si.dat");
  // Replaces the first occurrence of from in a copy of text; the expectation reports a pattern the
  // example no longer holds.
  const auto with = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    const char* name;
    std::string input;
    const char* at;  // station and quantity of the message
  };
  const Case cases[] = {
      {"tie-back spacing 0", with(wall, "15.0 15.0 8.0 30000.0", "15.0 15.0 0.0 30000.0"), "0 (DEFLECTION)"},
      {"wall width 0", with(wall, "240.0 12.0 480.0", "240.0 0.0 480.0"), "10 (TIE-BACK 1 FORCE)"},
      {"unbonded length 0", with(wall, "15.0 15.0 8.0 30000.0", "0.0 15.0 8.0 30000.0"),
       "10 (TIE-BACK 1 FORCE)"},
      {"last curvature 0", with(bored, "1270.0 4.0E-2", "1270.0 0.0"), "0 (DEFLECTION)"},
      {"load near 1e308", with(wall, "1 0 80 38.4", "1 0 80 1.0E308"), "0 (DEFLECTION)"},
      {"stiffness near 1e308", with(wall, "0 0 0 184.2 0 0 0 0 29.0E6", "0 0 0 1.0E304 0 0 0 0 29.0E6"),
       "0 (DEFLECTION)"},
      {"single solve",
       with(with(wall, "15.0 15.0 8.0 30000.0", "15.0 15.0 0.0 30000.0"), "480.0 100 0 0", "480.0 0 0 0"),
       "0 (DEFLECTION)"},
  };
  // Each case changes one value of an input that otherwise solves, so the error stop comes from
  // that value alone.
  for (const Case& c : cases) {
    const Analysis a = Analyse(c.input);
    ASSERT_EQ(a.problems.size(), 1u) << c.name;
    const ProblemResult& p = a.problems[0];
    EXPECT_EQ(a.status, RunResult::kDone) << c.name;
    EXPECT_EQ(p.end, ProblemEnd::kErrorStop) << c.name;
    EXPECT_EQ(p.end_state, EndState::NOT_SOLVED) << c.name;
    // A solution that is not finite keeps no station rows, just like a failed one.
    EXPECT_TRUE(p.stations.empty()) << c.name;
    const std::string first = std::string("ERROR -- THE SOLUTION IS NOT FINITE AT STATION ") + c.at;
    // Only the first line of error_stop is compared; the lines after it hold the advice the report
    // prints.
    EXPECT_EQ(p.error_stop.substr(0, p.error_stop.find('\n')), first) << c.name;
    const std::string report = Text(a, FileRole::kReport);
    // The report indents the message by five spaces and follows it with a line that begins "CHECK
    // FOR A TIE-BACK SPACING".
    EXPECT_NE(report.find("     " + first + "\n     CHECK FOR A TIE-BACK SPACING"), std::string::npos)
        << c.name;
    // The error stop ends the problem but not the report, which still reaches its closing line.
    EXPECT_NE(report.find("END OF ANALYSIS"), std::string::npos) << c.name;
  }
}

// Declared here because CancelledByTheFlagOrTheDeadline uses it before its definition further
// down.
bool SameResults(const Analysis& a, const Analysis& b);

// An input that never closes: a negative tolerance, the largest iteration
// limit a record holds.
std::string EndlessInput() {
  // A tolerance of -1.0 can never be met, and 2147483647 is the largest value a 32-bit int holds,
  // so only cancellation can end the run.
  std::string wall = ReadInput("examples/tieback_wall_english.dat");
  const std::string from = "80 6.0 10.0 0.0001 240.0 12.0 480.0 100";
  return wall.replace(wall.find(from), from.size(), "80 6.0 10.0 -1.0 240.0 12.0 480.0 2147483647");
}

// Returns the last non-empty line without its newline. For "a\nb\n\n", end is 2 and the newline
// found before it is at 1, so the result is "b". Text made only of newlines gives "".
std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(Analysis, CancelledByTheFlagOrTheDeadline) {
  const std::string endless = EndlessInput();
  // The flag is already set, so the run must stop in problem 1 before it does any work.
  std::atomic<bool> cancel{true};
  AnalysisOptions flag;
  flag.cancel = &cancel;
  AnalysisOptions deadline;
  // Fifty milliseconds is far shorter than the endless input needs, so the deadline always ends it
  // during iterations.
  deadline.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  struct Case {
    const char* name;
    // A reference is enough, because both option objects outlive the loop.
    const AnalysisOptions& options;
    const char* line;  // start of the last line of the report and the monitoring file
  };
  const Case cases[] = {
      {"flag set before the run", flag, "     ANALYSIS CANCELLED -- CANCELLED BY THE CALLER IN PROBLEM 1"},
      {"deadline", deadline, "     ANALYSIS CANCELLED -- TIME LIMIT REACHED IN PROBLEM 1, ITERATION "},
  };
  for (const Case& c : cases) {
    const Analysis a = Analyse(endless, c.options);
    EXPECT_EQ(a.status, RunResult::kCancelled) << c.name;
    ASSERT_EQ(a.problems.size(), 1u) << c.name;
    EXPECT_EQ(a.problems[0].end, ProblemEnd::kCancelled) << c.name;
    EXPECT_EQ(a.problems[0].end_state, EndState::NOT_SOLVED) << c.name;
    // error_stop holds the message without the report's five-space indent, so the pointer is moved
    // past those five characters before the prefix is compared.
    EXPECT_EQ(a.problems[0].error_stop.rfind(c.line + 5, 0), 0u)
        << c.name << ": " << a.problems[0].error_stop;
    for (FileRole role : {FileRole::kReport, FileRole::kMonitor}) {
      // Both the report and the monitoring file must end with the cancellation line.
      EXPECT_EQ(LastLine(Text(a, role)).rfind(c.line, 0), 0u) << c.name << ": " << LastLine(Text(a, role));
    }
  }
  // A run that is not cancelled ignores both.
  cancel = false;
  // A cleared flag and a deadline an hour away must leave the results exactly as an analysis with
  // neither gives them.
  AnalysisOptions far;
  far.cancel = &cancel;
  far.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
  const std::string wall = ReadInput("examples/tieback_wall_english.dat");
  // The lambda copies the far options and adds the fixed time, since SameResults compares whole
  // file texts and the header would otherwise differ.
  EXPECT_TRUE(SameResults(Analyse(wall, FixedTime()), [&] {
    AnalysisOptions o = far;
    o.time = FixedTime().time;
    return Analyse(wall, o);
  }()));
}

TEST(Analysis, MonitoringTextKeptWithinItsLimit) {
  std::string wall = ReadInput("examples/tieback_wall_english.dat");
  const std::string from = "80 6.0 10.0 0.0001 240.0 12.0 480.0 100";
  // The tolerance still cannot be met, but the iteration limit of 300 lets the run end on its own
  // with a monitoring text of more than 20000 bytes.
  wall.replace(wall.find(from), from.size(), "80 6.0 10.0 -1.0 240.0 12.0 480.0 300");  // ends ITLIMIT
  const std::string whole = Text(Analyse(wall), FileRole::kMonitor);
  ASSERT_GT(whole.size(), 20000u);
  const std::string note = " *** THE REST OF THIS FILE IS LEFT OUT: IT WENT BEYOND THE ";
  // With limit 0 nothing is kept before the note; with 4096 the kept part is a prefix of the whole
  // text that is no longer than the limit.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{4096}}) {
    AnalysisOptions options;
    options.monitor_limit = limit;
    const std::string cut = Text(Analyse(wall, options), FileRole::kMonitor);
    const std::size_t kept = cut.find(note);
    ASSERT_NE(kept, std::string::npos) << limit;
    EXPECT_LE(kept, limit);
    EXPECT_EQ(whole.substr(0, kept), cut.substr(0, kept)) << limit;
    // The cut falls at a line break, so no line is kept only in part.
    EXPECT_TRUE(kept == 0 || cut[kept - 1] == '\n') << limit;
    EXPECT_EQ(cut.substr(kept), note + std::to_string(limit) + " BYTES KEPT IN MEMORY\n");
  }
  // With the default options this text of over 20000 bytes is not cut.
  EXPECT_EQ(whole.find(note), std::string::npos);
}

// Many problems in one input: the caller sees each as it ends and the
// result keeps only what it asks for.
TEST(Analysis, ProblemsHandedOverAsTheyEnd) {
  std::string problem = ReadInput("examples/tieback_wall_english.dat");
  // Cuts the example just after the newline before its last line that starts with "1 ", so each
  // copy below can take its own closing line.
  const std::size_t end = problem.rfind("\n1 ");
  ASSERT_NE(end, std::string::npos);
  problem.resize(end + 1);
  constexpr int kProblems = 60;
  std::string input;
  // Every copy but the last gets the line "2", and the last gets "1".
  for (int k = 1; k <= kProblems; ++k) input += problem + (k < kProblems ? "2\n" : "1\n");
  // The last problem breaks off in its tie-back record: its callback still comes.
  input.resize(input.rfind("13.0 0.651"));

  // The callback must see the same tables in each keep mode; the mode only decides what stays in
  // the returned result.
  for (const KeptTables kept : {KeptTables::kAll, KeptTables::kResults, KeptTables::kNone}) {
    AnalysisOptions options;
    options.kept = kept;
    std::vector<int> seen;
    std::size_t largest_kept = 0;
    // The callback runs once per problem, in problem order, while the problem's tables are still
    // complete.
    options.on_problem = [&](const ProblemResult& p) {
      seen.push_back(p.number);
      // Every table is there when the callback comes (none for the broken problem).
      const bool completed = p.end == ProblemEnd::kCompleted;
      EXPECT_EQ(p.py_curves.size(), completed ? 5u : 0u) << p.number;
      EXPECT_EQ(p.stations.empty(), !completed) << p.number;
    };
    const Analysis a = Analyse(input, options);
    ASSERT_EQ(a.problems.size(), static_cast<std::size_t>(kProblems));
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProblems));
    for (int k = 0; k < kProblems; ++k) EXPECT_EQ(seen[static_cast<std::size_t>(k)], k + 1);
    EXPECT_EQ(a.problems.back().end, ProblemEnd::kInputFault);
    for (const ProblemResult& p : a.problems) {
      const std::size_t tables =
          p.stations.size() + p.tiebacks.size() + p.pressure.size() + p.py_curves.size();
      largest_kept = std::max(largest_kept, tables);
      // p-y curves survive only with kAll, and station rows with kAll or kResults, and only for a
      // completed problem.
      EXPECT_EQ(p.py_curves.empty(), kept != KeptTables::kAll || p.end != ProblemEnd::kCompleted);
      EXPECT_EQ(p.stations.empty(), kept == KeptTables::kNone || p.end != ProblemEnd::kCompleted);
    }
    if (kept == KeptTables::kNone) {
      EXPECT_EQ(largest_kept, 0u);
    }
  }
}

TEST(Analysis, NamesThatCannotBeUsedEndBeforeAnyProblem) {
  AnalysisOptions no_input;
  // A name made only of blanks cannot be used, so no file is opened and no problem is read.
  no_input.names.input = "   ";
  const Analysis a = Analyse("anything", no_input);
  EXPECT_EQ(a.status, RunResult::kNoNames);
  EXPECT_TRUE(a.files.empty());
  EXPECT_NE(a.errors.find("PLEASE CREATE AN INPUT DATA FILE"), std::string::npos);

  AnalysisOptions line_end;
  // A line break inside a name also makes it unusable.
  line_end.names.plot = "a\nb";
  EXPECT_EQ(Analyse("anything", line_end).status, RunResult::kNoNames);
}

TEST(Analysis, HooksSeeTheRecordsAndCanSkipTheSolution) {
  EngineOptions options;
  std::vector<int> increments;
  // Called once for each problem after its records are read, with the run; here it records each
  // problem's increment count.
  options.after_records = [&increments](const tolven::Run& run) {
    increments.push_back(run.wall.increments);
  };
  // With solving turned off the problems still complete, but none is solved, no station rows are
  // kept and the monitoring file gets no iteration heading.
  options.solve = false;
  const Analysis a = AnalyseText(ReadInput("tests/data/records_stages_english.dat"), options);
  EXPECT_EQ(increments, (std::vector<int>{80, 80}));
  ASSERT_EQ(a.problems.size(), 2u);
  for (const ProblemResult& p : a.problems) {
    EXPECT_EQ(p.end, ProblemEnd::kCompleted);
    EXPECT_EQ(p.end_state, EndState::NOT_SOLVED);
    EXPECT_TRUE(p.stations.empty());
  }
  EXPECT_EQ(Text(a, FileRole::kMonitor).find("ITERATION MONITORING"), std::string::npos);
}

// Two analyses match when their status, error text, file texts (in order), problem count and, per
// problem, end state, iteration count and each station's deflection and moment are equal. The
// comparison is exact, so the solver must give identical numbers each time.
bool SameResults(const Analysis& a, const Analysis& b) {
  if (a.status != b.status || a.errors != b.errors || a.files.size() != b.files.size() ||
      a.problems.size() != b.problems.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    if (a.files[i].text != b.files[i].text) return false;
  }
  for (std::size_t i = 0; i < a.problems.size(); ++i) {
    const ProblemResult& p = a.problems[i];
    const ProblemResult& q = b.problems[i];
    if (p.end_state != q.end_state || p.iterations != q.iterations ||
        p.stations.size() != q.stations.size()) {
      return false;
    }
    for (std::size_t s = 0; s < p.stations.size(); ++s) {
      if (p.stations[s].deflection != q.stations[s].deflection ||
          p.stations[s].moment != q.stations[s].moment) {
        return false;
      }
    }
  }
  return true;
}

TEST(Analysis, ParallelThreadsGiveTheSerialResults) {
  std::vector<std::string> inputs;
  for (const fs::path& path : EveryInput()) inputs.push_back(testing::ReadFile(path));
  std::vector<Analysis> serial;
  serial.reserve(inputs.size());
  for (const std::string& input : inputs) serial.push_back(Analyse(input, FixedTime()));

  constexpr int kThreads = 4;
  std::vector<std::vector<Analysis>> parallel(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&inputs, &parallel, t] {
      // Each thread takes the inputs in its own order.
      parallel[static_cast<std::size_t>(t)].resize(inputs.size());
      for (std::size_t k = 0; k < inputs.size(); ++k) {
        // The offset t times 5 changes each thread's start: with 20 inputs, thread 2 begins at
        // input 10 and wraps round to 9.
        const std::size_t i = (k + static_cast<std::size_t>(t) * 5) % inputs.size();
        parallel[static_cast<std::size_t>(t)][i] = Analyse(inputs[i], FixedTime());
      }
    });
  }
  // All threads are joined before their results are read.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_TRUE(SameResults(serial[i], parallel[static_cast<std::size_t>(t)][i]))
          << "thread " << t << " input " << i;
    }
  }
}

}  // namespace
}  // namespace tolven
