// The input data file as a structured model: every record group of every
// problem as typed values, with the counts of the control record implied by
// the lengths of the lists.
//
//   tolven::InputReading r = tolven::ReadInput(text);   // the model or its fault
//   r.model->problems[0].tiebacks[0].depth = 12.0;
//   tolven::InputWriting w = tolven::WriteInput(*r.model);  // canonical text or faults
//   tolven::Analysis a = tolven::Analyse(*r.model);
//
// Values are held as the records give them, in the units of the problem's
// units flag. Units are written "English | SI" below: English (flag 1) takes
// lengths in inches and forces in pounds (some depths in feet), SI (flag 2)
// metres and kilonewtons (cross-section dimensions and surcharge geometry in
// millimetres). "station" is a station number of the wall grid (0 at the
// top, N at the tip); depths are measured down from the top of the wall.
//
// Codes and flags keep the engine's integer codes (the input guide lists
// them); a count of the control record is the length of its list. A count
// for a group that the problem does not read (the groups that need wall
// sections when there are none, the user p-y curves with a p-y option that
// reads none) is kept in `unread_counts`: the report echoes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolven/analysis.hpp"

namespace tolven {

// The record groups (a namespace of their own: the engine's internal tables
// bear some of the same names).
namespace input {

// Control record: the fields that are not counts of records.
struct ControlValues {
  int units = 1;  // 1 English, 2 SI, any other value: no conversions, no unit labels
  int earth_pressure_option =
      0;                 // 0 none, 1 specified table, 2 Rankine, 3 apparent from the active force,
                         // 4 retained soil as springs, 5 apparent from the pressure at the excavation
  int py_option = 2;     // 0 or 1 user curves only, 2 generated (plus user curves), other: none
  int stages = 1;        // number of stages of the wall (the problem label and the plot code)
  int hinge_option = 0;  // 1: zero moment at every tie-back but the top one
  bool operator==(const ControlValues&) const = default;
};

// Counts of the control record for record groups this problem does not read
// (they describe no records; the report echoes them as given). A group that
// is read takes its count from its list and keeps 0 here. A negative number
// of specified points or wall sections ends the analysis after the wall
// record.
struct UnreadCounts {
  int specified_points = 0;
  int wall_sections = 0;
  int cross_sections = 0;
  int py_factors = 0;
  int user_curves = 0;
  int user_ei_sets = 0;
  int tiebacks = 0;
  bool operator==(const UnreadCounts&) const = default;
};

// Wall record.
struct WallValues {
  int increments = 0;              // N: equal increments of the wall, stations 0..N
  double increment_length = 0.0;   // h: in | m; the analysed wall is N h long
  double max_deflection = 0.0;     // allowable deflection: in | m
  double closure_tolerance = 0.0;  // deflection closure tolerance: in | m
  double excavation_level = 0.0;   // depth of the excavation level: in | m (replaced by the free
                                   // height when p-y curves are generated)
  double reference_width = 0.0;    // W, width one station stands for: in | m
  double height = 0.0;             // height of the wall, echoed only: in | m
  int max_iterations = 0;          // >0 iteration limit, 0 one linear pass, <0 ends the analysis here
  bool operator==(const WallValues&) const = default;
};

// Specified deflection or slope at a station.
struct SpecifiedPoint {
  int case_code = 1;        // 1 or less deflection, 2 slope, 3 or more both
  int station = 0;          // stations must not decrease from one point to the next
  double deflection = 0.0;  // in | m
  double slope = 0.0;       // rad
  bool operator==(const SpecifiedPoint&) const = default;
};

// A length of wall with one cross section.
struct WallSection {
  double top = 0.0;       // depth of the top: ft | m
  double bottom = 0.0;    // depth of the bottom: ft | m
  int cross_section = 1;  // number of the cross section, from 1
  bool operator==(const WallSection&) const = default;
};

// Dimensions of an elastic section at its top or bottom: in | mm.
struct SectionDimensions {
  double equivalent_diameter = 0.0;  // external diameter of a pipe
  double internal_diameter = 0.0;
  double external_width = 0.0;
  double external_depth = 0.0;
  double internal_width = 0.0;
  double internal_depth = 0.0;
  double flange_thickness = 0.0;
  double web_thickness = 0.0;
  bool operator==(const SectionDimensions&) const = default;
};

// Elastic cross section (records E1 to E6).
struct ElasticSection {
  int type = 0;     // 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC, 6 sheet piling
  int tapered = 0;  // 1 or more: the bottom values are given (a negative flag echoes the top twice)
  SectionDimensions top;
  double moment_of_inertia = 0.0;         // I at the top: in^4 | mm^4
  double modulus = 0.0;                   // E at the top: psi | kN/m^2
  SectionDimensions bottom;               // tapered only
  double moment_of_inertia_bottom = 0.0;  // tapered only: in^4 | mm^4
  double modulus_bottom = 0.0;            // tapered only: psi | kN/m^2
  int aisc_shape = 0;                     // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  double wall_thickness = 0.0;            // AISC pipe wall: in | mm
  int diameter_label = 0;                 // 0: the first dimension is echoed as EQUIVALENT DIAMETER
  std::string shape_name;                 // AISC or sheet-pile section name, at most 80 characters
  bool operator==(const ElasticSection&) const = default;
};

// A bar or strand of a nonlinear section: in | mm, in^2 | m^2.
struct BarLine {
  double diameter = 0.0;
  double area = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const BarLine&) const = default;
};

// Nonlinear cross section (records N1 to N10 with the bar, strand and list
// lines). Lengths in | mm, stresses psi | kN/m^2, areas in^2 | m^2, forces
// lb | kN. Only the type, the EI index and the display values are used by the
// analysis (with the moment-curvature table); the rest is echoed.
struct NonlinearSection {
  int type = 1;  // 1 rectangular concrete, 2 round shaft, 3 shaft with casing, 4 round prestressed,
                 // 5 square prestressed, 6 octagonal prestressed, 7 steel pipe, 8 steel H or I,
                 // 9 steel AISC, 10 user-defined EI
  double equivalent_diameter = 0.0;
  double moment_of_inertia = 0.0;  // shown for type 10: in^4 | mm^4
  double equivalent_modulus = 0.0;
  double external_width = 0.0, external_depth = 0.0, diameter = 0.0, void_diameter = 0.0;
  double corner_chamfer = 0.0, web_thickness = 0.0, flange_thickness = 0.0;
  double casing_diameter = 0.0, casing_thickness = 0.0, steel_diameter = 0.0;
  double steel_thickness = 0.0;
  double concrete_strength = 0.0;  // fc
  double casing_modulus = 0.0, casing_yield = 0.0, steel_modulus = 0.0, steel_yield = 0.0;
  int embedded_steel = 0;        // 0 none, 1 pipe, 2 H or I, 3 AISC
  int h_section = 0;             // H/I flag: 0 I, 1 H
  int embedded_aisc_shape = 0;   // as ElasticSection::aisc_shape
  std::string steel_name;        // at most 80 characters
  int reinforcement_layout = 0;  // 0 circular, 1 rectangular, 2 manual
  double bar_area = 0.0, bar_diameter = 0.0, cover = 0.0, bar_modulus = 0.0, bar_yield = 0.0;
  int confinement = 0;      // 1 or more: confined
  int transverse_type = 0;  // 0 spiral, 1 hoop
  int transverse_bars = 0, legs_y = 0, legs_z = 0;
  double transverse_area = 0.0, transverse_diameter = 0.0, transverse_spacing = 0.0, transverse_yield = 0.0;
  std::vector<BarLine> bars;
  int strand_layout = 0;  // 0 circular, 1 square, 2 manual
  double strand_diameter = 0.0, strand_area = 0.0, strand_cover = 0.0, strand_strength = 0.0;
  double prestress_force = 0.0;
  std::vector<BarLine> strands;
  std::vector<double> list_a;  // read, not used
  int i_display = 0;           // type 10: 0 lists the moment of inertia
  int ei_index = 0;            // type 10: number of the user EI set, from 1
  int diameter_display = 0;    // type 9: 0 lists the equivalent diameter
  double esh = 0.0, esu = 0.0, fu_fy = 0.0;
  int strain_hardening = 0;    // 1 or more: strain-hardening model
  std::vector<double> list_b;  // read, not used
  bool operator==(const NonlinearSection&) const = default;
};

// A point of a moment-curvature table or a user EI set.
struct CurvaturePoint {
  double moment = 0.0;     // lb-in | kN-m
  double curvature = 0.0;  // rad/in | rad/m
  bool operator==(const CurvaturePoint&) const = default;
};

// A thrust level of a moment-curvature table (the analysis uses the first).
struct ThrustLevel {
  double thrust = 0.0;  // lb | kN
  std::vector<CurvaturePoint> points;
  bool operator==(const ThrustLevel&) const = default;
};

// A cross section: elastic or nonlinear, with its moment-curvature block.
struct CrossSection {
  std::string name;                       // at most 80 characters (the report shows 32)
  std::optional<ElasticSection> elastic;  // exactly one of elastic and nonlinear
  std::optional<NonlinearSection> nonlinear;
  int nonlinear_flag = 1;                     // nonlinear only: the flag as given (not 0)
  std::vector<ThrustLevel> moment_curvature;  // empty: no table
  bool operator==(const CrossSection&) const = default;
};

// A user nonlinear flexural rigidity set.
struct UserEISet {
  double thrust = 0.0;  // lb | kN
  std::vector<CurvaturePoint> points;
  bool operator==(const UserEISet&) const = default;
};

// Load record: a range of stations. Values are per station.
struct Load {
  int range_code = 1;  // 1 completes a range, 2 continues it with the next record
  int from_station = 0;
  int to_station = 0;
  double transverse_load = 0.0;  // Q: lb | kN
  double couple = 0.0;           // T: lb-in | kN-m
  double axial_load = 0.0;       // P: lb | kN, compression positive
  bool operator==(const Load&) const = default;
};

// Restraint record: springs over a range of stations, per station.
struct Restraint {
  int from_station = 0;
  int to_station = 0;
  int range_code = 1;
  double lateral_stiffness = 0.0;     // S: lb/in | kN/m
  double rotational_stiffness = 0.0;  // R: lb-in/rad | kN-m/rad
  bool operator==(const Restraint&) const = default;
};

// Tie-back (anchor row).
struct TieBack {
  double depth = 0.0;            // ft | m
  double area = 0.0;             // tendon area: in^2 | m^2
  double modulus = 0.0;          // tendon modulus: psi | kN/m^2
  double unbonded_length = 0.0;  // ft | m
  double angle = 0.0;            // below the horizontal: degrees
  double spacing = 0.0;          // anchor spacing: ft | m
  double prestress = 0.0;        // lock-off force of one anchor: lb | kN
  bool operator==(const TieBack&) const = default;
};

// p-y modification factors.
struct PyFactor {
  double depth = 0.0;  // in | m
  double p_multiplier = 1.0;
  double y_multiplier = 1.0;
  bool operator==(const PyFactor&) const = default;
};
struct PyFactors {
  int close_spacing = 0;  // close-spacing flag
  std::vector<PyFactor> rows;
  bool operator==(const PyFactors&) const = default;
};

// A row of the specified active earth pressure table.
struct SpecifiedPressure {
  double depth = 0.0;     // in | m
  double pressure = 0.0;  // force per length of wall: lb/in | kN/m
  bool operator==(const SpecifiedPressure&) const = default;
};

// Wall-information record.
struct WallInformation {
  double free_height = 0.0;             // H, depth of the excavation level: in | m
  double earth_pressure_width = 0.0;    // WA: in | m
  double soil_resistance_width = 0.0;   // WP: in | m
  double water_depth_backfill = 0.0;    // ZWB: in | m
  double water_depth_excavation = 0.0;  // ZWE: in | m
  double active_modification = 0.0;     // AMOD, factor on the active pressure
  int water_pressure_flag = 0;          // IWF
  double backfill_slope = 0.0;          // BETA: degrees
  double excavation_slope = 0.0;        // degrees
  bool operator==(const WallInformation&) const = default;
};

// Uniform-surcharge record.
struct UniformSurcharge {
  double pressure = 0.0;     // QS: psi | kN/m^2
  double offset = 0.0;       // X0: in | m
  double point_load = 0.0;   // QP0: lb | kN
  double line_load = 0.0;    // QL0: lb/in | kN/m
  double strip_load = 0.0;   // QST0: psi | kN/m^2
  double strip_width = 0.0;  // B0: in | m
  bool operator==(const UniformSurcharge&) const = default;
};

// Surcharge record.
struct Surcharge {
  int kind = 1;            // 1 point, 2 line, 3 strip
  double load = 0.0;       // lb, lb/in, psi | kN, kN/m, kN/m^2 by kind
  double distance = 0.0;   // XS, from the wall (a strip: to its middle): in | mm
  double width = 0.0;      // BS, strip width: in | mm
  double elevation = 0.0;  // ZS, vertical distance between wall top and load: in | mm
  double factor = 1.0;     // FS
  bool operator==(const Surcharge&) const = default;
};

// Soil record.
struct SoilLoading {
  int loading_type = 1;  // 1 static, 0 cyclic
  double cycles = 0.0;   // number of cycles (cyclic; below 1E-6 taken as 100)
  bool operator==(const SoilLoading&) const = default;
};

// The six soil values at the top or the bottom of a layer.
struct SoilValues {
  double unit_weight = 0.0;     // total unit weight: lb/in^3 | kN/m^3
  double strength = 0.0;        // cohesion or undrained strength (rock strength): psi | kN/m^2
  double friction_angle = 0.0;  // degrees
  double e50 = 0.0;             // strain E50 (rock strain factor for weak rock)
  double k = 0.0;               // modulus slope: lb/in^3 | kN/m^3 (rock mass modulus: psi | kN/m^2)
  double sixth = 0.0;           // earth pressure coefficient of a soil, RQD (%) of weak rock
  bool operator==(const SoilValues&) const = default;
};

struct SoilLayer {
  int soil_type = 4;          // 1 soft clay, 2 stiff clay with free water, 3 stiff clay without,
                              // 4 sand, 5 silt, 6 rock, 7 weak rock
  double bottom_depth = 0.0;  // in | m
  SoilValues top;
  SoilValues bottom;
  bool operator==(const SoilLayer&) const = default;
};

// A point of a user p-y curve.
struct PyPoint {
  double y = 0.0;  // deflection: in | m
  double p = 0.0;  // soil reaction per length of wall: lb/in | kN/m
  bool operator==(const PyPoint&) const = default;
};

// A user p-y curve; the curve used is (y_multiplier y, p_multiplier p).
struct UserCurve {
  int station = 0;
  double p_multiplier = 1.0;
  double y_multiplier = 1.0;
  std::vector<PyPoint> points;
  bool operator==(const UserCurve&) const = default;
};

// One problem (a stage) of the input data file, its records in the order
// the engine reads them.
struct Problem {
  std::string title;  // at most 70 characters
  ControlValues control;
  UnreadCounts unread_counts;
  WallValues wall;
  std::vector<SpecifiedPoint> specified_points;
  std::vector<WallSection> wall_sections;
  std::vector<CrossSection> cross_sections;  // read when there are wall sections
  std::vector<UserEISet> user_ei_sets;       // read when there are wall sections
  std::vector<Load> loads;                   // the groups down to the soil need wall sections
  std::vector<Restraint> restraints;
  std::vector<TieBack> tiebacks;
  PyFactors py_factors;
  std::vector<SpecifiedPressure> pressure_table;  // earth pressure option 1
  // Wall information, surcharges and soil: present exactly when the problem
  // reads them (wall sections, and earth pressure option 2 or more or p-y
  // option 2).
  std::optional<WallInformation> wall_information;
  std::optional<UniformSurcharge> uniform_surcharge;
  std::vector<Surcharge> surcharges;
  std::optional<SoilLoading> soil_loading;
  std::vector<SoilLayer> soil_layers;
  std::vector<UserCurve> user_curves;
  // Continuation code: 0 or the number of stages ends the analysis (the last
  // problem); 9 continues as a long-term stage, any other value as a stage.
  int continuation = 0;

