"""Figures of a run: wall results, stages, earth pressure, p-y curves, one HTML page.

    python3 -m tolven.figures RUN [-o DIR] [--pdf]

RUN is an input data file (analysed in memory, its output files written
beside the figures) or the files of an earlier run (NAME.out, NAME.plot or
the stem NAME; read back into the same problems by tolven.runfiles). Per problem the command writes a four-panel figure of
deflection, moment, shear and soil reaction against depth, the
earth-pressure diagram and the p-y curves; for a run of several solved
problems (stages) the four panels with every stage overlaid and the
envelope; PNG and SVG (PDF with --pdf); and NAME.html, one self-contained
page with every figure and the summary tables.

The figures take the problems tolven.analyse gives (tolven.Problem) and the
units to show them in ("input", "english", "si" or "engine").

Drawing uses matplotlib's object interface with the Agg canvas only (no
display, no global figure state), so figures can be built in any process.
"""

from __future__ import annotations

import argparse
import base64
import html
import io
import json
import math
import os
import shutil
import subprocess
import sys
import textwrap
from dataclasses import dataclass, field
from typing import Optional

import numpy as np
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib.figure import Figure
from matplotlib.lines import Line2D
from matplotlib.ticker import MaxNLocator

from . import outcome, runfiles
from .result import EndState, Finding, Problem
from .runfiles import Run, RunFileError

# ---------------------------------------------------------------------------
# A problem in the units a figure shows


class ShownUnits:
    """The unit texts of a problem's figures (units flag and shown units)."""

    def __init__(self, flag: int, units: str = "input"):
        self.flag, self.system = flag, units
        self.display = outcome.display_units(flag, units)

    def of(self, quantity: str) -> str:
        """Unit text of a station or pressure quantity ('' when unlabelled)."""
        return self.display.text(quantity)

    def label(self, name: str, quantity: str) -> str:
        """Axis label: name with its unit in parentheses."""
        unit = self.of(quantity)
        return f"{name} ({unit})" if unit else name

    @property
    def depth(self) -> str:
        return self.of("depth")

    @property
    def length(self) -> str:
        return self.of("deflection")

    @property
    def force(self) -> str:
        return self.of("force")


@dataclass
class ShownSection:
    number: int
    top: float
    bottom: float
    cross_section: int


@dataclass
class ShownCurve:
    depth: float
    generated: bool
    y: np.ndarray
    p: np.ndarray
    station: Optional[int] = None


@dataclass
class ShownTieBack:
    number: int
    station: int
    depth: float
    horizontal_force: float
    force: float
    force_per_tie_back: float
    prestress: float


def _why(problem: Problem) -> str:
    """Why a problem has no results ("" when it has)."""
    if problem.error:
        return problem.error
    if problem.end_state == EndState.MAXDEFL:
        return "maximum allowable deflection exceeded"
    if problem.end_state == EndState.ITLIMIT:
        return "maximum number of iterations reached, solution not closed within the tolerance"
    return ""


class Shown:
    """A problem (tolven.Problem) with its values in the units its figures
    show: depths in ft or m, deflections in in or mm, forces in kips or kN,
    ... ("input"), or "english", "si", "engine"."""

    def __init__(self, problem: Problem, units: str = "input"):
        self.problem = problem
        u = self.units = ShownUnits(problem.units, units)
        d = u.display
        self.number, self.title, self.label = problem.number, problem.title, problem.stage_label
        self.heading, self.basis, self.solved = problem.heading, problem.basis, problem.solved
        self.end_state, self.iterations, self.message = problem.end_state, problem.iterations, _why(problem)
        self.warnings = [warning_line(f.line, f.message) for f in problem.findings if f.severity == "warning"]
        scale = problem.depth_scale
        read = problem.increments > 0  # the wall record was read
        self.excavation = float(d.of("depth", problem.excavation_depth)) if read else None
        self.sections = [ShownSection(k, float(d.of("depth", w.top)), float(d.of("depth", w.bottom)), w.cross_section)
                         for k, w in enumerate(problem.wall_sections, 1)]
        self.tiebacks = [ShownTieBack(t.number, t.station, float(d.of("depth", t.depth)),
                                      *(float(d.of("force", v)) for v in (t.horizontal_force, t.force,
                                                                          t.force_per_tie_back, t.prestress)))
                         for t in problem.tieback_results] if problem.solved else []
        stations = problem.columns("stations")
        self.stations = {name: d.of(name, values) for name, values in stations.items()
                         if name not in ("station", "slope")} if problem.solved else None
        pressure = problem.columns("pressure")
        self.pressure = None
        if len(pressure["depth"]):
            self.pressure = {name: d.of("pressure", values) for name, values in pressure.items()}
            self.pressure["depth"] = d.of("depth", np.asarray(pressure["depth"]) / scale)
        curves = problem.columns("py_curves")
        self.curves = []
        for k in np.unique(curves["curve"]):
            rows = curves["curve"] == k
            first = int(np.argmax(rows))
            self.curves.append(ShownCurve(float(d.of("depth", curves["depth"][first] / scale)),
                                          bool(curves["generated"][first]), d.of("y", curves["y"][rows]),
                                          d.of("p", curves["p"][rows]), int(curves["station"][first])))

    def extreme(self, quantity: str):
        """(value, depth) of the largest magnitude of a station quantity."""
        values = self.stations[quantity]
        i = int(np.argmax(np.abs(values)))
        return float(values[i]), float(self.stations["depth"][i])


def shown(problem, units: str = "input") -> Shown:
    """The problem in the units its figures show (a Shown stays as it is)."""
    return problem if isinstance(problem, Shown) else Shown(problem, units)


# Panels of the wall figure: station column, panel title, unit quantity.
PANELS = (
    ("deflection", "Deflection", "deflection"),
    ("moment", "Bending moment", "moment"),
    ("shear", "Shear", "shear"),
    ("soil_reaction", "Soil reaction", "soil_reaction"),
)

# Pressure components: column, legend text.
PRESSURE_LINES = (
    ("total", "Total design pressure"),
    ("load", "Load on the wall"),
    ("effective_active", "Effective active (less uniform surcharge)"),
    ("uniform_surcharge", "Uniform surcharge part"),
    ("apparent", "Apparent pressure"),
    ("surcharge", "Point, line and strip surcharge"),
    ("water", "Net water pressure"),
)

CURVES_PER_PANEL = 5

EXCAVATION_STYLE = dict(color="#8c510a", linestyle="--", linewidth=1.4)
TIEBACK_STYLE = dict(color="#1b7837", linestyle="-.", linewidth=1.1)
SECTION_STYLE = dict(color="#888888", linestyle=":", linewidth=1.0)
RESULT_COLOR = "#2166ac"


def _new_figure(width: float, height: float, layout: Optional[str] = "constrained") -> Figure:
    fig = Figure(figsize=(width, height), dpi=100, layout=layout)
    FigureCanvasAgg(fig)
    return fig


def fmt(value: float) -> str:
    """A result value for tables and labels: four significant digits, plain
    with thousands separators from 0.001 to below a million, else exponent form."""
    if value is None or (isinstance(value, float) and math.isnan(value)):
        return "–"
    if value == 0:
        return "0"
    magnitude = abs(value)
    if 1e-3 <= magnitude < 1e6:
        decimals = max(0, 3 - math.floor(math.log10(magnitude)))
        text = f"{value:,.{decimals}f}"
        if decimals and "." in text:
            text = text.rstrip("0").rstrip(".")
        return text
    return f"{value:.3e}"


def _depth_label(problem: Problem) -> str:
    return problem.units.label("Depth", "depth")


# Quantities given per width of wall (per pile, per ft or per m of wall).
_PER_WIDTH = ("moment", "shear", "soil_reaction", "pressure", "net_force", "force", "p")


def _axis_label(problem: Problem, name: str, quantity: str) -> str:
    """Axis label with the unit and, for forces and moments, the width they are per."""
    unit = problem.units.of(quantity)
    if quantity in _PER_WIDTH and problem.basis:
        unit = f"{unit} {problem.basis}".strip()
    return f"{name} ({unit})" if unit else name


def _mark_wall(ax, problem: Problem, *, text: bool, color=None, label_stage: str = "") -> None:
    """Excavation level, tie-backs and section boundaries as horizontal lines."""
    trans = ax.get_yaxis_transform()
    if problem.excavation is not None:
        style = dict(EXCAVATION_STYLE)
        if color is not None:
            style["color"] = color
        ax.axhline(problem.excavation, gid="excavation", **style)
        if text:
            ax.text(
                0.02, problem.excavation, "Excavation level" + label_stage, transform=trans,
                va="bottom", ha="left", fontsize=8, color=style["color"],
            )
    for tb in problem.tiebacks:
        ax.axhline(tb.depth, gid=f"tieback-{tb.number}", **TIEBACK_STYLE)
        if text:
            ax.text(
                0.98, tb.depth, f"T{tb.number}", transform=trans, va="bottom", ha="right",
                fontsize=8, color=TIEBACK_STYLE["color"],
            )
    boundaries = sorted({s.top for s in problem.sections[1:]} | {s.bottom for s in problem.sections[:-1]})
    for depth in boundaries:
        ax.axhline(depth, gid="section", **SECTION_STYLE)


def _label_sections(ax, problem: Problem) -> None:
    trans = ax.get_yaxis_transform()
    if len(problem.sections) < 2:
        return
    for s in problem.sections:
        ax.text(
            1.03, 0.5 * (s.top + s.bottom), f"section {s.number}\ncross\nsection {s.cross_section}",
            transform=trans, ha="left", va="center", fontsize=7, color="#555555",
        )


def _depth_limits(ax, problem: Problem, depth) -> None:
    bottom = float(np.nanmax(depth)) if len(depth) else 1.0
    if problem.sections:
        bottom = max(bottom, max(s.bottom for s in problem.sections))
    ax.set_ylim(bottom, 0.0)  # depth downward


def _legend_handles(problem: Problem, stages: bool = False):
    handles = []
    if not stages:
        handles.append(Line2D([], [], color=RESULT_COLOR, linewidth=1.8, label="Result"))
    if problem.excavation is not None:
        handles.append(Line2D([], [], label="Excavation level", **EXCAVATION_STYLE))
    if problem.tiebacks:
        handles.append(Line2D([], [], label="Tie-back (T1, T2, ...)", **TIEBACK_STYLE))
    if len(problem.sections) > 1:
        handles.append(Line2D([], [], label="Wall section boundary", **SECTION_STYLE))
    return handles


def _mark_extreme(ax, depth, values, unit: str) -> None:
    i = int(np.argmax(np.abs(values)))
    v, z = float(values[i]), float(depth[i])
    ax.plot([v], [z], "o", color="#b2182b", markersize=5, gid="extreme")
    lo, hi = ax.get_xlim()
    right = v <= 0.5 * (lo + hi)
    ax.annotate(
        f"{fmt(v)} {unit}".strip(), (v, z), xytext=(6 if right else -6, 0), textcoords="offset points",
        ha="left" if right else "right", va="center", fontsize=8, color="#b2182b",
        bbox=dict(boxstyle="round,pad=0.2", fc="white", ec="none", alpha=0.8),
    )


def wall_figure(problem: Problem, units: str = "input") -> Figure:
    """Deflection, moment, shear and soil reaction against depth, depth downward."""
    problem = shown(problem, units)
    if not problem.solved:
        raise ValueError(f"problem {problem.number} has no station results ({problem.end_state})")
    fig = _new_figure(13.0, 7.6, layout=None)
    axes = fig.subplots(1, 4, sharey=True)
    right = 0.93 if len(problem.sections) > 1 else 0.985
    fig.subplots_adjust(left=0.065, right=right, top=0.87, bottom=0.14, wspace=0.1)
    depth = problem.stations["depth"]
    for ax, (column, title, quantity) in zip(axes, PANELS):
        values = problem.stations[column]
        ax.axvline(0.0, color="black", linewidth=0.6)
        ax.plot(values, depth, color=RESULT_COLOR, linewidth=1.8, gid=column, label=title)
        ax.set_title(title, fontsize=11)
        ax.set_xlabel(_wrapped(_axis_label(problem, title, quantity), 34))
        ax.grid(True, color="#e0e0e0", linewidth=0.6)
        _mark_wall(ax, problem, text=ax is axes[0])
        ax.margins(x=0.12)
        ax.ticklabel_format(axis="x", style="sci", scilimits=(-4, 6))
        ax.xaxis.set_major_locator(MaxNLocator(nbins=4))
    _depth_limits(axes[0], problem, depth)
    _label_sections(axes[-1], problem)
    axes[0].set_ylabel(_depth_label(problem))
    for ax, (column, _, quantity) in zip(axes, PANELS):
        _mark_extreme(ax, depth, problem.stations[column], problem.units.of(quantity))
    fig.suptitle(_figure_title(problem), fontsize=12)
    fig.legend(handles=_legend_handles(problem), loc="lower center", bbox_to_anchor=(0.5, 0.0), ncols=4, fontsize=9, frameon=False)
    return fig


def warning_line(line: int, message: str) -> str:
    """A warning as the page and the figures list it: "line 15: ..."."""
    return f"line {line}: {message}" if line else message


WARNING_COLOR = "#b2182b"


def _note_warnings(fig: Figure, problems: list) -> None:
    """A visible note at the top left of a figure whose problems have
    warnings: the results may be wrong though the analysis closed."""
    warned = [p for p in problems if p.warnings]
    if not warned:
        return
    count = sum(len(p.warnings) for p in warned)
    if len(problems) == 1:
        first = warned[0].warnings[0]
        text = f"Warning{'s' if count > 1 else ''} ({count}): {first}" + (" ..." if count > 1 else "")
    else:
        text = (f"Warning{'s' if count > 1 else ''} ({count}) in problem{'s' if len(warned) > 1 else ''} "
                + ", ".join(str(p.number) for p in warned))
    # A band across the top, the rest of the figure moved down below it.
    width = max(40, int(fig.get_figwidth() * 12))
    note = _wrapped("\u26a0 " + text + " - check the input before using these results", width)
    lines = note.count("\n") + 1
    title = fig._suptitle  # noqa: SLF001 - the suptitle has no public getter
    if fig.get_layout_engine() is not None and title is not None:
        # The layout makes room for the title: blank lines before it make
        # room for the band.
        title.set_text("\n" * (lines + 1) + title.get_text())
    else:
        band = (0.16 * lines + 0.12) / fig.get_figheight()
        fig.subplots_adjust(top=fig.subplotpars.top - band)
        if title is not None:
            title.set_y(title.get_position()[1] - band)
    fig.text(0.5, 0.995, note, ha="center", va="top", fontsize=9, color=WARNING_COLOR, fontweight="bold",
             gid="warnings", bbox=dict(boxstyle="round,pad=0.3", fc="#fff5f0", ec=WARNING_COLOR, linewidth=0.8))


