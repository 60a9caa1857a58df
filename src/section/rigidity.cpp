// Elastic flexural rigidity tables and the properties table.
#include "section/rigidity.hpp"

#include <cstdint>
#include <string_view>

#include "format/field_writers.hpp"

namespace tolven {

void StoreElasticSection(SectionTables& tables, int k, double i_top, double e_top, int tapered, double i_bot,
                         double e_bot, UnitSystem units) {
  if (tapered < 1) {
    i_bot = i_top;
    e_bot = e_top;
  }
  if (units == UnitSystem::kSI) {
    i_top /= kMm4PerM4;
    i_bot /= kMm4PerM4;
  }
  tables.rigidity[k].I_top = i_top;
  tables.rigidity[k].E_top = e_top;
  tables.rigidity[k].I_bot = i_bot;
  tables.rigidity[k].E_bot = e_bot;
}

namespace {

void Heading(ReportSink& sink) {
  const UnitLabels& lab = sink.labels;
  sink.out.Write(TOLVEN_LAYOUT("(/,5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1)"),
                 {lab.section_length(), lab.section_length(), lab.power(), lab.four()});
}

// Diameter and I, closing the row.
void Values(TextFile& out, double diameter, double inertia) {
  PutReal(out, 14, 5, diameter);
  PutReal(out, 14, 5, inertia);
  EndLine(out);
}

// Section number, blanks, diameter and I of one row.
void Row(TextFile& out, int c, int blanks, double diameter, double inertia) {
  PutBlanks(out, 5);
  PutInteger(out, 5, c);
  PutBlanks(out, blanks);
  Values(out, diameter, inertia);
}

// One end of a tapered section: its word (TOP or BOT), diameter and I.
void EndRow(TextFile& out, std::string_view end, double diameter, double inertia) {
  PutText(out, end, 3);
  PutBlanks(out, 1);
  Values(out, diameter, inertia);
}

// The row of elastic section c: one line, or for a tapered section a line
// for its top and one for its bottom.
void ElasticRow(TextFile& out, int c, const CrossSectionRecord& r) {
  const SectionValues& v = r.value;
  if (r.tapered == 0) {
    Row(out, c, 6, v.top_dims[1], v.top_props[4]);
    return;
  }
  PutBlanks(out, 5);
  PutInteger(out, 5, c);
  PutBlanks(out, 2);
  EndRow(out, "TOP", v.top_dims[1], v.top_props[4]);
  if (r.tapered >= 1) {
    PutBlanks(out, 12);
    EndRow(out, "BOT", v.bottom_dims[1], v.bottom_props[4]);
  }
}

}  // namespace

void WritePropertiesTable(ReportSink& sink, const SectionTables& t) {
  TextFile& out = sink.out;
  out.Write(TOLVEN_LAYOUT("(/,/,5X,'* CROSS SECTIONS PROPERTIES *')"));
  int elastic = 0;
  int nonlinear = 0;
  for (int c = 1; c <= t.count; ++c) {
    if (t.record[c].nonlinear_flag == 0) {
      ++elastic;
    } else {
      ++nonlinear;
    }
  }
  if (elastic > 0) {
    out.Write(TOLVEN_LAYOUT("(/,5X,'         ELASTIC SECTIONS         ')"));
    Heading(sink);
    for (int c = 1; c <= t.count; ++c) {
      const CrossSectionRecord& r = t.record[c];
      if (r.nonlinear_flag == 0) ElasticRow(out, c, r);
    }
  }
  if (nonlinear > 0) {
    out.Write(TOLVEN_LAYOUT("(/,5X,'         NONLINEAR SECTIONS       ')"));
    Heading(sink);
    for (int c = 1; c <= t.count; ++c) {
      const CrossSectionRecord& r = t.record[c];
      if (r.nonlinear_flag == 0) continue;
      const double inertia = r.type == 10 && r.i_display == 0 ? r.value.n1[4] : 0.0;
      Row(out, c, 6, r.value.n1[1], inertia);
    }
  }
}

}  // namespace tolven
