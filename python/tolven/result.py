"""Results of an analysis: the output texts and the tables of every problem.

Table columns are named by their quantity alone (``"deflection"``,
``"moment"``), the same in every unit system; each table's
``.attrs["units"]`` gives the unit of each column by the problem's units
flag (``{"deflection": "in", "moment": "lbs-in", ...}`` for English units,
``"m"`` and ``"kN-m"`` for SI, ``""`` for a flag without units). The unit
texts come from the engine (``tolven._core``), as the host's.
"""

from __future__ import annotations

import dataclasses
import enum
import errno
import os
from typing import Any, NamedTuple

import pandas as pd

from . import outcome

# Texts are bytes in the engine; they are decoded so that writing them back
# gives the very same bytes.
ENCODING = "utf-8"
ERRORS = "surrogateescape"


class _Named(str, enum.Enum):
    """An enumeration whose members are their texts (they compare equal to
    them and show as them)."""

    def __str__(self) -> str:
        return self.value

    def __format__(self, format_spec: str) -> str:
        return format(self.value, format_spec)


class EndState(_Named):
    """How the solution of a problem ended (NOT_SOLVED: it ended before its
    solution)."""

    CLOSED = "CLOSED"
    SINGLE = "SINGLE"
    MAXDEFL = "MAXDEFL"
    ITLIMIT = "ITLIMIT"
    NOT_SOLVED = "NOT_SOLVED"


class ProblemEnd(_Named):
    """How a problem ended."""

    COMPLETED = "completed"
    INPUT_FAULT = "input fault"
    ERROR_STOP = "error stop"
    STOPPED = "stopped"
    CANCELLED = "cancelled"


class StageKind(_Named):
    """How the report labels a problem: a problem of a run without stages, a
    construction stage or a long-term problem after the first."""

    SINGLE = "single"
    STAGE = "stage"
    LONG_TERM = "long term"


#: End states of a solution.
END_STATES = tuple(s.value for s in EndState)


def _engine():
    from . import _core  # the unit texts and "solved" are the engine's

    return _core


# Kinds of unit of the columns, and the engine's kind each one is.
_KINDS = {"depth": "depth", "length": "deflection", "moment": "moment", "force": "force",
          "force_per_length": "reaction", "EI": "EI", "area": "area", "modulus": "modulus"}


def units_of(flag: int) -> dict:
    """Unit text of every kind of quantity for a units flag (1 English,
    2 SI; "" for any other flag), as the engine names them."""
    engine = _engine().result_units(flag)
    units = {kind: engine[name] for kind, name in _KINDS.items()}
    units["slope"] = "rad"
    units["angle"] = "deg"
    return units


class _Units(dict):
    """UNITS[flag], read from the engine when first asked for."""

    def __missing__(self, flag):
        units = units_of(flag)
        self[flag] = units
        return units


#: Unit of every kind of quantity by units flag (1 English, 2 SI, 0: none).
UNITS = _Units()
try:
    for _flag in (1, 2, 0):
        UNITS[_flag]
except ImportError:  # without the compiled engine: filled when it is there
    pass

# Columns of each table: (name, kind of unit or None).
_STATION_COLUMNS = [
    ("station", None),
    ("depth", "depth"),
    ("deflection", "length"),
    ("slope", "slope"),
    ("moment", "moment"),
    ("shear", "force"),
    ("soil_reaction", "force_per_length"),
    ("net_force", "force"),
    ("EI", "EI"),
]
_TIEBACK_COLUMNS = [
    ("number", None),
    ("station", None),
    ("depth", "depth"),
    ("area", "area"),
    ("modulus", "modulus"),
    ("unbonded_length", "depth"),
    ("angle", "angle"),
    ("spacing", "depth"),
    ("prestress", "force"),
    ("horizontal_force", "force"),
    ("force", "force"),
    ("force_per_tie_back", "force"),
]
_RESTRAINT_COLUMNS = [
    ("record", None),
    ("station", None),
    ("depth", "depth"),
    ("force", "force"),
    ("moment", "moment"),
]
_PRESSURE_COLUMNS = [
    ("depth", "length"),
    ("load", "force_per_length"),
    ("total", "force_per_length"),
    ("effective_active", "force_per_length"),
    ("uniform_surcharge", "force_per_length"),
    ("apparent", "force_per_length"),
    ("surcharge", "force_per_length"),
    ("water", "force_per_length"),
]
_CURVE_COLUMNS = [
    ("curve", None),
    ("station", None),
    ("depth", "length"),
    ("linked", None),
    ("generated", None),
    ("y", "length"),
    ("p", "force_per_length"),
]
_TABLES = {"stations": _STATION_COLUMNS, "tiebacks": _TIEBACK_COLUMNS, "restraints": _RESTRAINT_COLUMNS,
           "pressure": _PRESSURE_COLUMNS, "py_curves": _CURVE_COLUMNS}


