// The canonical input data file of a model: the records of every problem in
// the order the engine reads them, one record per line, with the counts of
// the control record taken from the lists. A model the records cannot hold
// is refused with the path of every field concerned.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/decimal.hpp"
#include "model/capacity.hpp"
#include "model/sections.hpp"
#include "tolven/input_model.hpp"

namespace tolven {
namespace {

using input::Problem;

// The record groups a problem reads, by its control values and counts.
struct GroupsRead {
  bool ends_quietly = false;  // the analysis ends before the continuation code, without a message
  bool specified_points = false;
  bool sections = false;  // wall sections, and the groups that need them
  bool cross_sections = false;
  bool user_ei_sets = false;
  bool tiebacks = false;
  bool py_factors = false;
  bool pressure_table = false;
  bool soil = false;
  bool user_curves = false;
};

// The list length wins; an empty list uses the unread count, which may be negative: no tiebacks
// listed with unread -1 gives -1.
int CountOf(std::size_t listed, int unread) { return listed > 0 ? static_cast<int>(listed) : unread; }

// Decides the groups a problem's records include in the engine's reading order. A negative
// iteration limit stops after the wall record, a negative point count after the control and wall
// records, a negative wall-section count after the specified points; each sets ends_quietly and
// leaves the later groups unread.
GroupsRead GroupsOf(const Problem& p) {
  const input::UnreadCounts& u = p.unread_counts;
  GroupsRead g;
  const int points = CountOf(p.specified_points.size(), u.specified_points);
  const int walls = CountOf(p.wall_sections.size(), u.wall_sections);
  g.ends_quietly = p.wall.max_iterations < 0 || points < 0 || (points >= 0 && walls < 0);
  if (p.wall.max_iterations < 0) return g;
  g.specified_points = points > 0;
  if (points < 0) return g;
  g.sections = walls > 0;
  if (walls < 0) return g;
  const int ep = p.control.earth_pressure_option;
  const int py = p.control.py_option;
  // Cross sections, user EI sets, tiebacks, p-y factors, the pressure table and soil records are
  // read only when the problem has wall sections.
  g.cross_sections = g.sections && CountOf(p.cross_sections.size(), u.cross_sections) > 0;
  g.user_ei_sets = g.sections && CountOf(p.user_ei_sets.size(), u.user_ei_sets) >= 1;
  g.tiebacks = g.sections && CountOf(p.tiebacks.size(), u.tiebacks) > 0;
  g.py_factors = g.sections && CountOf(p.py_factors.rows.size(), u.py_factors) > 0;
  g.pressure_table = g.sections && ep == 1;
  g.soil = g.sections && (ep >= 2 || py == 2);
  const bool curves = CountOf(p.user_curves.size(), u.user_curves) > 0;
  // User curves do not need wall sections: p-y option 2 with earth pressure option 4 reads none,
  // as does any p-y option other than 0, 1 or 2.
  g.user_curves = curves && (py == 0 || py == 1 || (py == 2 && ep != 4));
  return g;
}

// One problem's records, with the faults of the model found on the way.
class Writer {
 public:
  // Appends to the shared text, fault list and record list of the whole model, so records of later
  // problems follow those of earlier ones.
  Writer(std::string& text, std::vector<ModelFault>& faults, std::vector<WrittenRecord>& records)
      : text_(text), faults_(faults), records_(records) {}

  void WriteProblem(const Problem& p, const std::string& at, bool last);

