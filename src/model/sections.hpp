// Cross sections and flexural rigidity tables: the cross-section records as
// read (with the description fields that are only echoed), the elastic
// rigidity of each cross section, the user EI sets and the moment-curvature
// tables of nonlinear sections.
//
// Nothing here is cleared between the problems of a run: every entry keeps
// what an earlier problem left until a record of a later problem writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/capacity.hpp"
#include "model/table.hpp"

namespace tolven {

// Length of the section, shape and steel names.
inline constexpr int kSectionNameLength = 80;

// One line of a bar or strand list: five values, 1-based (the first is not
// used; the second to fifth are diameter, area, coordinate Y, coordinate Z).
using BarLine = std::array<double, 6>;

// The real fields of one cross section, with its bar lines, strand lines
// and list A: all set to 0 before the records of the section are read.
struct SectionValues {
  // Elastic section: dimensions at top and bottom (1-based: equivalent or
  // external diameter, internal diameter, external width, external depth,
  // internal width, internal depth, flange thickness, web thickness), the
  // ten property values at top and bottom (4: I as entered, 9: E) and the
  // wall thickness of an AISC pipe.
  std::array<double, 9> top_dims{};
  std::array<double, 9> bottom_dims{};
  std::array<double, 11> top_props{};
  std::array<double, 11> bottom_props{};
  double wall_thickness = 0.0;

  // Nonlinear section.
  std::array<double, 10> n1{};  // 1: equivalent diameter, 4: I, 9: equivalent Young modulus
  double external_width = 0.0, external_depth = 0.0, diameter = 0.0, void_diameter = 0.0;
  double corner_chamfer = 0.0, web_thickness = 0.0, flange_thickness = 0.0;
  double casing_diameter = 0.0, casing_thickness = 0.0, steel_diameter = 0.0;
  double steel_thickness = 0.0, fc = 0.0, casing_modulus = 0.0, casing_fy = 0.0;
  double steel_modulus = 0.0, steel_fy = 0.0;
  double bar_area = 0.0, bar_diameter = 0.0, cover = 0.0, bar_modulus = 0.0, bar_fy = 0.0;
  double transverse_area = 0.0, transverse_diameter = 0.0, transverse_spacing = 0.0, transverse_fy = 0.0;
  double strand_diameter = 0.0, strand_area = 0.0, strand_cover = 0.0, strand_fu = 0.0, prestress_force = 0.0;
  double esh = 0.0, esu = 0.0, fu_fy = 0.0;
  Table1<BarLine, kMaxBars> bar;     // 1-based
  Table1<BarLine, kMaxBars> strand;  // 1-based
  Table1<double, kMaxBars> list_a;   // read, not used
};

// The records of one cross section. The integer and text fields keep their
// earlier values when a record leaves them unchanged; fields that are not
// used are not kept.
struct CrossSectionRecord {
  std::int32_t nonlinear_flag = 0;  // 0 elastic, otherwise nonlinear
  std::int32_t elastic_type = 0;    // 0..6
  std::int32_t tapered = 0;         // 1 or more: tapered
  std::int32_t aisc_shape = 0;      // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  std::int32_t diameter_label = 0;  // 0: first dimension is an equivalent diameter

  std::string section_name = std::string(kSectionNameLength, ' ');
  std::string shape_name = std::string(kSectionNameLength, ' ');
  std::string steel_name = std::string(kSectionNameLength, ' ');

  std::int32_t type = 0;                 // nonlinear section type 1..10
  std::int32_t embedded_steel = 0;       // 0 none, 1 pipe, 2 H or I, 3 AISC
  std::int32_t hi_flag = 0;              // 0 I, 1 H
  std::int32_t embedded_aisc_shape = 0;  // as aisc_shape
  std::int32_t reinf_layout = 0;         // 0 circular, 1 rectangular, 2 manual
  std::int32_t bars = 0;
  std::int32_t confinement = 0;
  std::int32_t transverse_type = 0;  // 0 spiral, 1 hoop
  std::int32_t transverse_bars = 0, legs_y = 0, legs_z = 0;
  std::int32_t strand_layout = 0;  // 0 circular, 1 square, 2 manual
  std::int32_t strands = 0;
  std::int32_t list_a_count = 0;
  std::int32_t i_display = 0;         // type 10: 0 lists the I of n1
  std::int32_t ei_index = 0;          // type 10: NONLINEAR EI INDEX
  std::int32_t diameter_display = 0;  // type 9: 0 lists the equivalent diameter
  std::int32_t strain_hardening = 0;
  std::int32_t list_b_count = 0, list_b_flag = 0;

  SectionValues value;
  Table1<double, kMaxBars> list_b;  // read, not used, not cleared
};

// One point of a moment-curvature table or user EI set.
struct CurvaturePoint {
  double M = 0.0;    // moment
  double phi = 0.0;  // curvature
};

// One thrust level of a moment-curvature table (points 1-based).
struct CurvatureLevel {
  double thrust = 0.0;  // A
  double b = 0.0;       // B, stored, not used
  std::int32_t count = 0;
  Table1<CurvaturePoint, kMaxCurvaturePoints> point;
};

// One user EI set (points 1-based, in input order).
struct UserEISet {
  double thrust = 0.0;
  std::int32_t count = 0;
  Table1<CurvaturePoint, kMaxUserEIPoints> point;
};

// The rigidity entries of one cross section. I is held in in**4 (English
// units) or m**4 (SI units, entered in mm**4).
struct SectionRigidity {
  double I_top = 0.0;
  double E_top = 0.0;
  double I_bot = 0.0;
  double E_bot = 0.0;
  // Nonlinear flag (0 elastic) and nonlinear type (1..10): copies of the
  // record fields.
  std::int32_t nonlinear_flag = 0;
  std::int32_t nonlinear_type = 0;
  // Moment-curvature table: level count and levels.
  std::int32_t level_count = 0;
  Table1<CurvatureLevel, kMaxThrustLevels> levels;
};

struct SectionTables {
  // Number of cross sections of the current problem.
  int count = 0;
  // The records of cross section c = 1..kMaxCrossSections.
  Table1<CrossSectionRecord, kMaxCrossSections> record;

  // Rigidity entries, cross section k = 1..kMaxCrossSections.
  Table1<SectionRigidity, kMaxCrossSections> rigidity;
  double EItop(int k) const { return rigidity[k].E_top * rigidity[k].I_top; }
  double EIbot(int k) const { return rigidity[k].E_bot * rigidity[k].I_bot; }

  // User EI sets k = 1..kMaxUserEISets.
  Table1<UserEISet, kMaxUserEISets> user_set;

  // Level 1 of cross section c, the one the solver uses.
  const CurvatureLevel& FirstLevel(int c) const { return rigidity[c].levels[1]; }
};

}  // namespace tolven
