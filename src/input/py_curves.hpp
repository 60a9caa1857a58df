// User p-y curve records and the solver's p-y curve table, by the p-y
// option.
#pragma once

#include <optional>

#include "format/record_reader.hpp"
#include "format/report_sink.hpp"
#include "model/problem.hpp"
#include "model/records.hpp"
#include "model/results.hpp"
#include "py/generation.hpp"

namespace tolven {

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

}  // namespace tolven
