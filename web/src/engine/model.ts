// The input model's types, written by web/engine/model_types.py from
// schema/input-model.schema.json: do not edit. A member left out keeps
// its default; units are "English | SI".

/** control record values that are not counts */
export interface ControlValues {
  /** units flag: 1 English, 2 SI, other: no conversions and no unit labels */
  units?: number;
  /** 0 none, 1 specified table, 2 Rankine, 3 apparent from the active force, 4 retained soil as springs, 5 apparent from the pressure at the excavation level */
  earth_pressure_option?: number;
  /** 0 or 1 user p-y curves only, 2 generated (plus user curves), other: none */
  py_option?: number;
  /** number of stages (problem label and plot code) */
  stages?: number;
  /** 1: zero moment at every tie-back except the top one */
  hinge_option?: number;
}

/** counts of groups the problem does not read */
export interface UnreadCounts {
  /** count the control record gives for a group the problem does not read (echoed only) */
  specified_points?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  wall_sections?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  cross_sections?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  py_factors?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  user_curves?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  user_ei_sets?: number;
  /** count the control record gives for a group the problem does not read (echoed only) */
  tiebacks?: number;
}

/** wall record */
export interface WallValues {
  /** N, equal increments of the wall (stations 0 to N) */
  increments?: number;
  /** h, station spacing; the analysed wall is N h long (in | m) */
  increment_length?: number;
  /** maximum allowable deflection (in | m) */
  max_deflection?: number;
  /** deflection closure tolerance (in | m) */
  closure_tolerance?: number;
  /** depth of the excavation level (replaced by the free height when p-y curves are generated) (in | m) */
  excavation_level?: number;
  /** W, width of wall one station stands for (in | m) */
  reference_width?: number;
  /** height of the wall, echoed only (in | m) */
  height?: number;
  /** iteration limit; 0 one linear pass; negative ends the analysis after this record */
  max_iterations?: number;
}

export interface SpecifiedPoint {
  /** 1 or less deflection, 2 slope, 3 or more both */
  case_code?: number;
  /** station; stations must not decrease from one point to the next */
  station?: number;
  /** specified deflection (in | m) */
  deflection?: number;
  /** specified slope (rad | rad) */
  slope?: number;
}

export interface WallSection {
  /** depth of the section top (ft | m) */
  top?: number;
  /** depth of the section bottom (ft | m) */
  bottom?: number;
  /** number of the cross section, from 1 */
  cross_section?: number;
}

/** dimensions at the top */
export interface SectionDimensions {
  /** equivalent diameter (external diameter of a pipe) (in | mm) */
  equivalent_diameter?: number;
  /** internal diameter (in | mm) */
  internal_diameter?: number;
  /** external width (in | mm) */
  external_width?: number;
  /** external depth (in | mm) */
  external_depth?: number;
  /** internal width (in | mm) */
  internal_width?: number;
  /** internal depth (in | mm) */
  internal_depth?: number;
  /** flange thickness (in | mm) */
  flange_thickness?: number;
  /** web thickness (in | mm) */
  web_thickness?: number;
}

/** an elastic section (exactly one of elastic and nonlinear) */
export interface ElasticSection {
  /** 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC, 6 sheet piling */
  type?: number;
  /** 1 or more: the bottom values are given */
  tapered?: number;
  /** dimensions at the top */
  top?: SectionDimensions;
  /** second moment of area I at the top (in^4 | mm^4) */
  moment_of_inertia?: number;
  /** Young modulus E at the top (psi | kN/m^2) */
  modulus?: number;
  /** dimensions at the bottom (tapered only) */
  bottom?: SectionDimensions;
  /** I at the bottom (tapered only) (in^4 | mm^4) */
  moment_of_inertia_bottom?: number;
  /** E at the bottom (tapered only) (psi | kN/m^2) */
  modulus_bottom?: number;
  /** AISC shape code: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE */
  aisc_shape?: number;
  /** wall thickness of an AISC pipe (in | mm) */
  wall_thickness?: number;
  /** 0: the first dimension is echoed as EQUIVALENT DIAMETER */
  diameter_label?: number;
  /** AISC or sheet-pile section name (at most 80 characters) */
  shape_name?: string;
}

export interface BarLine {
  /** bar or strand diameter (in | mm) */
  diameter?: number;
  /** bar or strand area (in^2 | m^2) */
  area?: number;
  /** coordinate Y (in | mm) */
  y?: number;
  /** coordinate Z (in | mm) */
  z?: number;
}

