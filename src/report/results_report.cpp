// The RESULTS section of the output report.
#include "report/results_report.hpp"

#include <algorithm>
#include <cstdint>

#include "solver/results.hpp"

namespace tolven {
namespace {

// Prints two heading lines filled with the unit labels, then one row per station. Results rows are
// numbered from 1, so station s reads row s + 1, while the slopes SL are indexed by the station
// itself.
void WriteStationTable(ReportSink& sink, const ProblemRecords& input, const StationTables& st,
                       const StationResults& results) {
  TextFile& out = sink.out;
  const UnitLabels& l = sink.labels;
  out.Write(TOLVEN_LAYOUT(
      "(/,'   STA I      X         DEFL.       SLOPE     ',' MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ','   EI')"));
  out.Write(
      TOLVEN_LAYOUT(
          "(12X,A3,9X,A3,10X,'RAD',6X,A3,A1,A2,7X,A4,3X,4X,A3,'/',A2,7X,A4,6X,A3,A1,A2,A2,A1,/,"
          "'   ------    ----        ----       -----     ',' ------      ------    ---------   ---------   ','---------')"),
      {l.depth(), l.length(), l.short_force(), l.dash(), l.short_length(), l.force(), l.short_force(),
       l.short_length(), l.force(), l.short_force(), l.dash(), l.short_length(), l.power(), l.two()});
  // A wall of n increments prints n + 1 rows, from station 0 to station n.
  for (int s = 0; s <= input.wall.increments; ++s) {
    const StationResultRow& row = results.row[s + 1];
    out.Write(TOLVEN_LAYOUT("(2X,I4,2X,1P,E10.3,1P,7E12.3)"),
              {I(s), ReportedDepth(input, s), row.deflection, st.SL[s], row.moment, row.shear,
               row.soil_reaction, row.net_force, row.EI});
  }
}

void WriteRestraintResults(ReportSink& sink, const ProblemRecords& input, const StationTables& st) {
  const InputTables& records = input.records;
  // The count is capped at the storage limit. With no restraints, nothing is printed, not even the
  // heading.
  const int count = std::min<int>(records.restraint_count, kMaxRestraints);
  if (count <= 0) return;
  TextFile& out = sink.out;
  const UnitLabels& l = sink.labels;
  out.Write(TOLVEN_LAYOUT("(/,/,'     LATERAL AND ROTATIONAL RESTRAINT RESULTS',/,"
                          "'     ----------------------------------------',/,/,"
                          "'     STA         X             FORCE           MOMENT',/,"
                          "'               ',A3,14X,A3,11X,A3,'-',A3,/,"
                          "'    -----    ---------       ---------       ---------')"),
            {l.depth(), l.short_force(), l.short_force(), l.length()});
  for (int r = 1; r <= count; ++r) {
    const RestraintRecord& record = records.restraint[r];
    // A restraint reached the station tables through the span rule, so its
    // stations lie inside them.
    const int from = std::max(record.from, StationTable::kFirst);
    const int to = std::min(record.to, StationTable::kLast);
    for (int s = from; s <= to; ++s) {
      // The force and moment are computed separately at every station in the restraint's span.
      const RestraintResult result = ComputeRestraintResult(st, record, s);
      out.Write(TOLVEN_LAYOUT("(3X,I5,2X,1P,E12.3,3(2X,1P,E15.4))"),
                {I(s), ReportedDepth(input, s), result.force, result.moment});
    }
  }
}

void WriteTieBackResults(ReportSink& sink, const ProblemRecords& input, const ResultStores& results) {
  // As with restraints, a zero count prints nothing; the rows follow the tie-back order, from 1.
  const int count = std::min(input.records.tie_back_count, kMaxTieBacks);
  if (count <= 0) return;
  TextFile& out = sink.out;
  const UnitLabels& l = sink.labels;
  out.Write(
      TOLVEN_LAYOUT("(/,/,'     TIE BACK RESULTS',/,"
                    "'     ----------------',/,/,"
                    "'     N     STA         X       ',' HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK',/,"
                    "'                     ',A3,12X,A3,15X,A3,15X,A3,/,"
                    "'   -----  -----    --------    ',' --------------   --------------   --------------')"),
      {l.depth(), l.short_force(), l.short_force(), l.short_force()});
  for (int t = 1; t <= count; ++t) {
    const TieBack& tb = input.records.tie_back[t];
    const TieBackResult& r = results.tie_back[t];
    out.Write(TOLVEN_LAYOUT("(1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4))"),
              {I(t), I(tb.station), tb.depth, r.HF, r.FS, r.FT});
  }
}

}  // namespace

// The iteration count is always printed. The two failure states add their message and print no
// tables. Any other state prints the station, restraint and tie-back tables, in that order.
void WriteResults(ReportSink& sink, const ProblemRecords& input, const StationTables& st,
                  const ResultStores& results, const SolutionOutcome& outcome) {
  TextFile& out = sink.out;
  out.Write(TOLVEN_LAYOUT("(/,/,'     RESULTS',/,"
                          "'     -------',/,"
                          "'     NUMBER OF ITERATIONS : ',I3)"),
            {I(outcome.iterations)});
  if (outcome.state == EndState::MAXDEFL) {
    // The same message goes to the iteration monitoring file, so it also ends the iteration record
    // there.
    for (TextFile* file : {&out, &sink.monitor}) {
      file->Write(TOLVEN_LAYOUT(
                      "(/,'     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***',I4,'  *** STATIONS *****')"),
                  {I(outcome.nmax)});
    }
    return;
  }
  if (outcome.state == EndState::ITLIMIT) {
    for (TextFile* file : {&out, &sink.monitor}) {
      file->Write(
          TOLVEN_LAYOUT("(/,'     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',/,"
                        "'     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED',' TOLERANCE *****')"));
    }
    return;
  }
  WriteStationTable(sink, input, st, results.stations);
  WriteRestraintResults(sink, input, st);
  WriteTieBackResults(sink, input, results);
}

}  // namespace tolven
