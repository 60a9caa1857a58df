// The host's terminal messages: plausibility warnings with the line of the
// record concerned, input faults with the likely cause, how a problem that
// did not end cleanly is told, the exit statuses, and the summary and
// exports of a solved problem.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace tolven {
namespace {

namespace fs = std::filesystem;

// A soldier-pile wall in SI units with two tie-backs, generated earth
// pressure and generated p-y curves; it closes. Line numbers matter: the
// cases below replace whole lines.
const std::vector<std::string> kWall = {
    "SOLDIER-PILE WALL, 8 M CUT, TWO TIE-BACKS",
    "2 0 1 1 0 3 2 0 1 0 2 0",
    "80 0.15 0.25 1.0E-5 8.0 2.4 12.0 100 0 0",
    "0.0 12.0 1",
    "0 0 5 0",
    "'HP310X110 SOLDIER PILE'",
    "600.0 0.0 310.0 308.0 0.0 0.0 15.4 15.4",
    "0 0 0 2.37E8 0 0 0 0 2.0E8 0 0 0",
    "3 0 0.0 0 0",
    "'HP310X110'",
    "0 0",
    "0",
    "0",
    "2.0 5.6E-4 1.95E8 7.5 15.0 2.4 250.0",
    "5.0 7.0E-4 1.95E8 6.0 15.0 2.4 320.0",
    "8.0 2.4 0.6 20.0 20.0 1.0 0 0.0 0.0",
    "12.0 0 0 0 0 0",
    "0",
    "3 1 0",
    "4 8.0",
    "19.0 0.0 32.0 0.0 24400.0 0.0",
    "19.0 0.0 32.0 0.0 24400.0 0.0",
    "4 10.0",
    "20.0 0.0 36.0 0.0 61000.0 0.0",
    "20.0 0.0 36.0 0.0 61000.0 0.0",
    "4 16.0",
    "20.0 0.0 36.0 0.0 61000.0 0.0",
    "20.0 0.0 36.0 0.0 61000.0 0.0",
    "1",
};

struct Edit {
  int line;  // 1-based line of kWall replaced (the text may hold several lines)
  const char* text;
};

// Builds the input text. Edits go in the order given, so a later edit of the same line wins, and
// every line, the last one included, is ended by a newline.
std::string WallWith(const std::vector<Edit>& edits) {
  std::vector<std::string> lines = kWall;
  for (const Edit& e : edits) lines[static_cast<std::size_t>(e.line - 1)] = e.text;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

using Outcome = testing::HostOutcome;

Outcome Host(const std::string& arguments, const fs::path& folder) {
  return testing::RunHost(arguments, folder / "stderr.txt");
}

// One input mistake: the edits that make it, how the host is run, what it must print on the error
// stream and the exit status it must end with.
struct Case {
  const char* name;
  std::vector<Edit> edits;
  const char* options;  // "--check" or options of a normal run
  const char* says;     // a line (or its start) on the error stream
  // Expected exit status. Below, 0 is a solved problem; 1 covers warnings under --check or
  // --strict, input faults and error stops; 3 is the stop with stop code 1; 5 is the cancel at
  // --timeout.
  int status;
};

// Runs every case on its own edited copy of the wall in one shared folder. Each run must end with
// the expected status and print the expected text on the error stream, with the input's full path
// in front where that text starts with the file name.
TEST(HostMessages, TellEachMistakeWithItsLine) {
  // Cases with --check only read and check the input. The others run the analysis, so their
  // message can come from the solution: the iteration limit, the allowable deflection, or a result
  // that is not finite. A message may be just the start of a line, since it is looked for as a
  // substring.
  const std::vector<Case> cases = {
      // Plausibility warnings (read and checked, not analysed).
      {"tie-back below the tip",
       {{15, "15.0 7.0E-4 1.95E8 6.0 15.0 2.4 320.0"}},
       "--check",
       "wall.dat:15: warning: tie-back 2 at 15 m (station 100) lies below the wall tip (12 m)",
       1},
      {"soil ends above the tip",
       {{26, "4 11.0"}},
       "--check",
       "wall.dat:19: warning: the soil layers end at 11 m, above the wall tip (12 m)",
       1},
      {"N x h differs from the height",
       {{3, "80 0.15 0.25 1.0E-5 8.0 2.4 13.0 100 0 0"}},
       "--check",
       "wall.dat:3: warning: N x h = 80 x 0.15 = 12 differs from the height of wall 13",
       1},
      {"undefined cross section",
       {{4, "0.0 12.0 2"}},
       "--check",
       "wall.dat:4: warning: wall section 1 names cross section 2, which is not defined",
       1},
      {"sections short of the tip",
       {{4, "0.0 10.0 1"}},
       "--check",
       "wall.dat:4: warning: the wall sections end at 10 m, above the wall tip (12 m): the bottom EI of wall "
       "section 1 (the last record) is taken on down to the tip",
       1},
      {"overlapping sections",
       {{2, "2 0 2 1 0 3 2 0 1 0 2 0"}, {4, "0.0 7.0 1\n6.0 12.0 1"}},
       "--check",
       "wall.dat:5: warning: wall section 2 overlaps another one from 6 m to 7 m",
       1},
      {"unknown soil type",
       {{23, "9 10.0"}},
       "--check",
       "wall.dat:23: warning: soil layer 2: soil type 9 is not one of 1 to 7",
       1},
      {"unknown units flag",
       {{2, "3 0 1 1 0 3 2 0 1 0 2 0"}},
       "--check",
       "wall.dat:2: warning: units flag 3 is neither 1 (English) nor 2 (SI)",
       1},
      {"English unit weight in SI",
       {{21, "0.069 0.0 32.0 0.0 24400.0 0.0"}},
       "--check",
       "wall.dat:21: warning: soil layer 1 (top): unit weight 0.069 kN/m3 is outside the usual 5 to 30 (an "
       "English value with the SI units flag?)",
       1},
      {"negative unit weight",
       {{22, "-19.0 0.0 32.0 0.0 24400.0 0.0"}},
       "--check",
       "wall.dat:22: warning: soil layer 1 (bottom): unit weight -19 is negative",
       1},
      {"friction angle of 60",
       {{24, "20.0 0.0 60.0 0.0 61000.0 0.0"}},
       "--check",
       "wall.dat:24: warning: soil layer 2 (top): friction angle 60 degrees is outside 0 to 50",
       1},
      {"modulus E of 0",
       {{8, "0 0 0 2.37E8 0 0 0 0 0 0 0 0"}},
       "--check",
       "wall.dat:8: warning: cross section 1 has a modulus E of 0 or less",
       1},
      {"tie-back angle of 95",
       {{14, "2.0 5.6E-4 1.95E8 7.5 95.0 2.4 250.0"}},
       "--check",
       "wall.dat:14: warning: tie-back 1 has a horizontal angle of 95 degrees, outside -90 to 90",
       1},
      {"tie-back without area",
       {{14, "2.0 0 1.95E8 7.5 15.0 2.4 250.0"}},
       "--check",
       "wall.dat:14: warning: tie-back 1 has a tendon area of 0 or less",
       1},
      {"layer wholly below the tip, not the last",
       {{19, "4 1 0"}, {23, "4 12.0"}, {26, "4 13.0\n20 0 36 0 61000 0\n20 0 36 0 61000 0\n4 16.0"}},
       "--check",
       "wall.dat:26: warning: soil layer 3 lies wholly below the wall tip (12 m) and is not the last: the "
       "pressure table then reaches below the wall and the run ends with NON-ZERO TABLE 4 DATA BEYOND END; "
       "merge the layers below the tip",
       1},
      {"user curve below the excavation with generated curves",
       {{2, "2 0 1 1 0 3 2 1 1 0 2 0"}, {29, "60 2 1 1\n0 0\n0.01 -100\n1"}},
       "--check",
       "wall.dat:29: warning: user p-y curve 1 at station 60 lies below the excavation level with generated "
       "curves (p-y option 2): every curve is then linked to the next and the run ends with STATIONS NOT IN "
       "ORDER",
       1},
      // Input faults, with the count that likely does not match.
      {"text for a number",
       {{3, "80 ABC 0.25 1.0E-5 8.0 2.4 12.0 100 0 0"}},
       "--check",
       "wall.dat:3: error: WALL RECORD, field 2 (INCREMENT LENGTH): 'ABC' IS NOT A NUMBER",
       1},
      {"one surcharge too many",
       {{18, "1"}, {19, "3 1 0   soil: three layers"}},
       "--check",
       "wall.dat: note: likely cause: the count in the NUMBER OF SURCHARGES at line 18 may not match the "
       "SURCHARGE RECORD lines given",
       1},
      {"one tie-back too few",
       {{2, "2 0 1 1 0 3 2 0 1 0 1 0"}},
       "",
       "wall.dat: note: likely cause: the count in the CONTROL RECORD (field 11, number of tie-backs) at line 2 "
       "may not match the TIE-BACK RECORD lines given",
       1},
      {"file ends early",
       {{29, ""}, {28, "20.0 0.0 36.0"}},
       "",
       "wall.dat: note: likely cause: the count in the SOIL RECORD (NL, number of soil layers) at line 19 may "
       "not match the SOIL LAYER RECORD lines given",
       1},
      // Lines that are no records: a comment, a blank title, a missing
      // continuation code or stage.
      {"comment line first",
       {{1, "# soldier-pile wall\nSOLDIER-PILE WALL"}},
       "--check",
       "wall.dat: note: likely cause: line 1 starts with '#', but the input has no comment lines: the first "
       "line of a problem is always its title, so line 1 was taken as the title and line 2 was read as the "
       "CONTROL RECORD; put the title on line 1",
       1},
      {"blank first line",
       {{1, "\nSOLDIER-PILE WALL"}},
       "--check",
       "wall.dat: note: likely cause: line 1 is blank, but the input has no comment lines",
       1},
      {"comment line among the records",
       {{13, "# loads\n0"}},
       "--check",
       "wall.dat: note: likely cause: line 13 starts with '#', but the input has no comment lines: every line "
       "is read as a record; remove the line",
       1},
      {"continuation code left out at the end",
       {{29, ""}},
       "--check",
       "wall.dat: note: likely cause: the file ends where the continuation code of problem 1 belongs",
       1},
      {"continuation code left out before the next problem",
       {{29, "SECOND WALL\n2 0 1 1 0 3 2 0 1 0 2 0"}},
       "--check",
       "wall.dat: note: likely cause: line 29 looks like the title of a next problem: the continuation code of "
       "problem 1 (its last line: 0 ends the run) is missing before it",
       1},
      {"stage missing at the end",
       {{2, "2 0 1 1 0 3 2 0 3 0 2 0"}, {29, "2"}},
       "--check",
       "wall.dat: note: likely cause: the continuation code of the problem before neither ends the run (0, or "
       "the number of stages, 3) nor is followed by another stage: the file ends at line 29",
       1},
      {"stage cut off the end",
       {{2, "2 0 1 1 0 3 2 0 2 0 2 0"},
        {29, "1\nSTAGE 2\n2 0 1 1 0 3 2 0 2 0 2 0\n80 0.15 0.25 1.0E-5 8.0 2.4 12.0 100 0 0\n0.0 12.0 1"}},
       "--check",
       "wall.dat: note: likely cause: the file ends inside the records of stage 2 (from line 30): the stage may "
       "be cut off at the end of the file",
       1},
      // Error stops, with the records of this input that give them.
      {"stations out of order",
       {{13, "1\n5 3 1 10 0"}},
       "",
       "wall.dat: error: ERROR STOP -- STATIONS NOT IN ORDER; likely cause: stations go upwards: restraint "
       "record 1 at line 14 runs up the wall, from station 5 to 3",
       1},
      {"wall section given bottom to top",
       {{4, "12.0 0.0 1"}},
       "",
       "wall.dat: error: ERROR STOP -- STATIONS NOT IN ORDER; likely cause: stations go upwards: wall section 1 "
       "at line 4 is given bottom to top (top 12 m, bottom 0 m)",
       1},
      {"wall section below the tip",
       {{4, "0.0 12.3 1"}},
       "",
       "wall.dat: error: ERROR -- NON-ZERO TABLE 4 DATA BEYOND END; likely cause: data below the wall tip "
       "(station 80, 12 m): wall section 1 at line 4 reaches 12.3 m",
       1},
      {"English units flag on SI values",
       {{2, "1 0 1 1 0 3 2 0 1 0 2 0"}},
       "",
       "wall.dat: error: TOO MUCH DATA FOR AVAILABLE STORAGE; likely cause: the values look like SI values "
       "(units flag 2): with the units flag 1 at line 2, the bottom of wall section 1 at line 4, 12 ft, lies at "
       "station 960, far below the wall tip (station 80); read as metres it lies at station 80: check the units "
       "flag",
       1},
      {"iteration limit",
       {{3, "80 0.15 0.25 1.0E-5 8.0 2.4 12.0 2 0 0"}},
       "",
       "wall.dat: error: the solution did not close within the tolerance in 2 iterations (ITLIMIT)",
       1},
      {"allowable deflection",
       {{3, "80 0.15 0.001 1.0E-5 8.0 2.4 12.0 100 0 0"}},
       "",
       "wall.dat: error: the maximum allowable deflection was exceeded at",
       1},
      // One value that divides by zero: a warning with its line, and the
      // solution that is not finite ends with an error stop.
      {"wall width 0",
       {{3, "80 0.15 0.25 1.0E-5 8.0 0.0 12.0 100 0 0"}},
       "--check",
       "wall.dat:3: warning: the reference wall width (field 6) is 0: the tie-back springs, loads and forces "
       "per tie-back divide by it",
       1},
      {"tie-back spacing 0",
       {{14, "2.0 5.6E-4 1.95E8 7.5 15.0 0.0 250.0"}},
       "--check",
       "wall.dat:14: warning: tie-back 1 has an anchor spacing of 0 or less: its spring and load divide by it",
       1},
      {"tie-back spacing 0, run",
       {{14, "2.0 5.6E-4 1.95E8 7.5 15.0 0.0 250.0"}},
       "",
       "wall.dat: error: ERROR -- THE SOLUTION IS NOT FINITE AT STATION 0 (DEFLECTION); likely cause: a value "
       "divided by zero or overflowed",
       1},
      {"unbonded length 0, run",
       {{14, "2.0 5.6E-4 1.95E8 0.0 15.0 2.4 250.0"}},
       "",
       "wall.dat: error: ERROR -- THE SOLUTION IS NOT FINITE AT STATION 13 (TIE-BACK 1 FORCE); likely cause: ",
       1},
      // A tolerance never met and the largest iteration limit: cancelled.
      {"time limit",
       {{3, "80 0.15 0.25 -1.0 8.0 2.4 12.0 2147483647 0 0"}},
       "--timeout 0.2",
       "wall.dat: error: the analysis was cancelled at the time limit (--timeout): no results from here on",
       5},
      {"soil ends above the excavation, run",
       {{19, "1 1 0"}, {20, "4 7.0"}},
       "",
       "wall.dat: error: the analysis was stopped with stop code 1: no soil layer starts at the excavation "
       "level",
       3},
      // A warning at the top of a normal run; the problem is solved.
      {"tie-back below the tip, run",
       {{15, "15.0 7.0E-4 1.95E8 6.0 15.0 2.4 320.0"}},
       "",
       "wall.dat:15: warning: tie-back 2 at 15 m (station 100) lies below the wall tip (12 m)",
       0},
      {"tie-back below the tip, strict",
       {{15, "15.0 7.0E-4 1.95E8 6.0 15.0 2.4 320.0"}},
       "--strict",
       "wall.dat: error: 1 warning with --strict: the input fails (exit status 1)",
       1},
      {"a clean wall", {}, "--check", "", 0},
      {"a clean wall, strict", {}, "--strict", "", 0},
  };
  // One folder serves every case. Each case writes wall.dat over the last one's, and the reports
  // go to the out subfolder through -o.
  const fs::path folder = testing::MakeTempFolder("host-messages");
  for (const Case& c : cases) {
    // The stream is a temporary that is closed and flushed at the end of this statement, so the
    // whole input is on disk before the host starts.
    std::ofstream(folder / "wall.dat") << WallWith(c.edits);
    // The --check cases still get -o. The options sit between it and the input path, and an empty
    // options string adds only a space.
    const Outcome r = Host(
        "-o '" + (folder / "out").string() + "' " + c.options + " '" + (folder / "wall.dat").string() + "'",
        folder);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err << r.out;
    // The host names the input by the path it was given, so an expected text starting with
    // "wall.dat" has those 8 characters replaced by the full path: "wall.dat:15: warning: ..."
    // becomes "<folder>/wall.dat:15: warning: ...".
    const std::string prefix = (folder / "wall.dat").string();
    std::string says = c.says;
    if (says.rfind("wall.dat", 0) == 0) says.replace(0, 8, prefix);
    EXPECT_NE(r.err.find(says), std::string::npos) << c.name << "\n" << r.err;
    // An empty expected text is found at position 0 of any stream, so the check above always
    // passes for the clean walls; only this check shows that nothing was printed.
    if (c.says[0] == '\0') {
      EXPECT_EQ(r.err, "") << c.name;
    }
  }
  fs::remove_all(folder);
}

// A --check run with one warning (wall section 1 names cross section 2) ends with status 1 and
// prints the counts line on the standard output. It leaves the input's folder without the report
// and the NAMES.dat that a run without -o writes there.
TEST(HostMessages, CheckWritesNoFilesAndNamesTheCounts) {
  const fs::path folder = testing::MakeTempFolder("host-check");
  std::ofstream(folder / "wall.dat") << WallWith({{4, "0.0 12.0 2"}});
  const Outcome o = Host("--check '" + (folder / "wall.dat").string() + "'", folder);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("wall.dat: 1 problem read, 0 input faults, 1 warning"), std::string::npos) << o.out;
  EXPECT_FALSE(fs::exists(folder / "wall.out"));
  EXPECT_FALSE(fs::exists(folder / "NAMES.dat"));
  fs::remove_all(folder);
}

// Solves the unedited wall with both exports and checks that the summary on the standard output,
// wall.json and wall.1.csv agree on the 81 stations and the largest deflection. A second run then
// checks that --verbose with --quiet moves the engine's console lines to the error stream and
// silences the summary.
TEST(HostMessages, SummaryJsonAndCsvOfASolvedWall) {
  const fs::path folder = testing::MakeTempFolder("host-summary");
  std::ofstream(folder / "wall.dat") << WallWith({});
  Outcome o = Host("--json --csv '" + (folder / "wall.dat").string() + "'", folder);
  ASSERT_EQ(o.status, 0) << o.err;
  // The engine's console lines only with --verbose.
  EXPECT_EQ(o.err, "");
  // Fragments of the summary. The moment unit is written kN·m with a middle dot here, while the
  // CSV header below uses kN-m.
  for (const char* line : {"  Problem 1: SOLDIER-PILE WALL, 8 M CUT, TWO TIE-BACKS\n", "    CLOSED after ",
                           "    max deflection  ", " mm at ", "    max moment      ", " kN·m at ",
                           " (per pile/shaft at 2.4 m spacing)\n", "    tie-back 2 at 5 m: -"}) {
    EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out;
  }
  const nlohmann::json j = nlohmann::json::parse(testing::ReadFile(folder / "wall.json"));
  const auto& p = j["problems"][0];
  EXPECT_EQ(p["end_state"], "CLOSED");
  EXPECT_EQ(p["units"]["depth"], "m");
  EXPECT_EQ(p["stations"].size(), 81U);
  EXPECT_EQ(p["tiebacks"].size(), 2U);
  EXPECT_DOUBLE_EQ(p["stations"][80]["depth"].get<double>(), 12.0);
  // The CSV export is numbered by problem: wall.1.csv holds problem 1.
  const std::string csv = testing::ReadFile(folder / "wall.1.csv");
  EXPECT_EQ(
      csv.rfind("station,depth (m),deflection (mm),slope (rad),moment (kN-m per pile/shaft at 2.4 m spacing),"
                "shear (kN per pile/shaft at 2.4 m spacing),",
                0),
      0U)
      << csv;
  // 82 line ends: the header and the 81 station rows.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 82);
  // The largest deflection of the summary is the table's.
  double largest = 0.0;
  // Keeps the value of largest magnitude together with its sign: of 0.003 and -0.005 it keeps
  // -0.005. The JSON depth unit is m and the summary shows mm, hence the factor 1000 below.
  for (const auto& row : p["stations"]) {
    if (std::abs(row["deflection"].get<double>()) > std::abs(largest))
      largest = row["deflection"].get<double>();
  }
  char text[32];
  // %.4g gives four significant digits, so -0.004567 m is looked for as "max deflection  -4.567
  // mm".
  std::snprintf(text, sizeof text, "max deflection  %.4g mm", largest * 1000.0);
  EXPECT_NE(o.out.find(text), std::string::npos) << text << "\n" << o.out;

  // A second run on the same input, without exports. --quiet leaves the standard output empty,
  // while --verbose puts the engine's console lines, such as READ SOIL DATA, on the error stream,
  // which stayed empty in the first run.
  o = Host("--verbose --quiet '" + (folder / "wall.dat").string() + "'", folder);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("READ SOIL DATA"), std::string::npos) << o.err;
  fs::remove_all(folder);
}

