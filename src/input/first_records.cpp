// Title, control and wall records, specified deflections and slopes, and
// wall sections, with their echo in the output file.
#include "input/first_records.hpp"

#include <string>

#include "format/field_writers.hpp"
#include "model/numeric.hpp"
#include "stations/station_tables.hpp"

namespace tolven {
// Cuts the line to kTitleLength characters, then pads it with blanks to kTitleStorage, so the
// stored title has the same width however short the input line is.
std::string ReadTitleRecord(RecordReader& in) {
  std::string line = in.ReadLine("TITLE RECORD");
  if (line.size() > static_cast<std::size_t>(kTitleLength)) line.resize(kTitleLength);
  line.resize(kTitleStorage, ' ');
  return line;
}

// Fields are filled in the order listed. The echo below shows them in a different order and turns
// two options into 0/1 flags, so a new field must be added both here and there.
void ReadControlRecord(RecordReader& in, ControlRecord& c) {
  in.Read("CONTROL RECORD", {{"UNITS FLAG", &c.units},
                             {"NUMBER OF SPECIFIED POINTS", &c.specified_points},
                             {"NUMBER OF WALL SECTIONS", &c.wall_sections},
                             {"NUMBER OF CROSS SECTIONS", &c.cross_sections},
                             {"NUMBER OF P-Y MODIFICATION FACTORS", &c.py_factors},
                             {"EARTH PRESSURE OPTION", &c.earth_pressure_option},
                             {"P-Y OPTION", &c.py_option},
                             {"NUMBER OF USER P-Y CURVES", &c.user_curves},
                             {"NUMBER OF STAGES", &c.stages},
                             {"NUMBER OF USER NONLINEAR RIGIDITY SETS", &c.user_ei_sets},
                             {"NUMBER OF TIE-BACKS", &c.tie_backs},
                             {"HINGE OPTION", &c.hinge_option}});
}

// The echo shows yes/no flags rather than option values: internal earth pressure is 1 when
// generates_pressure() holds, and internal p-y curves is 1 only for p-y option 2.
void EchoControlRecord(ReportSink& sink, const ControlRecord& c) {
  TextFile& out = sink.out;
  out.Write(
      TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                    "6X,'*        PROGRAM CONTROL PARAMETERS              *',/,"
                    "6X,'**************************************************',/,/,"
                    "6X,'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ',I2,/,"
                    "6X,'NO OF WALL SECTIONS                                = ',I2,/,"
                    "6X,'NO OF CROSS SECTIONS                               = ',I2,/,"
                    "6X,'GENERATE EARTH PRESSURE INTERNALLY                 = ',I2,/,"
                    "6X,'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ',I2,/,"
                    "6X,'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ',I2,/,"
                    "6X,'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ',I2,/,"
                    "6X,'NO OF TIE BACKS                                    = ',I2)"),
      {I(c.specified_points), I(c.wall_sections), I(c.cross_sections), I(c.generates_pressure() ? 1 : 0),
       I(c.py_option == 2 ? 1 : 0), I(c.py_factors), I(c.user_curves), I(c.tie_backs)});
  // With no tie-backs a blank line closes the block. With tie-backs and any hinge option other
  // than 1, nothing more is written.
  if (c.tie_backs <= 0) {
    out.Write(TOLVEN_LAYOUT("(' ')"));
  } else if (c.hinge_option == 1) {
    out.Write(
        TOLVEN_LAYOUT("(6X,'CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL',/,"
                      "6X,'AT TIE BACK LOCATIONS EXCEPT TOP ONE',/)"));
  }
}