  bool operator==(const Problem&) const = default;
};

}  // namespace input

struct InputModel {
  std::vector<input::Problem> problems;
  bool operator==(const InputModel&) const = default;
};

// A model that cannot be written: the field's path (problems[0].tiebacks[2].depth)
// and why.
struct ModelFault {
  std::string path;
  std::string message;
};

// The model of an input data file, or why there is none: a fault of the
// input (the same located fault an analysis gives: line, record, field), or
// a message when the analysis ends before the records of a problem are all
// read (an error stop or a stop while reading: the model holds only inputs
// read to their end).
struct InputReading {
  std::optional<InputModel> model;
  std::optional<InputFault> fault;
  std::string message;  // the fault's report line, or why the input cannot be held
};

// Reads an input data file with the engine's own readers (the problems are
// not solved).
InputReading ReadInput(std::string_view input_text);

// The canonical input data file of a model: one record per line, reals in
// the shortest form that reads back to the same double, the optional records
// exactly when the problem reads them. Refused, with the path of every field
// that cannot be written, for a model the records cannot hold.
// Each line of the text is one record: `records` says, line by line, where
// it comes from: the path of its group in the model ("problems[0].tiebacks[2]",
// "problems[0].wall"; a record of counts only: the problem's path) and the
// name of each of its fields in order ("" for a count or a field the model
// does not hold).
struct WrittenRecord {
  std::string path;
  std::vector<std::string> fields;
};
struct InputWriting {
  std::string text;
  std::vector<ModelFault> faults;      // empty: text holds the input
  std::vector<WrittenRecord> records;  // one per line of text (none with faults)
};
InputWriting WriteInput(const InputModel& model);