// The findings go with the results: a findings table beside the CSV tables
// (its header alone when there is none), the likely cause in NAME.json.
TEST(HostMessages, FindingsGoIntoTheExports) {
  // Three inputs go through one folder: a clean wall, one warning and one error stop. The findings
  // CSV is written even when the run fails, with its header alone when nothing was found.
  // wall.json is also parsed in every case and must carry likely_cause only for the error.
  const fs::path folder = testing::MakeTempFolder("host-findings");
  const struct {
    const char* name;
    std::vector<Edit> edits;
    int status;
    const char* findings;  // NAME.findings.csv
  } cases[] = {
      {"a clean wall", {}, 0, "problem,severity,line,record,field,message\n"},
      {"a tie-back below the tip",
       {{15, "15.0 7.0E-4 1.95E8 6.0 15.0 2.4 320.0"}},
       0,
       "problem,severity,line,record,field,message\n"
       "1,warning,15,\"TIE-BACK RECORD\",0,\"tie-back 2 at 15 m (station 100) lies below the wall tip (12 m): it "
       "does not hold the wall, though the results list its lock-off load\"\n"},
      {"a wall section given bottom to top",
       {{4, "12.0 0.0 1"}},
       1,
       "problem,severity,line,record,field,message\n"
       "1,error,0,\"\",0,\"ERROR STOP -- STATIONS NOT IN ORDER; likely cause: stations go upwards: wall section 1 "
       "at line 4 is given bottom to top (top 12 m, bottom 0 m)\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "wall.dat") << WallWith(c.edits);
    const Outcome o = Host("--csv --json '" + (folder / "wall.dat").string() + "'", folder);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_EQ(testing::ReadFile(folder / "wall.findings.csv"), c.findings);
    const nlohmann::json j = nlohmann::json::parse(testing::ReadFile(folder / "wall.json"));
    // The expected findings decide the JSON check. A row with ",error," expects likely_cause to
    // start with the text that follows "likely cause: " in the message; the other cases expect no
    // such key.
    const std::string csv = c.findings;
    if (csv.find(",error,") != std::string::npos) {
      EXPECT_EQ(
          j["problems"][0]["likely_cause"].get<std::string>().rfind("stations go upwards: wall section 1", 0),
          0U);
    } else {
      EXPECT_FALSE(j["problems"][0].contains("likely_cause"));
    }
  }
  fs::remove_all(folder);
}

// The host keeps of a finished problem only what it prints: with many
// problems in one input each is still told and exported in full.
TEST(HostMessages, EveryProblemOfALongInputIsToldAndExported) {
  // Forty copies of the wall go into one file, each but the last ending with continuation code 2
  // instead of 1, and every problem must still be told and exported in full.
  constexpr int kProblems = 40;
  std::string input;
  for (int k = 1; k <= kProblems; ++k) {
    std::string problem = WallWith({});
    // rfind finds the last "1\n" of a copy, which is its closing line "1", since the line before
    // it ends in "0.0".
    problem.replace(problem.rfind("1\n"), 2, k < kProblems ? "2\n" : "1\n");
    input += problem;
  }
  const fs::path folder = testing::MakeTempFolder("host-many");
  std::ofstream(folder / "many.dat") << input;
  const Outcome o = Host("--json --csv '" + (folder / "many.dat").string() + "'", folder);
  ASSERT_EQ(o.status, 0) << o.err;
  std::size_t told = 0;
  // Counts the "CLOSED after" lines, one per solved problem. Searching on from at + 1 keeps each
  // hit from being counted twice.
  for (std::size_t at = o.out.find("    CLOSED after "); at != std::string::npos;
       at = o.out.find("    CLOSED after ", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, static_cast<std::size_t>(kProblems));
  // The last problem, closed by code 1, is expected to be told with "(long term)" after its
  // number.
  EXPECT_NE(o.out.find("  Problem 40 (long term): SOLDIER-PILE WALL"), std::string::npos) << o.out;
  const nlohmann::json j = nlohmann::json::parse(testing::ReadFile(folder / "many.json"));
  ASSERT_EQ(j["problems"].size(), static_cast<std::size_t>(kProblems));
  for (const auto& p : j["problems"]) {
    EXPECT_EQ(p["stations"].size(), 81U);
    EXPECT_EQ(p["tiebacks"].size(), 2U);
  }
  for (int k = 1; k <= kProblems; ++k) {
    // One CSV per problem, named by its number: many.1.csv to many.40.csv.
    EXPECT_TRUE(fs::exists(folder / ("many." + std::to_string(k) + ".csv"))) << k;
  }
  fs::remove_all(folder);
}

// A cantilever loaded at its top, resisting only through two linked user
// p-y curves below 5 ft of three points, the last at the given deflection
// (the same stiffness either way).
std::string ShortCurveWall(const char* last_y, const char* last_p) {
  // The curve runs through (-y, p), (0, 0) and (y, -p). With "0.1" and "10" the slope is 10 / 0.1
  // = 100, and with "10" and "1000" it is 1000 / 10 = 100, so the two walls deflect alike and
  // differ only in where the curve ends.
  std::string curve = std::string("-") + last_y + " " + last_p + "\n0 0\n" + last_y + " -" + last_p + "\n";
  // Both curves, at stations 10 and 20, take the same three points.
  return std::string(
             "CANTILEVER ON SHORT P-Y CURVES\n1 0 1 1 0 0 0 2 1 0 0 0\n20 6 100 0.001 0 12 120 100 0 0\n") +
         "0 10 1\n0 0 0 0\n'USER'\n0 0 0 0 0 0 0 0\n0 0 0 100 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0\n'X'\n0 0\n" +
         "1\n1 0 0 1000 0 0\n0\n10 3 1 1\n" + curve + "20 3 1 1\n" + curve + "1\n";
}

// The same wall is run twice. The short curve ends at 0.1 in, so the deflection passes its last
// point and the host warns on the error stream while keeping exit status 0; the long curve, of the
// same stiffness, gives no message at all.
TEST(HostMessages, WarnsWhereTheDeflectionLeavesItsPyCurve) {
  const fs::path folder = testing::MakeTempFolder("host-curves");
  std::ofstream(folder / "short.dat") << ShortCurveWall("0.1", "10");
  Outcome o = Host("'" + (folder / "short.dat").string() + "'", folder);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(
      o.err.find("short.dat: warning: at stations 10 to 20 the deflection goes beyond the last point of the "
                 "p-y curve (at station 10: "),
      std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("the curve ends at 0.1 in); the soil resistance there is extrapolated from the last "
                       "segment"),
            std::string::npos)
      << o.err;
  // Opening the stream anew truncates short.dat, so the second input replaces the first in full.
  std::ofstream(folder / "short.dat") << ShortCurveWall("10", "1000");
  o = Host("'" + (folder / "short.dat").string() + "'", folder);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolven
