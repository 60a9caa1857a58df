"""Reads the files of an earlier run back into the problems tolven.analyse gives.

A run of the engine leaves, besides the report, a plot output file with, per
problem, the pressure block, the p-y block and a closing block with the
station results and the tie-back forces. This module splits both files into
problems and builds every problem as the same :class:`tolven.Problem` an
analysis gives, so that old runs can be drawn and summarised without
analysing them again. It is the only code that reads output text; the input
data file, when the report names one that is there, is read with the
engine's own reader (titles, widths, tie-back records, the excavation level
where the report does not echo it).

What the files do not hold stays empty: restraint results, findings, the
count of stations beyond the allowable deflection; the slopes come from the
report's station table, the rest of the station results and the tables from
the plot output file.
"""

from __future__ import annotations

import json
import math
import os
import re
from dataclasses import dataclass, field
from typing import Optional

import numpy as np

from .result import EndState, Problem, ProblemEnd, StageKind


class RunFileError(ValueError):
    """The plot output file or the report does not read as the engine writes them."""


@dataclass
class Run:
    """The problems of a run (tolven.Problem), with the names of the files they came from."""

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


_STATION_ROW = re.compile(r"^\s*\d+(\s+" + _FLOAT + r"){8}\s*$")


def _station_slopes(lines) -> Optional[np.ndarray]:
    """The slope column of the report's station table of a problem, if any."""
    for i, line in enumerate(lines):
        if line.lstrip().startswith("STA I ") and "DEFL." in line:
            slopes = []
            for row in lines[i + 1 :]:
                if _STATION_ROW.match(row):
                    slopes.append(_number(row.split()[3]))
                elif slopes and not row.strip():
                    break
            return np.array(slopes, dtype=float)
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
    excavation = _find_float(lines, r"FREE HEIGHT OF WALL\s+=")
    if excavation is None:
        excavation = _find_float(lines, r"X AT THE SURFACE OF EXCAVATION SIDE\s+=")
    out["excavation"] = excavation
    out["wa"] = _find_float(lines, r"WIDTH FOR EARTH PRESSURE, WA\s+=") or 0.0
    out["wp"] = _find_float(lines, r"WIDTH FOR SOIL RESISTANCE, WP\s+=") or 0.0
    generated = _find_float(lines, r"GENERATE SOIL RESISTANCE \(P-Y\) CURVES INTERNALLY\s+=")
    out["generated_curves"] = generated == 1
    out["slopes"] = _station_slopes(lines)
    iterations = re.compile(r"NUMBER OF ITERATIONS :\s*(\S+)")
    limit_echoed = any("MAXIMUM NUMBER OF ITERATIONS   " in line for line in lines)
    for i, line in enumerate(lines):
        m = iterations.search(line)
        if m:
            out["iterations"] = int(m.group(1)) if m.group(1).isdigit() else None
        if "MAX ALLOWABLE DEFLECTION EXCEEDED" in line:
            out["end_state"] = "MAXDEFL"
        elif "MAXIMUM NUMBER OF ITERATIONS  REACHED" in line:
            out["end_state"] = "ITLIMIT"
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
                    out["sections"].append((float(parts[1]), float(parts[2]), int(parts[3])))
                except ValueError:
                    break
                j += 1
    return out


def _units_of_report(chunk_lines) -> Optional[int]:
    for line in chunk_lines:
        if "INCREMENT LENGTH" in line and "=" in line:
            tail = line.rsplit(None, 1)[-1]
            return {"IN": 1, "M": 2}.get(tail)
    return None


# ---------------------------------------------------------------------------
# The problems


def input_problems(input_text: str) -> list:
    """The problems of an input data file as the engine's reader reads them
    (its JSON input model); [] when the file does not read through."""
    from . import _core

    model, _ = _core.read_input(input_text.encode("latin-1", "replace"))
    return [] if model is None else json.loads(model)["problems"]


def _stage_of(label: str) -> StageKind:
    if label.startswith("Stage No :"):
        return StageKind.STAGE
    if label.startswith("Long Term :"):
        return StageKind.LONG_TERM
    return StageKind.SINGLE


def _columns(names, rows: Optional[np.ndarray], width: int) -> dict:
    rows = np.zeros((0, width)) if rows is None else rows
    return {name: rows[:, c].copy() for c, name in enumerate(names)}


_PLOT_STATIONS = ("depth", "deflection", "moment", "shear", "net_force", "EI", "soil_reaction")
_PLOT_TIEBACKS = ("number", "station", "depth", "spacing", "area", "angle", "horizontal_force", "force",
                  "force_per_tie_back", "prestress")


def _stations(raw, info, scale) -> dict:
    table = _columns(_PLOT_STATIONS, raw, 7)
    table["depth"] = table["depth"] / scale
    n = len(table["depth"])
    slopes = info["slopes"]
    table["slope"] = slopes if slopes is not None and len(slopes) == n else np.full(n, math.nan)
    table["station"] = np.arange(n, dtype=np.int32)
    return table


def _tiebacks(raw, records) -> dict:
    table = _columns(_PLOT_TIEBACKS, raw, 10)
    for name in ("number", "station"):
        table[name] = table[name].astype(np.int32)
    for name in ("modulus", "unbonded_length"):
        values = [records[int(k) - 1][name] if 0 < k <= len(records) else math.nan for k in table["number"]]
        table[name] = np.array(values, dtype=float)
    return table