 private:
  // A record: its values, each checked, then the line end.
  Writer& Start(std::string path) {
    // Starts a record: its path is used for faults, and its entry in records_ collects field names
    // for FieldPointer; each Start is closed by End.
    path_ = std::move(path);
    first_ = true;
    records_.push_back({path_, {}});
    return *this;
  }
  // Before each value: the blank between values, and the field's name.
  void Separate(std::string_view name) {
    // The field's name is recorded even when empty; an empty name marks a count or padding value,
    // which FieldPointer maps to the whole record.
    if (!first_) text_ += ' ';
    first_ = false;
    records_.back().fields.emplace_back(name);
  }
  Writer& F(std::string_view name, double value) {
    Separate(name);
    // A non-finite value is written as 0 so the line keeps its field count; the fault still makes
    // WriteInput discard the text.
    if (!std::isfinite(value)) {
      Fault(name, "is not a finite number");
      text_ += '0';
      return *this;
    }
    AppendShortest(text_, value);
    return *this;
  }
  Writer& F(std::string_view name, int value) {
    Separate(name);
    text_ += std::to_string(value);
    return *this;
  }
  // Strings are quoted with single quotes, an inner quote doubled and line ends left out: it's is
  // written as 'it''s'.
  Writer& F(std::string_view name, const std::string& value, std::size_t longest) {
    Separate(name);
    if (value.size() > longest) Fault(name, "is longer than " + std::to_string(longest) + " characters");
    if (value.find_first_of("\r\n") != std::string::npos) Fault(name, "holds a line end");
    text_ += '\'';
    for (const char c : value) {
      if (c == '\'') text_ += '\'';
      if (c != '\r' && c != '\n') text_ += c;
    }
    text_ += '\'';
    return *this;
  }
  void End() { text_ += '\n'; }
  void Fault(std::string_view name, const std::string& message) {
    // The path of a fault is the record's path plus the field name, as "problems[0].wall.height";
    // an empty name gives the record's path.
    faults_.push_back({name.empty() ? path_ : path_ + "." + std::string(name), message});
  }
  void Refuse(const std::string& path, const std::string& message) { faults_.push_back({path, message}); }
  // Refuses a list longer than the capacity.
  bool Fits(const std::string& path, std::size_t size, int capacity) {
    // For example, 12 entries with a capacity of 10 give "holds 12 entries; at most 10 fit".
    if (size <= static_cast<std::size_t>(capacity)) return true;
    Refuse(path, "holds " + std::to_string(size) + " entries; at most " + std::to_string(capacity) + " fit");
    return false;
  }
  // Refuses entries of a group that the problem does not read.
  void Unread(const std::string& path, std::size_t size, const char* why) {
    if (size > 0) Refuse(path, std::string("is not read: ") + why);
  }

  void CheckGroups(const Problem& p, const std::string& at, const GroupsRead& g);
  void CheckCounts(const Problem& p, const std::string& at, const GroupsRead& g);
  void CheckCapacities(const Problem& p, const std::string& at);
  void WriteFirstRecords(const Problem& p, const std::string& at, const GroupsRead& g);
  void WriteCrossSections(const Problem& p, const std::string& at);
  void WriteElastic(const input::ElasticSection& e, const std::string& at);
  void WriteNonlinear(const input::CrossSection& c, const std::string& at);
  void WriteBars(const std::vector<input::BarLine>& bars, const std::string& at);
  void WriteList(const std::vector<double>& list, const std::string& at);
  void WriteCurvature(const std::vector<input::CurvaturePoint>& points, const std::string& at);
  void WriteLoads(const Problem& p, const std::string& at, const GroupsRead& g);
  void WriteSoil(const Problem& p, const std::string& at);
  void WriteUserCurves(const Problem& p, const std::string& at);

