"""Reads the files of a run back: the plot output file and the output report.

A run of the engine leaves, besides the report, a plot output file with, per
problem, the pressure block, the p-y block and a closing block with the
station results and the tie-back forces. This module splits both files into
problems and gives every problem as a :class:`Problem`, so that old runs can
be drawn and summarised without analysing them again.

Only the standard library, numpy and pandas are used: the module works
without the compiled engine.
"""

from __future__ import annotations

import math
import os
import re
from dataclasses import dataclass, field
from typing import Optional

import numpy as np
import pandas as pd

from . import outcome

# Unit texts per units flag: depth (as the report prints depths), internal
# length, force. Flag 1 English (depths in feet, lengths in inches, pounds),
# flag 2 SI (metres, kilonewtons); any other flag carries no unit.
_UNIT_TEXTS = {
    1: {"depth": "ft", "length": "in", "force": "lb"},
    2: {"depth": "m", "length": "m", "force": "kN"},
}

STATION_COLUMNS = ("depth", "deflection", "moment", "shear", "net_force", "EI", "soil_reaction")

END_STATES = ("CLOSED", "SINGLE", "MAXDEFL", "ITLIMIT", "NOT_SOLVED")


class RunFileError(ValueError):
    """The plot output file or the report does not read as the engine writes them."""


@dataclass(frozen=True)
class Units:
    """Unit texts of a problem, chosen by its units flag and the units its
    values are held in: "engine" as read from the files, or after
    :func:`shown` "input", "english" or "si" (kip-ft, kN·m, mm, ...)."""

    flag: int
    system: str = "engine"

    def _text(self, key: str) -> str:
        if self.system != "engine":
            return outcome.display_units(self.flag, self.system).text({"length": "deflection"}.get(key, key))
        return _UNIT_TEXTS.get(self.flag, {}).get(key, "")

    @property
    def depth(self) -> str:
        return self._text("depth")

    @property
    def length(self) -> str:
        return self._text("length")

    @property
    def force(self) -> str:
        return self._text("force")

    @property
    def depth_scale(self) -> float:
        """Internal length unit to depth unit (inches to feet in English units)."""
        return 12.0 if self.flag == 1 else 1.0

    def of(self, quantity: str) -> str:
        """Unit text of a station or pressure quantity ('' when unlabelled)."""
        if self.system != "engine":
            return outcome.display_units(self.flag, self.system).text(quantity)
        f, l = self.force, self.length
        if not f:
            return ""
        table = {
            "depth": self.depth,
            "deflection": l,
            "moment": f"{f}-{l}",
            "shear": f,
            "net_force": f,
            "EI": f"{f}-{l}²",
            "soil_reaction": f"{f}/{l}",
            "pressure": f"{f}/{l}",
            "force": f,
            "y": l,
            "p": f"{f}/{l}",
        }
        return table[quantity]

    def label(self, name: str, quantity: str) -> str:
        """Axis label: name with its unit in parentheses."""
        unit = self.of(quantity)
        return f"{name} ({unit})" if unit else name


@dataclass
class Section:
    """A wall section: depth range (depth unit) and its cross-section number."""

    number: int
    top: float
    bottom: float
    cross_section: int


@dataclass
class TieBack:
    """A tie-back with its record values and results, as the plot output file holds them.

    Depth and spacing are in the depth unit (feet in English units); the
    forces are per station (horizontal, along the tie-back) and per tie-back.
    Tension is negative.
    """

    number: int
    station: int
    depth: float
    spacing: float
    area: float
    angle: float
    horizontal_force: float
    force: float
    force_per_tie_back: float
    prestress: float


@dataclass
class Curve:
    """A p-y curve: depth (depth unit), deflections y and soil reactions p."""

    depth: float
    generated: bool
    y: np.ndarray
    p: np.ndarray
    station: Optional[int] = None


