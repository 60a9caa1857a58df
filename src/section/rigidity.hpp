// Elastic flexural rigidity of cross sections and the "* CROSS SECTIONS
// PROPERTIES *" table.
#pragma once

#include "format/report_sink.hpp"
#include "model/problem_records.hpp"

namespace tolven {

// Divisor that turns a second moment of area entered in mm**4 into m**4:
// the single-precision value of 1.0e12.
inline constexpr double kMm4PerM4 = static_cast<double>(1.0e12f);

// Keeps I and E at the top and bottom of elastic cross section k (1..20).
// A section that is not tapered (tapered flag below 1) takes the top values
// at the bottom; with SI units both values of I are held in m**4.
void StoreElasticSection(SectionTables& tables, int k, double i_top, double e_top, int tapered, double i_bot,
                         double e_bot, UnitSystem units);

// Writes the properties table of the problem's cross sections.
void WritePropertiesTable(ReportSink& sink, const SectionTables& t);

}  // namespace tolven