def _figure_title(problem: Problem) -> str:
    state = problem.end_state
    its = f", {problem.iterations} iterations" if problem.iterations is not None else ""
    return f"{_wrapped(problem.heading, 110)}\n{state}{its}"


def run_title(problem: Problem) -> str:
    """The title of a problem without its stage or long-term prefix."""
    text = problem.label
    if text.startswith("Stage No :"):
        rest = text[len("Stage No :"):].strip().split(None, 1)
        return rest[1] if len(rest) > 1 else ""
    if text.startswith("Long Term :"):
        return text[len("Long Term :"):].strip()
    return text


def _wrapped(text: str, width: int) -> str:
    return "\n".join(textwrap.wrap(text, width)) if text else text


def envelope(problems: list, column: str, units: str = "input"):
    """Depths and the max and min of a station quantity over the problems
    (tolven.Problem, or anything with a ``stations`` dict of shown values).

    Problems on the same station grid are compared station by station;
    otherwise every problem is interpolated onto the union of the depths
    (within its own depth range).
    """
    problems = [shown(p, units) if isinstance(p, Problem) else p for p in problems]
    depths = [p.stations["depth"] for p in problems]
    if all(len(d) == len(depths[0]) and np.allclose(d, depths[0]) for d in depths):
        grid = depths[0]
        stack = np.vstack([p.stations[column] for p in problems])
    else:
        grid = np.unique(np.concatenate(depths))
        rows = []
        for p, d in zip(problems, depths):
            row = np.interp(grid, d, p.stations[column])
            row[(grid < d.min()) | (grid > d.max())] = np.nan
            rows.append(row)
        stack = np.vstack(rows)
    return grid, np.nanmax(stack, axis=0), np.nanmin(stack, axis=0)


def _stage_name(problem: Problem) -> str:
    return f"Problem {problem.number}"


def stages_figure(problems: list, units: str = "input") -> Figure:
    """The four panels with every solved stage overlaid and the envelope."""
    solved = [shown(p, units) for p in problems if p.solved]
    if len(solved) < 2:
        raise ValueError("a stage figure needs at least two solved problems")
    fig = _new_figure(13.0, 7.8, layout=None)
    axes = fig.subplots(1, 4, sharey=True)
    fig.subplots_adjust(left=0.065, right=0.985, top=0.87, bottom=0.19, wspace=0.1)
    colors = [f"C{i % 10}" for i in range(len(solved))]
    for ax, (column, title, quantity) in zip(axes, PANELS):
        grid, hi, lo = envelope(solved, column)
        ax.axvline(0.0, color="black", linewidth=0.6)
        ax.fill_betweenx(grid, lo, hi, color="#d9d9d9", alpha=0.6, linewidth=0)
        ax.plot(hi, grid, color="black", linewidth=1.0, gid=f"{column}-envelope-max")
        ax.plot(lo, grid, color="black", linewidth=1.0, gid=f"{column}-envelope-min")
        for p, c in zip(solved, colors):
            ax.plot(p.stations[column], p.stations["depth"], color=c, linewidth=1.5, gid=f"{column}-p{p.number}")
            if p.excavation is not None:
                ax.axhline(p.excavation, color=c, linestyle="--", linewidth=1.0, gid=f"excavation-p{p.number}")
        ax.set_title(title, fontsize=11)
        ax.set_xlabel(_wrapped(_axis_label(solved[0], title, quantity), 34))
        ax.grid(True, color="#e0e0e0", linewidth=0.6)
        ax.margins(x=0.12)
        ax.ticklabel_format(axis="x", style="sci", scilimits=(-4, 6))
        ax.xaxis.set_major_locator(MaxNLocator(nbins=4))
    last = solved[-1]
    for tb in last.tiebacks:
        for ax in axes:
            ax.axhline(tb.depth, gid=f"tieback-{tb.number}", **TIEBACK_STYLE)
        axes[0].text(0.98, tb.depth, f"T{tb.number}", transform=axes[0].get_yaxis_transform(),
                     va="bottom", ha="right", fontsize=8, color=TIEBACK_STYLE["color"])
    bottom = max(float(np.nanmax(p.stations["depth"])) for p in solved)
    axes[0].set_ylim(bottom, 0.0)
    axes[0].set_ylabel(_depth_label(last))
    handles = [Line2D([], [], color=c, linewidth=1.5, label=_stage_legend(p)) for p, c in zip(solved, colors)]
    handles.append(Line2D([], [], color="black", linewidth=1.0, label="Envelope (max and min over stages)"))
    handles.append(Line2D([], [], color="#555555", linestyle="--", linewidth=1.0, label="Excavation level (stage colour)"))
    if last.tiebacks:
        handles.append(Line2D([], [], label="Tie-back", **TIEBACK_STYLE))
    fig.suptitle(f"{run_title(solved[0])}\nAll stages and envelope", fontsize=12)
    fig.legend(handles=handles, loc="lower center", ncols=min(4, len(handles)), fontsize=9, frameon=False)
    return fig