@dataclass
class Problem:
    """One problem (stage) of a run."""

    number: int
    label: str = ""
    title: str = ""  # the problem's own title when known (the label shows the first title for stages)
    units: Units = field(default_factory=lambda: Units(1))
    end_state: str = "NOT_SOLVED"
    iterations: Optional[int] = None
    message: str = ""
    increments: Optional[int] = None
    increment_length: Optional[float] = None  # internal length unit
    wall_height: Optional[float] = None  # depth unit, as echoed
    excavation: Optional[float] = None  # depth unit
    sections: list = field(default_factory=list)
    tiebacks: list = field(default_factory=list)
    # Station results: column name -> values, depth in the depth unit.
    stations: Optional[dict] = None
    # Pressure table of the pressure block (depth in the depth unit, the
    # rest force per unit length of wall), or None.
    pressure: Optional[dict] = None
    curves: list = field(default_factory=list)
    # Widths in the internal length unit: reference W (None when unknown),
    # for earth pressure WA and soil resistance WP (0 without the record).
    reference_width: Optional[float] = None
    width_earth_pressure: float = 0.0
    width_soil_resistance: float = 0.0
    # The analysis' warnings about the problem, one line each ("line 15:
    # tie-back 2 at ..."): values that read but likely give a wrong answer.
    warnings: list = field(default_factory=list)

    @property
    def heading(self) -> str:
        """"Problem K: TITLE" ("Problem K (stage K): ..." for a stage) with
        the problem's own title when known, else the report's label."""
        stage = f" (stage {self.number})" if self.label.startswith("Stage No") else ""
        return f"Problem {self.number}{stage}: {self.title or self.label}"

    @property
    def basis(self) -> str:
        """What forces and moments are per ("" when the widths are unknown)."""
        if self.reference_width is None:
            return ""
        return outcome.basis(self.units.flag, self.reference_width, self.width_earth_pressure,
                             self.width_soil_resistance)

    @property
    def solved(self) -> bool:
        return self.stations is not None and len(self.stations["depth"]) > 0

    def station_table(self) -> pd.DataFrame:
        """The station results with units in the column names."""
        if not self.solved:
            return pd.DataFrame()
        cols = {}
        for name in STATION_COLUMNS:
            unit = self.units.of(name)
            cols[f"{name} ({unit})" if unit else name] = self.stations[name]
        return pd.DataFrame(cols)

    def extreme(self, quantity: str):
        """(value, depth) of the largest magnitude of a station quantity."""
        values = self.stations[quantity]
        i = int(np.argmax(np.abs(values)))
        return float(values[i]), float(self.stations["depth"][i])


@dataclass
class Run:
    """The problems of a run, with the names of the files they came from."""

    name: str
    problems: list
    report_path: Optional[str] = None
    plot_path: Optional[str] = None
    input_path: Optional[str] = None


# ---------------------------------------------------------------------------
# Plot output file


def _number(token: str) -> float:
    # A value that overflowed its field is written as asterisks.
    if token.startswith("*"):
        return math.nan
    return float(token.replace("D", "E").replace("d", "e"))


class _Lines:
    def __init__(self, text: str):
        self.rows = [line.split() for line in text.splitlines()]
        self.rows = [r for r in self.rows if r]
        self.i = 0

    def more(self) -> bool:
        return self.i < len(self.rows)

    def peek(self, ahead: int = 0):
        j = self.i + ahead
        return self.rows[j] if j < len(self.rows) else None

    def take(self, width: Optional[int] = None):
        if not self.more():
            raise RunFileError("plot output file ends early")
        row = self.rows[self.i]
        if width is not None and len(row) != width:
            raise RunFileError(
                f"plot output file, value line {self.i + 1}: {len(row)} values where {width} belong"
            )
        self.i += 1
        return [_number(t) for t in row]


def _rows(lines: _Lines, count: int, width: int) -> np.ndarray:
    """Up to `count` lines of `width` values (fewer when the block was cut short)."""
    rows = []
    while len(rows) < count and lines.peek() is not None and len(lines.peek()) == width:
        rows.append(lines.take(width))
    return np.array(rows, dtype=float).reshape(len(rows), width)


@dataclass
class _PlotProblem:
    pressure: Optional[np.ndarray] = None
    py_units: Optional[int] = None
    curves: list = field(default_factory=list)  # (depth or station, n, is_header_fixed, y, p)
    closing_code: Optional[int] = None
    units: Optional[int] = None
    stations: Optional[np.ndarray] = None
    tiebacks: Optional[np.ndarray] = None