  std::string& text_;
  std::vector<ModelFault>& faults_;
  std::vector<WrittenRecord>& records_;
  std::string path_;
  bool first_ = true;
};

// Item("problems[1]", "tiebacks", 2) gives "problems[1].tiebacks[2]".
std::string Item(const std::string& at, const char* list, std::size_t i) {
  return at + "." + list + "[" + std::to_string(i) + "]";
}

// A non-empty list leaves no room for an unread count; an empty list may keep one, but a positive
// unread count of a group the problem reads is refused, since the engine would then look for that
// many records the file does not hold.
void Writer::CheckCounts(const Problem& p, const std::string& at, const GroupsRead& g) {
  const input::UnreadCounts& u = p.unread_counts;
  const struct {
    const char* count;
    int unread;
    std::size_t listed;
    bool read;
  } counts[] = {{"specified_points", u.specified_points, p.specified_points.size(), g.specified_points},
                {"wall_sections", u.wall_sections, p.wall_sections.size(), g.sections},
                {"cross_sections", u.cross_sections, p.cross_sections.size(), g.cross_sections},
                {"py_factors", u.py_factors, p.py_factors.rows.size(), g.py_factors},
                {"user_curves", u.user_curves, p.user_curves.size(), g.user_curves},
                {"user_ei_sets", u.user_ei_sets, p.user_ei_sets.size(), g.user_ei_sets},
                {"tiebacks", u.tiebacks, p.tiebacks.size(), g.tiebacks}};
  for (const auto& c : counts) {
    const std::string path = at + ".unread_counts." + c.count;
    if (c.listed > 0 && c.unread != 0) Refuse(path, "must be 0: the list gives the count");
    if (c.listed == 0 && c.unread > 0 && c.read)
      Refuse(path, "declares " + std::to_string(c.unread) +
                       " records that the problem reads but the list is empty");
  }
}

// Refuses entries of every group the problem does not read, p-y settings and soil records that do
// not fit the options, and lists over their capacities.
void Writer::CheckGroups(const Problem& p, const std::string& at, const GroupsRead& g) {
  CheckCounts(p, at, g);
  const char* no_sections = "the problem has no wall sections (or ends before them)";
  if (!g.sections) {
    Unread(at + ".wall_sections", p.wall_sections.size(), "the analysis ends before them");
    Unread(at + ".cross_sections", p.cross_sections.size(), no_sections);
    Unread(at + ".user_ei_sets", p.user_ei_sets.size(), no_sections);
    Unread(at + ".loads", p.loads.size(), no_sections);
    Unread(at + ".restraints", p.restraints.size(), no_sections);
    Unread(at + ".tiebacks", p.tiebacks.size(), no_sections);
    Unread(at + ".py_factors.rows", p.py_factors.rows.size(), no_sections);
  }
  if (!g.specified_points)
    Unread(at + ".specified_points", p.specified_points.size(), "the analysis ends before them");
  // The close-spacing flag is written only ahead of the p-y factor rows, so without rows it must
  // keep its default 0.
  if (!g.py_factors && p.py_factors.close_spacing != 0)
    Refuse(at + ".py_factors.close_spacing", "is not read without p-y modification factors; must be 0");
  if (!g.pressure_table)
    Unread(at + ".pressure_table", p.pressure_table.size(),
           "needs wall sections and earth pressure option 1");
  const char* no_soil = "needs wall sections and earth pressure option 2 or more or p-y option 2";
  // A problem that reads soil records needs all three single records; when not read, each present
  // one is refused.
  if (g.soil) {
    if (!p.wall_information) Refuse(at + ".wall_information", "is missing: the problem reads it");
    if (!p.uniform_surcharge) Refuse(at + ".uniform_surcharge", "is missing: the problem reads it");
    if (!p.soil_loading) Refuse(at + ".soil_loading", "is missing: the problem reads it");
  } else {
    Unread(at + ".wall_information", p.wall_information ? 1 : 0, no_soil);
    Unread(at + ".uniform_surcharge", p.uniform_surcharge ? 1 : 0, no_soil);
    Unread(at + ".surcharges", p.surcharges.size(), no_soil);
    Unread(at + ".soil_loading", p.soil_loading ? 1 : 0, no_soil);
    Unread(at + ".soil_layers", p.soil_layers.size(), no_soil);
  }
  if (!g.user_curves)
    Unread(at + ".user_curves", p.user_curves.size(),
           "p-y option 0 or 1, or 2 with an earth pressure option other than 4, reads user curves");
  CheckCapacities(p, at);
}

void Writer::CheckCapacities(const Problem& p, const std::string& at) {
  Fits(at + ".specified_points", p.specified_points.size(), kMaxSpecifiedPoints);
  Fits(at + ".wall_sections", p.wall_sections.size(), kMaxWallSections);
  Fits(at + ".cross_sections", p.cross_sections.size(), kMaxCrossSections);
  Fits(at + ".user_ei_sets", p.user_ei_sets.size(), kMaxUserEISets);
  Fits(at + ".loads", p.loads.size(), kMaxLoadRecords);
  Fits(at + ".restraints", p.restraints.size(), kMaxRestraints);
  Fits(at + ".tiebacks", p.tiebacks.size(), kMaxTieBacks);
  Fits(at + ".py_factors.rows", p.py_factors.rows.size(), kMaxPyFactors);
  Fits(at + ".pressure_table", p.pressure_table.size(), kMaxPressureRows);
  Fits(at + ".surcharges", p.surcharges.size(), kMaxSurcharges);
  Fits(at + ".soil_layers", p.soil_layers.size(), kMaxSoilLayers);
  // With p-y option 0 or 1 the user curves go into the solver's curve table, so that table's
  // capacity applies instead of the user-curve capacity.
  const bool solver_table = p.control.py_option == 0 || p.control.py_option == 1;
  Fits(at + ".user_curves", p.user_curves.size(), solver_table ? kMaxCurves : kMaxUserCurves);
}

// Checks the problem, then writes its groups in reading order; records are written even when a
// fault is found, and WriteInput clears them afterwards.
void Writer::WriteProblem(const Problem& p, const std::string& at, bool last) {
  const GroupsRead g = GroupsOf(p);
  CheckGroups(p, at, g);
  if (g.ends_quietly && !last)
    Refuse(at, "ends the analysis before its continuation code, so it must be the last problem");
  const int stages = p.control.stages;
  // A continuation code of 0 or equal to the number of stages ends the analysis: with 3 stages,
  // the last problem must give 0 or 3, and an earlier one neither.
  const bool ends = p.continuation == 0 || p.continuation == stages;
  if (!g.ends_quietly && last && !ends)
    Refuse(at + ".continuation", "must end the analysis in the last problem: 0 or the number of stages");
  if (!g.ends_quietly && !last && ends)
    Refuse(at + ".continuation",
           "ends the analysis, but problems follow: not 0 and not the number of stages");
  WriteFirstRecords(p, at, g);
  if (g.sections) {
    WriteCrossSections(p, at);
    WriteLoads(p, at, g);
  }
  if (g.soil) WriteSoil(p, at);
  if (g.user_curves) WriteUserCurves(p, at);
  // A quietly ending problem has no continuation record, since the engine stops before reading it.
  if (!g.ends_quietly) {
    Start(at).F("continuation", p.continuation).End();
  }
}

void Writer::WriteFirstRecords(const Problem& p, const std::string& at, const GroupsRead& g) {
  // The title record is logged under ".title", but path_ is set back to the problem so its faults
  // read "problems[0].title"; it is written unquoted with line ends turned into blanks, one line
  // as for every record.
  Start(at + ".title");
  path_ = at;
  if (p.title.size() > static_cast<std::size_t>(kTitleLength))
    Fault("title", "is longer than " + std::to_string(kTitleLength) + " characters");
  if (p.title.find_first_of("\r\n") != std::string::npos) Fault("title", "holds a line end");
  for (const char c : p.title) text_ += c == '\r' || c == '\n' ? ' ' : c;
  text_ += '\n';

  const input::ControlValues& c = p.control;
  const input::UnreadCounts& u = p.unread_counts;
  // Twelve values in the positions the reader expects: units at 0, the earth pressure and p-y
  // options at 5 and 6, stages at 8, the hinge option at 11 and counts in between.
  Start(at + ".control")
      .F("units", c.units)
      .F("", CountOf(p.specified_points.size(), u.specified_points))
      .F("", CountOf(p.wall_sections.size(), u.wall_sections))
      .F("", CountOf(p.cross_sections.size(), u.cross_sections))
      .F("", CountOf(p.py_factors.rows.size(), u.py_factors))
      .F("earth_pressure_option", c.earth_pressure_option)
      .F("py_option", c.py_option)
      .F("", CountOf(p.user_curves.size(), u.user_curves))
      .F("stages", c.stages)
      .F("", CountOf(p.user_ei_sets.size(), u.user_ei_sets))
      .F("", CountOf(p.tiebacks.size(), u.tiebacks))
      .F("hinge_option", c.hinge_option)
      .End();
  const input::WallValues& w = p.wall;
  Start(at + ".wall")
      .F("increments", w.increments)
      .F("increment_length", w.increment_length)
      .F("max_deflection", w.max_deflection)
      .F("closure_tolerance", w.closure_tolerance)
      .F("excavation_level", w.excavation_level)
      .F("reference_width", w.reference_width)
      .F("height", w.height)
      .F("max_iterations", w.max_iterations)
      .F("", 0)
      .F("", 0)
      .End();
  if (g.specified_points) {
    for (std::size_t i = 0; i < p.specified_points.size(); ++i) {
      const input::SpecifiedPoint& s = p.specified_points[i];
      Start(Item(at, "specified_points", i))
          .F("case_code", s.case_code)
          .F("station", s.station)
          .F("deflection", s.deflection)
          .F("slope", s.slope)
          .End();
    }
  }
  if (g.sections) {
    for (std::size_t i = 0; i < p.wall_sections.size(); ++i) {
      const input::WallSection& s = p.wall_sections[i];
      Start(Item(at, "wall_sections", i))
          .F("top", s.top)
          .F("bottom", s.bottom)
          .F("cross_section", s.cross_section)
          .End();
    }
  }
}

// Writes every cross section (C1, C2, then E or N records), then the user EI sets once, then one
// moment-curvature block per cross section, written even when it holds no thrust level.
void Writer::WriteCrossSections(const Problem& p, const std::string& at) {
  for (std::size_t i = 0; i < p.cross_sections.size(); ++i) {
    const input::CrossSection& c = p.cross_sections[i];
    const std::string here = Item(at, "cross_sections", i);
    // Refused when both or neither of elastic and nonlinear are given; nothing is written for that
    // section.
    if (c.elastic.has_value() == c.nonlinear.has_value()) {
      Refuse(here, "must be either elastic or nonlinear");
      continue;
    }
    if (c.nonlinear && c.nonlinear_flag == 0)
      Refuse(here + ".nonlinear_flag", "must not be 0 for a nonlinear section");
    // The fourth value 0 makes the reader build an elastic section from the third value, so a
    // nonlinear section must give a non-zero flag.
    Start(here)
        .F("", 0)
        .F("", 0)
        .F("", c.elastic ? c.elastic->type : 0)
        .F("", c.elastic ? 0 : c.nonlinear_flag)
        .End();
    Start(here).F("name", c.name, static_cast<std::size_t>(kSectionNameLength)).End();
    if (c.elastic) {
      WriteElastic(*c.elastic, here + ".elastic");
    } else {
      WriteNonlinear(c, here + ".nonlinear");
    }
  }
  if (!p.user_ei_sets.empty()) {
    // The U0 record opens the user EI block; each set then writes U1 with its thrust, U2 with its
    // point count and U3 points.
    Start(at).F("", 0).End();
    for (std::size_t k = 0; k < p.user_ei_sets.size(); ++k) {
      const input::UserEISet& s = p.user_ei_sets[k];
      const std::string here = Item(at, "user_ei_sets", k);
      Start(here).F("thrust", s.thrust).End();
      Fits(here + ".points", s.points.size(), kMaxUserEIPoints);
      Start(here).F("", 0).F("", static_cast<int>(s.points.size())).End();
      WriteCurvature(s.points, here + ".points");
    }
  }
  for (std::size_t i = 0; i < p.cross_sections.size(); ++i) {
    const std::string here = Item(at, "cross_sections", i) + ".moment_curvature";
    const std::vector<input::ThrustLevel>& levels = p.cross_sections[i].moment_curvature;
    Fits(here, levels.size(), kMaxThrustLevels);
    // V0 gives the level count; each level writes V1 with its thrust and a zero, V2 with its point
    // count, and V3 points.
    Start(here).F("", 0).F("", static_cast<int>(levels.size())).End();
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const std::string level = here + "[" + std::to_string(l) + "]";
      Start(level).F("thrust", levels[l].thrust).F("", 0.0).End();
      Fits(level + ".points", levels[l].points.size(), kMaxCurvaturePoints);
      Start(level).F("", 0).F("", static_cast<int>(levels[l].points.size())).End();
      WriteCurvature(levels[l].points, level + ".points");
    }
  }
}

void Writer::WriteCurvature(const std::vector<input::CurvaturePoint>& points, const std::string& at) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    Start(at + "[" + std::to_string(i) + "]")
        .F("moment", points[i].moment)
        .F("curvature", points[i].curvature)
        .End();
  }
}