def _stage_legend(p: Problem) -> str:
    text = p.title
    if not text:
        text = p.label
        for prefix in ("Stage No :", "Long Term :"):
            if text.startswith(prefix):
                rest = text[len(prefix):].split(None, 1)
                text = prefix.replace(" :", "").replace("No", "").strip() + (" " + rest[0] if prefix.startswith("Stage") and rest else "")
                break
        else:
            text = "Problem"
    text = textwrap.shorten(text, 44, placeholder="...")
    exc = f", excavation {fmt(p.excavation)} {p.units.depth}".rstrip() if p.excavation is not None else ""
    return f"{p.number}: {text}{exc}"


def pressure_figure(problem: Problem, units: str = "input") -> Figure:
    """The pressure table of the problem against depth (pressure times width)."""
    problem = shown(problem, units)
    if problem.pressure is None:
        raise ValueError(f"problem {problem.number} has no pressure table")
    table = problem.pressure
    fig = _new_figure(7.5, 7.6)
    ax = fig.subplots()
    depth = table["depth"]
    ax.axvline(0.0, color="black", linewidth=0.6)
    ax.fill_betweenx(depth, 0.0, table["total"], color="#fdb863", alpha=0.35, linewidth=0)
    scale = max(1.0, float(np.max(np.abs(table["total"]))))
    load_is_total = np.allclose(table["load"], table["total"], rtol=1e-9, atol=1e-12 * scale)
    for i, (column, text) in enumerate(PRESSURE_LINES):
        values = table[column]
        if column == "total" and load_is_total:
            text += " (load on the wall)"
        elif column == "load" and load_is_total:
            continue
        elif column != "total" and not np.any(np.abs(values) > 1e-9 * scale):
            continue
        ax.plot(values, depth, gid=column, label=text, color="black" if column == "total" else f"C{i}",
                linewidth=2.0 if column == "total" else 1.2, linestyle="-" if i < 2 else "--")
    _mark_wall(ax, problem, text=True)
    bottom = float(np.max(depth)) if len(depth) else 1.0
    ax.set_ylim(bottom, 0.0)
    ax.set_ylabel(_depth_label(problem))
    ax.set_xlabel(_axis_label(problem, "Pressure times width", "pressure"))
    ax.grid(True, color="#e0e0e0", linewidth=0.6)
    ax.legend(loc="best", fontsize=8, framealpha=0.9)
    fig.suptitle(f"{_wrapped(problem.heading, 70)}\nearth pressure", fontsize=11)
    return fig


def curve_groups(problem: Problem, units: str = "input") -> list:
    """The p-y curves in depth groups: user and generated curves apart, in depth
    order, at most five to a group (a generated layer has five curve depths)."""
    problem = shown(problem, units)
    groups = []
    for generated in (False, True):
        curves = sorted((c for c in problem.curves if c.generated == generated), key=lambda c: c.depth)
        for i in range(0, len(curves), CURVES_PER_PANEL):
            groups.append(curves[i : i + CURVES_PER_PANEL])
    return groups


def py_figure(problem: Problem, units: str = "input") -> Figure:
    """The p-y curves of the problem, one panel per depth group."""
    problem = shown(problem, units)
    groups = curve_groups(problem)
    if not groups:
        raise ValueError(f"problem {problem.number} has no p-y curves")
    ncols = min(3, len(groups))
    nrows = math.ceil(len(groups) / ncols)
    fig = _new_figure(4.6 * ncols + 0.6, 3.9 * nrows + 0.9)
    axes = np.atleast_1d(fig.subplots(nrows, ncols, squeeze=False)).ravel()
    u = problem.units
    for ax, group in zip(axes, groups):
        for k, c in enumerate(group):
            where = f"{fmt(c.depth)} {u.depth}".strip()
            if c.station is not None:
                where += f" (station {c.station})"
            ax.plot(c.y, c.p, marker=".", markersize=3, linewidth=1.3, color=f"C{k}", label=where,
                    gid=f"curve-{c.depth:.6g}")
        ax.axhline(0.0, color="black", linewidth=0.6)
        ax.axvline(0.0, color="black", linewidth=0.6)
        kind = "Generated" if group[0].generated else "Input"
        lo, hi = group[0].depth, group[-1].depth
        span = f"{fmt(lo)}" if lo == hi else f"{fmt(lo)} to {fmt(hi)}"
        ax.set_title(f"{kind} curves, depth {span} {u.depth}".rstrip(), fontsize=10)
        ax.set_xlabel(u.label("Deflection y", "y"))
        ax.set_ylabel(_axis_label(problem, "Soil reaction p", "p"))
        ax.grid(True, color="#e0e0e0", linewidth=0.6)
        ax.ticklabel_format(axis="both", style="sci", scilimits=(-4, 6))
        ax.legend(fontsize=7, loc="best", framealpha=0.9)
    for ax in axes[len(groups):]:
        ax.set_visible(False)
    fig.suptitle(f"{_wrapped(problem.heading, 22 + 25 * ncols)}\np-y curves", fontsize=11)
    return fig


# ---------------------------------------------------------------------------
# Writing


