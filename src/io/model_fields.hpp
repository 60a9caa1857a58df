// The fields of the input model by name, with their units and meaning: one
// list per record group, walked by the JSON writer, the JSON reader and the
// JSON Schema. A visitor has
//   Value(name, member, units, text)    an integer, real or text field
//   Object(name, member, text)          a nested group
//   Optional(name, member, text)        a group present or not
//   List(name, member, text)            a list of groups or of reals
// Units are "English | SI" (empty for codes, counts and factors).
#pragma once

#include "tolven/input_model.hpp"

namespace tolven::fields {

// Describes each field of the input model to a visitor, with one Visit overload per record group.
// Each overload makes one call per field, in a fixed order, passing the JSON name, a reference to
// the member, the unit pair and a description. Because the member goes by reference, the same walk
// can serve a visitor that reads the values and one that fills them. Nested groups go through
// Object, Optional or List, and their element types have their own overloads, each defined above
// the overload that uses it. Problem comes last and walks the top-level groups of one problem, so
// a new group's overload belongs above its user.
template <class V>
void Visit(V& v, input::ControlValues& c) {
  // Like every code, count and factor in this file, it passes an empty unit string, so a visitor
  // that prints or converts units has nothing to attach to it.
  v.Value("units", c.units, "", "units flag: 1 English, 2 SI, other: no conversions and no unit labels");
  // The option chosen here decides which later groups of Problem apply: option 1 goes with
  // pressure_table, and the generated options go with the wall_information record, as the texts on
  // Problem's fields say.
  v.Value(
      "earth_pressure_option", c.earth_pressure_option, "",
      "0 none, 1 specified table, 2 Rankine, 3 apparent from the active force, 4 retained soil as springs, "
      "5 apparent from the pressure at the excavation level");
  // Option 2 is the one that ties in wall_information and soil layers, and that makes the wall's
  // excavation_level give way to the free height.
  v.Value("py_option", c.py_option, "",
          "0 or 1 user p-y curves only, 2 generated (plus user curves), other: none");
  v.Value("stages", c.stages, "", "number of stages (problem label and plot code)");
  // Only the value 1 has a meaning given. Any other value leaves the tie-backs without that
  // zero-moment condition.
  v.Value("hinge_option", c.hinge_option, "", "1: zero moment at every tie-back except the top one");
}

template <class V>
void Visit(V& v, input::UnreadCounts& u) {
  // One string literal is shared by every count. A literal has static storage, so the pointer
  // stays valid through all the visitor calls below.
  const char* text = "count the control record gives for a group the problem does not read (echoed only)";
  v.Value("specified_points", u.specified_points, "", text);
  v.Value("wall_sections", u.wall_sections, "", text);
  v.Value("cross_sections", u.cross_sections, "", text);
  v.Value("py_factors", u.py_factors, "", text);
  v.Value("user_curves", u.user_curves, "", text);
  v.Value("user_ei_sets", u.user_ei_sets, "", text);
  v.Value("tiebacks", u.tiebacks, "", text);
}

template <class V>
void Visit(V& v, input::WallValues& w) {
  // Worked example: N = 40 with h = 0.5 m gives stations 0 to 40, which is 41 stations, and an
  // analysed wall 40 × 0.5 = 20 m long.
  v.Value("increments", w.increments, "", "N, equal increments of the wall (stations 0 to N)");
  // Lengths in this group are inches in English units, but wall sections and tie-backs below use
  // feet, so a visitor must not assume one length unit across groups.
  v.Value("increment_length", w.increment_length, "in | m",
          "h, station spacing; the analysed wall is N h long");
  v.Value("max_deflection", w.max_deflection, "in | m", "maximum allowable deflection");
  v.Value("closure_tolerance", w.closure_tolerance, "in | m", "deflection closure tolerance");
  // When py_option is 2, the free_height of wall_information takes over this value, so an edited
  // value here may not reach the analysis.
  v.Value("excavation_level", w.excavation_level, "in | m",
          "depth of the excavation level (replaced by the free height when p-y curves are generated)");
  // W scales what one station stands for. Pressures given per length of wall elsewhere relate to
  // this width, not to a single station.
  v.Value("reference_width", w.reference_width, "in | m", "W, width of wall one station stands for");
  v.Value("height", w.height, "in | m", "height of the wall, echoed only");
  // This is both a count and a control code: check the sign before using it as an iteration limit,
  // because a negative value stops the analysis after this record.
  v.Value("max_iterations", w.max_iterations, "",
          "iteration limit; 0 one linear pass; negative ends the analysis after this record");
}

template <class V>
void Visit(V& v, input::SpecifiedPoint& s) {
  // The code works by range, not exact match: 0 or -1 act as 1 (deflection only), and 5 acts as 3
  // (both deflection and slope).
  v.Value("case_code", s.case_code, "", "1 or less deflection, 2 slope, 3 or more both");
  // A sequence such as 0, 10, 10 meets the rule, because equal stations do not decrease, but 10
  // followed by 5 does not.
  v.Value("station", s.station, "", "station; stations must not decrease from one point to the next");
  v.Value("deflection", s.deflection, "in | m", "specified deflection");
  // When both systems share a unit, the pair repeats it, so every unit string keeps the "English |
  // SI" form.
  v.Value("slope", s.slope, "rad | rad", "specified slope");
}

template <class V>
void Visit(V& v, input::WallSection& s) {
  // The top and bottom depths are in feet or metres, while stations are spaced in inches or metres
  // by increment_length, so mapping a section onto stations needs a conversion in English units.
  v.Value("top", s.top, "ft | m", "depth of the section top");
  v.Value("bottom", s.bottom, "ft | m", "depth of the section bottom");
  // Number 1 refers to the first entry of Problem's cross_sections list. That is why cross
  // sections need wall sections.
  v.Value("cross_section", s.cross_section, "", "number of the cross section, from 1");
}

template <class V>
void Visit(V& v, input::SectionDimensions& d) {
  // The same dimension group serves both the top and the bottom of an elastic section, so a field
  // added here appears under both.
  v.Value("equivalent_diameter", d.equivalent_diameter, "in | mm",
          "equivalent diameter (external diameter of a pipe)");
  v.Value("internal_diameter", d.internal_diameter, "in | mm", "internal diameter");
  v.Value("external_width", d.external_width, "in | mm", "external width");
  v.Value("external_depth", d.external_depth, "in | mm", "external depth");
  v.Value("internal_width", d.internal_width, "in | mm", "internal width");
  v.Value("internal_depth", d.internal_depth, "in | mm", "internal depth");
  v.Value("flange_thickness", d.flange_thickness, "in | mm", "flange thickness");
  v.Value("web_thickness", d.web_thickness, "in | mm", "web thickness");
}

template <class V>
void Visit(V& v, input::ElasticSection& e) {
  v.Value("type", e.type, "",
          "0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC, 6 sheet piling");
  // A value of 0 or less means the section is uniform. The fields marked "tapered only" are then
  // not used.
  v.Value("tapered", e.tapered, "", "1 or more: the bottom values are given");
  v.Object("top", e.top, "dimensions at the top");
  v.Value("moment_of_inertia", e.moment_of_inertia, "in^4 | mm^4", "second moment of area I at the top");
  v.Value("modulus", e.modulus, "psi | kN/m^2", "Young modulus E at the top");
  v.Object("bottom", e.bottom, "dimensions at the bottom (tapered only)");
  v.Value("moment_of_inertia_bottom", e.moment_of_inertia_bottom, "in^4 | mm^4",
          "I at the bottom (tapered only)");
  v.Value("modulus_bottom", e.modulus_bottom, "psi | kN/m^2", "E at the bottom (tapered only)");
  // The codes are not contiguous: nothing is given for 4 to 10. Code 12 is the pipe that
  // wall_thickness refers to.
  v.Value("aisc_shape", e.aisc_shape, "", "AISC shape code: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE");
  v.Value("wall_thickness", e.wall_thickness, "in | mm", "wall thickness of an AISC pipe");
  // Only 0 is given a meaning. With any other value, the first dimension is not echoed under that
  // label.
  v.Value("diameter_label", e.diameter_label, "", "0: the first dimension is echoed as EQUIVALENT DIAMETER");
  // The same 80-character limit applies to steel_name in the nonlinear section. The cross-section
  // name shares that limit, but the report shows only 32 of its characters.
  v.Value("shape_name", e.shape_name, "", "AISC or sheet-pile section name (at most 80 characters)");
}

template <class V>
void Visit(V& v, input::BarLine& b) {
  v.Value("diameter", b.diameter, "in | mm", "bar or strand diameter");
  v.Value("area", b.area, "in^2 | m^2", "bar or strand area");
  v.Value("y", b.y, "in | mm", "coordinate Y");
  v.Value("z", b.z, "in | mm", "coordinate Z");
}

template <class V>
void Visit(V& v, input::NonlinearSection& n) {
  // Type 10 takes its rigidity from a user EI set through ei_index, and type 9 is the one
  // diameter_display applies to.
  v.Value(
      "type", n.type, "",
      "1 rectangular concrete, 2 round shaft, 3 shaft with casing, 4 round prestressed, 5 square prestressed, "
      "6 octagonal prestressed, 7 steel pipe, 8 steel H or I, 9 steel AISC, 10 user-defined EI");
  v.Value("equivalent_diameter", n.equivalent_diameter, "in | mm", "equivalent diameter");
  v.Value("moment_of_inertia", n.moment_of_inertia, "in^4 | mm^4",
          "second moment of area (shown for type 10)");
  v.Value("equivalent_modulus", n.equivalent_modulus, "psi | kN/m^2", "equivalent Young modulus");
  v.Value("external_width", n.external_width, "in | mm", "external width");
  v.Value("external_depth", n.external_depth, "in | mm", "external depth");
  v.Value("diameter", n.diameter, "in | mm", "diameter");
  v.Value("void_diameter", n.void_diameter, "in | mm", "void diameter");
  v.Value("corner_chamfer", n.corner_chamfer, "in | mm", "corner chamfer");
  v.Value("web_thickness", n.web_thickness, "in | mm", "web thickness");
  v.Value("flange_thickness", n.flange_thickness, "in | mm", "flange thickness");
  v.Value("casing_diameter", n.casing_diameter, "in | mm", "casing diameter");
  v.Value("casing_thickness", n.casing_thickness, "in | mm", "casing thickness");
  v.Value("steel_diameter", n.steel_diameter, "in | mm", "steel pipe diameter");
  v.Value("steel_thickness", n.steel_thickness, "in | mm", "steel pipe thickness");
  v.Value("concrete_strength", n.concrete_strength, "psi | kN/m^2", "concrete strength fc");
  v.Value("casing_modulus", n.casing_modulus, "psi | kN/m^2", "casing modulus");
  v.Value("casing_yield", n.casing_yield, "psi | kN/m^2", "casing yield stress");
  v.Value("steel_modulus", n.steel_modulus, "psi | kN/m^2", "steel modulus");
  v.Value("steel_yield", n.steel_yield, "psi | kN/m^2", "steel yield stress");
  // Codes 1 to 3 here match pile types 7 to 9 of the section type above: pipe, H or I, and AISC.
  v.Value("embedded_steel", n.embedded_steel, "", "embedded steel: 0 none, 1 pipe, 2 H or I, 3 AISC");
  v.Value("h_section", n.h_section, "", "H/I flag: 0 I, 1 H");
  // Going by the shape codes of the elastic section, "above 11" means 12 (PIPE): code 11 (HSS)
  // counts as a non-pipe shape.
  v.Value("embedded_aisc_shape", n.embedded_aisc_shape, "", "AISC shape code of the steel (above 11 a pipe)");
  v.Value("steel_name", n.steel_name, "",
          "name of the embedded or pile steel section (at most 80 characters)");
  // The bar fields below serve the circular and rectangular layouts. The manual layout (2) goes
  // with the bars list.
  v.Value("reinforcement_layout", n.reinforcement_layout, "", "0 circular, 1 rectangular, 2 manual");
  v.Value("bar_area", n.bar_area, "in^2 | m^2", "bar area");
  v.Value("bar_diameter", n.bar_diameter, "in | mm", "bar diameter");
  v.Value("cover", n.cover, "in | mm", "cover");
  v.Value("bar_modulus", n.bar_modulus, "psi | kN/m^2", "bar modulus");
  v.Value("bar_yield", n.bar_yield, "psi | kN/m^2", "bar yield stress");
  v.Value("confinement", n.confinement, "", "1 or more: confined section");
  v.Value("transverse_type", n.transverse_type, "", "0 spiral, 1 hoop");
  v.Value("transverse_bars", n.transverse_bars, "", "number of transverse bars");
  v.Value("legs_y", n.legs_y, "", "number of legs Y");
  v.Value("legs_z", n.legs_z, "", "number of legs Z");
  v.Value("transverse_area", n.transverse_area, "in^2 | m^2", "transverse bar area");
  v.Value("transverse_diameter", n.transverse_diameter, "in | mm", "transverse bar diameter");
  v.Value("transverse_spacing", n.transverse_spacing, "in | mm", "transverse spacing");
  v.Value("transverse_yield", n.transverse_yield, "psi | kN/m^2", "transverse yield stress");
  // List passes no unit string, so units of list elements come from the element group's own
  // fields. The limit of 100 lines appears only in the text.
  v.List("bars", n.bars, "bar lines (at most 100)");
  v.Value("strand_layout", n.strand_layout, "", "0 circular, 1 square, 2 manual");
  v.Value("strand_diameter", n.strand_diameter, "in | mm", "strand diameter");
  v.Value("strand_area", n.strand_area, "in^2 | m^2", "strand area");
  v.Value("strand_cover", n.strand_cover, "in | mm", "strand cover");
  v.Value("strand_strength", n.strand_strength, "psi | kN/m^2", "strand ultimate strength");
  v.Value("prestress_force", n.prestress_force, "lb | kN", "initial prestressing force");
  v.List("strands", n.strands, "strand lines (at most 100)");
  v.List("list_a", n.list_a, "list A, read and not used (at most 100)");
  // Each display flag is read only for its section type: i_display and ei_index for type 10, and
  // diameter_display for type 9.
  v.Value("i_display", n.i_display, "", "type 10: 0 lists the moment of inertia");
  v.Value("ei_index", n.ei_index, "", "type 10: number of the user EI set, from 1");
  v.Value("diameter_display", n.diameter_display, "", "type 9: 0 lists the equivalent diameter");
  v.Value("esh", n.esh, "", "strain-hardening parameter ESH");
  v.Value("esu", n.esu, "", "strain-hardening parameter ESU");
  v.Value("fu_fy", n.fu_fy, "", "strain-hardening parameter FU/FY");
  // The three parameters above come before this flag in the key order. Per its text, they belong
  // to the strain-hardening model that values of 1 or more select.
  v.Value("strain_hardening", n.strain_hardening, "", "1 or more: strain-hardening model");
  v.List("list_b", n.list_b, "list B, read and not used (at most 100)");
}

template <class V>
void Visit(V& v, input::CurvaturePoint& p) {
  v.Value("moment", p.moment, "lb-in | kN-m", "moment");
  v.Value("curvature", p.curvature, "rad/in | rad/m", "curvature");
}

template <class V>
void Visit(V& v, input::ThrustLevel& l) {
  v.Value("thrust", l.thrust, "lb | kN", "axial thrust of the level");
  // Each thrust level allows up to 200 points, while a user EI set allows only 100. The limits
  // differ by group.
  v.List("points", l.points, "moment-curvature points (at most 200)");
}

template <class V>
void Visit(V& v, input::CrossSection& c) {
  v.Value("name", c.name, "", "section name (at most 80 characters; the report shows 32)");
  // Both sections are optional, so a cross section can hold either one. The rule that exactly one
  // is present lives only in this text.
  v.Optional("elastic", c.elastic, "an elastic section (exactly one of elastic and nonlinear)");
  v.Optional("nonlinear", c.nonlinear, "a nonlinear section");
  // A nonlinear section records its flag as given, and the text rules out 0. Zero therefore cannot
  // stand for a nonlinear section.
  v.Value("nonlinear_flag", c.nonlinear_flag, "", "nonlinear sections: the flag as given (not 0)");
  // Only the first thrust level reaches the analysis. Levels after it are carried through the walk
  // but do not change results.
  v.List("moment_curvature", c.moment_curvature,
         "moment-curvature table, thrust levels (at most 100; the analysis uses the first)");
}

template <class V>
void Visit(V& v, input::UserEISet& s) {
  v.Value("thrust", s.thrust, "lb | kN", "axial thrust of the set");
  v.List("points", s.points, "moment-curvature points (at most 100)");
}

template <class V>
void Visit(V& v, input::Load& l) {
  // A record with code 2 is joined to the one after it, so the order of loads in the list matters.
  // Load puts range_code first, while Restraint puts it third, so their JSON key orders differ.
  v.Value("range_code", l.range_code, "", "1 completes a range, 2 continues it with the next record");
  v.Value("from_station", l.from_station, "", "first station");
  v.Value("to_station", l.to_station, "", "last station");
  // Q, T and P are given per station, not as totals over the range.
  v.Value("transverse_load", l.transverse_load, "lb | kN", "Q, transverse load per station");
  v.Value("couple", l.couple, "lb-in | kN-m", "T, couple per station");
  v.Value("axial_load", l.axial_load, "lb | kN", "P, axial load per station, compression positive");
}

template <class V>
void Visit(V& v, input::Restraint& r) {
  v.Value("from_station", r.from_station, "", "first station");
  v.Value("to_station", r.to_station, "", "last station");
  v.Value("range_code", r.range_code, "", "1 completes a range, 2 continues it with the next record");
  // S and R are given per station, like the load values, with stations counted from 0.
  v.Value("lateral_stiffness", r.lateral_stiffness, "lb/in | kN/m",
          "S, lateral spring stiffness per station");
  v.Value("rotational_stiffness", r.rotational_stiffness, "lb-in/rad | kN-m/rad",
          "R, rotational spring stiffness per station");
}

template <class V>
void Visit(V& v, input::TieBack& t) {
  // The depth is in feet or metres, measured from the wall top, unlike the specified pressures and
  // p-y factor depths, which use inches or metres.
  v.Value("depth", t.depth, "ft | m", "depth below the top of the wall");
  v.Value("area", t.area, "in^2 | m^2", "tendon area");
  v.Value("modulus", t.modulus, "psi | kN/m^2", "tendon elastic modulus");
  v.Value("unbonded_length", t.unbonded_length, "ft | m", "unbonded length");
  // Degrees are used in both systems, so this value is never converted.
  v.Value("angle", t.angle, "deg | deg", "angle below the horizontal");
  v.Value("spacing", t.spacing, "ft | m", "anchor spacing along the wall");
  v.Value("prestress", t.prestress, "lb | kN", "lock-off force of one anchor");
}

template <class V>
void Visit(V& v, input::DesignBasis& d) {
  // Per its text, the one named section applies to every wall section.
  v.Value("section", d.section, "", "name of a common section for every wall section");
  v.Value("section_modulus", d.section_modulus, "in^3 | mm^3",
          "elastic section modulus S, per the basis of the results");
  v.Value("shear_area", d.shear_area, "in^2 | mm^2", "shear area Av, per the basis of the results");
  v.Value("grade", d.grade, "", "steel grade");
  // The yield stress is in ksi or MPa, while the moduli and strengths in the section groups are in
  // psi or kN/m^2.
  v.Value("yield_stress", d.yield_stress, "ksi | MPa", "yield stress Fy");
  // List takes no unit argument, so the units are written into the text. A single value such as
  // [500] applies to every tie-back.
  v.List("tieback_capacities", d.tieback_capacities,
         "capacity of each tie-back (kips | kN); one value: every tie-back");
}

template <class V>
void Visit(V& v, input::PyFactor& f) {
  // The depth here is in inches or metres, measured from the top of the wall.
  v.Value("depth", f.depth, "in | m", "depth below the top of the wall");
  v.Value("p_multiplier", f.p_multiplier, "", "p-multiplier");
  v.Value("y_multiplier", f.y_multiplier, "", "y-multiplier");
}

template <class V>
void Visit(V& v, input::PyFactors& f) {
  // A flag of 0 goes with an empty rows list. Since py_factors is an Object, this group is always
  // walked, even with no rows.
  v.Value("close_spacing", f.close_spacing, "", "close-spacing flag (0 without rows)");
  v.List("rows", f.rows, "modification factor rows (at most 20)");
}

template <class V>
void Visit(V& v, input::SpecifiedPressure& r) {
  v.Value("depth", r.depth, "in | m", "depth below the top of the wall");
  // The pressure is a line load per length of wall (lb/in or kN/m), not a stress.
  v.Value("pressure", r.pressure, "lb/in | kN/m", "active earth pressure per length of wall");
}

template <class V>
void Visit(V& v, input::WallInformation& w) {
  // When p-y curves are generated, this H replaces the wall's excavation_level.
  v.Value("free_height", w.free_height, "in | m", "H, depth of the excavation level");
  v.Value("earth_pressure_width", w.earth_pressure_width, "in | m", "WA, width for earth pressure");
  v.Value("soil_resistance_width", w.soil_resistance_width, "in | m", "WP, width for soil resistance");
  v.Value("water_depth_backfill", w.water_depth_backfill, "in | m",
          "ZWB, water table depth on the backfill side");
  v.Value("water_depth_excavation", w.water_depth_excavation, "in | m",
          "ZWE, water table depth on the excavation side");
  // AMOD multiplies the active earth pressure. The flag IWF has no values given here.
  v.Value("active_modification", w.active_modification, "", "AMOD, factor on the active earth pressure");
  v.Value("water_pressure_flag", w.water_pressure_flag, "", "IWF, water pressure flag");
  v.Value("backfill_slope", w.backfill_slope, "deg | deg", "BETA, slope of the backfill");
  v.Value("excavation_slope", w.excavation_slope, "deg | deg", "slope of the excavation ground");
}

template <class V>
void Visit(V& v, input::UniformSurcharge& u) {
  // The uniform-surcharge lengths use inches or metres, while the surcharge records below use
  // inches or millimetres.
  v.Value("pressure", u.pressure, "psi | kN/m^2", "QS, uniform surface pressure");
  v.Value("offset", u.offset, "in | m", "X0, offset");
  v.Value("point_load", u.point_load, "lb | kN", "QP0, point load");
  v.Value("line_load", u.line_load, "lb/in | kN/m", "QL0, line load");
  v.Value("strip_load", u.strip_load, "psi | kN/m^2", "QST0, strip load");
  v.Value("strip_width", u.strip_width, "in | m", "B0, strip width");
}

template <class V>
void Visit(V& v, input::Surcharge& s) {
  v.Value("kind", s.kind, "", "1 point, 2 line, 3 strip load");
  // The kind decides which unit pair applies: kind 1 takes lb or kN, kind 2 lb/in or kN/m, and
  // kind 3 psi or kN/m^2.
  v.Value("load", s.load, "lb, lb/in, psi | kN, kN/m, kN/m^2", "load by kind");
  v.Value("distance", s.distance, "in | mm",
          "XS, horizontal distance from the wall (a strip: to its middle)");
  v.Value("width", s.width, "in | mm", "BS, strip width");
  v.Value("elevation", s.elevation, "in | mm", "ZS, vertical distance between the wall top and the load");
  // FS scales the load.
  v.Value("factor", s.factor, "", "FS, factor on the load");
}

template <class V>
void Visit(V& v, input::SoilLoading& s) {
  // Here 0 means cyclic, not off. A zeroed record therefore selects cyclic loading.
  v.Value("loading_type", s.loading_type, "", "1 static, 0 cyclic");
  // Worked example: a cycle count of 0 falls below 1E-6 and is taken as 100.
  v.Value("cycles", s.cycles, "", "number of cycles (cyclic loading; below 1E-6 taken as 100)");
}

template <class V>
void Visit(V& v, input::SoilValues& s) {
  v.Value("unit_weight", s.unit_weight, "lb/in^3 | kN/m^3", "total unit weight");
  v.Value("strength", s.strength, "psi | kN/m^2", "cohesion or undrained strength (rock strength)");
  v.Value("friction_angle", s.friction_angle, "deg | deg", "friction angle");
  // For weak rock, the meanings of these fields change: e50 becomes the rock strain factor, and k
  // becomes the rock mass modulus in psi or kN/m^2 rather than a slope.
  v.Value("e50", s.e50, "", "strain E50 (rock strain factor for weak rock)");
  v.Value("k", s.k, "lb/in^3 | kN/m^3",
          "p-y modulus slope (rock mass modulus in psi | kN/m^2 for weak rock)");
  // The sixth value depends on the soil type: an earth pressure coefficient for a soil, or RQD in
  // percent for weak rock.
  v.Value("sixth", s.sixth, "", "earth pressure coefficient of a soil; RQD (%) of weak rock");
}

template <class V>
void Visit(V& v, input::SoilLayer& l) {
  v.Value(
      "soil_type", l.soil_type, "",
      "1 soft clay, 2 stiff clay with free water, 3 stiff clay without, 4 sand, 5 silt, 6 rock, 7 weak rock");
  // Only the bottom depth is given, and layers run from the top down, so each layer starts where
  // the one above it ends.
  v.Value("bottom_depth", l.bottom_depth, "in | m", "depth of the layer bottom");
  // The same soil-value group is walked twice: once for the top of the layer and once for its
  // bottom.
  v.Object("top", l.top, "soil values at the top of the layer");
  v.Object("bottom", l.bottom, "soil values at the bottom of the layer");
}

template <class V>
void Visit(V& v, input::PyPoint& p) {
  // The deflection y comes before the reaction p, so each curve point is ordered (y, p).
  v.Value("y", p.y, "in | m", "deflection");
  v.Value("p", p.p, "lb/in | kN/m", "soil reaction per length of wall");
}

template <class V>
void Visit(V& v, input::UserCurve& c) {
  v.Value("station", c.station, "", "station of the curve");
  v.Value("p_multiplier", c.p_multiplier, "", "p-multiplier");
  v.Value("y_multiplier", c.y_multiplier, "", "y-multiplier");
  // Each user curve holds at most 33 points. Its multipliers scale that curve alone.
  v.List("points", c.points, "points (at most 33)");
}

template <class V>
void Visit(V& v, input::Problem& p) {
  v.Value("title", p.title, "", "title (at most 70 characters)");
  // The counts on the control record are not kept here: list sizes carry them, and unread_counts
  // echoes the rest.
  v.Object("control", p.control, "control record values that are not counts");
  v.Object("unread_counts", p.unread_counts, "counts of groups the problem does not read");
  v.Object("wall", p.wall, "wall record");
  v.List("specified_points", p.specified_points, "specified deflections and slopes (at most 20)");
  v.List("wall_sections", p.wall_sections, "wall sections (at most 20)");
  // Wall sections refer to cross sections by number, so both lists go together.
  v.List("cross_sections", p.cross_sections, "cross sections (at most 20; need wall sections)");
  v.List("user_ei_sets", p.user_ei_sets, "user nonlinear rigidity sets (at most 20)");
  v.List("loads", p.loads, "load records (at most 55)");
  v.List("restraints", p.restraints, "restraint records (at most 20)");
  v.List("tiebacks", p.tiebacks, "tie-backs (at most 20)");
  v.Object("py_factors", p.py_factors, "p-y modification factors");
  v.List("pressure_table", p.pressure_table, "specified active earth pressure (earth pressure option 1)");
  // This record, uniform_surcharge and soil_loading are present or absent together, as their texts
  // say.
  v.Optional("wall_information", p.wall_information,
             "wall-information record: present when the earth pressure or the p-y curves are generated");
  v.Optional("uniform_surcharge", p.uniform_surcharge,
             "uniform-surcharge record: present with wall_information");
  v.List("surcharges", p.surcharges, "surcharge records (at most 20)");
  v.Optional("soil_loading", p.soil_loading, "soil record: present with wall_information");
  v.List("soil_layers", p.soil_layers, "soil layers, from the top down");
  v.List("user_curves", p.user_curves, "user p-y curves");
  // The continuation code comes last in the walk, after every group of the stage. The value 9
  // means a long-term stage follows.
  v.Value("continuation", p.continuation, "",
          "continuation code: 0 or the number of stages ends the analysis, 9 a long-term stage follows");
}

}  // namespace tolven::fields