void Writer::WriteElastic(const input::ElasticSection& e, const std::string& at) {
  // The eight dimensions of one end, in the order the reader's Dimensions takes them.
  const auto dimensions = [this](const input::SectionDimensions& d, const std::string& path) {
    Start(path)
        .F("equivalent_diameter", d.equivalent_diameter)
        .F("internal_diameter", d.internal_diameter)
        .F("external_width", d.external_width)
        .F("external_depth", d.external_depth)
        .F("internal_width", d.internal_width)
        .F("internal_depth", d.internal_depth)
        .F("flange_thickness", d.flange_thickness)
        .F("web_thickness", d.web_thickness)
        .End();
  };
  // Writes the property record up to its eleventh value and leaves it open: inertia at position 3
  // and modulus at 8 among zeros, so the caller may append the taper flag at 11 before End.
  const auto properties = [this](double inertia, const char* i_name, double modulus, const char* e_name,
                                 const std::string& path) {
    Start(path).F("", 0.0).F("", 0.0).F("", 0.0).F(i_name, inertia);
    F("", 0.0).F("", 0.0).F("", 0.0).F("", 0.0).F(e_name, modulus).F("", 0.0).F("", 0.0);
  };
  dimensions(e.top, at + ".top");
  properties(e.moment_of_inertia, "moment_of_inertia", e.modulus, "modulus", at);
  F("tapered", e.tapered).End();
  // Bottom dimensions and properties (E3, E4) are written only for a tapered section; E4 carries
  // no taper flag.
  if (e.tapered >= 1) {
    dimensions(e.bottom, at + ".bottom");
    properties(e.moment_of_inertia_bottom, "moment_of_inertia_bottom", e.modulus_bottom, "modulus_bottom",
               at);
    End();
  }
  Start(at)
      .F("aisc_shape", e.aisc_shape)
      .F("", 0)
      .F("wall_thickness", e.wall_thickness)
      .F("diameter_label", e.diameter_label)
      .F("", 0)
      .End();
  Start(at).F("shape_name", e.shape_name, static_cast<std::size_t>(kSectionNameLength)).End();
}