@dataclass
class Drawn:
    """A figure written to disk: kind, problem number (None for the stage figure), paths."""

    kind: str
    problem: Optional[int]
    title: str
    paths: dict = field(default_factory=dict)
    png: bytes = b""


def figures_of(run: Run, units: str = "input"):
    """(kind, problem number, title, figure) for every figure of the run."""
    problems = [shown(p, units) for p in run.problems]
    solved = [p for p in problems if p.solved]

    def noted(fig, problems):
        _note_warnings(fig, problems)
        return fig

    for p in problems:
        if p.solved:
            yield "wall", p.number, f"Problem {p.number}: wall results", noted(wall_figure(p), [p])
        if p.pressure is not None and len(p.pressure["depth"]):
            yield "pressure", p.number, f"Problem {p.number}: earth pressure", noted(pressure_figure(p), [p])
        if p.curves:
            yield "py", p.number, f"Problem {p.number}: p-y curves", noted(py_figure(p), [p])
    if len(solved) > 1:
        yield "stages", None, "All stages and envelope", noted(stages_figure(problems), problems)


def write_figures(run: Run, folder: str, formats=("png", "svg"), units: str = "input") -> list:
    os.makedirs(folder, exist_ok=True)
    drawn = []
    for kind, number, title, fig in figures_of(run, units):
        stem = f"{run.name}-{kind}" if number is None else f"{run.name}-p{number}-{kind}"
        d = Drawn(kind, number, title)
        for ext in formats:
            path = os.path.join(folder, f"{stem}.{ext}")
            fig.savefig(path, format=ext, dpi=100 if ext == "png" else None)
            d.paths[ext] = path
        buf = io.BytesIO()
        fig.savefig(buf, format="png", dpi=100)
        d.png = buf.getvalue()
        drawn.append(d)
    return drawn


_CSS = """
body { font-family: DejaVu Sans, Arial, sans-serif; margin: 24px; color: #222; max-width: 1400px; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; border-bottom: 1px solid #ccc; }
table { border-collapse: collapse; margin: 8px 0 16px 0; font-size: 14px; }
th, td { border: 1px solid #bbb; padding: 4px 10px; text-align: right; }
th { background: #f0f0f0; } td.text, th.text { text-align: left; }
.warn { color: #b2182b; font-weight: bold; }
.warnings { color: #b2182b; background: #fff5f0; border: 1px solid #b2182b; padding: 6px 12px; }
.warnings p { font-weight: bold; margin: 4px 0; } .warnings ul { margin: 4px 0; }
figure { margin: 12px 0; } figcaption { font-size: 13px; color: #555; }
img { max-width: 100%; border: 1px solid #ddd; }
"""


def _summary_rows(p: Problem):
    u = p.units
    rows = [("End state", p.end_state, ""), ("Iterations", "" if p.iterations is None else str(p.iterations), "")]
    if p.basis:
        rows.append(("Forces and moments", p.basis, ""))
    if p.solved:
        for column, name, quantity in PANELS[:3]:
            v, z = p.extreme(column)
            rows.append((f"Maximum {name.lower()}", f"{fmt(v)} {u.of(quantity)}".strip(),
                         f"at depth {fmt(z)} {u.depth}".strip()))
    if p.excavation is not None:
        rows.append(("Excavation level", f"{fmt(p.excavation)} {u.depth}".strip(), ""))
    return rows


def page_html(run: Run, drawn: list, units: str = "input") -> str:
    """One self-contained page: summary tables and every figure inline."""
    e = html.escape
    problems = [shown(p, units) for p in run.problems]
    title = (problems[0].title or problems[0].label) if problems else run.name
    out = [
        "<!DOCTYPE html>", "<html lang='en'><head><meta charset='utf-8'>",
        f"<title>{e(run.name)}: {e(title)}</title>", f"<style>{_CSS}</style></head><body>",
        f"<h1>{e(title)}</h1>", f"<p>Run <b>{e(run.name)}</b>, {len(problems)} problem(s).</p>",
    ]
    warned = [p for p in problems if p.warnings]
    if warned:
        links = ", ".join(f"<a href='#problem-{p.number}'>problem {p.number}</a>" for p in warned)
        count = sum(len(p.warnings) for p in warned)
        out.append(f"<p class='warnings'>\u26a0 {count} warning{'s' if count > 1 else ''} about the input "
                   f"({links}): values that read but likely give a wrong answer.</p>")
    for p in problems:
        u = p.units
        out.append(f"<h2 id='problem-{p.number}'>{e(p.heading)}</h2>")
        if not p.solved or p.message:
            text = p.message or "no results"
            out.append(f"<p class='warn'>{e(p.end_state)}: {e(text)}</p>")
        out += _warnings_html(p)
        out.append("<table class='summary'><tr><th class='text'>Quantity</th><th>Value</th><th>Where</th></tr>")
        for name, value, where in _summary_rows(p):
            out.append(f"<tr><td class='text'>{e(name)}</td><td>{e(value)}</td><td>{e(where)}</td></tr>")
        out.append("</table>")
        if p.tiebacks and p.solved:
            f = u.force
            unit = f" ({f})" if f else ""
            per_width = f" ({f} {p.basis})".replace(" )", ")") if p.basis else unit
            out.append(
                "<table class='tiebacks'><tr><th>Tie-back</th><th>Station</th>"
                f"<th>Depth{(' (' + u.depth + ')') if u.depth else ''}</th>"
                f"<th>Horizontal force per station{per_width}</th><th>Force per station{per_width}</th>"
                f"<th>Force per tie-back{unit}</th><th>Prestress{unit}</th></tr>"
            )
            for t in p.tiebacks:
                out.append(
                    f"<tr><td>{t.number}</td><td>{t.station}</td><td>{fmt(t.depth)}</td>"
                    f"<td>{fmt(t.horizontal_force)}</td><td>{fmt(t.force)}</td>"
                    f"<td>{fmt(t.force_per_tie_back)}</td><td>{fmt(t.prestress)}</td></tr>"
                )
            out.append("</table><p>Tension is negative.</p>")
        for d in drawn:
            if d.problem == p.number:
                out.append(_figure_html(d))
    if len(problems) > 1:
        out += _stages_html(problems)
    for d in drawn:
        if d.problem is None:
            out.append(f"<h2>{e(d.title)}</h2>")
            out.append(_figure_html(d))
    out.append("</body></html>")
    return "\n".join(out) + "\n"


