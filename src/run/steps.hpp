// The steps of one problem, in the order the problem loop calls them. A step
// reads its records from the input data file, writes through the report
// sink and fills what it is handed; what it only reads is const.
#pragma once

#include <optional>
#include <string>

#include "model/run.hpp"
#include "pressure/pressure.hpp"
#include "py/generation.hpp"
#include "solver/iteration.hpp"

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

// Cross sections, user EI sets, moment-curvature blocks, their echo and the
// rigidity tables (only when there are wall sections).
void ReadCrossSections(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                       const WallSections& wall_sections, SectionTables& sections);

// Section rows, load, restraint and tie-back records: their echo, the
// records and the station tables they add to.
void ReadStiffnessAndLoads(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                           const WallRecord& wall, const WallSections& sections, const SectionTables& tables,
                           InputTables& records, StationTables& st);

// p-y modification factors.
void ReadPyFactors(RecordReader& in, ReportSink& sink, const ControlRecord& control, InputTables& records);

// What the earth pressure step hands to the problem: with earth pressure
// option 4 the spring curves become the user p-y curves, and their number
// the number of user curves.
struct EarthPressureValues {
  std::optional<int> user_curves;
};

// Earth pressure by the earth pressure option, with the pressure block of
// the plot output file and the pressure distribution file: reads the soil
// and surcharge records (and the pressure table of option 1) into the input
// tables, fills the pressure table and adds the station loads.
EarthPressureValues ApplyEarthPressure(RecordReader& in, ReportSink& sink, const PressureFile& file,
                                       const ControlRecord& control, const WallRecord& wall,
                                       InputTables& records, PressureTables& tables, StationTables& stations);

// What the p-y step hands back to the problem when it generates curves: the
// wall's excavation level (the free height), the number of cycles and the
// unit labels of its echo.
struct PyStepValues {
  std::optional<double> excavation_level;
  std::optional<double> cycles;
  std::optional<int> label_selector;
};

// User p-y curves and/or generated curves, by the p-y option: the user
// curve records go into the input tables, the curves the solver uses into
// its curve table; with p-y option 2 the generated p-y curve file is written
// to the target and read back.
PyStepValues ReadPyCurves(RecordReader& in, ReportSink& sink, const ControlRecord& control,
                          const WallRecord& wall, const CurveFileTarget& file, InputTables& records,
                          CurveTable& curves);

// Solution, results and results report of the problem; the results of a
// reported solution replace the stored ones.
SolutionOutcome SolveProblem(ReportSink& sink, const ProblemRecords& input, WallModel& model,
                             ResultStores& results, const Cancellation& cancel = {});

}  // namespace tolven
