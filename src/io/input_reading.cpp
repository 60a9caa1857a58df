// The model of an input data file, built from the values of the records as
// the engine's own readers read them: the input is read by a run that does
// not solve, which logs every record with the values its fields hold once
// it is read (a field a slash leaves out keeps what the engine's storage
// held), and the records are sorted into their groups here.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "format/record_reader.hpp"
#include "model/capacity.hpp"
#include "model/sections.hpp"
#include "run/engine.hpp"
#include "tolven/input_model.hpp"

namespace tolven {
namespace {

// The values of one record.
struct Values {
  // Reads the k-th logged value as the given type; at() throws on a value count too small and
  // std::get throws on a value of another type.
  const InputRecord& r;
  int I(std::size_t k) const { return std::get<std::int32_t>(r.values.at(k)); }
  double D(std::size_t k) const { return std::get<double>(r.values.at(k)); }
  std::string S(std::size_t k) const { return std::get<std::string>(r.values.at(k)); }
};

// A text field as the engine keeps it: its first n characters, without the
// blanks it is padded with.
std::string Kept(std::string text, std::size_t n) {
  // Cuts to n characters, then drops trailing blanks: "ABC   " with n = 10 gives "ABC", and
  // "ABCDEFGH" with n = 5 gives "ABCDE".
  if (text.size() > n) text.resize(n);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The first eight values, in the order of the dimensions written for the E1 and E3 records.
input::SectionDimensions Dimensions(const Values& v) {
  return {v.D(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5), v.D(6), v.D(7)};
}

// Value 0 of a bar or strand line is skipped; the writer puts 0.0 there.
input::BarLine Bar(const Values& v) { return {v.D(1), v.D(2), v.D(3), v.D(4)}; }

// The counts of the control record of the problem being built.
struct ControlCounts {
  // The counts sit at positions 1, 2, 3, 4, 7, 9 and 10 of the control record; they are not stored
  // in the model but turned into unread counts by Finish.
  int specified_points = 0, wall_sections = 0, cross_sections = 0, py_factors = 0, user_curves = 0,
      user_ei_sets = 0, tiebacks = 0;
};

// Sorts logged records, in log order, into problems: a title record opens a problem, and a
// continuation code, the next title or a final Finish closes it.
class Builder {
 public:
  // Adds one record; false for a record this builder does not know.
  bool Add(const InputRecord& record);
  // Closes the problem being built.
  void Finish();
  InputModel model;

 private:
  // The problem being built is the last one in the model; section records likewise always go to
  // the last cross section.
  input::Problem& P() { return model.problems.back(); }
  input::CrossSection& Section() { return P().cross_sections.back(); }
  // These dereference the optional of the last cross section, which its C1 record made either
  // elastic or nonlinear.
  input::NonlinearSection& Nonlinear() { return *Section().nonlinear; }
  input::ElasticSection& Elastic() { return *Section().elastic; }
  bool AddFirstRecords(const std::string& name, const Values& v);
  bool AddSectionRecord(const std::string& name, const Values& v);
  bool AddNonlinearRecord(const std::string& name, const Values& v);
  bool AddTableRecord(const std::string& name, const Values& v);
  bool AddLoadRecord(const std::string& name, const Values& v);
  bool AddSoilRecord(const std::string& name, const Values& v);

  ControlCounts counts_;
  std::size_t curvature_block_ = 0;  // moment-curvature blocks read in the problem
  // Whether a problem is open, so the unread counts of each problem are set once.
  bool open_ = false;
};

// Handles the records that open a problem and the first groups of its records; a title first
// closes the previous problem, whose Finish does nothing when its continuation code already closed
// it.
bool Builder::AddFirstRecords(const std::string& name, const Values& v) {
  if (name == "TITLE RECORD") {
    Finish();
    model.problems.emplace_back();
    P().title = Kept(v.S(0), static_cast<std::size_t>(kTitleLength));
    open_ = true;
    curvature_block_ = 0;
  } else if (name == "CONTROL RECORD") {
    // Positions 0, 5, 6, 8 and 11 are units, earth pressure option, p-y option, stages and hinge
    // option, the order the writer puts them in.
    P().control = {v.I(0), v.I(5), v.I(6), v.I(8), v.I(11)};
    counts_ = {v.I(1), v.I(2), v.I(3), v.I(4), v.I(7), v.I(9), v.I(10)};
  } else if (name == "WALL RECORD") {
    // The wall record holds two more values after these eight; the writer writes them as 0.
    P().wall = {v.I(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5), v.D(6), v.I(7)};
  } else if (name == "SPECIFIED DEFLECTION RECORD") {
    P().specified_points.push_back({v.I(0), v.I(1), v.D(2), v.D(3)});
  } else if (name == "WALL SECTION RECORD") {
    P().wall_sections.push_back({v.D(0), v.D(1), v.I(2)});
  } else if (name == "CONTINUATION CODE") {
    P().continuation = v.I(0);
    Finish();
  } else {
    return false;
  }
  return true;
}

// A C1 record opens a cross section: a fourth value of 0 makes it elastic with the third value as
// its type, any other value makes it nonlinear with that value as its flag.
bool Builder::AddSectionRecord(const std::string& name, const Values& v) {
  if (name == "CROSS SECTION RECORD C1") {
    input::CrossSection c;
    if (v.I(3) == 0) {
      c.elastic.emplace();
      c.elastic->type = v.I(2);
    } else {
      c.nonlinear.emplace();
      c.nonlinear_flag = v.I(3);
    }
    P().cross_sections.push_back(std::move(c));
  } else if (name == "CROSS SECTION RECORD C2") {
    Section().name = Kept(v.S(0), static_cast<std::size_t>(kSectionNameLength));
  } else if (name == "CROSS SECTION RECORD E1") {
    Elastic().top = Dimensions(v);
  } else if (name == "CROSS SECTION RECORD E2") {
    // Moment of inertia, modulus and taper flag sit at positions 3, 8 and 11 of E2, between the
    // zero values the writer pads with.
    Elastic().moment_of_inertia = v.D(3);
    Elastic().modulus = v.D(8);
    Elastic().tapered = v.I(11);
  } else if (name == "CROSS SECTION RECORD E3") {
    Elastic().bottom = Dimensions(v);
  } else if (name == "CROSS SECTION RECORD E4") {
    Elastic().moment_of_inertia_bottom = v.D(3);
    Elastic().modulus_bottom = v.D(8);
  } else if (name == "CROSS SECTION RECORD E5") {
    Elastic().aisc_shape = v.I(0);
    Elastic().wall_thickness = v.D(2);
    Elastic().diameter_label = v.I(3);
  } else if (name == "CROSS SECTION RECORD E6") {
    Elastic().shape_name = Kept(v.S(0), static_cast<std::size_t>(kSectionNameLength));
  } else {
    // Any record that is not a C or E record is tried as a nonlinear-section record, and from
    // there as a table record.
    return AddNonlinearRecord(name, v);
  }
  return true;
}

bool Builder::AddNonlinearRecord(const std::string& name, const Values& v) {
  if (name == "CROSS SECTION RECORD N1") {
    Nonlinear().equivalent_diameter = v.D(0);
    Nonlinear().moment_of_inertia = v.D(3);
    Nonlinear().equivalent_modulus = v.D(8);
  } else if (name == "CROSS SECTION RECORD N2") {
    input::NonlinearSection& n = Nonlinear();
    n.type = v.I(0);
    n.external_width = v.D(1), n.external_depth = v.D(2), n.diameter = v.D(3), n.void_diameter = v.D(4);
    n.corner_chamfer = v.D(5), n.web_thickness = v.D(6), n.flange_thickness = v.D(7);
    n.casing_diameter = v.D(8), n.casing_thickness = v.D(9), n.steel_diameter = v.D(10);
  } else if (name == "CROSS SECTION RECORD N3") {
    input::NonlinearSection& n = Nonlinear();
    n.steel_thickness = v.D(0), n.concrete_strength = v.D(1), n.casing_modulus = v.D(2);
    n.casing_yield = v.D(3), n.steel_modulus = v.D(4), n.steel_yield = v.D(5);
    n.embedded_steel = v.I(6), n.h_section = v.I(7), n.embedded_aisc_shape = v.I(8);
  } else if (name == "CROSS SECTION RECORD N4") {
    Nonlinear().steel_name = Kept(v.S(0), static_cast<std::size_t>(kSectionNameLength));
  } else if (name == "CROSS SECTION RECORD N5") {
    input::NonlinearSection& n = Nonlinear();
    n.reinforcement_layout = v.I(1);
    n.bar_area = v.D(5), n.bar_diameter = v.D(6), n.cover = v.D(7), n.bar_modulus = v.D(8),
    n.bar_yield = v.D(9);
    n.confinement = v.I(10);
  } else if (name == "CROSS SECTION RECORD N6") {
    input::NonlinearSection& n = Nonlinear();
    n.transverse_type = v.I(0), n.transverse_bars = v.I(3), n.legs_y = v.I(4), n.legs_z = v.I(5);
    n.transverse_area = v.D(6), n.transverse_diameter = v.D(7), n.transverse_spacing = v.D(8);
    n.transverse_yield = v.D(9);
  } else if (name == "BAR LINE") {
    Nonlinear().bars.push_back(Bar(v));
  } else if (name == "CROSS SECTION RECORD N7") {
    input::NonlinearSection& n = Nonlinear();
    n.strand_layout = v.I(2);
    n.strand_diameter = v.D(5), n.strand_area = v.D(6), n.strand_cover = v.D(7), n.strand_strength = v.D(8);
    n.prestress_force = v.D(9);
  } else if (name == "STRAND LINE") {
    Nonlinear().strands.push_back(Bar(v));
  } else if (name == "LIST A LINE") {
    Nonlinear().list_a.push_back(v.D(0));
  } else if (name == "CROSS SECTION RECORD N9") {
    input::NonlinearSection& n = Nonlinear();
    n.i_display = v.I(2), n.ei_index = v.I(3), n.diameter_display = v.I(4);
    n.esh = v.D(8), n.esu = v.D(9), n.fu_fy = v.D(10);
  } else if (name == "CROSS SECTION RECORD N10") {
    Nonlinear().strain_hardening = v.I(0);
  } else if (name == "LIST B LINE") {
    Nonlinear().list_b.push_back(v.D(0));
  } else {
    // The N8 record holds the length of list A, which the LIST A LINE records give again, so it is
    // accepted without being stored.
    return name == "CROSS SECTION RECORD N8" || AddTableRecord(name, v);
  }
  return true;
}

// U1 opens a user EI set and U3 adds a point to the last set; U0, U2 and V2 hold only counts,
// which follow from the lists, and are accepted without being stored.
bool Builder::AddTableRecord(const std::string& name, const Values& v) {
  if (name == "USER EI RECORD U1") {
    P().user_ei_sets.push_back({v.D(0), {}});
  } else if (name == "USER EI RECORD U3") {
    P().user_ei_sets.back().points.push_back({v.D(0), v.D(1)});
  } else if (name == "MOMENT-CURVATURE RECORD V0") {
    // Moment-curvature blocks are matched to cross sections by order: the third V0 of a problem
    // sends the following V1 and V3 records to cross_sections[2]; at() throws when no cross
    // section has that index.
    ++curvature_block_;
  } else if (name == "MOMENT-CURVATURE RECORD V1") {
    P().cross_sections.at(curvature_block_ - 1).moment_curvature.push_back({v.D(0), {}});
  } else if (name == "MOMENT-CURVATURE RECORD V3") {
    P().cross_sections.at(curvature_block_ - 1).moment_curvature.back().points.push_back({v.D(0), v.D(1)});
  } else {
    return name == "USER EI RECORD U0" || name == "USER EI RECORD U2" || name == "MOMENT-CURVATURE RECORD V2";
  }
  return true;
}

// Holds load, restraint, tie-back, p-y factor, pressure-table and user-curve records; their count
// records are accepted and dropped since the lists give the counts.
bool Builder::AddLoadRecord(const std::string& name, const Values& v) {
  if (name == "LOAD RECORD") {
    P().loads.push_back({v.I(0), v.I(1), v.I(2), v.D(3), v.D(4), v.D(5)});
  } else if (name == "RESTRAINT RECORD") {
    P().restraints.push_back({v.I(0), v.I(1), v.I(2), v.D(3), v.D(4)});
  } else if (name == "TIE-BACK RECORD") {
    P().tiebacks.push_back({v.D(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5), v.D(6)});
  } else if (name == "CLOSE-SPACING FLAG") {
    P().py_factors.close_spacing = v.I(0);
  } else if (name == "P-Y MODIFICATION FACTOR RECORD") {
    P().py_factors.rows.push_back({v.D(0), v.D(1), v.D(2)});
  } else if (name == "SPECIFIED ACTIVE EARTH PRESSURE RECORD") {
    P().pressure_table.push_back({v.D(0), v.D(1)});
  } else if (name == "P-Y CURVE RECORD") {
    // Value 1, the number of points of the curve, is skipped; the P-Y POINT RECORD lines that
    // follow add the points.
    P().user_curves.push_back({v.I(0), v.D(2), v.D(3), {}});
  } else if (name == "P-Y POINT RECORD") {
    P().user_curves.back().points.push_back({v.D(0), v.D(1)});
  } else {
    return name == "NUMBER OF LOAD RECORDS" || name == "NUMBER OF RESTRAINT RECORDS" ||
           name == "NUMBER OF SPECIFIED PRESSURE RECORDS";
  }
  return true;
}

input::SoilValues SoilValuesOf(const Values& v) { return {v.D(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5)}; }

// Holds the soil and surcharge records; the layer count of the soil record (value 0) is not
// stored, the layer list gives it.
bool Builder::AddSoilRecord(const std::string& name, const Values& v) {
  if (name == "WALL INFORMATION RECORD") {
    P().wall_information =
        input::WallInformation{v.D(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5), v.I(6), v.D(7), v.D(8)};
  } else if (name == "UNIFORM SURCHARGE RECORD") {
    P().uniform_surcharge = input::UniformSurcharge{v.D(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5)};
  } else if (name == "SURCHARGE RECORD") {
    P().surcharges.push_back({v.I(0), v.D(1), v.D(2), v.D(3), v.D(4), v.D(5)});
  } else if (name == "SOIL RECORD") {
    P().soil_loading = input::SoilLoading{v.I(1), v.D(2)};
  } else if (name == "SOIL LAYER RECORD") {
    // The layer is opened with its type and bottom depth; the top and bottom records that follow
    // fill its two value sets.
    P().soil_layers.push_back({v.I(0), v.D(1), {}, {}});
  } else if (name == "SOIL LAYER TOP RECORD") {
    P().soil_layers.back().top = SoilValuesOf(v);
  } else if (name == "SOIL LAYER BOTTOM RECORD") {
    P().soil_layers.back().bottom = SoilValuesOf(v);
  } else {
    return name == "NUMBER OF SURCHARGES";
  }
  return true;
}

// The groups are tried in turn and the first that accepts the record's name takes it; a name none
// accepts gives false.
bool Builder::Add(const InputRecord& record) {
  const Values v{record};
  const std::string& name = record.record;
  return AddFirstRecords(name, v) || AddSectionRecord(name, v) || AddLoadRecord(name, v) ||
         AddSoilRecord(name, v);
}

// A count of a group given no records is kept as the control record gives
// it.
int Unread(int count, std::size_t listed) { return listed == 0 ? count : 0; }

// A count the control record gives for a group with no logged record is kept: control tiebacks 3
// with none logged gives unread 3, while any logged tieback makes it 0.
void Builder::Finish() {
  if (!open_) return;
  open_ = false;
  input::Problem& p = P();
  const ControlCounts& c = counts_;
  p.unread_counts = {Unread(c.specified_points, p.specified_points.size()),
                     Unread(c.wall_sections, p.wall_sections.size()),
                     Unread(c.cross_sections, p.cross_sections.size()),
                     Unread(c.py_factors, p.py_factors.rows.size()),
                     Unread(c.user_curves, p.user_curves.size()),
                     Unread(c.user_ei_sets, p.user_ei_sets.size()),
                     Unread(c.tiebacks, p.tiebacks.size())};
}

// Records after which the analysis may end without a message, the problem
// read as far as it goes: a negative iteration limit, a negative number of
// specified points or of wall sections.
bool EndsQuietly(const std::vector<InputRecord>& log) {
  // These are the records whose negative values stop the analysis before the rest of the problem
  // is read.
  if (log.empty()) return false;
  const std::string& last = log.back().record;
  return last == "WALL RECORD" || last == "SPECIFIED DEFLECTION RECORD";
}

}  // namespace

// Runs the engine on the text without solving, with every record's values logged, then builds the
// model from that log; an input fault, a stop or an error stop that does not end quietly gives a
// message and no model.
InputReading ReadInput(std::string_view input_text) {
  EngineOptions options;
  options.solve = false;
  options.record_values = true;
  options.time = HeaderTime{};
  const Analysis analysis = AnalyseText(input_text, options);
  const std::vector<InputRecord>& log = analysis.records;

  InputReading reading;
  for (const ProblemResult& p : analysis.problems) {
    if (p.end == ProblemEnd::kInputFault && p.input_fault) {
      reading.fault = p.input_fault;
      reading.message = p.input_fault->report_line;
      return reading;
    }
    // An error stop with no message counts as the quiet end when the log ends at a wall or
    // specified-deflection record.
    const bool quiet = p.end == ProblemEnd::kErrorStop && p.error_stop.empty() && EndsQuietly(log);
    if (p.end == ProblemEnd::kCompleted || quiet) continue;
    // The line of the last logged record, the point where reading stopped.
    const int line = log.empty() ? 0 : log.back().line;
    const std::string what =
        p.end == ProblemEnd::kStopped
            ? "a stop" + (p.stop_code.empty() ? std::string() : " (code " + p.stop_code + ")")
            : "an error stop (" + p.error_stop + ")";
    reading.message =
        "the analysis ends in problem " + std::to_string(p.number) + " after line " + std::to_string(line) +
        " with " + what +
        " before the records of the problem are all read; a model holds only an input read to its end";
    return reading;
  }
  // In this status the run's error text is the message and no model is built.
  if (analysis.status == RunResult::kNoNames) {
    reading.message = analysis.errors;
    return reading;
  }
  Builder builder;
  for (const InputRecord& r : log) {
    if (!builder.Add(r)) {
      reading.message =
          "line " + std::to_string(r.line) + ": record " + r.record + " has no place in the model";
      return reading;
    }
  }
  // Closes the last problem when no continuation code did, as happens for a problem that ends
  // quietly.
  builder.Finish();
  reading.model = std::move(builder.model);
  return reading;
}

}  // namespace tolven