void Writer::WriteBars(const std::vector<input::BarLine>& bars, const std::string& at) {
  for (std::size_t b = 0; b < bars.size(); ++b) {
    Start(at + "[" + std::to_string(b) + "]")
        .F("", 0.0)
        .F("diameter", bars[b].diameter)
        .F("area", bars[b].area)
        .F("y", bars[b].y)
        .F("z", bars[b].z)
        .End();
  }
}

void Writer::WriteList(const std::vector<double>& list, const std::string& at) {
  for (std::size_t i = 0; i < list.size(); ++i)
    Start(at + "[" + std::to_string(i) + "]").F("", list[i]).End();
}

// Writes N1 to N10, each list after its count record: bars after N6 with their count at N5
// position 4, strands after N7 with their count at position 4, list A after N8 with its count at
// 0, list B after N10 with its count at 2.
void Writer::WriteNonlinear(const input::CrossSection& c, const std::string& at) {
  const input::NonlinearSection& n = *c.nonlinear;
  Start(at).F("equivalent_diameter", n.equivalent_diameter).F("", 0.0).F("", 0.0);
  F("moment_of_inertia", n.moment_of_inertia).F("", 0.0).F("", 0.0).F("", 0.0).F("", 0.0);
  F("equivalent_modulus", n.equivalent_modulus).End();
  Start(at)
      .F("type", n.type)
      .F("external_width", n.external_width)
      .F("external_depth", n.external_depth)
      .F("diameter", n.diameter)
      .F("void_diameter", n.void_diameter)
      .F("corner_chamfer", n.corner_chamfer)
      .F("web_thickness", n.web_thickness)
      .F("flange_thickness", n.flange_thickness)
      .F("casing_diameter", n.casing_diameter)
      .F("casing_thickness", n.casing_thickness)
      .F("steel_diameter", n.steel_diameter)
      .End();
  Start(at)
      .F("steel_thickness", n.steel_thickness)
      .F("concrete_strength", n.concrete_strength)
      .F("casing_modulus", n.casing_modulus)
      .F("casing_yield", n.casing_yield)
      .F("steel_modulus", n.steel_modulus)
      .F("steel_yield", n.steel_yield)
      .F("embedded_steel", n.embedded_steel)
      .F("h_section", n.h_section)
      .F("embedded_aisc_shape", n.embedded_aisc_shape)
      .F("", 0)
      .End();
  Start(at).F("steel_name", n.steel_name, static_cast<std::size_t>(kSectionNameLength)).End();
  // Bars, strands and both lists share the same capacity.
  Fits(at + ".bars", n.bars.size(), kMaxBars);
  Fits(at + ".strands", n.strands.size(), kMaxBars);
  Fits(at + ".list_a", n.list_a.size(), kMaxBars);
  Fits(at + ".list_b", n.list_b.size(), kMaxBars);
  Start(at)
      .F("", 0)
      .F("reinforcement_layout", n.reinforcement_layout)
      .F("", 0)
      .F("", 0)
      .F("", static_cast<int>(n.bars.size()))
      .F("bar_area", n.bar_area)
      .F("bar_diameter", n.bar_diameter)
      .F("cover", n.cover)
      .F("bar_modulus", n.bar_modulus)
      .F("bar_yield", n.bar_yield)
      .F("confinement", n.confinement)
      .End();
  Start(at)
      .F("transverse_type", n.transverse_type)
      .F("", 0)
      .F("", 0)
      .F("transverse_bars", n.transverse_bars)
      .F("legs_y", n.legs_y)
      .F("legs_z", n.legs_z)
      .F("transverse_area", n.transverse_area)
      .F("transverse_diameter", n.transverse_diameter)
      .F("transverse_spacing", n.transverse_spacing)
      .F("transverse_yield", n.transverse_yield)
      .End();
  WriteBars(n.bars, at + ".bars");
  Start(at)
      .F("", 0)
      .F("", 0)
      .F("strand_layout", n.strand_layout)
      .F("", 0)
      .F("", static_cast<int>(n.strands.size()))
      .F("strand_diameter", n.strand_diameter)
      .F("strand_area", n.strand_area)
      .F("strand_cover", n.strand_cover)
      .F("strand_strength", n.strand_strength)
      .F("prestress_force", n.prestress_force)
      .F("", 0.0)
      .F("", 0.0)
      .End();
  WriteBars(n.strands, at + ".strands");
  Start(at).F("", static_cast<int>(n.list_a.size())).F("", 0).F("", 0).F("", 0.0).F("", 0.0).End();
  WriteList(n.list_a, at + ".list_a");
  Start(at)
      .F("", 0)
      .F("", 0)
      .F("i_display", n.i_display)
      .F("ei_index", n.ei_index)
      .F("diameter_display", n.diameter_display)
      .F("", 0)
      .F("", 0)
      .F("", 0.0)
      .F("esh", n.esh)
      .F("esu", n.esu)
      .F("fu_fy", n.fu_fy)
      .End();
  const int list_b = static_cast<int>(n.list_b.size());
  // The fourth value is 1 when list B has entries, 0 when it is empty.
  Start(at)
      .F("strain_hardening", n.strain_hardening)
      .F("", 0)
      .F("", list_b)
      .F("", list_b > 0 ? 1 : 0)
      .F("", 0.0)
      .F("", 0.0)
      .End();
  WriteList(n.list_b, at + ".list_b");
}

