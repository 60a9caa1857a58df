// The steps of one problem, in the order the run calls them. Each step
// reads the records of its group and updates the run's working storage.
#pragma once

#include <optional>

#include "model/run.hpp"
#include "solver/iteration.hpp"

namespace tolven {

// Title, control and wall records, specified deflections and slopes, wall
// sections, with their echo.
void ReadTitleRecord(Run& run);
void ReadControlRecord(Run& run);
void EchoControlRecord(Run& run);
void ReadWallRecord(Run& run);
void ReadSpecifiedPoints(Run& run);
void ReadWallSections(Run& run);

// Cross sections, user EI sets, moment-curvature blocks, their echo and the
// rigidity tables (only when there are wall sections).
void ReadCrossSections(Run& run);

// Section rows, load, restraint and tie-back records (station tables).
void ReadStiffnessAndLoads(Run& run);

// p-y modification factors.
void ReadPyFactors(Run& run);

// Earth pressure by the earth pressure option, with the pressure block of
// the plot output file.
void ApplyEarthPressure(Run& run);

// Refuses stiffness or load data beyond the bottom of the wall.
void CheckBeyondEnd(Run& run);

// What the p-y step hands back to the problem when it generates curves: the
// wall's excavation level (the free height), the number of cycles and the
// unit labels of its echo.
struct PyStepValues {
  std::optional<double> excavation_level;
  std::optional<double> cycles;
  std::optional<int> label_selector;
};

// User p-y curves and/or generated curves, by the p-y option.
PyStepValues ReadPyCurves(Run& run);

// Solution, results and results report of the problem.
SolutionOutcome SolveProblem(Run& run);

// Closing block of the plot output file with the given plot code.
void WriteClosingBlock(Run& run, int plot_code);

}  // namespace tolven