// Reads the wall record, echoes it, and only then checks the increments and increment length, so
// the echo is written even for a wall that is then stopped.
void ReadWallRecord(RecordReader& in, ReportSink& sink, const ControlRecord& control, WallRecord& w) {
  in.Read("WALL RECORD", {{"NUMBER OF INCREMENTS", &w.increments},
                          {"INCREMENT LENGTH", &w.h},
                          {"MAXIMUM ALLOWABLE DEFLECTION", &w.max_deflection},
                          {"DEFLECTION CLOSURE TOLERANCE", &w.tolerance},
                          {"EXCAVATION LEVEL", &w.excavation_level},
                          {"REFERENCE WALL WIDTH", &w.wall_width},
                          {"HEIGHT OF WALL", &w.height},
                          {"MAXIMUM NUMBER OF ITERATIONS", &w.max_iterations},
                          {"FIELD 9", &w.unused9},
                          {"FIELD 10", &w.unused10}});

  TextFile& out = sink.out;
  // In English units the stored height is divided by 12 for the echo, which prints under the depth
  // label; a stored 240.0 prints as 20.000.
  const double height = control.english() ? w.height / 12.0 : w.height;
  out.Write(TOLVEN_LAYOUT("(/,6X,'HEIGHT OF WALL                                     = ',F10.3,A3,/,"
                          "6X,'NUMBER OF INCREMENTS                               = ',I10,/,"
                          "6X,'INCREMENT LENGTH                                   = ',F10.3,A3)"),
            {height, sink.labels.depth(), I(w.increments), w.h, sink.labels.length()});

  // A negative iteration count ends the analysis after height and increments are echoed. Zero
  // skips the echo of the allowable deflection, tolerance and iteration count, while any positive
  // count echoes them.
  if (w.max_iterations < 0) throw EndOfAnalysis{};
  if (w.max_iterations > 0) {
    out.Write(
        TOLVEN_LAYOUT("(6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3,/,"
                      "6X,'DEFLECTION CLOSURE TOLERANCE                       = ',1P,E10.3,A3,/,"
                      "6X,'MAXIMUM NUMBER OF ITERATIONS                       = ',I10)"),
        {w.max_deflection, sink.labels.length(), w.tolerance, sink.labels.length(), I(w.max_iterations)});
  }

  // What the record defines is echoed, and its own ending taken, before the
  // wall is checked against the storage: the station tables hold stations
  // up to N + 2. A wall of no increments and a negative increment length go
  // on (a wall section then lies beyond the last station, or its stations
  // run backwards, and the distribution refuses it); a negative number of
  // increments has no stations and a zero increment length puts every depth
  // at an infinite station.
  if (w.increments > kMaxIncrements) TooMuchData(sink);
  if (w.increments < 0) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- THE NUMBER OF INCREMENTS MUST NOT BE NEGATIVE')"));
  }
  if (w.h == 0.0) {
    ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR -- THE INCREMENT LENGTH MUST BE GREATER THAN 0')"));
  }
}

// Reads the specified deflection and slope records and echoes one line per record; each record is
// handed to SetSpecifiedPoint.
void ReadSpecifiedPoints(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                         const WallRecord& wall, SpecifiedPoints& sp) {
  const int m = control.specified_points;
  TextFile& out = sink.out;
  if (m > 0) {
    out.Write(TOLVEN_LAYOUT("(/,/,6X,'**************************************************',/,"
                            "6X,'*        SPECIFIED DEFLECTIONS AND SLOPES        *',/,"
                            "6X,'**************************************************',/,/,"
                            "5X,'     STA      CASE       DEFLECTION        SLOPE',/,"
                            "5X,'                            ',A2,'              RAD')"),
              {sink.labels.short_length()});
  }
  // The boundary codes are cleared before the count is judged, so a count of zero still leaves
  // every station without a specified condition.
  ClearBoundaryCodes(sp, wall);
  if (m < 0) throw EndOfAnalysis{};
  if (m == 0) {
    out.Write(TOLVEN_LAYOUT("(/,'                    ')"));
    return;
  }
  CheckCapacity(sink, m, kMaxSpecifiedPoints);
  // Starting at -1 lets any first station of 0 or more pass. Only a station below the previous one
  // stops; repeated stations are accepted.
  int previous = -1;
  // A record cut short by a slash keeps the case and station of the record
  // before it and the deflection and slope stored under its own number.
  std::int32_t c = 0, s = 0;
  // Point records are stored from index 1 to m; CheckCapacity above guards that range.
  for (int i = 1; i <= m; ++i) {
    in.Read("SPECIFIED DEFLECTION RECORD", {{"CASE", &c},
                                            {"STATION", &s},
                                            {"DEFLECTION", &sp.point[i].SPDEFL},
                                            {"SLOPE", &sp.point[i].SPSLOPE}});
    if (s < previous) ErrorStop(sink, TOLVEN_LAYOUT("(/,/,'     ERROR STOP -- STATIONS NOT IN ORDER')"));
    previous = s;
    // Deflection and slope come from this record's slot in sp, while case and station live in the
    // locals shared by every record.
    const double d = sp.point[i].SPDEFL;
    const double t = sp.point[i].SPSLOPE;
    SetSpecifiedPoint(sink, sp, s, c, d, t);
    // The echo follows the case. Case 1 or less shows the deflection with NONE for slope, and case
    // 2 shows NONE for deflection with the slope. Case 3 or more shows both; for example, case 2
    // at station 5 prints only the slope.
    if (c <= 1) {
      out.Write(TOLVEN_LAYOUT("(10X,I3,7X,I2,8X,E10.3,9X,'NONE')"), {I(s), I(c), d});
    } else if (c == 2) {
      out.Write(TOLVEN_LAYOUT("(10X,I3,7X,I2,11X,'NONE',8X,E10.3)"), {I(s), I(c), t});
    } else {
      out.Write(TOLVEN_LAYOUT("(10X,I3,7X,I2,3X,2(5X,E10.3))"), {I(s), I(c), d, t});
    }
  }
}