// Loads and restraints each follow a count record; tiebacks have none, since the control record
// gives their count; p-y factors and the pressure table follow only when the problem reads them.
void Writer::WriteLoads(const Problem& p, const std::string& at, const GroupsRead& g) {
  Start(at).F("", static_cast<int>(p.loads.size())).End();
  for (std::size_t i = 0; i < p.loads.size(); ++i) {
    const input::Load& l = p.loads[i];
    Start(Item(at, "loads", i))
        .F("range_code", l.range_code)
        .F("from_station", l.from_station)
        .F("to_station", l.to_station)
        .F("transverse_load", l.transverse_load)
        .F("couple", l.couple)
        .F("axial_load", l.axial_load)
        .End();
  }
  Start(at).F("", static_cast<int>(p.restraints.size())).End();
  for (std::size_t i = 0; i < p.restraints.size(); ++i) {
    const input::Restraint& r = p.restraints[i];
    Start(Item(at, "restraints", i))
        .F("from_station", r.from_station)
        .F("to_station", r.to_station)
        .F("range_code", r.range_code)
        .F("lateral_stiffness", r.lateral_stiffness)
        .F("rotational_stiffness", r.rotational_stiffness)
        .End();
  }
  for (std::size_t i = 0; i < p.tiebacks.size(); ++i) {
    const input::TieBack& t = p.tiebacks[i];
    Start(Item(at, "tiebacks", i))
        .F("depth", t.depth)
        .F("area", t.area)
        .F("modulus", t.modulus)
        .F("unbonded_length", t.unbonded_length)
        .F("angle", t.angle)
        .F("spacing", t.spacing)
        .F("prestress", t.prestress)
        .End();
  }
  if (g.py_factors) {
    Start(at + ".py_factors").F("close_spacing", p.py_factors.close_spacing).End();
    for (std::size_t i = 0; i < p.py_factors.rows.size(); ++i) {
      const input::PyFactor& f = p.py_factors.rows[i];
      Start(Item(at, "py_factors.rows", i))
          .F("depth", f.depth)
          .F("p_multiplier", f.p_multiplier)
          .F("y_multiplier", f.y_multiplier)
          .End();
    }
  }
  if (g.pressure_table) {
    Start(at).F("", static_cast<int>(p.pressure_table.size())).End();
    for (std::size_t i = 0; i < p.pressure_table.size(); ++i) {
      Start(Item(at, "pressure_table", i))
          .F("depth", p.pressure_table[i].depth)
          .F("pressure", p.pressure_table[i].pressure)
          .End();
    }
  }
}

