"""Tolven: analysis of flexible retaining walls (sheet-pile, soldier-pile and
drilled-shaft walls, optionally tied back) as a beam-column on nonlinear p-y
soil springs.

    import tolven
    result = tolven.analyse("wall.dat")      # a path, or the input text itself
    p = result.problems[0]
    p.end_state, p.iterations
    p.stations["moment [lbs-in]"].abs().max()
    result.write("out/")                     # the engine's output files

Faults raise (each exception carries the whole result as ``.result``):
``InputError`` for a fault in the input data file, ``AnalysisError`` for an
error stop, ``AnalysisStopped`` for a stop code. A solution that does not
close (MAXDEFL, ITLIMIT) is no error: it is the problem's ``end_state``.
Nothing is printed. Analyses release the GIL: threads run them in parallel.
"""

import datetime as _datetime
import os as _os

try:
    from . import _core
except ImportError as _core_error:
    # Without the compiled engine the package still reads and draws the files
    # of earlier runs (tolven.runfiles, tolven.figures); analyse() says why
    # it cannot run.
    _core = None
    _core_missing = _core_error
from .errors import AnalysisError, AnalysisStopped, InputError, NamesError, TolvenError
from .result import END_STATES, UNITS, Problem, Result

__all__ = [
    "analyse",
    "Result",
    "Problem",
    "TolvenError",
    "InputError",
    "AnalysisError",
    "AnalysisStopped",
    "NamesError",
    "END_STATES",
    "UNITS",
    "engine_version",
    "study",
    "Template",
    "TemplateError",
    "factor_of_safety",
    "design_embedment",
    "check_wall",
]

def _need_core():
    if _core is None:
        raise ImportError("the compiled engine module tolven._core is not built or installed") from _core_missing


def engine_version():
    """Version text of the engine (the report banner's)."""
    _need_core()
    return _core.engine_version()

_ROLES = ("output", "plot", "monitor", "curves", "pressure")
_EXTENSIONS = {"output": ".out", "plot": ".plot", "monitor": ".iter", "curves": ".pycurves", "pressure": ".pressure"}


def _source_bytes(source):
    """The input bytes and the input file name (None for a text)."""
    if isinstance(source, bytes):
        return source, None
    if isinstance(source, _os.PathLike) or (isinstance(source, str) and "\n" not in source):
        path = _os.fspath(source)
        with open(path, "rb") as f:
            return f.read(), _os.path.basename(path)
    if isinstance(source, str):
        return source.encode("utf-8", "surrogateescape"), None
    raise TypeError(f"source must be input text, bytes or a path, not {type(source).__name__}")


def _names(input_name, names):
    """NAMES.dat lines: version, input, then the output names."""
    stem = "input"
    if input_name is not None:
        stem = _os.path.splitext(input_name)[0] or "input"
    chosen = {"version": "", "input": input_name or "input.dat"}
    chosen.update({role: stem + _EXTENSIONS[role] for role in _ROLES})
    if names:
        unknown = set(names) - set(chosen)
        if unknown:
            raise ValueError(f"unknown file roles: {sorted(unknown)}")
        chosen.update(names)
    return [chosen["version"], chosen["input"]] + [chosen[role] for role in _ROLES]


def _time(time):
    if time is None:
        return None
    if isinstance(time, (_datetime.datetime, _datetime.date)):
        t = time if isinstance(time, _datetime.datetime) else _datetime.datetime.combine(time, _datetime.time())
        return [t.year, t.month, t.day, t.hour, t.minute, t.second]
    return [int(v) for v in time]


def analyse(source, *, names=None, time=None, units="input"):
    """Analyses every problem of an input data file.

    source: the input text (a str holding at least one line end, or bytes),
    or the path of an input data file (str or os.PathLike).
    names: file names of the run, by role ("version", "input", "output",
    "plot", "monitor", "curves", "pressure"); they appear in the report
    header and key ``Result.files``. By default the name of the input file
    (or "input.dat") and its stem with .out, .plot, .iter, .pycurves and
    .pressure, as the ``tolven`` host names them.
    time: a datetime (or year, month, day, hour, minute, second) for the date
    line of the report header; by default the local time.
    units: the units of ``Result.stages``, ``Result.envelope`` and
    ``Problem.shown()``: "input" (kip-ft, kips, in, ft for an English input;
    kN·m, kN, mm, m for SI), "english", "si" or "engine" (the report's own).
    The tables ``Problem.stations`` and the others keep the engine's units.

    Returns a Result. Raises InputError, AnalysisError or AnalysisStopped
    (with the Result as ``.result``) when a problem could not be analysed,
    and NamesError when the names cannot be used.
    """
    _need_core()
    data, input_name = _source_bytes(source)
    result = Result(_core.analyse(data, _names(input_name, names), _time(time)), units=units)
    if result.status == 2:
        raise NamesError(result.errors.strip() or "the file names of the run cannot be used", result)
    last = result.problems[-1] if result.problems else None
    if last is not None and last.end == "input fault":
        f = last.input_fault
        raise InputError(f["line"], f["record"], f["field"], f["field_name"], f["message"], f["report_line"], result)
    if last is not None and last.end == "error stop":
        raise AnalysisError(last.error_stop, result)
    if result.status == 3 or (last is not None and last.end == "stopped"):
        raise AnalysisStopped(last.stop_code if last is not None else "", result)
    return result


# Parametric and reliability studies: many variants, one summary row each.
from .study import Template, TemplateError, study  # noqa: E402
from .safety import design_embedment, factor_of_safety  # noqa: E402
from .checks import check_wall  # noqa: E402