def _curves(raw, info, h, excavation, user_curves) -> dict:
    """The p-y curves in long form. Generated curves (and user curves read
    back with them) are headed by their depth, the others by their station;
    a curve's depth is that of its station, and a generated curve, or a user
    curve at or below the excavation level, is interpolated to the next."""
    columns = {name: [] for name in ("curve", "station", "depth", "linked", "generated", "y", "p")}
    for k, (head, y, p) in enumerate(raw, start=1):
        # The nearest station, halves away from zero, as the engine places a curve.
        station = int(math.copysign(math.floor(abs(head / h if info["generated_curves"] and h else head) + 0.5),
                                    head))
        linked = info["generated_curves"] or station * h >= excavation
        generated = info["generated_curves"] and k > user_curves
        for name, value in (("curve", k), ("station", station), ("depth", station * h), ("linked", linked),
                            ("generated", generated)):
            columns[name] += [value] * len(y)
        columns["y"] += list(y)
        columns["p"] += list(p)
    types = {"curve": np.int32, "station": np.int32, "linked": bool, "generated": bool}
    return {name: np.array(values, dtype=types.get(name, float)) for name, values in columns.items()}


_PRESSURE = ("depth", "load", "total", "effective_active", "uniform_surcharge", "apparent", "surcharge", "water")
_RESTRAINTS = ("record", "station", "depth", "force", "moment")


def _problem(number: int, info: dict, raw, flag: int, model: Optional[dict]) -> Problem:
    """The tolven.Problem of one problem of the files, as an analysis gives it."""
    scale = 12.0 if flag == 1 else 1.0
    wall = (model or {}).get("wall", {})
    widths = (model or {}).get("wall_information") or {}
    h = info["increment_length"] or wall.get("increment_length", 0.0)
    excavation = info["excavation"] * scale if info["excavation"] is not None else wall.get("excavation_level", 0.0)
    names = [c.get("name", "") for c in (model or {}).get("cross_sections", [])]
    sections = [(top, bottom, c, names[c - 1].rstrip() if 0 < c <= len(names) else "")
                for top, bottom, c in info["sections"]]
    end_state = info["end_state"]
    solved = end_state in (EndState.CLOSED, EndState.SINGLE) and raw is not None and raw.stations is not None \
        and len(raw.stations) > 0
    error_stop = info["message"]
    data = {
        "number": number,
        "title": (model or {}).get("title", "").rstrip() or (info["label"] if _stage_of(info["label"]) is
                                                           StageKind.SINGLE else ""),
        "stage_label": info["label"],
        "stage": _stage_of(info["label"]).value,
        "units": flag,
        "increments": int(info["increments"]) if info["increments"] is not None else 0,
        "increment_length": h,
        "reference_width": wall.get("reference_width", 0.0),
        "width_earth_pressure": info["wa"] or widths.get("earth_pressure_width", 0.0),
        "width_soil_resistance": info["wp"] or widths.get("soil_resistance_width", 0.0),
        "excavation_level": excavation,
        "wall_sections": sections,
        "end_state": end_state,
        "iterations": info["iterations"] or 0,
        "stations_exceeding": 0,
        "solved": solved,
        "stations": _stations(raw.stations if solved else None, info, scale),
        "tiebacks": _tiebacks(raw.tiebacks if solved else None, (model or {}).get("tiebacks", [])),
        "restraints": _columns(_RESTRAINTS, None, 5),
        "pressure": _columns(_PRESSURE, raw.pressure if raw is not None else None, 8),
        "py_curves": _curves(raw.curves if raw is not None else [], info, h, wall.get("excavation_level", excavation),
                             len((model or {}).get("user_curves", []))),
        "end": (ProblemEnd.ERROR_STOP if error_stop else ProblemEnd.COMPLETED).value,
        "input_fault": None,
        "error_stop": error_stop,
        "stop_code": "",
        "findings": [],
    }
    data["stations"]["station"] = data["stations"]["station"].astype(np.int32)
    return Problem(data)


def read_run_text(report_text: str, plot_text: str, input_text: Optional[str] = None, name: str = "run") -> Run:
    """Builds the problems of a run from the texts of its report and plot
    output file (and its input data file, when given).
    """
    plots = read_plot_text(plot_text)
    chunks = _report_chunks(report_text)
    models = input_problems(input_text) if input_text is not None else []
    problems = []
    # Every problem that ends normally writes one closing block; an error
    # stop leaves its problem without one, and the end of analysis then
    # writes one from the stored values of an earlier solution.
    for k, lines in enumerate(chunks):
        info = _read_report_chunk(lines)
        raw = plots[k] if k < len(plots) else None
        flag = None
        if raw is not None:
            flag = raw.units if raw.units is not None else raw.py_units
        if flag is None:
            flag = _units_of_report(lines) or 1
        problems.append(_problem(k + 1, info, raw, flag, models[k] if k < len(models) else None))
    return Run(name=name, problems=problems)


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
    data file named in the report header, when it is there, is read with
    the engine's reader for what the output files do not hold.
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