def _text(data):
    return data.decode(ENCODING, ERRORS) if isinstance(data, bytes) else data


@dataclasses.dataclass(frozen=True)
class Finding:
    """What the engine found about an input data file: a plausibility warning
    of a problem's records or deflections, or how a problem ended early."""

    severity: str  # "warning", "error" (input fault, error stop) or "stop"
    problem: int  # problem number, from 1
    line: int  # line of the input data file; 0 when no record is concerned
    record: str  # the record concerned, e.g. "TIE-BACK RECORD"; "" when none
    field: int  # field number from 1; 0 for the whole record
    message: str

    @classmethod
    def from_core(cls, data):
        return cls(
            data["severity"], data["problem"], data["line"], _text(data["record"]), data["field"], _text(data["message"])
        )


@dataclasses.dataclass(frozen=True)
class InputFault:
    """A fault in the input data file that ended a problem."""

    line: int  # line of the input data file
    record: str  # e.g. "WALL RECORD"
    field: int  # field number from 1; 0 for a whole-line record
    field_name: str  # e.g. "INCREMENT LENGTH"
    message: str  # e.g. "'ABC' IS NOT A NUMBER"
    report_line: str  # the complete line of the output report

    def __getitem__(self, name: str) -> Any:  # the fault as the dict it was
        return getattr(self, name)


@dataclasses.dataclass(frozen=True)
class TieBack:
    """A tie-back: its record and results. Depths, unbonded length and
    spacing in the depth unit (ft or m); forces per station (horizontal and
    along the tie-back) and per tie-back; tension is negative."""

    number: int
    station: int
    depth: float
    area: float
    modulus: float
    unbonded_length: float
    angle: float  # degrees
    spacing: float
    prestress: float
    horizontal_force: float
    force: float
    force_per_tie_back: float


@dataclasses.dataclass(frozen=True)
class Restraint:
    """Force and moment of a restraint record at one station of its range."""

    record: int  # restraint record number, from 1
    station: int
    depth: float
    force: float
    moment: float


class WallSection(NamedTuple):
    """A wall section: depth range (ft or m), its cross section and that
    section's name."""

    top: float
    bottom: float
    cross_section: int
    name: str


def _rows(cls, columns) -> list:
    names = [f.name for f in dataclasses.fields(cls)]
    return [cls(*(v.item() if hasattr(v, "item") else v for v in values))
            for values in zip(*(columns[n] for n in names))]


