"""Results of an analysis: the output texts and the tables of every problem.

Table columns carry their units in brackets, by the problem's units flag:
``"deflection [in]"`` for English units (flag 1), ``"deflection [m]"`` for SI
units (flag 2), ``"deflection [L]"`` for any other flag (no unit system).
``Problem.column("deflection")`` gives the full name of a quantity's column.
"""

import dataclasses
import errno
import os

import pandas as pd

from . import outcome

# Texts are bytes in the engine; they are decoded so that writing them back
# gives the very same bytes.
ENCODING = "utf-8"
ERRORS = "surrogateescape"

#: Unit of every quantity by units flag (1 English, 2 SI, other: generic).
UNITS = {
    1: {
        "depth": "ft",  # station depth, tie-back depth, spacing, unbonded length
        "length": "in",  # deflection, internal length unit
        "slope": "rad",
        "moment": "lbs-in",
        "force": "lbs",
        "force_per_length": "lbs/in",
        "EI": "lbs-in2",
        "area": "in2",
        "modulus": "lbs/in2",
        "angle": "deg",
    },
    2: {
        "depth": "m",
        "length": "m",
        "slope": "rad",
        "moment": "kN-m",
        "force": "kN",
        "force_per_length": "kN/m",
        "EI": "kN-m2",
        "area": "m2",
        "modulus": "kN/m2",
        "angle": "deg",
    },
    0: {
        "depth": "L",
        "length": "L",
        "slope": "rad",
        "moment": "F-L",
        "force": "F",
        "force_per_length": "F/L",
        "EI": "F-L2",
        "area": "L2",
        "modulus": "F/L2",
        "angle": "deg",
    },
}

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
    ("y", "length"),
    ("p", "force_per_length"),
]

#: End states of a solution.
END_STATES = ("CLOSED", "SINGLE", "MAXDEFL", "ITLIMIT", "NOT_SOLVED")


def _text(data):
    return data.decode(ENCODING, ERRORS)


def _units(flag):
    return UNITS.get(flag, UNITS[0])


def _label(name, kind, units):
    return name if kind is None else f"{name} [{units[kind]}]"


def _frame(columns, spec, units):
    return pd.DataFrame({_label(name, kind, units): columns[name] for name, kind in spec})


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