/** a nonlinear section */
export interface NonlinearSection {
  /** 1 rectangular concrete, 2 round shaft, 3 shaft with casing, 4 round prestressed, 5 square prestressed, 6 octagonal prestressed, 7 steel pipe, 8 steel H or I, 9 steel AISC, 10 user-defined EI */
  type?: number;
  /** equivalent diameter (in | mm) */
  equivalent_diameter?: number;
  /** second moment of area (shown for type 10) (in^4 | mm^4) */
  moment_of_inertia?: number;
  /** equivalent Young modulus (psi | kN/m^2) */
  equivalent_modulus?: number;
  /** external width (in | mm) */
  external_width?: number;
  /** external depth (in | mm) */
  external_depth?: number;
  /** diameter (in | mm) */
  diameter?: number;
  /** void diameter (in | mm) */
  void_diameter?: number;
  /** corner chamfer (in | mm) */
  corner_chamfer?: number;
  /** web thickness (in | mm) */
  web_thickness?: number;
  /** flange thickness (in | mm) */
  flange_thickness?: number;
  /** casing diameter (in | mm) */
  casing_diameter?: number;
  /** casing thickness (in | mm) */
  casing_thickness?: number;
  /** steel pipe diameter (in | mm) */
  steel_diameter?: number;
  /** steel pipe thickness (in | mm) */
  steel_thickness?: number;
  /** concrete strength fc (psi | kN/m^2) */
  concrete_strength?: number;
  /** casing modulus (psi | kN/m^2) */
  casing_modulus?: number;
  /** casing yield stress (psi | kN/m^2) */
  casing_yield?: number;
  /** steel modulus (psi | kN/m^2) */
  steel_modulus?: number;
  /** steel yield stress (psi | kN/m^2) */
  steel_yield?: number;
  /** embedded steel: 0 none, 1 pipe, 2 H or I, 3 AISC */
  embedded_steel?: number;
  /** H/I flag: 0 I, 1 H */
  h_section?: number;
  /** AISC shape code of the steel (above 11 a pipe) */
  embedded_aisc_shape?: number;
  /** name of the embedded or pile steel section (at most 80 characters) */
  steel_name?: string;
  /** 0 circular, 1 rectangular, 2 manual */
  reinforcement_layout?: number;
  /** bar area (in^2 | m^2) */
  bar_area?: number;
  /** bar diameter (in | mm) */
  bar_diameter?: number;
  /** cover (in | mm) */
  cover?: number;
  /** bar modulus (psi | kN/m^2) */
  bar_modulus?: number;
  /** bar yield stress (psi | kN/m^2) */
  bar_yield?: number;
  /** 1 or more: confined section */
  confinement?: number;
  /** 0 spiral, 1 hoop */
  transverse_type?: number;
  /** number of transverse bars */
  transverse_bars?: number;
  /** number of legs Y */
  legs_y?: number;
  /** number of legs Z */
  legs_z?: number;
  /** transverse bar area (in^2 | m^2) */
  transverse_area?: number;
  /** transverse bar diameter (in | mm) */
  transverse_diameter?: number;
  /** transverse spacing (in | mm) */
  transverse_spacing?: number;
  /** transverse yield stress (psi | kN/m^2) */
  transverse_yield?: number;
  /** bar lines (at most 100) */
  bars?: BarLine[];
  /** 0 circular, 1 square, 2 manual */
  strand_layout?: number;
  /** strand diameter (in | mm) */
  strand_diameter?: number;
  /** strand area (in^2 | m^2) */
  strand_area?: number;
  /** strand cover (in | mm) */
  strand_cover?: number;
  /** strand ultimate strength (psi | kN/m^2) */
  strand_strength?: number;
  /** initial prestressing force (lb | kN) */
  prestress_force?: number;
  /** strand lines (at most 100) */
  strands?: BarLine[];
  /** list A, read and not used (at most 100) */
  list_a?: number[];
  /** type 10: 0 lists the moment of inertia */
  i_display?: number;
  /** type 10: number of the user EI set, from 1 */
  ei_index?: number;
  /** type 9: 0 lists the equivalent diameter */
  diameter_display?: number;
  /** strain-hardening parameter ESH */
  esh?: number;
  /** strain-hardening parameter ESU */
  esu?: number;
  /** strain-hardening parameter FU/FY */
  fu_fy?: number;
  /** 1 or more: strain-hardening model */
  strain_hardening?: number;
  /** list B, read and not used (at most 100) */
  list_b?: number[];
}

export interface CurvaturePoint {
  /** moment (lb-in | kN-m) */
  moment?: number;
  /** curvature (rad/in | rad/m) */
  curvature?: number;
}

