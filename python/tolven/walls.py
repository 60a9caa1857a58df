"""Input models of the walls drawn most often, in SI units (metres, kN,
kPa, kN/m3; section properties in mm4 and kPa), from a few arguments.
Everything else takes the values the input guide recommends: 80 equal
increments, an allowable deflection of 0.25 m, a closure tolerance of
1E-5 m, 100 iterations, Rankine earth pressure generated from the soil
(the apparent-pressure diagram for a tied-back soldier-pile wall), generated
p-y curves, dry ground, and a soil profile split at the excavation level and
carried below the tip.

    wall = tolven.walls.sheet_pile_wall(excavation=5.0, length=10.0, tiebacks=[1.5])
    result = tolven.analyse(wall)

Each helper returns a tolven.Input of one problem; change any field before
analysing it.
"""

from __future__ import annotations

import math
from typing import Sequence

from .model import Input
from .records import (
    Control,
    CrossSection,
    ElasticSection,
    Problem,
    SectionDimensions,
    SoilLayer,
    SoilLoading,
    SoilValues,
    TieBack,
    UniformSurcharge,
    Wall,
    WallInformation,
    WallSection,
)

_INCREMENTS = 80


def sand(friction_angle: float = 32.0, unit_weight: float = 19.0, k: float | None = None) -> SoilValues:
    """Sand values: friction angle (deg), unit weight (kN/m3) and p-y modulus
    slope k (kN/m3; by default from the friction angle: 24400 for medium
    dense, 61000 for dense sand)."""
    if k is None:
        k = 24400.0 if friction_angle < 35.0 else 61000.0
    return SoilValues(unit_weight=unit_weight, friction_angle=friction_angle, k=k)


def _layers(excavation: float, length: float, soil: SoilValues, soil_type: int) -> list[SoilLayer]:
    """The soil split at the excavation level and carried 4 m below the tip."""
    return [
        SoilLayer(soil_type=soil_type, bottom_depth=excavation, top=soil, bottom=soil),
        SoilLayer(soil_type=soil_type, bottom_depth=length + 4.0, top=soil, bottom=soil),
    ]


def _tiebacks(depths: Sequence[float | TieBack], spacing: float, prestress: float) -> list[TieBack]:
    """Tie-backs at the depths given (or as given): four 15 mm strands
    (5.6E-4 m2, 1.95E8 kPa), 7.5 m unbonded at 15 degrees."""
    return [
        t if isinstance(t, TieBack) else TieBack(depth=float(t), area=5.6e-4, modulus=1.95e8, unbonded_length=7.5,
                                                 angle=15.0, spacing=spacing, prestress=prestress)
        for t in depths
    ]


def _problem(title: str, excavation: float, length: float, width: float, section: CrossSection,
             soil_layers: list[SoilLayer], pressure_width: float, resistance_width: float,
             surcharge: float, earth_pressure_option: int, tiebacks: list[TieBack]) -> Input:
    if not 0.0 < excavation < length:
        raise ValueError("the excavation must lie between the top and the tip of the wall")
    p = Problem(
        title=title[:70],
        control=Control(units=2, earth_pressure_option=earth_pressure_option, py_option=2, stages=1),
        wall=Wall(increments=_INCREMENTS, increment_length=length / _INCREMENTS, max_deflection=0.25,
                  closure_tolerance=1.0e-5, excavation_level=excavation, reference_width=width, height=length,
                  max_iterations=100),
        wall_sections=[WallSection(top=0.0, bottom=length, cross_section=1)],
        cross_sections=[section],
        tiebacks=tiebacks,
        wall_information=WallInformation(free_height=excavation, earth_pressure_width=pressure_width,
                                         soil_resistance_width=resistance_width, water_depth_backfill=length + 10.0,
                                         water_depth_excavation=length + 10.0, active_modification=1.0),
        uniform_surcharge=UniformSurcharge(pressure=surcharge),
        soil_loading=SoilLoading(loading_type=1),
        soil_layers=soil_layers,
        continuation=1,
    )
    return Input([p])