def _warnings_html(p: Problem) -> list:
    """The warnings of a problem, before its results."""
    if not p.warnings:
        return []
    e = html.escape
    count = len(p.warnings)
    return ([f"<div class='warnings'><p>\u26a0 {count} warning{'s' if count > 1 else ''}: check the input "
             "before using these results.</p><ul>"]
            + [f"<li>{e(w)}</li>" for w in p.warnings] + ["</ul></div>"])


def _stages_html(problems: list) -> list:
    """The stage table and the envelope over the solved stages as tables."""
    e = html.escape
    first = problems[0]
    u = first.units
    per = f" {first.basis}" if first.basis else ""
    most = max(len(p.tiebacks) for p in problems)
    head = ["Problem", "Title", "End state", f"Max deflection ({u.of('deflection')})", f"at ({u.depth})",
            f"Max moment ({u.of('moment')}{per})", f"at ({u.depth})", f"Max shear ({u.of('shear')}{per})",
            f"at ({u.depth})"] + [f"Tie-back {k + 1} ({u.force} per tie-back)" for k in range(most)]
    out = ["<h2 id='stages'>Stages</h2>", "<table class='stages'><tr>"
           + "".join(f"<th{' class=text' if h == 'Title' else ''}>{e(h)}</th>" for h in head) + "</tr>"]
    for p in problems:
        cells = [str(p.number), p.title or p.label, p.end_state]
        if p.solved:
            for column in ("deflection", "moment", "shear"):
                v, z = p.extreme(column)
                cells += [fmt(v), fmt(z)]
            cells += [fmt(t.force_per_tie_back) for t in p.tiebacks]
        cells += [""] * (len(head) - len(cells))
        out.append("<tr>" + "".join(f"<td{' class=text' if i == 1 else ''}>{e(c)}</td>" for i, c in enumerate(cells))
                   + "</tr>")
    out.append("</table><p>Tension is negative.</p>")
    solved = [p for p in problems if p.solved]
    if len(solved) > 1:
        columns = [(c, n) for c, n, _ in PANELS]
        env = {c: envelope(solved, c) for c, _ in columns}
        grid = env["deflection"][0]
        out.append(f"<details><summary>Envelope over {len(solved)} solved stages ({len(grid)} depths)</summary>")
        out.append("<table class='envelope'><tr><th>Depth (" + e(u.depth) + ")</th>" + "".join(
            f"<th>{e(n)} min</th><th>{e(n)} max</th>" for _, n in columns) + "</tr>")
        for i, z in enumerate(grid):
            out.append(f"<tr><td>{fmt(z)}</td>" + "".join(
                f"<td>{fmt(env[c][2][i])}</td><td>{fmt(env[c][1][i])}</td>" for c, _ in columns) + "</tr>")
        units = ", ".join(f"{n.lower()} in {u.of(q)}" for _, n, q in PANELS)
        out.append(f"</table><p>Units: {e(units)}; forces and moments {e(first.basis)}.</p></details>")
    return out


def _figure_html(d: Drawn) -> str:
    data = base64.b64encode(d.png).decode("ascii")
    return (f"<figure><img alt='{html.escape(d.title)}' src='data:image/png;base64,{data}'>"
            f"<figcaption>{html.escape(d.title)}</figcaption></figure>")


# ---------------------------------------------------------------------------
# Runs


def _is_run_files(path: str) -> bool:
    stem, ext = os.path.splitext(path)
    if ext.lower() in (".out", ".plot"):
        return True
    return not os.path.isfile(path) and os.path.isfile(path + ".out") and os.path.isfile(path + ".plot")