def read_plot_text(text: str) -> list:
    """Splits the text of a plot output file into its problems (raw tables)."""
    lines = _Lines(text)
    problems = []
    current = _PlotProblem()
    while lines.more():
        row = lines.peek()
        if len(row) == 1 and current.pressure is None and current.py_units is None:
            count = int(lines.take(1)[0])
            current.pressure = _rows(lines, count, 8)
        elif len(row) == 2 and current.py_units is None:
            units, count = (int(v) for v in lines.take(2))
            current.py_units = units
            # An error stop (storage exceeded) can cut the block short.
            for _ in range(count):
                head = lines.peek()
                if head is None or len(head) != 2:
                    break
                head = lines.take(2)
                pts = _rows(lines, int(head[1]), 2)
                current.curves.append((head[0], pts[:, 0], pts[:, 1]))
        elif len(row) == 3:
            code, m, units = (int(v) for v in lines.take(3))
            current.closing_code, current.units = code, units
            nxt = lines.peek()
            full = code != 0 or (nxt is not None and len(nxt) == 7)
            if code == 0 and not full and m == 0 and nxt is not None and len(nxt) == 1:
                # A full block without station rows (error stop before any
                # solution) ends the file: its tie-back count is followed by
                # tie-back lines only.
                rest = lines.rows[lines.i + 1 :]
                full = all(len(r) == 10 for r in rest) and len(rest) == int(_number(nxt[0]))
            if full:
                current.stations = _rows(lines, m, 7)
                ntb = int(lines.take(1)[0])
                current.tiebacks = _rows(lines, ntb, 10)
            problems.append(current)
            current = _PlotProblem()
        else:
            raise RunFileError(f"plot output file, value line {lines.i + 1}: unexpected line {' '.join(row)!r}")
    if current.pressure is not None or current.py_units is not None:
        raise RunFileError("plot output file ends without a closing block")
    return problems


# ---------------------------------------------------------------------------
# Output report

_HEADER_MARK = "Time and Date of Analysis"


def _report_chunks(text: str) -> list:
    lines = text.splitlines()
    starts = [i for i, line in enumerate(lines) if _HEADER_MARK in line]
    chunks = []
    for k, start in enumerate(starts):
        end = starts[k + 1] if k + 1 < len(starts) else len(lines)
        chunks.append(lines[start:end])
    return chunks


_FLOAT = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?"


def _find_float(lines, pattern):
    rx = re.compile(pattern + r"\s*(" + _FLOAT + ")")
    for line in lines:
        m = rx.search(line)
        if m:
            return float(m.group(1))
    return None


def _read_report_chunk(lines) -> dict:
    out = {"label": "", "end_state": "NOT_SOLVED", "iterations": None, "message": "", "sections": []}
    # The problem label is the first line with text after the date line.
    for i, line in enumerate(lines):
        if "Date:" in line:
            for nxt in lines[i + 1 :]:
                if nxt.strip():
                    out["label"] = nxt.strip()
                    break
            break
    out["increments"] = _find_float(lines, r"NUMBER OF INCREMENTS\s+=")
    out["increment_length"] = _find_float(lines, r"INCREMENT LENGTH\s+=")
    out["wall_height"] = _find_float(lines, r"HEIGHT OF WALL\s{5,}=")
    excavation = _find_float(lines, r"FREE HEIGHT OF WALL\s+=")
    if excavation is None:
        excavation = _find_float(lines, r"X AT THE SURFACE OF EXCAVATION SIDE\s+=")
    out["excavation"] = excavation
    out["wa"] = _find_float(lines, r"WIDTH FOR EARTH PRESSURE, WA\s+=") or 0.0
    out["wp"] = _find_float(lines, r"WIDTH FOR SOIL RESISTANCE, WP\s+=") or 0.0
    generated = _find_float(lines, r"GENERATE SOIL RESISTANCE \(P-Y\) CURVES INTERNALLY\s+=")
    out["generated_curves"] = generated == 1
    iterations = re.compile(r"NUMBER OF ITERATIONS :\s*(\S+)")
    limit_echoed = any("MAXIMUM NUMBER OF ITERATIONS   " in line for line in lines)
    for i, line in enumerate(lines):
        m = iterations.search(line)
        if m:
            out["iterations"] = int(m.group(1)) if m.group(1).isdigit() else None
        if "MAX ALLOWABLE DEFLECTION EXCEEDED" in line:
            out["end_state"] = "MAXDEFL"
            out["message"] = " ".join(line.replace("*", " ").split())
        elif "MAXIMUM NUMBER OF ITERATIONS  REACHED" in line:
            out["end_state"] = "ITLIMIT"
            out["message"] = "MAXIMUM NUMBER OF ITERATIONS REACHED, SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE"
        elif line.lstrip().startswith("STA I ") and "DEFL." in line:
            out["end_state"] = "CLOSED" if limit_echoed else "SINGLE"
        elif re.match(r"\s*(ERROR|TOO MUCH DATA)", line):
            out["message"] = line.strip()
        elif "* WALL SECTIONS *" in line:
            j = i + 1
            while j < len(lines) and not re.match(r"\s+\d+\s+" + _FLOAT, lines[j]):
                j += 1
            while j < len(lines):
                parts = lines[j].split()
                if len(parts) != 4:
                    break
                try:
                    out["sections"].append(
                        Section(int(parts[0]), float(parts[1]), float(parts[2]), int(parts[3]))
                    )
                except ValueError:
                    break
                j += 1
    return out


