// The first records of a problem: title, control, wall, specified-deflection
// and wall-section records, with their echo.
#pragma once

#include <string>

#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/problem.hpp"

namespace tolven {

// Title record: the first 70 characters of its line, kept in 80.
std::string ReadTitleRecord(RecordReader& in);

// Control, wall, specified-deflection and wall-section records, with their
// echo. A record cut short by a slash keeps, in the fields it leaves out,
// what the record held before.
void ReadControlRecord(RecordReader& in, ControlRecord& control);
void EchoControlRecord(ReportSink& sink, const ControlRecord& control);
void ReadWallRecord(RecordReader& in, ReportSink& sink, const ControlRecord& control, WallRecord& wall);
void ReadSpecifiedPoints(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                         const WallRecord& wall, SpecifiedPoints& specified);
void ReadWallSections(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                      WallSections& sections);

}  // namespace tolven