// The JSON pointer of the model member that field `field` (from 1; 0: the
// whole record) of the record on line `line` (from 1) of the written text
// concerns: the field ("/problems/0/tiebacks/2/depth"), or its group when
// the field is not a member of the model; "" for a line outside the text.
std::string FieldPointer(const InputWriting& writing, int line, int field);

// The model as JSON: field names as in the structs above
// ("problems[0].tiebacks[0].depth" is /problems/0/tiebacks/0/depth), an
// absent optional group left out. Its JSON Schema (with the units of every
// field) is InputJsonSchema(), published as schema/input-model.schema.json.
inline constexpr std::string_view kInputSchemaId = "https://tolven.invalid/schema/input-model.schema.json";
std::string InputToJson(const InputModel& model);
std::string InputJsonSchema();

// A model from JSON, or its faults, each at its JSON pointer: malformed JSON
// (at the root, with the byte), a member of the wrong type, an unknown
// member, and every fault WriteInput finds (a list longer than its capacity,
// a group the problem does not read, ...). A member left out keeps the
// default of its field.
struct JsonReading {
  std::optional<InputModel> model;
  std::vector<ModelFault> faults;
};
JsonReading InputFromJson(std::string_view json);

// Analyses a model (its canonical input data file). A model that cannot be
// written is not analysed: status kNotRun, errors list its faults.
Analysis Analyse(const InputModel& model, const AnalysisOptions& options = {});

}  // namespace tolven