# ---------------------------------------------------------------------------
# Excavation level from the input data file

_NUMBER_TOKEN = re.compile(r"^[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?$")


def _record_values(lines, start, count):
    """Reads a free-format record of numbers starting at line `start`; None if it is not one."""
    values = []
    for line in lines[start:]:
        tokens = [t for t in re.split(r"[\s,]+", line.strip()) if t]
        if not tokens:
            continue
        for token in tokens:
            if token.startswith("/"):
                return None
            rep = 1
            if "*" in token:
                r, _, token = token.partition("*")
                if not r.isdigit():
                    return None
                rep = int(r)
            if not _NUMBER_TOKEN.match(token):
                if values and len(values) >= count:
                    break
                return None
            values.extend([float(token.replace("D", "E").replace("d", "e"))] * rep)
            if len(values) >= count:
                return values[:count]
    return None


def wall_records(input_text: str) -> list:
    """Candidate wall records (ten values) of an input data file, in file order.

    Each problem's wall record holds N, h, the deflection limit, the
    tolerance, the excavation level, the reference width and the height;
    the report echoes N, h and the height, which pick the record of a problem.
    """
    lines = input_text.splitlines()
    found, after_control = [], []
    for i in range(len(lines)):
        values = _record_values(lines, i, 10)
        if values is None:
            continue
        n = values[0]
        if n >= 1 and float(n).is_integer() and values[1] > 0:
            found.append(values)
            # The wall record follows the control record of twelve integers.
            j = i - 1
            while j >= 0 and not lines[j].strip():
                j -= 1
            control = _record_values(lines, j, 12) if j >= 0 else None
            if control is not None and all(float(v).is_integer() for v in control):
                after_control.append(values)
    return after_control or found


def _close(a: float, b: float) -> bool:
    # The report echoes these values with three decimals.
    return abs(a - b) <= 0.0005 + 1e-9 * abs(a)


def _excavation_from_input(input_text: str, problems) -> None:
    records = wall_records(input_text)
    k = 0
    for prob in problems:
        if prob.increments is None or prob.increment_length is None:
            continue
        scale = prob.units.depth_scale
        while k < len(records):
            r = records[k]
            k += 1
            if (
                int(r[0]) == prob.increments
                and _close(r[1], prob.increment_length)
                and (prob.wall_height is None or _close(r[6] / scale, prob.wall_height))
            ):
                if prob.excavation is None:
                    prob.excavation = r[4] / scale
                prob.reference_width = r[5]
                break


# ---------------------------------------------------------------------------


def _units_of_report(chunk_lines) -> Optional[int]:
    for line in chunk_lines:
        if "INCREMENT LENGTH" in line and "=" in line:
            tail = line.rsplit(None, 1)[-1]
            return {"IN": 1, "M": 2}.get(tail)
    return None


def read_run_text(report_text: str, plot_text: str, input_text: Optional[str] = None, name: str = "run") -> Run:
    """Builds the problems of a run from the texts of its report and plot output file.

    `input_text`, when given, supplies the excavation level of problems
    whose report does not echo it (user p-y curves with no earth pressure
    generation).
    """
    plots = read_plot_text(plot_text)
    chunks = [_read_report_chunk(c) for c in _report_chunks(report_text)]
    chunk_units = [_units_of_report(c) for c in _report_chunks(report_text)]
    problems = []
    # Every problem that ends normally writes one closing block; an error
    # stop leaves its problem without one, and the end of analysis then
    # writes one from the stored values of an earlier solution.
    pi = 0
    for k, info in enumerate(chunks):
        prob = Problem(number=k + 1)
        prob.label = info["label"]
        prob.end_state = info["end_state"]
        prob.iterations = info["iterations"]
        prob.message = info["message"]
        prob.increments = int(info["increments"]) if info["increments"] is not None else None
        prob.increment_length = info["increment_length"]
        prob.wall_height = info["wall_height"]
        prob.excavation = info["excavation"]
        prob.sections = info["sections"]
        prob.width_earth_pressure, prob.width_soil_resistance = info["wa"], info["wp"]
        raw = plots[pi] if pi < len(plots) else None
        pi += 1
        flag = None
        if raw is not None:
            flag = raw.units if raw.units is not None else raw.py_units
        if flag is None:
            flag = chunk_units[k] if chunk_units[k] is not None else 1
        prob.units = Units(flag)
        scale = prob.units.depth_scale
        if raw is not None:
            own_results = prob.end_state in ("CLOSED", "SINGLE")
            if raw.pressure is not None and len(raw.pressure):
                t = raw.pressure
                prob.pressure = {
                    "depth": t[:, 0] / scale,
                    "load": t[:, 1],
                    "total": t[:, 2],
                    "effective_active": t[:, 3],
                    "uniform_surcharge": t[:, 4],
                    "apparent": t[:, 5],
                    "surcharge": t[:, 6],
                    "water": t[:, 7],
                }
            for head, y, p in raw.curves:
                if info["generated_curves"]:
                    # Generated curves (and user curves read back with them)
                    # are headed by their depth; a generated curve has the
                    # 33 points of its mirrored form.
                    prob.curves.append(Curve(head / scale, len(y) == 33, y, p))
                else:
                    station = int(round(head))
                    h = prob.increment_length
                    depth = station * h / scale if h else math.nan
                    prob.curves.append(Curve(depth, False, y, p, station))
            if own_results and raw.stations is not None and len(raw.stations):
                s = raw.stations
                prob.stations = {name: s[:, c].copy() for c, name in enumerate(STATION_COLUMNS)}
                prob.stations["depth"] = prob.stations["depth"] / scale
                if raw.tiebacks is not None:
                    for r in raw.tiebacks:
                        prob.tiebacks.append(
                            TieBack(int(r[0]), int(r[1]), r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9])
                        )
        problems.append(prob)
    if input_text is not None:
        _excavation_from_input(input_text, problems)
    return Run(name=name, problems=problems)