export interface ThrustLevel {
  /** axial thrust of the level (lb | kN) */
  thrust?: number;
  /** moment-curvature points (at most 200) */
  points?: CurvaturePoint[];
}

export interface CrossSection {
  /** section name (at most 80 characters; the report shows 32) */
  name?: string;
  /** an elastic section (exactly one of elastic and nonlinear) */
  elastic?: ElasticSection | null;
  /** a nonlinear section */
  nonlinear?: NonlinearSection | null;
  /** nonlinear sections: the flag as given (not 0) */
  nonlinear_flag?: number;
  /** moment-curvature table, thrust levels (at most 100; the analysis uses the first) */
  moment_curvature?: ThrustLevel[];
}

export interface UserEISet {
  /** axial thrust of the set (lb | kN) */
  thrust?: number;
  /** moment-curvature points (at most 100) */
  points?: CurvaturePoint[];
}

export interface Load {
  /** 1 completes a range, 2 continues it with the next record */
  range_code?: number;
  /** first station */
  from_station?: number;
  /** last station */
  to_station?: number;
  /** Q, transverse load per station (lb | kN) */
  transverse_load?: number;
  /** T, couple per station (lb-in | kN-m) */
  couple?: number;
  /** P, axial load per station, compression positive (lb | kN) */
  axial_load?: number;
}

export interface Restraint {
  /** first station */
  from_station?: number;
  /** last station */
  to_station?: number;
  /** 1 completes a range, 2 continues it with the next record */
  range_code?: number;
  /** S, lateral spring stiffness per station (lb/in | kN/m) */
  lateral_stiffness?: number;
  /** R, rotational spring stiffness per station (lb-in/rad | kN-m/rad) */
  rotational_stiffness?: number;
}

export interface TieBack {
  /** depth below the top of the wall (ft | m) */
  depth?: number;
  /** tendon area (in^2 | m^2) */
  area?: number;
  /** tendon elastic modulus (psi | kN/m^2) */
  modulus?: number;
  /** unbonded length (ft | m) */
  unbonded_length?: number;
  /** angle below the horizontal (deg | deg) */
  angle?: number;
  /** anchor spacing along the wall (ft | m) */
  spacing?: number;
  /** lock-off force of one anchor (lb | kN) */
  prestress?: number;
}

export interface PyFactor {
  /** depth below the top of the wall (in | m) */
  depth?: number;
  /** p-multiplier */
  p_multiplier?: number;
  /** y-multiplier */
  y_multiplier?: number;
}

/** p-y modification factors */
export interface PyFactors {
  /** close-spacing flag (0 without rows) */
  close_spacing?: number;
  /** modification factor rows (at most 20) */
  rows?: PyFactor[];
}

export interface SpecifiedPressure {
  /** depth below the top of the wall (in | m) */
  depth?: number;
  /** active earth pressure per length of wall (lb/in | kN/m) */
  pressure?: number;
}

/** wall-information record: present when the earth pressure or the p-y curves are generated */
export interface WallInformation {
  /** H, depth of the excavation level (in | m) */
  free_height?: number;
  /** WA, width for earth pressure (in | m) */
  earth_pressure_width?: number;
  /** WP, width for soil resistance (in | m) */
  soil_resistance_width?: number;
  /** ZWB, water table depth on the backfill side (in | m) */
  water_depth_backfill?: number;
  /** ZWE, water table depth on the excavation side (in | m) */
  water_depth_excavation?: number;
  /** AMOD, factor on the active earth pressure */
  active_modification?: number;
  /** IWF, water pressure flag */
  water_pressure_flag?: number;
  /** BETA, slope of the backfill (deg | deg) */
  backfill_slope?: number;
  /** slope of the excavation ground (deg | deg) */
  excavation_slope?: number;
}

/** uniform-surcharge record: present with wall_information */
export interface UniformSurcharge {
  /** QS, uniform surface pressure (psi | kN/m^2) */
  pressure?: number;
  /** X0, offset (in | m) */
  offset?: number;
  /** QP0, point load (lb | kN) */
  point_load?: number;
  /** QL0, line load (lb/in | kN/m) */
  line_load?: number;
  /** QST0, strip load (psi | kN/m^2) */
  strip_load?: number;
  /** B0, strip width (in | m) */
  strip_width?: number;
}

export interface Surcharge {
  /** 1 point, 2 line, 3 strip load */
  kind?: number;
  /** load by kind (lb, lb/in, psi | kN, kN/m, kN/m^2) */
  load?: number;
  /** XS, horizontal distance from the wall (a strip: to its middle) (in | mm) */
  distance?: number;
  /** BS, strip width (in | mm) */
  width?: number;
  /** ZS, vertical distance between the wall top and the load (in | mm) */
  elevation?: number;
  /** FS, factor on the load */
  factor?: number;
}

