// Moment-curvature tables of nonlinear cross sections and user EI sets:
// their echo, the assignment of user sets to user-defined sections and the
// check that the solver has a usable table for every nonlinear section.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

// A nonlinear section of type 10 takes its table from a user EI set.
inline constexpr int kUserDefinedEI = 10;

// "* USER DEFINED NONLINEAR EI *" with the sets whose number is a
// user-defined cross section, then one line end (S of 1 or more).
void WriteUserSetEcho(ReportSink& sink, const SectionTables& t, int sets);

// "* INTERNALLY GENERATED NONLINEAR EI *" with level 1 of every other
// nonlinear cross section, then one line end.
void WriteSectionTableEcho(ReportSink& sink, const SectionTables& t);

// Level 1 of every user-defined cross section becomes the set its
// NONLINEAR EI INDEX names; an index outside 1..S (the number of sets) is
// too much data.
void AssignUserSets(ReportSink& sink, SectionTables& t, int sets);

// Every nonlinear cross section that a wall section uses needs at least two
// points in its first level; otherwise an error and the end of analysis.
void CheckFirstLevels(ReportSink& sink, const SectionTables& t, const WallSections& ws);

}  // namespace tolven