def shown(run: Run, units: str = "input") -> Run:
    """The run with every problem's values in the shown units ("input":
    kip-ft, kips, in, ft or kN·m, kN, mm, m; "english"; "si"; "engine"),
    converted in place from the units they are held in."""
    for p in run.problems:
        if p.units.system == units:
            continue
        old = outcome.display_units(p.units.flag, p.units.system)
        new = outcome.display_units(p.units.flag, units)

        def f(q, old=old, new=new):
            return new.scale(q) / old.scale(q)

        if p.stations is not None:
            p.stations = {k: np.asarray(v, dtype=float) * f(k) for k, v in p.stations.items()}
        if p.pressure is not None:
            p.pressure = {k: np.asarray(v, dtype=float) * f("depth" if k == "depth" else "pressure")
                          for k, v in p.pressure.items()}
        d = f("depth")
        if p.excavation is not None:
            p.excavation *= d
        if p.wall_height is not None:
            p.wall_height *= d
        for s in p.sections:
            s.top, s.bottom = s.top * d, s.bottom * d
        for t in p.tiebacks:
            t.depth, t.spacing = t.depth * d, t.spacing * d
            for name in ("horizontal_force", "force", "force_per_tie_back", "prestress"):
                setattr(t, name, getattr(t, name) * f("force"))
        for c in p.curves:
            c.depth *= d
            c.y = np.asarray(c.y, dtype=float) * f("y")
            c.p = np.asarray(c.p, dtype=float) * f("p")
        p.units = Units(p.units.flag, units)
    return run


def _read(path: str) -> str:
    with open(path, encoding="latin-1") as f:
        return f.read()


def _input_of_report(report_text: str, report_path: str) -> Optional[str]:
    """Path of the input data file named in the report header, if it exists."""
    folder = name = None
    for line in report_text.splitlines()[:20]:
        if "Path to file locations" in line:
            folder = line.split(":", 1)[1].strip()
        elif "Name of input data file" in line:
            name = line.split(":", 1)[1].strip()
    candidates = []
    if name:
        if folder:
            candidates.append(os.path.join(folder, name))
        candidates.append(os.path.join(os.path.dirname(report_path), name))
    for c in candidates:
        if os.path.isfile(c):
            return c
    return None


def read_run(path: str) -> Run:
    """Reads an earlier run given by its report, its plot output file or its common stem.

    `NAME.out` and `NAME.plot` are taken from the same folder. The input
    data file named in the report header is read for excavation levels the
    report does not echo.
    """
    stem, ext = os.path.splitext(path)
    if ext.lower() not in (".out", ".plot"):
        stem = path
    report_path, plot_path = stem + ".out", stem + ".plot"
    for p in (report_path, plot_path):
        if not os.path.isfile(p):
            raise RunFileError(f"{p}: no such file")
    report_text = _read(report_path)
    input_path = _input_of_report(report_text, report_path)
    input_text = _read(input_path) if input_path else None
    run = read_run_text(report_text, _read(plot_path), input_text, name=os.path.basename(stem))
    run.report_path, run.plot_path, run.input_path = report_path, plot_path, input_path
    return run