/** soil record: present with wall_information */
export interface SoilLoading {
  /** 1 static, 0 cyclic */
  loading_type?: number;
  /** number of cycles (cyclic loading; below 1E-6 taken as 100) */
  cycles?: number;
}

/** soil values at the top of the layer */
export interface SoilValues {
  /** total unit weight (lb/in^3 | kN/m^3) */
  unit_weight?: number;
  /** cohesion or undrained strength (rock strength) (psi | kN/m^2) */
  strength?: number;
  /** friction angle (deg | deg) */
  friction_angle?: number;
  /** strain E50 (rock strain factor for weak rock) */
  e50?: number;
  /** p-y modulus slope (rock mass modulus in psi | kN/m^2 for weak rock) (lb/in^3 | kN/m^3) */
  k?: number;
  /** earth pressure coefficient of a soil; RQD (%) of weak rock */
  sixth?: number;
}

export interface SoilLayer {
  /** 1 soft clay, 2 stiff clay with free water, 3 stiff clay without, 4 sand, 5 silt, 6 rock, 7 weak rock */
  soil_type?: number;
  /** depth of the layer bottom (in | m) */
  bottom_depth?: number;
  /** soil values at the top of the layer */
  top?: SoilValues;
  /** soil values at the bottom of the layer */
  bottom?: SoilValues;
}

export interface PyPoint {
  /** deflection (in | m) */
  y?: number;
  /** soil reaction per length of wall (lb/in | kN/m) */
  p?: number;
}

export interface UserCurve {
  /** station of the curve */
  station?: number;
  /** p-multiplier */
  p_multiplier?: number;
  /** y-multiplier */
  y_multiplier?: number;
  /** points (at most 33) */
  points?: PyPoint[];
}

/** one problem (stage) of the input data file */
export interface Problem {
  /** title (at most 70 characters) */
  title?: string;
  /** control record values that are not counts */
  control?: ControlValues;
  /** counts of groups the problem does not read */
  unread_counts?: UnreadCounts;
  /** wall record */
  wall?: WallValues;
  /** specified deflections and slopes (at most 20) */
  specified_points?: SpecifiedPoint[];
  /** wall sections (at most 20) */
  wall_sections?: WallSection[];
  /** cross sections (at most 20; need wall sections) */
  cross_sections?: CrossSection[];
  /** user nonlinear rigidity sets (at most 20) */
  user_ei_sets?: UserEISet[];
  /** load records (at most 55) */
  loads?: Load[];
  /** restraint records (at most 20) */
  restraints?: Restraint[];
  /** tie-backs (at most 20) */
  tiebacks?: TieBack[];
  /** p-y modification factors */
  py_factors?: PyFactors;
  /** specified active earth pressure (earth pressure option 1) */
  pressure_table?: SpecifiedPressure[];
  /** wall-information record: present when the earth pressure or the p-y curves are generated */
  wall_information?: WallInformation | null;
  /** uniform-surcharge record: present with wall_information */
  uniform_surcharge?: UniformSurcharge | null;
  /** surcharge records (at most 20) */
  surcharges?: Surcharge[];
  /** soil record: present with wall_information */
  soil_loading?: SoilLoading | null;
  /** soil layers, from the top down */
  soil_layers?: SoilLayer[];
  /** user p-y curves */
  user_curves?: UserCurve[];
  /** continuation code: 0 or the number of stages ends the analysis, 9 a long-term stage follows */
  continuation?: number;
}

/** what the verdict on the wall checks with (section, steel grade, tie-back capacities); not part of the input data file */
export interface Design {
  /** name of a common section for every wall section */
  section?: string;
  /** elastic section modulus S, per the basis of the results (in^3 | mm^3) */
  section_modulus?: number;
  /** shear area Av, per the basis of the results (in^2 | mm^2) */
  shear_area?: number;
  /** steel grade */
  grade?: string;
  /** yield stress Fy (ksi | MPa) */
  yield_stress?: number;
  /** capacity of each tie-back (kips | kN); one value: every tie-back */
  tieback_capacities?: number[];
}

/** The problems of an input data file as record groups. Units are given for English (units flag 1) and SI (units flag 2) units; the counts of the control record are the lengths of the lists. */
export interface InputModel {
  problems?: Problem[];
  /** what the verdict on the wall checks with (section, steel grade, tie-back capacities); not part of the input data file */
  design?: Design;
}