class Problem:
    """One problem (construction stage) of an input data file.

    Attributes: ``number`` (from 1), ``title``, ``stage_label`` (the label of
    the report), ``stage`` (StageKind), ``units`` (units flag: 1 English,
    2 SI), ``unit_system`` ("English", "SI" or "generic"), ``increments``,
    ``increment_length``, ``excavation_level`` (internal length unit) and
    ``excavation_depth`` (depth unit), ``end_state`` (EndState),
    ``iterations``, ``stations_exceeding`` (MAXDEFL), ``end`` (ProblemEnd),
    ``solved`` (the engine's: records read through, CLOSED or SINGLE),
    ``input_fault`` (InputFault or None), ``error`` (message of a problem
    that did not complete, else ""), ``findings`` (Finding values),
    ``wall_sections`` (WallSection values).

    Tables (pandas DataFrames, built on first use, columns named by their
    quantity, ``.attrs["units"]`` their units): ``stations`` (the station
    results of a solved problem, empty otherwise), ``tiebacks``,
    ``restraints``, ``pressure`` (the pressure table that loads the
    stations, per unit length of wall) and ``py_curves`` (the solver's p-y
    curves, one row per point, soil reaction p per unit length of wall).
    ``tieback_results`` and ``restraint_results`` give the tie-backs and
    restraints as typed values; ``columns(table)`` a table's columns as
    arrays.
    """

    def __init__(self, data):
        self._data = data
        self.number = data["number"]
        self.title = _text(data["title"])
        self.stage_label = _text(data["stage_label"])
        self.stage = StageKind(data["stage"])
        self.units = data["units"]
        self.unit_system = {1: "English", 2: "SI"}.get(self.units, "generic")
        self.increments = data["increments"]
        self.increment_length = data["increment_length"]
        # Widths in the internal length unit (inches or metres): reference W,
        # for earth pressure WA and for soil resistance WP (0: no record).
        self.reference_width = data["reference_width"]
        self.width_earth_pressure = data["width_earth_pressure"]
        self.width_soil_resistance = data["width_soil_resistance"]
        self.excavation_level = data["excavation_level"]
        self.wall_sections = [WallSection(t, b, c, _text(n)) for t, b, c, n in data["wall_sections"]]
        self.end_state = EndState(data["end_state"])
        self.iterations = data["iterations"]
        self.stations_exceeding = data["stations_exceeding"]
        self.end = ProblemEnd(data["end"])
        self.solved = bool(data["solved"])
        fault = data["input_fault"]
        self.input_fault = None if fault is None else InputFault(**{k: _text(v) for k, v in fault.items()})
        self.error_stop = _text(data["error_stop"])
        self.stop_code = _text(data["stop_code"])
        #: Plausibility warnings of the records (and, when solved, of the
        #: deflections on the p-y curves), as Finding values.
        self.findings = [Finding.from_core(f) for f in data["findings"]]
        #: How the problem ended when it did not end cleanly, as a Finding
        #: whose message ends with the likely cause when one is known; None
        #: for a problem whose records were read through.
        end = data.get("end_finding")
        self.end_finding = None if end is None else Finding.from_core(end)
        #: The likely cause of an input fault or error stop, naming the
        #: records concerned with their lines ("" when none is known).
        self.end_note = _text(data.get("end_note", b""))
        self._frames = {}

    @property
    def error(self):
        """Why the problem did not complete ("" when it did)."""
        if self.end == ProblemEnd.INPUT_FAULT:
            return self.input_fault.report_line
        if self.end == ProblemEnd.ERROR_STOP:
            return self.error_stop or "error stop"
        if self.end == ProblemEnd.STOPPED:
            return "stopped" + (f" with stop code {self.stop_code}" if self.stop_code else "")
        if self.end == ProblemEnd.CANCELLED:
            return self.error_stop or "cancelled"
        return ""

    @property
    def converged(self):
        """The same as ``solved`` (kept for earlier callers)."""
        return self.solved

    @property
    def excavation_depth(self) -> float:
        """Depth of the excavation level in the depth unit (ft or m)."""
        return self.excavation_level / self.depth_scale

    @property
    def depth_scale(self) -> float:
        """Internal length units per depth unit (12 for English units)."""
        return 12.0 if self.units == 1 else 1.0

    @property
    def unit_texts(self) -> dict:
        """Unit text of every kind of quantity (see UNITS)."""
        return UNITS[self.units if self.units in (1, 2) else 0]

    def unit(self, column: str, table: str = "stations") -> str:
        """The unit of a column of a table ("" for a count or a flag)."""
        for name, kind in _TABLES[table]:
            if name == column:
                return "" if kind is None else self.unit_texts[kind]
        raise KeyError(column)

    def column(self, quantity):
        """The column name of a quantity: the quantity itself, in every unit
        system (kept for earlier callers)."""
        for columns in _TABLES.values():
            if any(name == quantity for name, _ in columns):
                return quantity
        raise KeyError(quantity)

    def columns(self, table: str) -> dict:
        """The columns of a table ("stations", "tiebacks", "restraints",
        "pressure", "py_curves") as NumPy arrays by name, without building
        a DataFrame."""
        return self._data[table]

    def _frame(self, key):
        if key not in self._frames:
            columns = _TABLES[key]
            frame = pd.DataFrame({name: self._data[key][name] for name, _ in columns})
            frame.attrs["units"] = {name: self.unit(name, key) for name, kind in columns if kind is not None}
            self._frames[key] = frame
        return self._frames[key]

    @property
    def stations(self):
        return self._frame("stations")

    @property
    def tiebacks(self):
        return self._frame("tiebacks")

    @property
    def restraints(self):
        return self._frame("restraints")

    @property
    def pressure(self):
        return self._frame("pressure")

    @property
    def py_curves(self):
        return self._frame("py_curves")

    @property
    def tieback_results(self) -> list:
        """The tie-backs as TieBack values (empty unless solved)."""
        return _rows(TieBack, self._data["tiebacks"])

    @property
    def restraint_results(self) -> list:
        """The restraint results as Restraint values (empty unless solved)."""
        return _rows(Restraint, self._data["restraints"])

    @property
    def basis(self):
        """What forces and moments are per: "per ft of wall", "per m of
        wall", "per pile/shaft at 2.4 m spacing", ... (from the widths)."""
        return outcome.basis(self.units, self.reference_width, self.width_earth_pressure, self.width_soil_resistance)

    @property
    def heading(self):
        """"Problem K: TITLE", with "(stage K)" for a stage and "(long term)"
        for a long-term problem: the problem's own title."""
        kind = {StageKind.STAGE: " (stage %d)" % self.number, StageKind.LONG_TERM: " (long term)"}.get(self.stage, "")
        return f"Problem {self.number}{kind}: {self.title or self.stage_label}"

    # The interface of outcome.stage_table and outcome.envelope_table.
    def depths(self):
        return self._data["stations"]["depth"]

    def values(self, name):
        return self._data["stations"][name]

    def tieback_forces(self):
        return list(self._data["tiebacks"]["force_per_tie_back"]) if self.solved else []

    def shown(self, units="input"):
        """The station table in the shown units ("input", "english", "si",
        "engine"), forces per the ``basis``; ``.attrs["units"]`` names them."""
        u = outcome.display_units(self.units, units)
        cols = {"station": self._data["stations"]["station"]}
        for name in ("depth", "deflection", "slope", "moment", "shear", "soil_reaction", "net_force", "EI"):
            values = self._data["stations"][name]
            cols[name] = values if name == "slope" else u.of(name, values)
        frame = pd.DataFrame(cols)
        frame.attrs["units"] = {name: "rad" if name == "slope" else u.text(name) for name in list(cols)[1:]}
        frame.attrs["basis"] = self.basis
        return frame

    @property
    def maxima(self):
        """Largest magnitude (with sign) and depth of deflection, moment,
        shear and soil reaction, in the engine's units; None unless solved."""
        if not self.solved or not len(self.depths()):
            return None
        return {name: dict(zip(("value", "depth"), outcome.extreme(self.values(name), self.depths())))
                for name in ("deflection", "moment", "shear", "soil_reaction")}

    def __repr__(self):
        return f"<Problem {self.number} {self.title!r} {self.end_state}, {self.iterations} iterations>"