def sheet_pile_wall(excavation: float, length: float, *, moment_of_inertia: float = 2.0e8,
                    soil: SoilValues | None = None, surcharge: float = 10.0,
                    tiebacks: Sequence[float | TieBack] = (), anchor_spacing: float = 2.0,
                    prestress: float = 200.0) -> Input:
    """A steel sheet-pile wall per metre of wall: cantilever, or tied back
    with tie-backs at the depths given (m). moment_of_inertia: mm4 per metre
    of wall (2.0E8 is about a PZ22); soil: sand() by default; surcharge: kPa;
    prestress: lock-off force of one anchor (kN) at anchor_spacing (m)."""
    section = CrossSection(name="STEEL SHEET PILE", elastic=ElasticSection(
        type=6, moment_of_inertia=moment_of_inertia, modulus=2.0e8, shape_name="SHEET PILE"))
    kind = "TIED-BACK" if tiebacks else "CANTILEVER"
    return _problem(f"{kind} SHEET-PILE WALL, {excavation:g} M CUT, {length:g} M PILES", excavation, length, 1.0,
                    section, _layers(excavation, length, soil or sand(), 4), 1.0, 1.0, surcharge, 2,
                    _tiebacks(tiebacks, anchor_spacing, prestress))


def soldier_pile_wall(excavation: float, length: float, *, spacing: float = 2.4, hole_diameter: float = 0.6,
                      moment_of_inertia: float = 2.37e8, soil: SoilValues | None = None, surcharge: float = 12.0,
                      tiebacks: Sequence[float | TieBack] = (), prestress: float = 250.0) -> Input:
    """Soldier piles and lagging, results per pile: piles (moment_of_inertia
    in mm4, 2.37E8 an HP310x110) in concrete-filled holes of hole_diameter
    (m) at spacing (m); the lagging carries the pressure over the spacing
    above the cut, the hole resists below it. Tied back (one anchor per pile
    at each depth given) it takes the apparent-pressure diagram."""
    section = CrossSection(name="STEEL SOLDIER PILE", elastic=ElasticSection(
        type=5, aisc_shape=3, moment_of_inertia=moment_of_inertia, modulus=2.0e8,
        top=SectionDimensions(equivalent_diameter=hole_diameter * 1000.0), shape_name="HP"))
    return _problem(f"SOLDIER-PILE AND LAGGING WALL, {excavation:g} M CUT, PILES AT {spacing:g} M", excavation,
                    length, spacing, section, _layers(excavation, length, soil or sand(), 4), spacing,
                    hole_diameter, surcharge, 3 if tiebacks else 2, _tiebacks(tiebacks, spacing, prestress))


def drilled_shaft_wall(excavation: float, length: float, *, diameter: float = 0.9, spacing: float = 1.5,
                       concrete_modulus: float = 2.5e7, soil: SoilValues | None = None, soil_type: int = 4,
                       surcharge: float = 10.0, tiebacks: Sequence[float | TieBack] = (),
                       prestress: float = 250.0) -> Input:
    """Reinforced-concrete drilled shafts of diameter (m) at spacing (m),
    results per shaft, with half the gross second moment of area for
    cracking; soil: sand() by default (soil_type 4; give a SoilValues and
    soil_type for another soil)."""
    inertia = 0.5 * math.pi * (diameter * 1000.0) ** 4 / 64.0
    section = CrossSection(name=f"{diameter:g} M SHAFT, HALF THE GROSS I", elastic=ElasticSection(
        type=0, moment_of_inertia=inertia, modulus=concrete_modulus,
        top=SectionDimensions(equivalent_diameter=diameter * 1000.0)))
    return _problem(f"DRILLED-SHAFT WALL, {excavation:g} M CUT, {diameter:g} M SHAFTS AT {spacing:g} M", excavation,
                    length, spacing, section, _layers(excavation, length, soil or sand(), soil_type), spacing,
                    diameter, surcharge, 2, _tiebacks(tiebacks, spacing, prestress))