def find_host(explicit: Optional[str] = None) -> Optional[str]:
    """The `tolven` host: --host, $TOLVEN_HOST, PATH, or the build folder of this checkout."""
    for candidate in (explicit, os.environ.get("TOLVEN_HOST")):
        if candidate:
            return candidate
    found = shutil.which("tolven")
    if found:
        return found
    here = os.path.dirname(os.path.abspath(__file__))
    local = os.path.join(here, os.pardir, os.pardir, "build", "tolven")
    return os.path.normpath(local) if os.path.isfile(local) else None


def _compiled_analyse():
    """tolven.analyse when the compiled engine module is importable, else None."""
    try:
        import tolven
    except ImportError:
        return None
    analyse = getattr(tolven, "analyse", None)
    if getattr(tolven, "_core", None) is None or not callable(analyse):
        return None
    return analyse


def _analysed(analyse, path: str):
    """The result of an in-memory analysis; a fault that ends the run still
    leaves its files (the exception carries the result)."""
    try:
        return analyse(path)
    except Exception as err:  # noqa: BLE001 - any engine fault carrying a result
        result = getattr(err, "result", None)
        if result is None:
            raise RunFileError(f"{path}: {err}") from err
        return result


def analyse_input(path: str, folder: str, host: Optional[str] = None) -> Run:
    """Analyses an input data file and writes the run's output files into
    `folder`. In memory (tolven.analyse) the problems are those of the
    analysis itself; with a `tolven` host (named, or when the compiled
    module is missing) they are read back from the files it wrote."""
    stem = os.path.splitext(os.path.basename(path))[0]
    os.makedirs(folder, exist_ok=True)
    analyse = None if host else _compiled_analyse()
    if analyse is not None:
        result = _analysed(analyse, path)
        result.write(folder)  # the run's files byte for byte, under their own names
        return Run(name=stem, problems=list(result.problems), input_path=path)
    exe = find_host(host)
    if exe is None:
        raise RunFileError("no engine: neither the compiled module nor the tolven host was found (use --host)")
    # NAME.json brings the warnings (not beside a JSON input of that name)
    json_flag = [] if path.lower().endswith(".json") else ["--json"]
    done = subprocess.run([exe, *json_flag, "-o", folder, path], capture_output=True, text=True)
    if done.returncode not in (0, 1, 3):
        raise RunFileError(f"{exe} failed with status {done.returncode}: {done.stderr.strip()}")
    run = runfiles.read_run(os.path.join(folder, stem))
    _take_warnings(run, os.path.join(folder, stem + ".json"))
    return run


def _take_warnings(run: Run, json_path: str) -> None:
    """The host's warnings (its NAME.json) on the problems read back from
    its files, which do not hold them."""
    try:
        with open(json_path, encoding="utf-8") as f:
            problems = json.load(f)["problems"]
    except (OSError, ValueError, KeyError):
        return  # a host without --json: no warnings to show
    for p, data in zip(run.problems, problems):
        p.findings = [Finding("warning", p.number, int(w.get("line", 0)), "", 0, str(w.get("text", "")))
                      for w in data.get("warnings", [])]


def load(path: str, folder: str, host: Optional[str] = None) -> Run:
    """The run of an input data file or of the files of an earlier run."""
    if _is_run_files(path):
        return runfiles.read_run(path)
    if not os.path.isfile(path):
        raise RunFileError(f"{path}: no such file")
    return analyse_input(path, folder, host)


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(
        prog="python3 -m tolven.figures",
        description="Figures and a summary page of a run: wall results, stages, earth pressure, p-y curves.",
    )
    parser.add_argument("run", metavar="RUN", help="input data file, or NAME.out / NAME.plot / NAME of an earlier run")
    parser.add_argument("-o", "--output", metavar="DIR", help="folder for the figures (default: next to RUN)")
    parser.add_argument("--pdf", action="store_true", help="also write PDF files")
    parser.add_argument("--no-svg", action="store_true", help="write no SVG files")
    parser.add_argument("--host", metavar="PATH", help="tolven host to analyse an input data file with")
    parser.add_argument("--units", choices=("input", "english", "si", "engine"), default="input",
                        help="units of the figures and the page: input (default: kip-ft, kips, in, ft for English "
                             "input; kN·m, kN, mm, m for SI), english, si, or engine (the report's own)")
    args = parser.parse_args(argv)
    folder = args.output or os.path.dirname(os.path.abspath(args.run))
    formats = ["png"] + ([] if args.no_svg else ["svg"]) + (["pdf"] if args.pdf else [])
    try:
        run = load(args.run, folder, args.host)
        drawn = write_figures(run, folder, formats, args.units)
        page = os.path.join(folder, f"{run.name}.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(page_html(run, drawn, args.units))
    except (RunFileError, OSError) as err:
        print(f"tolven.figures: {err}", file=sys.stderr)
        return 2
    for p in run.problems:
        if not p.solved:
            print(f"problem {p.number}: {p.end_state} {_why(p)}".rstrip(), file=sys.stderr)
    for d in drawn:
        for path in d.paths.values():
            print(path)
    print(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