def _path_inside(folder, name):
    """The path of a file of the result in folder; ValueError for a name
    that would leave it."""
    parts = name.replace("\\", "/").split("/")
    if os.path.isabs(name) or os.path.splitdrive(name)[0] or ".." in parts:
        raise ValueError(f"cannot write {name!r}: the files of a result go inside the folder "
                         "(no absolute name, no '..')")
    path = os.path.join(folder, name)
    parent = os.path.realpath(os.path.dirname(path))
    if os.path.commonpath([parent, os.path.realpath(folder)]) != os.path.realpath(folder):
        raise ValueError(f"cannot write {name!r}: a symbolic link leads it out of the folder")
    return path


def _link_error(path):
    return OSError(errno.ELOOP, "a symbolic link where a file of the result goes; no file is written "
                   "through a link", path)


# Opening without following a link in the last part of the name, where the
# system can (elsewhere the link was looked for just before).
_NEW_FILE = os.O_WRONLY | os.O_CREAT | os.O_TRUNC | getattr(os, "O_NOFOLLOW", 0) | getattr(os, "O_BINARY", 0)


def _write_new(path, data):
    try:
        fd = os.open(path, _NEW_FILE, 0o666)
    except OSError:
        if os.path.islink(path):
            raise _link_error(path) from None
        raise
    with os.fdopen(fd, "wb") as f:
        f.write(data)