// Reads all wall section records, echoes them as a table, and only then checks their cross-section
// numbers.
void ReadWallSections(RecordReader& in, ReportSink& sink, const ControlRecord& control, WallSections& ws) {
  const int k = control.wall_sections;
  TextFile& out = sink.out;
  if (k < 0) throw EndOfAnalysis{};
  // A zero count sets the stored count and writes a blank line, so later loops over ws.count do
  // nothing.
  if (k == 0) {
    ws.count = 0;
    out.Write(TOLVEN_LAYOUT("(/,'                    ')"));
    return;
  }
  CheckCapacity(sink, k, kMaxWallSections);
  for (int j = 1; j <= k; ++j) {
    WallSection& w = ws.section[j];
    in.Read("WALL SECTION RECORD",
            {{"TOP DEPTH", &w.top}, {"BOTTOM DEPTH", &w.bottom}, {"CROSS SECTION NUMBER", &w.cross_section}});
  }
  // The count is stored only after all k records are read.
  ws.count = k;
  out.Write(TOLVEN_LAYOUT("(/,5X,'* WALL SECTIONS *')"));
  out.Write(TOLVEN_LAYOUT("(/,5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION')"));
  out.Write(TOLVEN_LAYOUT("(5X,'      ',9X,1X,A2,12X,A2)"),
            {sink.labels.short_depth(), sink.labels.short_depth()});
  // Each table row is built field by field: 5 blanks, the section number in width 5, a blank, top
  // and bottom depths in width 14 with 5 decimals, 3 blanks, then the cross-section number in
  // width 5.
  for (int j = 1; j <= k; ++j) {
    PutBlanks(out, 5);
    PutInteger(out, 5, j);
    PutBlanks(out, 1);
    PutReal(out, 14, 5, ws.section[j].top);
    PutReal(out, 14, 5, ws.section[j].bottom);
    PutBlanks(out, 3);
    PutInteger(out, 5, ws.section[j].cross_section);
    EndLine(out);
  }
  out.Write(TOLVEN_LAYOUT("()"));
  // The check runs after the full table is echoed, so every section shows in the output before the
  // first bad cross-section number stops the run.
  for (int j = 1; j <= k; ++j) {
    const int c = ws.section[j].cross_section;
    if (c < 1 || c > kMaxCrossSections) {
      out.Write(TOLVEN_LAYOUT(
                    "(/,/,'     ERROR -- WALL SECTION',I3,' NAMES CROSS SECTION',I11,', OUTSIDE 1 TO 20')"),
                {I(j), I(c)});
      // The run ends through EndOfAnalysis directly, after this message, rather than through
      // ErrorStop.
      throw EndOfAnalysis{};
    }
  }
}

}  // namespace tolven