class Problem:
    """One problem (construction stage) of an input data file.

    Attributes: ``number`` (from 1), ``title``, ``stage_label`` (the label of
    the report), ``units`` (units flag: 1 English, 2 SI), ``unit_system``
    ("English", "SI" or "generic"), ``increments``, ``increment_length``,
    ``end_state`` (one of END_STATES), ``iterations``, ``stations_exceeding``
    (MAXDEFL), ``end`` ("completed", "input fault", "error stop", "stopped",
    "cancelled"),
    ``error`` (message of a problem that did not complete, else "").

    Tables (pandas DataFrames, built on first use): ``stations`` (the station
    results of a CLOSED or SINGLE solution, empty otherwise), ``tiebacks``,
    ``restraints``, ``pressure`` (the pressure table that loads the stations,
    per unit length of wall) and ``py_curves`` (the solver's p-y curves, one
    row per point, soil reaction p per unit length of wall).
    """

    def __init__(self, data):
        self._data = data
        self.number = data["number"]
        self.title = _text(data["title"])
        self.stage_label = _text(data["stage_label"])
        self.units = data["units"]
        self.unit_system = {1: "English", 2: "SI"}.get(self.units, "generic")
        self.increments = data["increments"]
        self.increment_length = data["increment_length"]
        # Widths in the internal length unit (inches or metres): reference W,
        # for earth pressure WA and for soil resistance WP (0: no record).
        self.reference_width = data.get("reference_width", 0.0)
        self.width_earth_pressure = data.get("width_earth_pressure", 0.0)
        self.width_soil_resistance = data.get("width_soil_resistance", 0.0)
        # Wall sections: (top, bottom, cross section, name), depths in ft or m.
        self.wall_sections = [(t, b, c, _text(n)) for t, b, c, n in data.get("wall_sections", [])]
        self.end_state = data["end_state"]
        self.iterations = data["iterations"]
        self.stations_exceeding = data["stations_exceeding"]
        self.end = data["end"]
        fault = data["input_fault"]
        self.input_fault = None if fault is None else {k: (_text(v) if isinstance(v, bytes) else v) for k, v in fault.items()}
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
        if self.end == "input fault":
            return self.input_fault["report_line"]
        if self.end == "error stop":
            return self.error_stop or "error stop"
        if self.end == "stopped":
            return "stopped" + (f" with stop code {self.stop_code}" if self.stop_code else "")
        if self.end == "cancelled":
            return self.error_stop or "cancelled"
        return ""

    @property
    def converged(self):
        """True when the solution gave result tables (CLOSED or SINGLE)."""
        return self.end_state in ("CLOSED", "SINGLE")

    def column(self, quantity):
        """The column name of a quantity in this problem's units, e.g.
        column("moment") -> "moment [lbs-in]"."""
        for spec in (_STATION_COLUMNS, _TIEBACK_COLUMNS, _PRESSURE_COLUMNS, _CURVE_COLUMNS):
            for name, kind in spec:
                if name == quantity:
                    return _label(name, kind, _units(self.units))
        raise KeyError(quantity)

    def _frame(self, key, spec):
        if key not in self._frames:
            self._frames[key] = _frame(self._data[key], spec, _units(self.units))
        return self._frames[key]

    @property
    def stations(self):
        return self._frame("stations", _STATION_COLUMNS)

    @property
    def tiebacks(self):
        return self._frame("tiebacks", _TIEBACK_COLUMNS)

    @property
    def restraints(self):
        return self._frame("restraints", _RESTRAINT_COLUMNS)

    @property
    def pressure(self):
        return self._frame("pressure", _PRESSURE_COLUMNS)

    @property
    def py_curves(self):
        return self._frame("py_curves", _CURVE_COLUMNS)

    @property
    def basis(self):
        """What forces and moments are per: "per ft of wall", "per m of
        wall", "per pile/shaft at 2.4 m spacing", ... (from the widths)."""
        return outcome.basis(self.units, self.reference_width, self.width_earth_pressure, self.width_soil_resistance)

    @property
    def heading(self):
        """"Problem K: TITLE", with "(stage K)" for a stage: the problem's own title."""
        stage = " (stage %d)" % self.number if self.stage_label.startswith("Stage No") else ""
        return f"Problem {self.number}{stage}: {self.title or self.stage_label}"

    # The interface of outcome.stage_table and outcome.envelope_table.
    def depths(self):
        return self._data["stations"]["depth"]

    def values(self, name):
        return self._data["stations"][name]

    def tieback_forces(self):
        return list(self._data["tiebacks"]["force_per_tie_back"]) if self.converged else []

    def shown(self, units="input"):
        """The station table in the shown units ("input", "english", "si",
        "engine"), forces per the ``basis``; ``.attrs["units"]`` names them."""
        u = outcome.display_units(self.units, units)
        cols = {"station": self._data["stations"]["station"]}
        for name in ("depth", "deflection", "slope", "moment", "shear", "soil_reaction", "net_force", "EI"):
            unit = "rad" if name == "slope" else u.text(name)
            values = self._data["stations"][name]
            cols[f"{name} [{unit}]" if unit else name] = values if name == "slope" else u.of(name, values)
        frame = pd.DataFrame(cols)
        frame.attrs["units"] = {name: u.text(name) for name in ("depth", "deflection", "moment", "shear", "soil_reaction", "EI")}
        frame.attrs["basis"] = self.basis
        return frame

    @property
    def maxima(self):
        """Largest magnitude (with sign) and depth of deflection, moment,
        shear and soil reaction, in the engine's units; None unless solved."""
        if not self.converged or not len(self.depths()):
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
