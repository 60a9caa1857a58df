"""Dataclasses of the input model, one per record group (written by
tolven._modelgen from schema/input-model.schema.json; do not edit).

Units are "English | SI": English (units flag 1) inches and pounds, some
depths in feet; SI (units flag 2) metres and kilonewtons, cross-section
dimensions and surcharge geometry in millimetres."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import ClassVar, Optional


@dataclass
class Control:
    """Control record values that are not counts.

    Attributes:
        units: units flag: 1 English, 2 SI, other: no conversions and no unit labels
        earth_pressure_option: 0 none, 1 specified table, 2 Rankine, 3 apparent from the active force, 4 retained soil as springs, 5 apparent from the pressure at the excavation level
        py_option: 0 or 1 user p-y curves only, 2 generated (plus user curves), other: none
        stages: number of stages (problem label and plot code)
        hinge_option: 1: zero moment at every tie-back except the top one
    """
    _groups: ClassVar[dict] = {}

    units: int = 1
    earth_pressure_option: int = 0
    py_option: int = 2
    stages: int = 1
    hinge_option: int = 0


@dataclass
class UnreadCounts:
    """Counts of groups the problem does not read.

    Attributes:
        specified_points: count the control record gives for a group the problem does not read (echoed only)
        wall_sections: count the control record gives for a group the problem does not read (echoed only)
        cross_sections: count the control record gives for a group the problem does not read (echoed only)
        py_factors: count the control record gives for a group the problem does not read (echoed only)
        user_curves: count the control record gives for a group the problem does not read (echoed only)
        user_ei_sets: count the control record gives for a group the problem does not read (echoed only)
        tiebacks: count the control record gives for a group the problem does not read (echoed only)
    """
    _groups: ClassVar[dict] = {}

    specified_points: int = 0
    wall_sections: int = 0
    cross_sections: int = 0
    py_factors: int = 0
    user_curves: int = 0
    user_ei_sets: int = 0
    tiebacks: int = 0


@dataclass
class Wall:
    """Wall record.

    Attributes:
        increments: N, equal increments of the wall (stations 0 to N)
        increment_length: h, station spacing; the analysed wall is N h long (in | m)
        max_deflection: maximum allowable deflection (in | m)
        closure_tolerance: deflection closure tolerance (in | m)
        excavation_level: depth of the excavation level (replaced by the free height when p-y curves are generated) (in | m)
        reference_width: W, width of wall one station stands for (in | m)
        height: height of the wall, echoed only (in | m)
        max_iterations: iteration limit; 0 one linear pass; negative ends the analysis after this record
    """
    _groups: ClassVar[dict] = {}

    increments: int = 0
    increment_length: float = 0.0
    max_deflection: float = 0.0
    closure_tolerance: float = 0.0
    excavation_level: float = 0.0
    reference_width: float = 0.0
    height: float = 0.0
    max_iterations: int = 0


@dataclass
class SpecifiedPoint:
    """Specified deflections and slopes (at most 20).

    Attributes:
        case_code: 1 or less deflection, 2 slope, 3 or more both
        station: station; stations must not decrease from one point to the next
        deflection: specified deflection (in | m)
        slope: specified slope (rad | rad)
    """
    _groups: ClassVar[dict] = {}

    case_code: int = 1
    station: int = 0
    deflection: float = 0.0
    slope: float = 0.0


@dataclass
class WallSection:
    """Wall sections (at most 20).

    Attributes:
        top: depth of the section top (ft | m)
        bottom: depth of the section bottom (ft | m)
        cross_section: number of the cross section, from 1
    """
    _groups: ClassVar[dict] = {}

    top: float = 0.0
    bottom: float = 0.0
    cross_section: int = 1


@dataclass
class SectionDimensions:
    """Dimensions at the top.

    Attributes:
        equivalent_diameter: equivalent diameter (external diameter of a pipe) (in | mm)
        internal_diameter: internal diameter (in | mm)
        external_width: external width (in | mm)
        external_depth: external depth (in | mm)
        internal_width: internal width (in | mm)
        internal_depth: internal depth (in | mm)
        flange_thickness: flange thickness (in | mm)
        web_thickness: web thickness (in | mm)
    """
    _groups: ClassVar[dict] = {}

    equivalent_diameter: float = 0.0
    internal_diameter: float = 0.0
    external_width: float = 0.0
    external_depth: float = 0.0
    internal_width: float = 0.0
    internal_depth: float = 0.0
    flange_thickness: float = 0.0
    web_thickness: float = 0.0


@dataclass
class ElasticSection:
    """An elastic section (exactly one of elastic and nonlinear).

    Attributes:
        type: 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC, 6 sheet piling
        tapered: 1 or more: the bottom values are given
        top: dimensions at the top
        moment_of_inertia: second moment of area I at the top (in^4 | mm^4)
        modulus: Young modulus E at the top (psi | kN/m^2)
        bottom: dimensions at the bottom (tapered only)
        moment_of_inertia_bottom: I at the bottom (tapered only) (in^4 | mm^4)
        modulus_bottom: E at the bottom (tapered only) (psi | kN/m^2)
        aisc_shape: AISC shape code: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
        wall_thickness: wall thickness of an AISC pipe (in | mm)
        diameter_label: 0: the first dimension is echoed as EQUIVALENT DIAMETER
        shape_name: AISC or sheet-pile section name (at most 80 characters)
    """
    _groups: ClassVar[dict] = {'top': ('object', 'SectionDimensions'), 'bottom': ('object', 'SectionDimensions')}

    type: int = 0
    tapered: int = 0
    top: SectionDimensions = field(default_factory=SectionDimensions)
    moment_of_inertia: float = 0.0
    modulus: float = 0.0
    bottom: SectionDimensions = field(default_factory=SectionDimensions)
    moment_of_inertia_bottom: float = 0.0
    modulus_bottom: float = 0.0
    aisc_shape: int = 0
    wall_thickness: float = 0.0
    diameter_label: int = 0
    shape_name: str = ''


@dataclass
class BarLine:
    """Bar lines (at most 100).

    Attributes:
        diameter: bar or strand diameter (in | mm)
        area: bar or strand area (in^2 | m^2)
        y: coordinate Y (in | mm)
        z: coordinate Z (in | mm)
    """
    _groups: ClassVar[dict] = {}

    diameter: float = 0.0
    area: float = 0.0
    y: float = 0.0
    z: float = 0.0


@dataclass
class NonlinearSection:
    """A nonlinear section.

    Attributes:
        type: 1 rectangular concrete, 2 round shaft, 3 shaft with casing, 4 round prestressed, 5 square prestressed, 6 octagonal prestressed, 7 steel pipe, 8 steel H or I, 9 steel AISC, 10 user-defined EI
        equivalent_diameter: equivalent diameter (in | mm)
        moment_of_inertia: second moment of area (shown for type 10) (in^4 | mm^4)
        equivalent_modulus: equivalent Young modulus (psi | kN/m^2)
        external_width: external width (in | mm)
        external_depth: external depth (in | mm)
        diameter: diameter (in | mm)
        void_diameter: void diameter (in | mm)
        corner_chamfer: corner chamfer (in | mm)
        web_thickness: web thickness (in | mm)
        flange_thickness: flange thickness (in | mm)
        casing_diameter: casing diameter (in | mm)
        casing_thickness: casing thickness (in | mm)
        steel_diameter: steel pipe diameter (in | mm)
        steel_thickness: steel pipe thickness (in | mm)
        concrete_strength: concrete strength fc (psi | kN/m^2)
        casing_modulus: casing modulus (psi | kN/m^2)
        casing_yield: casing yield stress (psi | kN/m^2)
        steel_modulus: steel modulus (psi | kN/m^2)
        steel_yield: steel yield stress (psi | kN/m^2)
        embedded_steel: embedded steel: 0 none, 1 pipe, 2 H or I, 3 AISC
        h_section: H/I flag: 0 I, 1 H
        embedded_aisc_shape: AISC shape code of the steel (above 11 a pipe)
        steel_name: name of the embedded or pile steel section (at most 80 characters)
        reinforcement_layout: 0 circular, 1 rectangular, 2 manual
        bar_area: bar area (in^2 | m^2)
        bar_diameter: bar diameter (in | mm)
        cover: cover (in | mm)
        bar_modulus: bar modulus (psi | kN/m^2)
        bar_yield: bar yield stress (psi | kN/m^2)
        confinement: 1 or more: confined section
        transverse_type: 0 spiral, 1 hoop
        transverse_bars: number of transverse bars
        legs_y: number of legs Y
        legs_z: number of legs Z
        transverse_area: transverse bar area (in^2 | m^2)
        transverse_diameter: transverse bar diameter (in | mm)
        transverse_spacing: transverse spacing (in | mm)
        transverse_yield: transverse yield stress (psi | kN/m^2)
        bars: bar lines (at most 100)
        strand_layout: 0 circular, 1 square, 2 manual
        strand_diameter: strand diameter (in | mm)
        strand_area: strand area (in^2 | m^2)
        strand_cover: strand cover (in | mm)
        strand_strength: strand ultimate strength (psi | kN/m^2)
        prestress_force: initial prestressing force (lb | kN)
        strands: strand lines (at most 100)
        list_a: list A, read and not used (at most 100)
        i_display: type 10: 0 lists the moment of inertia
        ei_index: type 10: number of the user EI set, from 1
        diameter_display: type 9: 0 lists the equivalent diameter
        esh: strain-hardening parameter ESH
        esu: strain-hardening parameter ESU
        fu_fy: strain-hardening parameter FU/FY
        strain_hardening: 1 or more: strain-hardening model
        list_b: list B, read and not used (at most 100)
    """
    _groups: ClassVar[dict] = {'bars': ('list', 'BarLine'), 'strands': ('list', 'BarLine')}

    type: int = 1
    equivalent_diameter: float = 0.0
    moment_of_inertia: float = 0.0
    equivalent_modulus: float = 0.0
    external_width: float = 0.0
    external_depth: float = 0.0
    diameter: float = 0.0
    void_diameter: float = 0.0
    corner_chamfer: float = 0.0
    web_thickness: float = 0.0
    flange_thickness: float = 0.0
    casing_diameter: float = 0.0
    casing_thickness: float = 0.0
    steel_diameter: float = 0.0
    steel_thickness: float = 0.0
    concrete_strength: float = 0.0
    casing_modulus: float = 0.0
    casing_yield: float = 0.0
    steel_modulus: float = 0.0
    steel_yield: float = 0.0
    embedded_steel: int = 0
    h_section: int = 0
    embedded_aisc_shape: int = 0
    steel_name: str = ''
    reinforcement_layout: int = 0
    bar_area: float = 0.0
    bar_diameter: float = 0.0
    cover: float = 0.0
    bar_modulus: float = 0.0
    bar_yield: float = 0.0
    confinement: int = 0
    transverse_type: int = 0
    transverse_bars: int = 0
    legs_y: int = 0
    legs_z: int = 0
    transverse_area: float = 0.0
    transverse_diameter: float = 0.0
    transverse_spacing: float = 0.0
    transverse_yield: float = 0.0
    bars: list[BarLine] = field(default_factory=list)
    strand_layout: int = 0
    strand_diameter: float = 0.0
    strand_area: float = 0.0
    strand_cover: float = 0.0
    strand_strength: float = 0.0
    prestress_force: float = 0.0
    strands: list[BarLine] = field(default_factory=list)
    list_a: list[float] = field(default_factory=list)
    i_display: int = 0
    ei_index: int = 0
    diameter_display: int = 0
    esh: float = 0.0
    esu: float = 0.0
    fu_fy: float = 0.0
    strain_hardening: int = 0
    list_b: list[float] = field(default_factory=list)


@dataclass
class CurvaturePoint:
    """Moment-curvature points (at most 200).

    Attributes:
        moment: moment (lb-in | kN-m)
        curvature: curvature (rad/in | rad/m)
    """
    _groups: ClassVar[dict] = {}

    moment: float = 0.0
    curvature: float = 0.0


@dataclass
class ThrustLevel:
    """Moment-curvature table, thrust levels (at most 100; the analysis uses the first).

    Attributes:
        thrust: axial thrust of the level (lb | kN)
        points: moment-curvature points (at most 200)
    """
    _groups: ClassVar[dict] = {'points': ('list', 'CurvaturePoint')}

    thrust: float = 0.0
    points: list[CurvaturePoint] = field(default_factory=list)


@dataclass
class CrossSection:
    """Cross sections (at most 20; need wall sections).

    Attributes:
        name: section name (at most 80 characters; the report shows 32)
        elastic: an elastic section (exactly one of elastic and nonlinear)
        nonlinear: a nonlinear section
        nonlinear_flag: nonlinear sections: the flag as given (not 0)
        moment_curvature: moment-curvature table, thrust levels (at most 100; the analysis uses the first)
    """
    _groups: ClassVar[dict] = {'elastic': ('optional', 'ElasticSection'), 'nonlinear': ('optional', 'NonlinearSection'), 'moment_curvature': ('list', 'ThrustLevel')}

    name: str = ''
    elastic: Optional[ElasticSection] = None
    nonlinear: Optional[NonlinearSection] = None
    nonlinear_flag: int = 1
    moment_curvature: list[ThrustLevel] = field(default_factory=list)


@dataclass
class UserEISet:
    """User nonlinear rigidity sets (at most 20).

    Attributes:
        thrust: axial thrust of the set (lb | kN)
        points: moment-curvature points (at most 100)
    """
    _groups: ClassVar[dict] = {'points': ('list', 'CurvaturePoint')}

    thrust: float = 0.0
    points: list[CurvaturePoint] = field(default_factory=list)


@dataclass
class Load:
    """Load records (at most 55).

    Attributes:
        range_code: 1 completes a range, 2 continues it with the next record
        from_station: first station
        to_station: last station
        transverse_load: Q, transverse load per station (lb | kN)
        couple: T, couple per station (lb-in | kN-m)
        axial_load: P, axial load per station, compression positive (lb | kN)
    """
    _groups: ClassVar[dict] = {}

    range_code: int = 1
    from_station: int = 0
    to_station: int = 0
    transverse_load: float = 0.0
    couple: float = 0.0
    axial_load: float = 0.0


@dataclass
class Restraint:
    """Restraint records (at most 20).

    Attributes:
        from_station: first station
        to_station: last station
        range_code: 1 completes a range, 2 continues it with the next record
        lateral_stiffness: S, lateral spring stiffness per station (lb/in | kN/m)
        rotational_stiffness: R, rotational spring stiffness per station (lb-in/rad | kN-m/rad)
    """
    _groups: ClassVar[dict] = {}

    from_station: int = 0
    to_station: int = 0
    range_code: int = 1
    lateral_stiffness: float = 0.0
    rotational_stiffness: float = 0.0


@dataclass
class TieBack:
    """Tie-backs (at most 20).

    Attributes:
        depth: depth below the top of the wall (ft | m)
        area: tendon area (in^2 | m^2)
        modulus: tendon elastic modulus (psi | kN/m^2)
        unbonded_length: unbonded length (ft | m)
        angle: angle below the horizontal (deg | deg)
        spacing: anchor spacing along the wall (ft | m)
        prestress: lock-off force of one anchor (lb | kN)
    """
    _groups: ClassVar[dict] = {}

    depth: float = 0.0
    area: float = 0.0
    modulus: float = 0.0
    unbonded_length: float = 0.0
    angle: float = 0.0
    spacing: float = 0.0
    prestress: float = 0.0


@dataclass
class PyFactor:
    """Modification factor rows (at most 20).

    Attributes:
        depth: depth below the top of the wall (in | m)
        p_multiplier: p-multiplier
        y_multiplier: y-multiplier
    """
    _groups: ClassVar[dict] = {}

    depth: float = 0.0
    p_multiplier: float = 1.0
    y_multiplier: float = 1.0


@dataclass
class PyFactors:
    """P-y modification factors.

    Attributes:
        close_spacing: close-spacing flag (0 without rows)
        rows: modification factor rows (at most 20)
    """
    _groups: ClassVar[dict] = {'rows': ('list', 'PyFactor')}

    close_spacing: int = 0
    rows: list[PyFactor] = field(default_factory=list)


@dataclass
class SpecifiedPressure:
    """Specified active earth pressure (earth pressure option 1).

    Attributes:
        depth: depth below the top of the wall (in | m)
        pressure: active earth pressure per length of wall (lb/in | kN/m)
    """
    _groups: ClassVar[dict] = {}

    depth: float = 0.0
    pressure: float = 0.0


@dataclass
class WallInformation:
    """Wall-information record: present when the earth pressure or the p-y curves are generated.

    Attributes:
        free_height: H, depth of the excavation level (in | m)
        earth_pressure_width: WA, width for earth pressure (in | m)
        soil_resistance_width: WP, width for soil resistance (in | m)
        water_depth_backfill: ZWB, water table depth on the backfill side (in | m)
        water_depth_excavation: ZWE, water table depth on the excavation side (in | m)
        active_modification: AMOD, factor on the active earth pressure
        water_pressure_flag: IWF, water pressure flag
        backfill_slope: BETA, slope of the backfill (deg | deg)
        excavation_slope: slope of the excavation ground (deg | deg)
    """
    _groups: ClassVar[dict] = {}

    free_height: float = 0.0
    earth_pressure_width: float = 0.0
    soil_resistance_width: float = 0.0
    water_depth_backfill: float = 0.0
    water_depth_excavation: float = 0.0
    active_modification: float = 0.0
    water_pressure_flag: int = 0
    backfill_slope: float = 0.0
    excavation_slope: float = 0.0


@dataclass
class UniformSurcharge:
    """Uniform-surcharge record: present with wall_information.

    Attributes:
        pressure: QS, uniform surface pressure (psi | kN/m^2)
        offset: X0, offset (in | m)
        point_load: QP0, point load (lb | kN)
        line_load: QL0, line load (lb/in | kN/m)
        strip_load: QST0, strip load (psi | kN/m^2)
        strip_width: B0, strip width (in | m)
    """
    _groups: ClassVar[dict] = {}

    pressure: float = 0.0
    offset: float = 0.0
    point_load: float = 0.0
    line_load: float = 0.0
    strip_load: float = 0.0
    strip_width: float = 0.0


@dataclass
class Surcharge:
    """Surcharge records (at most 20).

    Attributes:
        kind: 1 point, 2 line, 3 strip load
        load: load by kind (lb, lb/in, psi | kN, kN/m, kN/m^2)
        distance: XS, horizontal distance from the wall (a strip: to its middle) (in | mm)
        width: BS, strip width (in | mm)
        elevation: ZS, vertical distance between the wall top and the load (in | mm)
        factor: FS, factor on the load
    """
    _groups: ClassVar[dict] = {}

    kind: int = 1
    load: float = 0.0
    distance: float = 0.0
    width: float = 0.0
    elevation: float = 0.0
    factor: float = 1.0


@dataclass
class SoilLoading:
    """Soil record: present with wall_information.

    Attributes:
        loading_type: 1 static, 0 cyclic
        cycles: number of cycles (cyclic loading; below 1E-6 taken as 100)
    """
    _groups: ClassVar[dict] = {}

    loading_type: int = 1
    cycles: float = 0.0


@dataclass
class SoilValues:
    """Soil values at the top of the layer.

    Attributes:
        unit_weight: total unit weight (lb/in^3 | kN/m^3)
        strength: cohesion or undrained strength (rock strength) (psi | kN/m^2)
        friction_angle: friction angle (deg | deg)
        e50: strain E50 (rock strain factor for weak rock)
        k: p-y modulus slope (rock mass modulus in psi | kN/m^2 for weak rock) (lb/in^3 | kN/m^3)
        sixth: earth pressure coefficient of a soil; RQD (%) of weak rock
    """
    _groups: ClassVar[dict] = {}

    unit_weight: float = 0.0
    strength: float = 0.0
    friction_angle: float = 0.0
    e50: float = 0.0
    k: float = 0.0
    sixth: float = 0.0


@dataclass
class SoilLayer:
    """Soil layers, from the top down.

    Attributes:
        soil_type: 1 soft clay, 2 stiff clay with free water, 3 stiff clay without, 4 sand, 5 silt, 6 rock, 7 weak rock
        bottom_depth: depth of the layer bottom (in | m)
        top: soil values at the top of the layer
        bottom: soil values at the bottom of the layer
    """
    _groups: ClassVar[dict] = {'top': ('object', 'SoilValues'), 'bottom': ('object', 'SoilValues')}

    soil_type: int = 4
    bottom_depth: float = 0.0
    top: SoilValues = field(default_factory=SoilValues)
    bottom: SoilValues = field(default_factory=SoilValues)


@dataclass
class PyPoint:
    """Points (at most 33).

    Attributes:
        y: deflection (in | m)
        p: soil reaction per length of wall (lb/in | kN/m)
    """
    _groups: ClassVar[dict] = {}

    y: float = 0.0
    p: float = 0.0


@dataclass
class UserCurve:
    """User p-y curves.

    Attributes:
        station: station of the curve
        p_multiplier: p-multiplier
        y_multiplier: y-multiplier
        points: points (at most 33)
    """
    _groups: ClassVar[dict] = {'points': ('list', 'PyPoint')}

    station: int = 0
    p_multiplier: float = 1.0
    y_multiplier: float = 1.0
    points: list[PyPoint] = field(default_factory=list)


@dataclass
class Problem:
    """One problem (stage) of the input data file.

    Attributes:
        title: title (at most 70 characters)
        control: control record values that are not counts
        unread_counts: counts of groups the problem does not read
        wall: wall record
        specified_points: specified deflections and slopes (at most 20)
        wall_sections: wall sections (at most 20)
        cross_sections: cross sections (at most 20; need wall sections)
        user_ei_sets: user nonlinear rigidity sets (at most 20)
        loads: load records (at most 55)
        restraints: restraint records (at most 20)
        tiebacks: tie-backs (at most 20)
        py_factors: p-y modification factors
        pressure_table: specified active earth pressure (earth pressure option 1)
        wall_information: wall-information record: present when the earth pressure or the p-y curves are generated
        uniform_surcharge: uniform-surcharge record: present with wall_information
        surcharges: surcharge records (at most 20)
        soil_loading: soil record: present with wall_information
        soil_layers: soil layers, from the top down
        user_curves: user p-y curves
        continuation: continuation code: 0 or the number of stages ends the analysis, 9 a long-term stage follows
    """
    _groups: ClassVar[dict] = {'control': ('object', 'Control'), 'unread_counts': ('object', 'UnreadCounts'), 'wall': ('object', 'Wall'), 'specified_points': ('list', 'SpecifiedPoint'), 'wall_sections': ('list', 'WallSection'), 'cross_sections': ('list', 'CrossSection'), 'user_ei_sets': ('list', 'UserEISet'), 'loads': ('list', 'Load'), 'restraints': ('list', 'Restraint'), 'tiebacks': ('list', 'TieBack'), 'py_factors': ('object', 'PyFactors'), 'pressure_table': ('list', 'SpecifiedPressure'), 'wall_information': ('optional', 'WallInformation'), 'uniform_surcharge': ('optional', 'UniformSurcharge'), 'surcharges': ('list', 'Surcharge'), 'soil_loading': ('optional', 'SoilLoading'), 'soil_layers': ('list', 'SoilLayer'), 'user_curves': ('list', 'UserCurve')}

    title: str = ''
    control: Control = field(default_factory=Control)
    unread_counts: UnreadCounts = field(default_factory=UnreadCounts)
    wall: Wall = field(default_factory=Wall)
    specified_points: list[SpecifiedPoint] = field(default_factory=list)
    wall_sections: list[WallSection] = field(default_factory=list)
    cross_sections: list[CrossSection] = field(default_factory=list)
    user_ei_sets: list[UserEISet] = field(default_factory=list)
    loads: list[Load] = field(default_factory=list)
    restraints: list[Restraint] = field(default_factory=list)
    tiebacks: list[TieBack] = field(default_factory=list)
    py_factors: PyFactors = field(default_factory=PyFactors)
    pressure_table: list[SpecifiedPressure] = field(default_factory=list)
    wall_information: Optional[WallInformation] = None
    uniform_surcharge: Optional[UniformSurcharge] = None
    surcharges: list[Surcharge] = field(default_factory=list)
    soil_loading: Optional[SoilLoading] = None
    soil_layers: list[SoilLayer] = field(default_factory=list)
    user_curves: list[UserCurve] = field(default_factory=list)
    continuation: int = 0


@dataclass
class DesignBasis:
    """What the verdict on the wall checks with (section, steel grade, tie-back capacities); not part of the input data file.

    Attributes:
        section: name of a common section for every wall section
        section_modulus: elastic section modulus S, per the basis of the results (in^3 | mm^3)
        shear_area: shear area Av, per the basis of the results (in^2 | mm^2)
        grade: steel grade
        yield_stress: yield stress Fy (ksi | MPa)
        tieback_capacities: capacity of each tie-back (kips | kN); one value: every tie-back
    """
    _groups: ClassVar[dict] = {}

    section: str = ''
    section_modulus: float = 0.0
    shear_area: float = 0.0
    grade: str = ''
    yield_stress: float = 0.0
    tieback_capacities: list[float] = field(default_factory=list)


CLASSES = {'Control': Control, 'UnreadCounts': UnreadCounts, 'Wall': Wall, 'SpecifiedPoint': SpecifiedPoint, 'WallSection': WallSection, 'SectionDimensions': SectionDimensions, 'ElasticSection': ElasticSection, 'BarLine': BarLine, 'NonlinearSection': NonlinearSection, 'CurvaturePoint': CurvaturePoint, 'ThrustLevel': ThrustLevel, 'CrossSection': CrossSection, 'UserEISet': UserEISet, 'Load': Load, 'Restraint': Restraint, 'TieBack': TieBack, 'PyFactor': PyFactor, 'PyFactors': PyFactors, 'SpecifiedPressure': SpecifiedPressure, 'WallInformation': WallInformation, 'UniformSurcharge': UniformSurcharge, 'Surcharge': Surcharge, 'SoilLoading': SoilLoading, 'SoilValues': SoilValues, 'SoilLayer': SoilLayer, 'PyPoint': PyPoint, 'UserCurve': UserCurve, 'Problem': Problem, 'DesignBasis': DesignBasis}
