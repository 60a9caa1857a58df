// The RESULTS section: heading, failure messages in the output file and the
// iteration monitoring file, the station table, restraint and tie-back
// results, the solution failure flag and the results store.
#include "report/results_report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "run/problem_solution.hpp"
#include "solver/iteration.hpp"
#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

class ResultsReportTest : public WallFixture {
 protected:
  // Without rigidity each station is a lone spring: Y = Q / S.
  void MakeSprings(int units) {
    MakeWall(2, 6.0, 0.0, units);
    const double q[] = {1.0, 2.0, 4.0};
    for (int s = 0; s <= 2; ++s) {
      run->stations.Q[s] = q[s];
      run->stations.S[s] = 1.0;
    }
  }

  void AddRestraint(int from, int to, double S, double R) {
    InputTables& records = run->records;
    records.restraint[++records.restraint_count] = RestraintRecord{from, to, 1, S, R};
  }

  void AddTieBack(int station, double depth, double stiffness, double load) {
    const int t = ++run->control.tie_backs;
    run->records.tie_back_count = t;
    TieBack& tb = run->records.tie_back[t];
    tb.station = station;
    tb.depth = depth;
    tb.stiffness = stiffness;
    tb.load = load;
    tb.spacing = 8.0;
    run->wall.wall_width = 12.0;
  }

  // The solution step and the failure flag the problem loop keeps.
  void SolveAndReport() {
    const SolutionOutcome outcome = SolveProblem(run->sink(), *run, run->model(), run->results);
    run->state.solution_failure = Reported(outcome) ? 0 : 1;
  }
};

// The report with the sign of zero values dropped (a zero moment from a
// station without rigidity may come out as -0; how a zero shows is the
// writer's business, not the table's).
std::string Unsigned(std::string text) {
  for (std::size_t at = text.find("-0.000"); at != std::string::npos; at = text.find("-0.000", at)) {
    const std::size_t end = text.find_first_not_of("0.", at + 1);
    if (end != std::string::npos && text[end] == 'E' && text.compare(end, 4, "E+00") == 0) text[at] = ' ';
    ++at;
  }
  return text;
}

TEST_F(ResultsReportTest, TablesOfASingleSolveInEnglishUnits) {
  MakeSprings(1);
  AddRestraint(1, 2, 1.0, 2.0);
  AddTieBack(1, 0.5, 1.0, -3.0);
  run->state.solution_failure = 1;
  SolveAndReport();
  EXPECT_EQ(
      Unsigned(out()),
      "\n\n     RESULTS\n     -------\n     NUMBER OF ITERATIONS :   1\n"
      "\n   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA    EI\n"
      "             FT          IN          RAD      LBS-IN        LBS       LBS/IN        LBS      "
      "LBS-IN**2\n"
      "   ------    ----        ----       -----      ------      ------    ---------   ---------   "
      "---------\n"
      "     0   0.000E+00   1.000E+00   1.667E-01   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
      "0.000E+00\n"
      "     1   5.000E-01   2.000E+00   2.500E-01   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
      "0.000E+00\n"
      "     2   1.000E+00   4.000E+00  -1.667E-01   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
      "0.000E+00\n"
      "\n\n     LATERAL AND ROTATIONAL RESTRAINT RESULTS\n     ----------------------------------------\n\n"
      "     STA         X             FORCE           MOMENT\n"
      "                FT              LBS           LBS- IN\n"
      "    -----    ---------       ---------       ---------\n"
      "       1     5.000E-01       2.0000E+00       5.0000E-01\n"
      "       2     1.000E+00       4.0000E+00      -3.3333E-01\n"
      "\n\n     TIE BACK RESULTS\n     ----------------\n\n"
      "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK\n"
      "                      FT            LBS               LBS               LBS\n"
      "   -----  -----    --------     --------------   --------------   --------------\n"
      "     1      1     5.000E-01      -5.0000E+00      -5.0000E+00      -4.0000E+01\n");
  EXPECT_EQ(run->state.solution_failure, 0);
  EXPECT_EQ(run->results.stations.rows, 3);
  EXPECT_EQ(run->results.stations.row[3].x, 12.0) << "the store keeps s h in inches";
  EXPECT_EQ(run->results.tie_back[1].FT, -40.0);
}

// SI units: the X column is s h in metres.
TEST_F(ResultsReportTest, WithoutRestraintsAndTieBacksTheSectionEndsAfterTheStationTable) {
  MakeSprings(2);
  SolveAndReport();
  const std::string text = Unsigned(out());
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
            "     2   1.200E+01   4.000E+00  -1.667E-01   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
            "0.000E+00\n");
}

// A failed solution reports its message in both files, sets the failure
// flag and leaves the results store as the last successful solution left
// it.
TEST_F(ResultsReportTest, FailedSolutionsReportAMessageInBothFiles) {
  struct Case {
    const char* name;
    int max_iterations;
    double max_deflection;
    const char* message;
  };
  const Case cases[] = {
      {"maximum deflection", 5, 3.0,
       "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   1  *** STATIONS *****\n"},
      {"iteration limit", 1, 10.0,
       "\n     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****\n"
       "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n"},
  };
  for (const Case& c : cases) {
    MakeSprings(2);
    run->wall.max_iterations = c.max_iterations;
    run->wall.max_deflection = c.max_deflection;
    run->results.stations.rows = 7;
    run->results.stations.row[1].deflection = 0.5;
    run->control.tie_backs = 1;
    run->records.tie_back_count = 1;
    run->results.tie_back[1].HF = 9.0;
    SolveAndReport();
    const std::string heading = "\n\n     RESULTS\n     -------\n     NUMBER OF ITERATIONS :   1\n";
    EXPECT_EQ(out(), heading + c.message) << c.name;
    const std::string& mon = monitor();
    EXPECT_EQ(mon.substr(mon.size() - std::string(c.message).size()), c.message) << c.name;
    EXPECT_EQ(run->state.solution_failure, 1) << c.name;
    EXPECT_EQ(run->results.stations.rows, 7) << c.name;
    EXPECT_EQ(run->results.stations.row[1].deflection, 0.5) << c.name;
    EXPECT_EQ(run->results.tie_back[1].HF, 9.0) << c.name;
  }
}

TEST_F(ResultsReportTest, IterationCountsAboveThreeDigitsOverflowTheirField) {
  MakeWall(4, 1.0, 0.0);
  run->wall.max_iterations = 1000;
  run->wall.tolerance = 1e-4;
  run->stations.Q[1] = 150.0;
  // A softening curve beyond its peak: the solution never closes.
  AddCurve(1, 0, {{-10.0, 1000.0}, {0.0, 0.0}, {1.0, -100.0}, {10.0, 350.0}});
  SolveAndReport();
  EXPECT_NE(out().find("     NUMBER OF ITERATIONS : ***\n"), std::string::npos);
}

}  // namespace
}  // namespace tolven::testing