void Writer::WriteSoil(const Problem& p, const std::string& at) {
  if (!p.wall_information || !p.uniform_surcharge || !p.soil_loading) return;  // refused
  const input::WallInformation& w = *p.wall_information;
  Start(at + ".wall_information")
      .F("free_height", w.free_height)
      .F("earth_pressure_width", w.earth_pressure_width)
      .F("soil_resistance_width", w.soil_resistance_width)
      .F("water_depth_backfill", w.water_depth_backfill)
      .F("water_depth_excavation", w.water_depth_excavation)
      .F("active_modification", w.active_modification)
      .F("water_pressure_flag", w.water_pressure_flag)
      .F("backfill_slope", w.backfill_slope)
      .F("excavation_slope", w.excavation_slope)
      .End();
  const input::UniformSurcharge& u = *p.uniform_surcharge;
  Start(at + ".uniform_surcharge")
      .F("pressure", u.pressure)
      .F("offset", u.offset)
      .F("point_load", u.point_load)
      .F("line_load", u.line_load)
      .F("strip_load", u.strip_load)
      .F("strip_width", u.strip_width)
      .End();
  Start(at).F("", static_cast<int>(p.surcharges.size())).End();
  for (std::size_t i = 0; i < p.surcharges.size(); ++i) {
    const input::Surcharge& s = p.surcharges[i];
    Start(Item(at, "surcharges", i))
        .F("kind", s.kind)
        .F("load", s.load)
        .F("distance", s.distance)
        .F("width", s.width)
        .F("elevation", s.elevation)
        .F("factor", s.factor)
        .End();
  }
  // The layer count leads the soil record, followed by the loading type and number of cycles.
  Start(at + ".soil_loading")
      .F("", static_cast<int>(p.soil_layers.size()))
      .F("loading_type", p.soil_loading->loading_type)
      .F("cycles", p.soil_loading->cycles)
      .End();
  for (std::size_t i = 0; i < p.soil_layers.size(); ++i) {
    const input::SoilLayer& l = p.soil_layers[i];
    const std::string here = Item(at, "soil_layers", i);
    Start(here).F("soil_type", l.soil_type).F("bottom_depth", l.bottom_depth).End();
    // Each layer writes its top values, then its bottom values, as two records after its type
    // record.
    for (const auto& [values, name] : {std::pair{&l.top, ".top"}, std::pair{&l.bottom, ".bottom"}}) {
      Start(here + name)
          .F("unit_weight", values->unit_weight)
          .F("strength", values->strength)
          .F("friction_angle", values->friction_angle)
          .F("e50", values->e50)
          .F("k", values->k)
          .F("sixth", values->sixth)
          .End();
    }
  }
}