class Result:
    """What one analysis gives: ``problems`` (list of Problem), ``files``
    (the output texts by file name, in the order report, plot output file,
    iteration monitoring file, generated p-y curve file, pressure
    distribution file; files the run did not write are missing), ``roles``
    (file name by role: "report", "plot", "monitor", "curves", "pressure"),
    ``errors`` (what the engine wrote to its error stream) and ``status``
    (the value ITOLVEN returns: 0 done, 2 names unusable, 3 stopped; and 4,
    which ITOLVEN never returns: cancelled).

    What a Result keeps, all of it until it is dropped: the complete text of
    every output file (the iteration monitoring text up to
    ``monitor_limit`` bytes) and, per problem, the tables that
    ``analyse(kept=...)`` asked for (by default every table, built into
    DataFrames on first use). For an input of many problems stream them
    with ``analyse(on_problem=..., kept="none")``: the Result then holds a
    few hundred bytes per problem besides the output texts."""

    def __init__(self, data, units="input"):
        outcome.display_units(1, units)  # refuses an unknown choice
        self.units = units
        self.design = None  # the design block of the model analysed (tolven.Input.design)
        self.status = data["status"]
        self.errors = _text(data["errors"])
        self.files = {}
        self.roles = {}
        for role, name, text in data["files"]:
            name = _text(name)
            self.files[name] = _text(text)
            self.roles[role] = name
        self.problems = [Problem(p) for p in data["problems"]]

    @property
    def findings(self):
        """Every Finding of the run: each problem's warnings, then how it
        ended when it did not end cleanly (as ``tolven.check`` lists them)."""
        found = []
        for p in self.problems:
            found.extend(p.findings)
            if p.end_finding is not None:
                found.append(p.end_finding)
        return found

    @property
    def warnings(self):
        """The findings of severity "warning" of every problem."""
        return [f for p in self.problems for f in p.findings if f.severity == "warning"]

    @property
    def stages(self):
        """DataFrame, one row per problem (stage): end state, largest
        deflection, moment and shear with their depths and each tie-back's
        force, in the units chosen by ``units`` ("input" by default);
        ``.attrs`` holds the units and the basis."""
        return outcome.stage_table(self.problems, self.units)

    @property
    def envelope(self):
        """DataFrame: minimum and maximum of deflection, moment, shear and
        soil reaction at each depth over the solved stages (empty with fewer
        than two); ``.attrs["problems"]`` lists the stages it covers."""
        return outcome.envelope_table(self.problems, self.units)

    @property
    def report(self):
        """Text of the output report."""
        return self.files.get(self.roles.get("report"), "")

    def file(self, role):
        """Text of the file of a role ("report", "plot", "monitor", "curves",
        "pressure"), or None when the run did not write it."""
        name = self.roles.get(role)
        return None if name is None else self.files[name]

    def write(self, folder):
        """Writes the output files into folder (created when missing), byte
        for byte as the engine wrote them; returns their paths.

        Only inside folder: a file name that is absolute or holds ".."
        raises ValueError, and a symbolic link where a file goes raises
        OSError naming it, before any file is written; no file is ever
        written through a link."""
        os.makedirs(folder, exist_ok=True)
        paths = [_path_inside(folder, name) for name in self.files]
        for path in paths:
            if os.path.islink(path):
                raise _link_error(path)
        for path, text in zip(paths, self.files.values()):
            _write_new(path, text.encode(ENCODING, ERRORS))
        return paths

    def __repr__(self):
        return f"<Result status={self.status} problems={self.problems!r}>"
