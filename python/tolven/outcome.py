"""What a run comes to for the engineer: results in the units engineers read,
the width every force and moment is per, the stages side by side and the
envelope over the stages.

Shown units by ``units``: ``"input"`` (default: kip-ft, kips, in and ft for
an English input; kN·m, kN, mm and m for SI), ``"english"``, ``"si"``, or
``"engine"`` (the report's own units: lbs-in, lbs, in; kN-m, kN, m).
Only the standard library, numpy and pandas are used.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np
import pandas as pd

UNIT_CHOICES = ("input", "english", "si", "engine")

_INCH = 0.0254  # m
_FOOT = 0.3048  # m
_POUND = 4.4482216152605  # N
_KIP_KN = 1000.0 * _POUND / 1000.0

# Shown unit of each quantity: (text, factor from the engine's unit), by the
# input's units flag and the shown system.
_TABLES = {
    (1, "english"): {
        "depth": ("ft", 1.0), "deflection": ("in", 1.0), "moment": ("kip-ft", 1.0 / 12000.0),
        "force": ("kips", 1.0e-3), "reaction": ("kip/ft", 12.0e-3), "EI": ("kip-in²", 1.0e-3),
    },
    (1, "si"): {
        "depth": ("m", _FOOT), "deflection": ("mm", _INCH * 1000.0), "moment": ("kN·m", _POUND / 1000.0 * _INCH),
        "force": ("kN", _POUND / 1000.0), "reaction": ("kN/m", _POUND / 1000.0 / _INCH),
        "EI": ("kN·m²", _POUND / 1000.0 * _INCH * _INCH),
    },
    (2, "si"): {
        "depth": ("m", 1.0), "deflection": ("mm", 1000.0), "moment": ("kN·m", 1.0), "force": ("kN", 1.0),
        "reaction": ("kN/m", 1.0), "EI": ("kN·m²", 1.0),
    },
    (2, "english"): {
        "depth": ("ft", 1.0 / _FOOT), "deflection": ("in", 1.0 / _INCH), "moment": ("kip-ft", 1.0 / (_KIP_KN * _FOOT)),
        "force": ("kips", 1.0 / _KIP_KN), "reaction": ("kip/ft", _FOOT / _KIP_KN),
        "EI": ("kip-in²", 1.0 / (_KIP_KN * _INCH * _INCH)),
    },
    (1, "engine"): {
        "depth": ("ft", 1.0), "deflection": ("in", 1.0), "moment": ("lbs-in", 1.0), "force": ("lbs", 1.0),
        "reaction": ("lbs/in", 1.0), "EI": ("lbs-in²", 1.0),
    },
    (2, "engine"): {
        "depth": ("m", 1.0), "deflection": ("m", 1.0), "moment": ("kN·m", 1.0), "force": ("kN", 1.0),
        "reaction": ("kN/m", 1.0), "EI": ("kN·m²", 1.0),
    },
}

# Station quantities and the kind of unit each is shown in.
QUANTITY_KIND = {
    "depth": "depth", "deflection": "deflection", "moment": "moment", "shear": "force",
    "net_force": "force", "soil_reaction": "reaction", "EI": "EI", "force": "force",
    "pressure": "reaction", "p": "reaction", "y": "deflection",
}

# Spaced elements: width for earth pressure at least this multiple of the
# width for soil resistance.
SPACED_RATIO = 1.1


@dataclass(frozen=True)
class DisplayUnits:
    """The shown unit and factor of each kind of quantity for one problem."""

    flag: int
    system: str  # "English", "SI" or "none"
    table: dict

    def text(self, quantity: str) -> str:
        kind = QUANTITY_KIND.get(quantity, quantity)
        return self.table.get(kind, ("", 1.0))[0]

    def scale(self, quantity: str) -> float:
        kind = QUANTITY_KIND.get(quantity, quantity)
        return self.table.get(kind, ("", 1.0))[1]

    def of(self, quantity: str, values):
        """Engine values of a quantity in the shown unit."""
        return np.asarray(values, dtype=float) * self.scale(quantity) if not np.isscalar(values) else values * self.scale(quantity)

    def label(self, name: str, quantity: str) -> str:
        unit = self.text(quantity)
        return f"{name} ({unit})" if unit else name


def display_units(flag: int, units: str = "input") -> DisplayUnits:
    """The shown units of a problem with units flag `flag`."""
    if units not in UNIT_CHOICES:
        raise ValueError(f"units must be one of {', '.join(UNIT_CHOICES)}, not {units!r}")
    if flag not in (1, 2):
        return DisplayUnits(flag, "none", {})
    system = {"input": "english" if flag == 1 else "si"}.get(units, units)
    table = _TABLES[(flag, system)]
    return DisplayUnits(flag, "English" if table["depth"][0] == "ft" else "SI", table)


def _short(value: float) -> str:
    return f"{value:.4g}"


def basis(units: int, reference_width: float, width_earth_pressure: float = 0.0,
          width_soil_resistance: float = 0.0) -> str:
    """What forces and moments are per, from the widths (internal length unit)."""
    w, wa, wp = reference_width, width_earth_pressure, width_soil_resistance
    width = f"{_short(w / 12.0)} ft" if units == 1 else f"{_short(w)} m"
    if wa > 0 and wp > 0 and wa >= SPACED_RATIO * wp:
        return f"per pile/shaft at {width} spacing"
    if units == 1 and math.isclose(w, 12.0, rel_tol=1e-6):
        return "per ft of wall"
    if units == 2 and math.isclose(w, 1.0, rel_tol=1e-6):
        return "per m of wall"
    if units not in (1, 2):
        return f"per reference width {_short(w)}"
    return f"per {width} width of wall"


def extreme(values, depths):
    """(value of largest magnitude with its sign, its depth)."""
    values = np.asarray(values, dtype=float)
    i = int(np.argmax(np.abs(values)))
    return float(values[i]), float(np.asarray(depths, dtype=float)[i])


def stage_table(problems, units: str = "input") -> pd.DataFrame:
    """One row per problem: number, title, end state, iterations, largest
    deflection, moment and shear with their depths, each tie-back's force per
    tie-back. Each problem needs ``number``, ``title``, ``end_state``,
    ``iterations``, ``units`` and ``stations_of(column)``/``depths()`` and
    ``tieback_forces()`` (see :class:`tolven.result.Problem`)."""
    if not problems:
        return pd.DataFrame()
    first = problems[0]
    u = display_units(first.units, units)
    b = first.basis
    rows = []
    most = max(len(p.tieback_forces()) for p in problems)
    for p in problems:
        row = {"problem": p.number, "title": p.title, "end_state": p.end_state, "iterations": p.iterations}
        solved = p.end_state in ("CLOSED", "SINGLE") and len(p.depths())
        for name, quantity in (("deflection", "deflection"), ("moment", "moment"), ("shear", "shear")):
            value, depth = extreme(p.values(name), p.depths()) if solved else (math.nan, math.nan)
            unit = u.text(quantity)
            per = "" if quantity == "deflection" else f" {b}"
            row[f"max {name} [{unit}{per}]".replace("[ ", "[")] = u.of(quantity, value)
            row[f"{name} depth [{u.text('depth')}]"] = u.of("depth", depth)
        forces = p.tieback_forces() if solved else []
        for k in range(most):
            row[f"tie-back {k + 1} force [{u.text('force')} per tie-back]"] = (
                u.of("force", forces[k]) if k < len(forces) else math.nan)
        rows.append(row)
    frame = pd.DataFrame(rows)
    frame.attrs["units"] = {k: u.text(k) for k in ("depth", "deflection", "moment", "force")}
    frame.attrs["basis"] = b
    return frame


def envelope_table(problems, units: str = "input") -> pd.DataFrame:
    """Minimum and maximum of deflection, moment, shear and soil reaction at
    each depth over the solved problems that share the first solved one's
    station grid; an empty frame with fewer than two."""
    solved = [p for p in problems if p.end_state in ("CLOSED", "SINGLE") and len(p.depths())]
    if solved:
        grid = np.asarray(solved[0].depths(), dtype=float)
        solved = [p for p in solved if len(p.depths()) == len(grid) and np.allclose(p.depths(), grid)]
    if len(solved) < 2:
        return pd.DataFrame()
    u = display_units(solved[0].units, units)
    b = solved[0].basis
    cols = {f"depth [{u.text('depth')}]": u.of("depth", grid)}
    for name in ("deflection", "moment", "shear", "soil_reaction"):
        stack = np.vstack([np.asarray(p.values(name), dtype=float) for p in solved])
        unit = u.text(name) + ("" if name == "deflection" else f" {b}")
        cols[f"{name} min [{unit}]"] = u.of(name, stack.min(axis=0))
        cols[f"{name} max [{unit}]"] = u.of(name, stack.max(axis=0))
    frame = pd.DataFrame(cols)
    frame.attrs["problems"] = [p.number for p in solved]
    frame.attrs["basis"] = b
    frame.attrs["units"] = {k: u.text(k) for k in ("depth", "deflection", "moment", "force", "soil_reaction")}
    return frame
