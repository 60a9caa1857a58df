// p-y curve generation (p-y option 2) and the read-back of the generated p-y
// curve file into the solver's p-y curve table.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "format/file_store.hpp"
#include "format/report_sink.hpp"
#include "model/problem_records.hpp"
#include "model/py_generation.hpp"
#include "py/models.hpp"
#include "py/profile.hpp"

namespace tolven {

// Where the generated p-y curve file of a run goes, and the flag that says
// it could not be written completely (set also when a stop or an end of
// analysis interrupts the generation).
struct CurveFileTarget {
  FileStore& store;
  const std::string& name;
  bool& write_failed;
  // The writer and reader of the run, kept from one problem to the next so
  // that their buffers are reused (none: ones of their own).
  TextFile* text = nullptr;
  RecordReader* reader = nullptr;
};

// A generated curve as the generated p-y curve file holds it: the depth of
// its head line (below the top of the wall, L) and the 17 points of each
// side (excavation, backfill), y in L and p in F/L, with the multipliers
// applied.
struct GeneratedPyCurve {
  double depth = 0.0;
  std::array<SideCurve, 2> side{};
};

// What the generation hands back: the values the run takes over from it,
// and its tables as generated.
struct PyGenerated {
  // The excavation level of the wall gives way to the free height H.
  double excavation_level = 0.0;
  // The number of cycles after the generation: 100 for cyclic loading given
  // none, 1 where a static stiff clay or weak rock layer fixes it.
  double cycles = 0.0;
  // Unit labels of the generation's echo (1 English, -1 SI), kept by the
  // problem's report.
  int label_selector = 1;
  // Layers with their cumulative resistance and equivalent depth, profiles
  // and curve depths.
  PyProfile profile;
  // The generated curves, in the order of the file (after the user curves);
  // those written before a stop or an end of analysis are lost with it.
  std::vector<GeneratedPyCurve> curves;
};

// Builds the p-y layers and profiles from the soil records, echoes "SOIL
// LAYERS AND STRENGTH DATA", and writes the generated p-y curve file: the
// user curves, then one curve of 34 rows (17 on the excavation side, 17 on
// the backfill side) for each of the five curve depths of every p-y layer,
// with the curves in the report.
PyGenerated GeneratePyCurves(ReportSink& sink, const CurveFileTarget& file, const PyGenerationInput& in);

// Reads the generated p-y curve file back into the solver's curve table:
// user curves keep the points read from the input, generated curves become
// 33-point curves mirrored about the origin. Writes the p-y block of the
// plot output file and the count of curves to the error stream. Reads the
// number of user curves, the units and the earth pressure option of the
// control record, h of the wall and the user curves of the input tables.
// The file is read with `file_reader` when given (its buffer reused).
void ReadGeneratedCurveTable(ReportSink& sink, const FileStore& store, const std::string& name,
                             const ControlRecord& control, const WallRecord& wall, const InputTables& records,
                             CurveTable& curves, RecordReader* file_reader = nullptr);

}  // namespace tolven