// Each curve writes its station, point count and multipliers, then one record per point, y before
// p.
void Writer::WriteUserCurves(const Problem& p, const std::string& at) {
  for (std::size_t u = 0; u < p.user_curves.size(); ++u) {
    const input::UserCurve& c = p.user_curves[u];
    const std::string here = Item(at, "user_curves", u);
    Fits(here + ".points", c.points.size(), kMaxCurvePoints);
    Start(here)
        .F("station", c.station)
        .F("", static_cast<int>(c.points.size()))
        .F("p_multiplier", c.p_multiplier)
        .F("y_multiplier", c.y_multiplier)
        .End();
    for (std::size_t v = 0; v < c.points.size(); ++v) {
      Start(here + ".points[" + std::to_string(v) + "]").F("y", c.points[v].y).F("p", c.points[v].p).End();
    }
  }
}

}  // namespace

// Writes every problem, the last one flagged so its continuation can be checked; when any fault
// was found the text and record list are cleared, so a caller gets either a full file or only
// faults.
InputWriting WriteInput(const InputModel& model) {
  InputWriting w;
  if (model.problems.empty()) w.faults.push_back({"problems", "holds no problem"});
  Writer writer(w.text, w.faults, w.records);
  for (std::size_t i = 0; i < model.problems.size(); ++i) {
    writer.WriteProblem(model.problems[i], "problems[" + std::to_string(i) + "]",
                        i + 1 == model.problems.size());
  }
  if (!w.faults.empty()) {
    w.text.clear();
    w.records.clear();
  }
  return w;
}

// A model with faults is not run: the status is kNotRun and the errors list one "path: message"
// per line.
Analysis Analyse(const InputModel& model, const AnalysisOptions& options) {
  const InputWriting w = WriteInput(model);
  if (w.faults.empty()) return Analyse(w.text, options);
  Analysis analysis;
  analysis.status = RunResult::kNotRun;
  for (const ModelFault& f : w.faults) analysis.errors += f.path + ": " + f.message + "\n";
  return analysis;
}

}  // namespace tolven
