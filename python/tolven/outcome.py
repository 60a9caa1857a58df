"""What a run comes to for the engineer: results in the units engineers read,
the width every force and moment is per, the stages side by side and the
envelope over the stages.

Shown units by ``units``: ``"input"`` (default: kip-ft, kips, in and ft for
an English input; kN·m, kN, mm and m for SI), ``"english"``, ``"si"``, or
``"engine"`` (the report's own units: lbs-in, lbs, in; kN-m, kN, m).
The unit texts and factors are the engine's (``tolven._core``), as the
host's. Table columns are named by their quantity alone, the same in every
unit system; ``.attrs["units"]`` gives their units.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import numpy as np
import pandas as pd

UNIT_CHOICES = ("input", "english", "si", "engine")

# Station quantities and the kind of unit each is shown in.
QUANTITY_KIND = {
    "depth": "depth", "deflection": "deflection", "moment": "moment", "shear": "force",
    "net_force": "force", "soil_reaction": "reaction", "EI": "EI", "force": "force",
    "pressure": "reaction", "p": "reaction", "y": "deflection", "length": "deflection",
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
    from . import _core  # the engine's unit texts and factors

    shown = _core.display_units(flag, units)
    system = shown.pop("system")
    return DisplayUnits(flag, system, {kind: (text, scale) for kind, (text, _, scale) in shown.items()})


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
    ``iterations``, ``units``, ``solved``, ``values(column)``/``depths()``
    and ``tieback_forces()`` (see :class:`tolven.result.Problem`). Columns
    are named by their quantity alone ("max moment", "moment depth",
    "tie-back 1 force"); ``.attrs["units"]`` gives the unit of each and
    ``.attrs["basis"]`` what forces and moments are per."""
    if not problems:
        return pd.DataFrame()
    first = problems[0]
    u = display_units(first.units, units)
    b = first.basis
    rows = []
    units = {}
    most = max(len(p.tieback_forces()) for p in problems)
    for p in problems:
        row = {"problem": p.number, "title": p.title, "end_state": p.end_state, "iterations": p.iterations}
        solved = p.solved and len(p.depths())
        for name in ("deflection", "moment", "shear"):
            value, depth = extreme(p.values(name), p.depths()) if solved else (math.nan, math.nan)
            row[f"max {name}"] = u.of(name, value)
            row[f"{name} depth"] = u.of("depth", depth)
            units[f"max {name}"] = u.text(name) + ("" if name == "deflection" else f" {b}")
            units[f"{name} depth"] = u.text("depth")
        forces = p.tieback_forces() if solved else []
        for k in range(most):
            row[f"tie-back {k + 1} force"] = u.of("force", forces[k]) if k < len(forces) else math.nan
            units[f"tie-back {k + 1} force"] = f"{u.text('force')} per tie-back"
        rows.append(row)
    frame = pd.DataFrame(rows)
    frame.attrs["units"] = {k: v.strip() for k, v in units.items()}
    frame.attrs["basis"] = b
    return frame


def envelope_table(problems, units: str = "input") -> pd.DataFrame:
    """Minimum and maximum of deflection, moment, shear and soil reaction at
    each depth over the solved problems that share the first solved one's
    station grid; an empty frame with fewer than two. Columns "depth",
    "deflection min", "deflection max", "moment min", ...; ``.attrs["units"]``
    gives the unit of each."""
    solved = [p for p in problems if p.solved and len(p.depths())]
    if solved:
        grid = np.asarray(solved[0].depths(), dtype=float)
        solved = [p for p in solved if len(p.depths()) == len(grid) and np.allclose(p.depths(), grid)]
    if len(solved) < 2:
        return pd.DataFrame()
    u = display_units(solved[0].units, units)
    b = solved[0].basis
    cols = {"depth": u.of("depth", grid)}
    units = {"depth": u.text("depth")}
    for name in ("deflection", "moment", "shear", "soil_reaction"):
        stack = np.vstack([np.asarray(p.values(name), dtype=float) for p in solved])
        unit = u.text(name) + ("" if name == "deflection" else f" {b}")
        for end, values in (("min", stack.min(axis=0)), ("max", stack.max(axis=0))):
            cols[f"{name} {end}"] = u.of(name, values)
            units[f"{name} {end}"] = unit.strip()
    frame = pd.DataFrame(cols)
    frame.attrs["problems"] = [p.number for p in solved]
    frame.attrs["basis"] = b
    frame.attrs["units"] = units
    return frame
