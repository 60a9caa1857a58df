"""Tolven: analysis of flexible retaining walls (sheet-pile, soldier-pile and
drilled-shaft walls, optionally tied back) as a beam-column on nonlinear p-y
soil springs.

    import tolven
    result = tolven.analyse("wall.dat")      # a path, or the input text itself
    p = result.problems[0]
    p.end_state, p.iterations
    p.stations["moment"].abs().max()          # columns named by quantity
    p.stations.attrs["units"]["moment"]      # "lbs-in" (English) or "kN-m" (SI)
    result.write("out/")                     # the engine's output files

Faults raise (each exception carries the whole result as ``.result``):
``InputError`` for a fault in the input data file, ``AnalysisError`` for an
error stop, ``AnalysisStopped`` for a stop code; with ``strict=True``
``WarningsError`` for warnings (``result.findings`` lists them otherwise). A solution that does not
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
from .errors import (AnalysisCancelled, AnalysisError, AnalysisStopped, InputError, NamesError, TolvenError,
                     WarningsError)
from .result import (END_STATES, UNITS, EndState, Finding, InputFault, Problem, ProblemEnd, Restraint, Result,
                     StageKind, TieBack, WallSection)

__all__ = [
    "analyse",
    "check",
    "Finding",
    "Result",
    "Problem",
    "EndState",
    "ProblemEnd",
    "StageKind",
    "TieBack",
    "Restraint",
    "WallSection",
    "InputFault",
    "TolvenError",
    "InputError",
    "AnalysisError",
    "AnalysisStopped",
    "AnalysisCancelled",
    "NamesError",
    "WarningsError",
    "END_STATES",
    "UNITS",
    "engine_version",
    "study",
    "Template",
    "TemplateError",
    "Input",
    "ModelError",
    "records",
    "walls",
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

def check(source):
    """Reads and checks every problem of an input data file without analysing
    it: a list of Finding values, each problem's warnings followed by how it
    ended when it did not end cleanly (severity "error" for an input fault or
    an error stop, "stop" for a stop). source as for analyse(). Raises
    nothing for faults of the input.
    """
    _need_core()
    data, _ = _source_bytes(source)
    return [Finding.from_core(f) for f in _core.check(data)]


_ROLES = ("output", "plot", "monitor", "curves", "pressure")
_EXTENSIONS = {"output": ".out", "plot": ".plot", "monitor": ".iter", "curves": ".pycurves", "pressure": ".pressure"}


def _source_bytes(source):
    """The input bytes and the input file name (None for a text). A str
    without a line end is a path (as it always was): a missing file says so."""
    if isinstance(source, bytes):
        return source, None
    if isinstance(source, _os.PathLike) or (isinstance(source, str) and not any(c in source for c in "\n\r")):
        path = _os.fspath(source)
        try:
            with open(path, "rb") as f:
                return f.read(), _os.path.basename(path)
        except FileNotFoundError as exc:
            if not isinstance(source, str):
                raise
            raise FileNotFoundError(
                exc.errno, f"no input data file {path!r} (a str without a line end is taken as a path; "
                "give input text with its line ends, or as bytes)", path) from None
        except ValueError as exc:  # a lone surrogate or a NUL in the name
            raise NamesError(f"the input file name {path!r} cannot be used: {exc}") from None
    if isinstance(source, str):
        return source.encode("utf-8", "surrogateescape"), None
    raise TypeError(f"source must be input text, bytes or a path, not {type(source).__name__}")


def _name_bytes(name):
    """A file name as the engine takes it: bytes as they are, a str encoded
    as the texts of a Result are decoded (bytes that are not UTF-8 come back
    unchanged)."""
    try:
        data = name if isinstance(name, bytes) else name.encode("utf-8", "surrogateescape")
    except UnicodeEncodeError as exc:
        raise NamesError(f"the file name {name!r} cannot be used: {exc}") from None
    if b"\0" in data:
        raise NamesError(f"the file name {name!r} cannot be used: it holds a NUL character")
    return data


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
    return [_name_bytes(chosen[role]) for role in ("version", "input") + _ROLES]


def _time(time):
    if time is None:
        return None
    if isinstance(time, (_datetime.datetime, _datetime.date)):
        t = time if isinstance(time, _datetime.datetime) else _datetime.datetime.combine(time, _datetime.time())
        return [t.year, t.month, t.day, t.hour, t.minute, t.second]
    return [int(v) for v in time]


def analyse(source, *, names=None, time=None, timeout=None, on_problem=None, kept="all", monitor_limit=None,
            units="input", strict=False):
    """Analyses every problem of an input data file.

    source: the input text (a str holding at least one line end, or bytes),
    the path of an input data file (a str without line end, or os.PathLike
    such as pathlib.Path), or an Input model. A one-line str is always a
    path: a file that does not exist raises FileNotFoundError that says so;
    give a one-line input with its line end ("TITLE\\n") or as bytes.
    names: file names of the run, by role ("version", "input", "output",
    "plot", "monitor", "curves", "pressure"); they appear in the report
    header and key ``Result.files``. By default the name of the input file
    (or "input.dat") and its stem with .out, .plot, .iter, .pycurves and
    .pressure, as the ``tolven`` host names them.
    time: a datetime (or year, month, day, hour, minute, second) for the date
    line of the report header; by default the local time.
    timeout: seconds the analysis may take; past them it is cancelled at its
    next iteration and AnalysisCancelled is raised. Ctrl-C (SIGINT in the
    main thread) cancels it too, within a fraction of a second, and raises
    KeyboardInterrupt.
    on_problem: called with each Problem as soon as it has ended, in order
    (for streaming the problems of a long input); an exception it raises
    cancels the analysis and leaves analyse().
    kept: what ``Result.problems`` keeps of each problem once it has ended:
    "all" (every table), "results" (stations, tie-backs, restraints; no
    pressure table or p-y curves) or "none" (no tables: titles, end state,
    iterations and how it ended). The output texts are always kept.
    monitor_limit: the most bytes of the iteration monitoring text kept
    (default 16 MiB; beyond it the text is cut after a whole line and ends
    with a line saying so; 0 keeps only that line).
    units: the units of ``Result.stages``, ``Result.envelope`` and
    ``Problem.shown()``: "input" (kip-ft, kips, in, ft for an English input;
    kN·m, kN, mm, m for SI), "english", "si" or "engine" (the report's own).
    The tables ``Problem.stations`` and the others keep the engine's units.
    strict: True raises WarningsError when any problem has a warning (a
    value that reads but likely gives a wrong answer, ``Result.warnings``);
    by default the warnings are only on ``Result.findings`` and each
    ``Problem.findings``.

    Returns a Result. Raises InputError, AnalysisError, AnalysisStopped or
    AnalysisCancelled (with the Result as ``.result``) when a problem could
    not be analysed, and NamesError when the names cannot be used (a line
    end in a name, a str name holding a lone surrogate that no bytes stand
    for).
    """
    _need_core()
    data, input_name = (source.to_bytes(), None) if isinstance(source, Input) else _source_bytes(source)
    callback = None
    if on_problem is not None:
        def callback(data):
            on_problem(Problem(data))
    result = Result(
        _core.analyse(
            data, _names(input_name, names), _time(time), timeout=timeout, monitor_limit=monitor_limit,
            on_problem=callback, kept=kept,
        ),
        units=units,
    )
    result.design = source.design if isinstance(source, Input) else None
    if result.status == 2:
        raise NamesError(result.errors.strip() or "the file names of the run cannot be used", result)
    last = result.problems[-1] if result.problems else None
    if last is not None and last.end == ProblemEnd.INPUT_FAULT:
        f = last.input_fault
        raise InputError(f.line, f.record, f.field, f.field_name, f.message, f.report_line, result)
    if last is not None and last.end == "error stop":
        raise AnalysisError(last.error_stop, result)
    if result.status == 4 or (last is not None and last.end == "cancelled"):
        raise AnalysisCancelled(last.error_stop if last is not None else "", result)
    if result.status == 3 or (last is not None and last.end == "stopped"):
        raise AnalysisStopped(last.stop_code if last is not None else "", result)
    if strict and result.warnings:
        raise WarningsError(result.warnings, result)
    return result


# The input model and the helpers that build common walls.
from . import records, walls  # noqa: E402
from .model import Input, ModelError  # noqa: E402

# Parametric and reliability studies: many variants, one summary row each.
from .study import Template, TemplateError, study  # noqa: E402
from .safety import design_embedment, factor_of_safety  # noqa: E402
from .checks import check_wall  # noqa: E402
