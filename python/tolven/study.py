"""Parametric and reliability studies: many variants of an input data file,
one summary row per variant.

    import pandas as pd
    import tolven

    values = pd.DataFrame({"phi": [30.0, 32.0, 34.0], "c": [1.5, 2.0, 2.5]})
    rows = tolven.study(template_text, values)                # the executor chosen by size
    rows = tolven.study(template_text, values, scheduler="tcp://host:8786")
    rows = tolven.study(make_input, values, executor="threads")

A variant is either a template input with named placeholders (``{phi}``)
filled from one row of a table of values, or the text a Python function
returns for one row. Each variant is analysed with ``tolven.analyse`` and
becomes one row: its parameters, the end state, the iterations, the largest
deflection and moment with their depths, the tie-back forces, and the error
of a variant that failed (a failed variant is a row, never a lost study).

Template placeholders: ``{name}`` or ``{name:format}`` (a Python format
specification such as ``{phi:.2f}``); ``name`` is a column of the table. A
literal brace in the template is written twice: ``{{`` and ``}}``.
"""

from __future__ import annotations

import math
import os
import sys
import time
import warnings
from collections.abc import Callable, Iterable, Mapping, Sequence
from pathlib import Path
from typing import Any

import numpy as np
import pandas as pd

from .model import Input
from .model_study import FromModel

__all__ = ["study", "Template", "TemplateError", "summary_row"]

# The largest number of variants in one task: a task should last seconds,
# not minutes, so that progress shows and a lost worker costs little.
MAX_CHUNK = 500
# Tasks per worker when the chunk size is chosen automatically: enough to
# balance uneven variants, few enough that scheduling costs nothing.
TASKS_PER_WORKER = 4

EXECUTORS = ("dask", "threads", "serial")

# The executor of a study that names none, chosen from the time its
# analyses would take one after the other (estimated from the processor
# time of the first variants, analysed in this process): below
# SERIAL_SECONDS serially, below CLUSTER_PAYOFF_SECONDS on threads, beyond
# that on a local Dask cluster, whose start-up (1 to 2 s on an idle
# machine, 10 to 20 s on a loaded one) the gain of worker processes then
# repays (bench/study_rate.py: 10 000 variants, an estimate of about 4 s,
# took 9.2 s on threads and 4.7 s on 8 workers with their start-up) (the part of an
# analysis spent in Python holds the interpreter lock, which threads share
# and processes do not).
SERIAL_SECONDS = 0.2
CLUSTER_PAYOFF_SECONDS = 10.0
# The timed first variants: until PROBE_SECONDS have passed, at most
# PROBE_VARIANTS of them.
PROBE_SECONDS = 0.25
PROBE_VARIANTS = 50
# Runs of a variant alone, after the others, once it was lost with its
# worker: a worker on a loaded machine may be lost for another cause while a
# variant runs there, so one loss alone does not make it the variant's.
LAST_CHANCES = 2
# The longest wait of a local cluster for its worker processes.
CLUSTER_START_SECONDS = 60.0

# A local cluster without dashboard, its scheduler's HTTP server on a free
# port (not 8787, which another cluster may hold: that gives a warning).
NO_DASHBOARD = {"dashboard_address": ":0"}

# Summary columns without units, in the order they appear in a row.
END_STATE = "end state"
ITERATIONS = "iterations"
PROBLEMS = "problems"
WARNINGS = "warnings"
FIRST_WARNING = "first warning"
ERROR = "error"
# The units of a summary row's columns: a dict by column, which the results
# hold in ``.attrs["units"]``.
UNITS = "units"


class TemplateError(ValueError):
    """A template that cannot be expanded: a brace out of place, a
    placeholder without values, or a value that cannot stand in the input."""


# ---------------------------------------------------------------------------
# Templates


class _Field:
    __slots__ = ("name", "spec", "line", "column")

    def __init__(self, name: str, spec: str, line: int, column: int):
        self.name, self.spec, self.line, self.column = name, spec, line, column


class Template:
    """An input data file with named placeholders.

    ``{name}`` stands for the value of column ``name``; ``{name:spec}``
    formats it with the Python format specification ``spec`` (``{h:.3f}``,
    ``{n:d}``). ``{{`` and ``}}`` are a literal ``{`` and ``}``. A value is
    written as ``format(value, spec)``: a float without a spec is written
    with all its digits (``str``).
    """

    def __init__(self, text: str, name: str = "template"):
        if not isinstance(text, str):
            raise TypeError(f"a template is text, not {type(text).__name__}")
        self.text = text
        self.name = name
        self._parts = _parse_template(text, name)
        names: list[str] = []
        for part in self._parts:
            if isinstance(part, _Field) and part.name not in names:
                names.append(part.name)
        self.fields = tuple(names)

    @classmethod
    def from_file(cls, path: str | os.PathLike) -> "Template":
        path = Path(path)
        return cls(path.read_text(), name=str(path))

    def __repr__(self) -> str:
        return f"Template({self.name!r}, fields={self.fields!r})"

    def check_columns(self, columns: Iterable[Any]) -> None:
        """Raises TemplateError naming the placeholders no column fills."""
        present = set(columns)
        missing = [f for f in self.fields if f not in present]
        if missing:
            where = []
            for name in missing:
                field = next(p for p in self._parts if isinstance(p, _Field) and p.name == name)
                where.append(f"{{{name}}} (line {field.line})")
            raise TemplateError(
                f"{self.name}: no values for placeholder{'s' if len(missing) > 1 else ''} "
                f"{', '.join(where)}; the table has columns {sorted(map(str, present))}")

    def partial(self, values: Mapping[str, Any] | None = None, **more: Any) -> "Template":
        """A template with the given placeholders filled and the others kept."""
        values = dict(values or {}, **more)
        out = []
        for part in self._parts:
            if isinstance(part, str):
                out.append(part.replace("{", "{{").replace("}", "}}"))
            elif part.name in values:
                out.append(_format_value(part, values[part.name], self.name)
                           .replace("{", "{{").replace("}", "}}"))
            else:
                out.append("{" + part.name + (":" + part.spec if part.spec else "") + "}")
        return Template("".join(out), name=self.name)

    def expand(self, values: Mapping[str, Any] | None = None, **more: Any) -> str:
        """The input text with every placeholder replaced by its value."""
        values = dict(values or {}, **more)
        out = []
        for part in self._parts:
            if isinstance(part, str):
                out.append(part)
                continue
            if part.name not in values:
                raise TemplateError(
                    f"{self.name} line {part.line}: no value for placeholder {{{part.name}}}")
            out.append(_format_value(part, values[part.name], self.name))
        return "".join(out)


def _parse_template(text: str, name: str) -> list:
    parts: list = []
    literal: list[str] = []
    i, n = 0, len(text)
    line, line_start = 1, 0

    def where(pos: int) -> str:
        return f"{name} line {line}, column {pos - line_start + 1}"

    while i < n:
        ch = text[i]
        if ch == "\n":
            literal.append(ch)
            i += 1
            line, line_start = line + 1, i
        elif ch == "{" and text.startswith("{{", i):
            literal.append("{")
            i += 2
        elif ch == "}" and text.startswith("}}", i):
            literal.append("}")
            i += 2
        elif ch == "}":
            raise TemplateError(f"{where(i)}: a single '}}'; write '}}}}' for a literal brace")
        elif ch == "{":
            end = i + 1
            while end < n and text[end] not in "{}\n":
                end += 1
            if end >= n or text[end] != "}":
                raise TemplateError(
                    f"{where(i)}: '{{' without its closing '}}' on the same line; "
                    "write '{{' for a literal brace")
            body = text[i + 1:end]
            field_name, _, spec = body.partition(":")
            field_name = field_name.strip()
            if not field_name.isidentifier():
                raise TemplateError(
                    f"{where(i)}: '{{{body}}}' is not a placeholder: a placeholder is "
                    "{name} or {name:format} with a name of letters, digits and underscores; "
                    "write '{{' and '}}' for literal braces")
            if not _spec_usable(spec):
                raise TemplateError(
                    f"{where(i)}: '{spec}' in {{{body}}} is not a format specification "
                    "for a number or a text")
            if literal:
                parts.append("".join(literal))
                literal = []
            parts.append(_Field(field_name, spec, line, i - line_start + 1))
            i = end + 1
        else:
            literal.append(ch)
            i += 1
    if literal:
        parts.append("".join(literal))
    return parts


def _spec_usable(spec: str) -> bool:
    for probe in (1.5, 1, "x"):
        try:
            format(probe, spec)
            return True
        except (ValueError, TypeError):
            pass
    return False


def _format_value(field: _Field, value: Any, name: str) -> str:
    where = f"{name} line {field.line}, placeholder {{{field.name}}}"
    if value is None or (isinstance(value, float) and not math.isfinite(value)):
        raise TemplateError(f"{where}: the value is {value!r}; an input needs a finite number")
    try:
        if isinstance(value, (int, float)) and not isinstance(value, bool) and not field.spec:
            text = repr(value) if isinstance(value, float) else str(int(value))
        else:
            text = format(value, field.spec)
    except (ValueError, TypeError) as exc:
        raise TemplateError(f"{where}: cannot format {value!r} as '{field.spec}': {exc}") from None
    if "\n" in text or "\r" in text:
        raise TemplateError(f"{where}: the value {value!r} holds a line break")
    return text


# ---------------------------------------------------------------------------
# Summary rows


def _plain(name: str) -> str:
    """A column name without its unit, lower case, words split by blanks."""
    name = str(name)
    for opening in ("[", "("):
        if opening in name:
            name = name[: name.index(opening)]
    return " ".join(name.replace("_", " ").replace("-", " ").lower().split())


def _extreme(values: np.ndarray) -> tuple[float, int] | None:
    """The value of largest magnitude (the first one on a tie) and its position."""
    values = np.asarray(values, dtype=float)
    magnitude = np.abs(values)
    if not len(values) or np.isnan(magnitude).all():
        return None
    where = int(np.nanargmax(magnitude))
    return float(values[where]), where


def _value(obj: Any, name: str, default: Any = None) -> Any:
    if isinstance(obj, Mapping):
        return obj.get(name, default)
    return getattr(obj, name, default)


def _table(problem: Any, name: str) -> tuple[Mapping[str, np.ndarray], Mapping[str, str]]:
    """A table of a problem ("stations", "tiebacks"): its columns by name
    and their units.

    A tolven.Problem gives its columns as arrays without building a
    DataFrame (that halves the time a row takes). Anything else gives the
    table as a DataFrame (or a list of rows) with tolven.Problem's column
    names and their units in ``.attrs["units"]``.
    """
    columns = getattr(problem, "columns", None)
    if callable(columns):
        table = columns(name)
        return table, {column: problem.unit(column, name) for column in table}
    table = _value(problem, name)
    if table is None:
        return {}, {}
    if not isinstance(table, pd.DataFrame):
        table = pd.DataFrame([t if isinstance(t, Mapping) else vars(t) for t in table])
    return {column: table[column].to_numpy() for column in table.columns}, table.attrs.get("units", {})


# Worse end states first: the end state of a variant is the first of these
# that any of its problems reached.
_STATE_ORDER = ("NOT_SOLVED", "ITLIMIT", "MAXDEFL", "SINGLE", "CLOSED")


def _state_name(state: Any) -> str:
    name = getattr(state, "name", None) or str(state)
    return name.rsplit(".", 1)[-1]


def _warning_text(problem: Any, finding: Any) -> str:
    """A warning in one line: "problem 1, line 15: tie-back 2 at ..."."""
    where = f"problem {_value(finding, 'problem', _value(problem, 'number', '?'))}"
    line = _value(finding, "line", 0)
    if line:
        where += f", line {line}"
    return f"{where}: {_value(finding, 'message', '')}"


def summary_row(result: Any) -> dict[str, Any]:
    """The summary of one analysis: end state, iterations, the number of
    warnings and the first of them, largest deflection and moment with
    their depths, tie-back forces.

    Over the problems of an input (construction stages) the row holds the
    envelope: the value of largest magnitude over every solved problem, with
    its sign, and the depth where it occurs; each tie-back's force of largest
    magnitude; the most iterations; the end state CLOSED when every problem
    closed, else the worst end state of any problem (NOT_SOLVED, ITLIMIT,
    MAXDEFL, SINGLE). Columns are named by their quantity ("max moment",
    "max moment depth", "tie-back 1 force") in every unit system; ``units``
    holds their units as the station and tie-back tables give them.
    """
    problems = list(_value(result, "problems", []) or [])
    row: dict[str, Any] = {PROBLEMS: len(problems)}
    states = [_state_name(_value(p, "end_state", "NOT_SOLVED")) for p in problems]
    row[END_STATE] = min(states, key=lambda s: _STATE_ORDER.index(s) if s in _STATE_ORDER else -1,
                         default="NOT_SOLVED")
    iterations = [int(_value(p, "iterations", 0) or 0) for p in problems]
    row[ITERATIONS] = max(iterations, default=0)
    warned = [(p, f) for p in problems for f in (_value(p, "findings", []) or [])
              if _value(f, "severity", "warning") == "warning"]
    row[WARNINGS] = len(warned)
    row[FIRST_WARNING] = _warning_text(*warned[0]) if warned else None

    extremes: dict[str, tuple[float, float]] = {}  # value, depth
    forces: dict[str, float] = {}
    units: dict[str, str] = {}
    errors = []
    for problem in problems:
        stations, unit = _table(problem, "stations")
        for quantity in ("deflection", "moment"):
            found = _extreme(stations[quantity]) if quantity in stations else None
            if found is None:
                continue
            if quantity not in extremes or abs(found[0]) > abs(extremes[quantity][0]):
                at = float(stations["depth"][found[1]]) if "depth" in stations else math.nan
                extremes[quantity] = (found[0], at)
                units[f"max {quantity}"] = unit.get(quantity, "")
                units[f"max {quantity} depth"] = unit.get("depth", "")
        tiebacks, unit = _table(problem, "tiebacks")
        if "force_per_tie_back" in tiebacks:
            column = tiebacks["force_per_tie_back"]
            for k in range(len(column)):
                label = int(tiebacks["number"][k]) if "number" in tiebacks else k + 1
                key = f"tie-back {label} force"
                value = float(column[k])
                if key not in forces or abs(value) > abs(forces[key]):
                    forces[key] = value
                    units[key] = unit.get("force_per_tie_back", "")
        stop = _value(problem, "error_stop") or ""
        if stop:
            errors.append(f"problem {_value(problem, 'number', '?')}: error stop: {stop}")

    for quantity, (value, at) in extremes.items():
        row[f"max {quantity}"] = value
        row[f"max {quantity} depth"] = at
    row.update(forces)
    if errors:
        row[ERROR] = "; ".join(errors)
    if units:
        row[UNITS] = units
    return row


# ---------------------------------------------------------------------------
# Variants


class _FromTemplate:
    """Makes the input of a variant from a template (sent to the workers)."""

    def __init__(self, template: Template):
        self.template = template

    def __call__(self, params: Mapping[str, Any]) -> str:
        return self.template.expand(params)


class _FromFunction:
    def __init__(self, function: Callable[..., str]):
        self.function = function

    def __call__(self, params: Mapping[str, Any]) -> str:
        text = self.function(**params)
        if not isinstance(text, str):
            raise TypeError(f"the input function returned {type(text).__name__}, not the input text")
        return text


def _given_text(params: Mapping[str, Any]) -> str:
    return params[_TEXT]


_TEXT = "input text"


def _as_template(source: Any) -> Template:
    if isinstance(source, Template):
        return source
    if isinstance(source, os.PathLike):
        return Template.from_file(source)
    if isinstance(source, str) and "\n" not in source and len(source) < 4096:
        try:
            is_file = Path(source).is_file()
        except OSError:
            is_file = False
        if is_file:
            return Template.from_file(source)
    if isinstance(source, str):
        return Template(source)
    raise TypeError(
        "a study needs a template (input text with {placeholders}, a Template or a path), "
        f"a function returning input texts, or a list of input texts; got {type(source).__name__}")


def _variants(source: Any, values: Any) -> tuple[Callable, pd.DataFrame | None, list[dict]]:
    """The maker of input texts, the table of parameters (None for a list
    of input texts) and the records the maker takes, one per variant."""
    if values is None:
        if isinstance(source, Sequence) and not isinstance(source, str):
            texts = list(source)
            bad = [k for k, t in enumerate(texts) if not isinstance(t, str)]
            if bad:
                raise TypeError(f"variant {bad[0]} of the list of input texts is not text")
            return _given_text, None, [{_TEXT: t} for t in texts]
        raise TypeError("a template or an input function needs a table of values")
    if isinstance(values, pd.DataFrame):
        table = values
    elif isinstance(values, Mapping):
        table = pd.DataFrame(values)
    else:
        table = pd.DataFrame(list(values))
    if table.columns.has_duplicates:
        raise ValueError("the table of values has columns of the same name")
    clash = [c for c in table.columns if _plain(c) in (END_STATE, ITERATIONS, PROBLEMS, WARNINGS, FIRST_WARNING, ERROR)]
    if clash:
        raise ValueError(f"value columns {clash} have the names of summary columns; rename them")
    if isinstance(source, Input):
        make: Callable = FromModel(source, table.columns)
    elif callable(source) and not isinstance(source, Template):
        make = _FromFunction(source)
    else:
        template = _as_template(source)
        template.check_columns(table.columns)
        make = _FromTemplate(template)
    return make, table, table.to_dict("records")


class _Job:
    """What every task of a study needs: how to make the input text of a
    variant, how to analyse it and what to add to its row. (An object, not
    a tuple: Dask would take a tuple that starts with a function for a
    task of its own.)"""

    def __init__(self, make: Callable, analyse: Callable | None, summarise: Callable | None,
                 timeout: float | None = None, strict: bool = False):
        self.make, self.analyse, self.summarise = make, analyse, summarise
        self.timeout = timeout
        self.strict = strict

    def run(self, params: Mapping[str, Any]) -> dict[str, Any]:
        analyse = self.analyse
        if analyse is None:
            from tolven import analyse  # in a worker: the engine of its own process
        try:
            text = self.make(params)
            # A variant past its time limit raises AnalysisCancelled: an error row.
            result = analyse(text) if self.timeout is None else analyse(text, timeout=self.timeout)
            row = summary_row(result)
            if self.summarise is not None:
                row.update(self.summarise(result))
            count = row.get(WARNINGS, 0)
            if self.strict and count and not row.get(ERROR):
                row[ERROR] = f"{count} warning{'' if count == 1 else 's'} (strict): {row[FIRST_WARNING]}"
            return row
        except Exception as exc:  # a failed variant is a row with its error
            return {ERROR: f"{type(exc).__name__}: {exc}"}


def _run_chunk(job: _Job, records: list[dict[str, Any]]) -> list[dict[str, Any]]:
    """Runs the variants of one task (in a worker)."""
    _keep_heap_memory()
    return [job.run(params) for params in records]


# Large blocks kept on the heap: below this size malloc takes no fresh pages
# from the system, and freed memory goes back only beyond the trim size.
MMAP_THRESHOLD = 32 * 1024 * 1024
TRIM_THRESHOLD = 64 * 1024 * 1024


def _keep_heap_memory() -> None:
    """Undoes MALLOC_TRIM_THRESHOLD_ in this process.

    Dask's nannies start their workers with MALLOC_TRIM_THRESHOLD_=65536 so
    that freed memory goes back to the system. Any fixed trim threshold also
    stops glibc from raising its mmap threshold, so every block of an
    analysis's working storage is mapped and unmapped afresh: an analysis
    then takes ten times as long, in page faults. Heap blocks up to 32 MiB
    and a 64 MiB trim threshold give back the speed of a plain process.
    """
    if "MALLOC_TRIM_THRESHOLD_" not in os.environ or not sys.platform.startswith("linux"):
        return
    try:
        import ctypes

        libc = ctypes.CDLL("libc.so.6")
        m_trim_threshold, m_mmap_threshold = -1, -3  # from malloc.h
        libc.mallopt(m_mmap_threshold, MMAP_THRESHOLD)
        libc.mallopt(m_trim_threshold, TRIM_THRESHOLD)
    except (OSError, AttributeError):
        pass  # not glibc: nothing to undo


def chunk_bounds(count: int, size: int) -> list[tuple[int, int]]:
    """Start and end of each chunk of ``size`` variants out of ``count``."""
    if size < 1:
        raise ValueError(f"a chunk holds at least one variant, not {size}")
    return [(start, min(start + size, count)) for start in range(0, count, size)]


def auto_chunk_size(count: int, workers: int) -> int:
    """TASKS_PER_WORKER tasks per worker, at most MAX_CHUNK variants each."""
    return max(1, min(MAX_CHUNK, math.ceil(count / (TASKS_PER_WORKER * max(1, workers)))))


# ---------------------------------------------------------------------------
# Execution


def _progress_bar(show: bool | None, total: int, how: str):
    """The progress line, headed by how the study runs and why."""
    if show is None:
        show = sys.stderr.isatty()
    if not show:
        return None
    try:
        from tqdm import tqdm
    except ImportError:
        return _TextProgress(total, f"tolven study ({how})")
    return tqdm(total=total, unit="variant", desc=f"tolven study ({how})", smoothing=0.1)


class _TextProgress:
    """A plain progress line on the error stream when tqdm is missing."""

    def __init__(self, total: int, desc: str):
        self.total, self.done, self.desc = total, 0, desc

    def set_description(self, desc: str) -> None:
        self.desc = desc

    def update(self, n: int) -> None:
        self.done += n
        sys.stderr.write(f"\r{self.desc}: {self.done}/{self.total} variants")
        sys.stderr.flush()

    def close(self) -> None:
        sys.stderr.write("\n")


def _run_serial(job, records, bounds, progress, collect):
    for start, end in bounds:
        collect(start, _run_chunk(job, records[start:end]))
        if progress is not None:
            progress.update(end - start)


def _run_threads(job, records, bounds, workers, progress, collect):
    from concurrent.futures import ThreadPoolExecutor, as_completed

    with ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(_run_chunk, job, records[a:b]): (a, b) for a, b in bounds}
        try:
            for future in as_completed(futures):
                start, end = futures[future]
                collect(start, future.result())
                if progress is not None:
                    progress.update(end - start)
        except BaseException:
            for future in futures:
                future.cancel()
            raise


def _worker_count(client) -> int:
    info = client.scheduler_info().get("workers", {})
    return sum(int(w.get("nthreads", 1)) for w in info.values()) or 1


class ClusterStartError(RuntimeError):
    """A local Dask cluster that got no worker process."""


def _unimportable_main() -> str | None:
    """The main module's file when worker processes cannot import it (a
    script fed on standard input): each worker of a local cluster starts by
    importing it, fails and is started again, forever."""
    main = sys.modules.get("__main__")
    path = getattr(main, "__file__", None)
    if getattr(main, "__spec__", None) is None and path and not os.path.isfile(path):
        return path
    return None


def _start_local_cluster(workers: int):
    """A local cluster of ``workers`` processes and its client, once its
    workers have come (or some of them within CLUSTER_START_SECONDS)."""
    import logging

    from distributed import Client, LocalCluster

    main = _unimportable_main()
    if main is not None:
        raise ClusterStartError(
            f"a local Dask cluster cannot start: its worker processes import the main module, "
            f"and {main} is no file (run the study from a script file, or with executor='threads')")
    cluster = LocalCluster(n_workers=0, threads_per_worker=1, processes=True, dashboard_address=None,
                           scheduler_kwargs=NO_DASHBOARD, silence_logs=logging.ERROR)
    client = Client(cluster)
    try:
        cluster.scale(workers)
        try:
            client.wait_for_workers(workers, timeout=CLUSTER_START_SECONDS)
        except TimeoutError:
            if not client.nthreads():
                raise ClusterStartError(
                    f"the local Dask cluster got none of its {workers} worker processes within "
                    f"{CLUSTER_START_SECONDS:.0f} s") from None
    except BaseException:
        _close_quietly(client, cluster)
        raise
    return cluster, client


def _close_quietly(client, cluster) -> None:
    """Closes a local cluster; one whose workers never came may fail to."""
    for closing in (client, cluster):
        if closing is not None:
            try:
                closing.close(timeout=10)
            except Exception:  # a close that fails leaves nothing to keep
                pass


class _NoWorkerLeft(Exception):
    """The cluster had no worker for CLUSTER_START_SECONDS while tasks waited."""


def _finished(pending, client, poll: float = 0.01):
    """The futures of ``pending`` (a distributed.as_completed, which may grow
    while this runs) as they finish. A cluster left without any worker for
    CLUSTER_START_SECONDS ends the wait with _NoWorkerLeft: a worker that a
    variant killed is normally started again, but nothing else would end
    the wait when it is not."""
    idle_since = None
    checked = time.monotonic()
    while not pending.is_empty():
        batch = pending.next_batch(block=False)
        if batch:
            idle_since = None
            yield from batch
            continue
        time.sleep(poll)
        now = time.monotonic()
        if now - checked < 1.0:
            continue
        checked = now
        if client.nthreads():
            idle_since = None
        elif idle_since is None:
            idle_since = now
        elif now - idle_since > CLUSTER_START_SECONDS:
            raise _NoWorkerLeft(
                f"no Dask worker was left to run the variant for {CLUSTER_START_SECONDS:.0f} s")


def _run_dask(job, records, chunk_size, scheduler, workers, progress, collect):
    from distributed import Client, KilledWorker, as_completed
    from distributed.protocol.pickle import dumps

    own_cluster = own_client = None
    if not records:
        return workers or 0
    try:
        dumps(job)
    except Exception as exc:
        raise TypeError(f"the study cannot be sent to Dask workers: {exc}") from exc
    futures: dict = {}
    singles: dict = {}
    try:
        if scheduler is None:
            own_cluster, client = _start_local_cluster(workers or os.cpu_count() or 1)
            own_client = client
        elif isinstance(scheduler, Client):
            client = scheduler
        else:
            client = own_client = Client(scheduler)
        size = chunk_size or auto_chunk_size(len(records), _worker_count(client))
        bounds = chunk_bounds(len(records), size)
        for start, end in bounds:
            future = client.submit(_run_chunk, job, records[start:end], pure=False)
            futures[future] = (start, end)
        # A task that fails was lost with its worker (the variants' own
        # errors are rows): its variants run again, each as a task of its
        # own; one that is lost again gets a last chance alone, after all
        # the others, so that a variant that kills its worker takes no
        # other variant with it.
        last_chance: list[int] = []
        pending = as_completed(list(futures))
        try:
            for future in _finished(pending, client):
                start, end = futures.pop(future, None) or singles.pop(future)
                try:
                    rows = future.result()
                except Exception as exc:
                    future.release()
                    if end - start > 1:
                        for k in range(start, end):
                            single = client.submit(_run_chunk, job, records[k:k + 1], pure=False)
                            singles[single] = (k, k + 1)
                            pending.add(single)
                        continue
                    if isinstance(exc, KilledWorker):
                        last_chance.append(start)
                        continue
                    rows = [{ERROR: f"{type(exc).__name__}: {exc}"}]
                else:
                    future.release()
                collect(start, rows)
                if progress is not None:
                    progress.update(end - start)
        except _NoWorkerLeft as exc:
            client.cancel(list(futures) + list(singles))
            for start, end in sorted(list(futures.values()) + list(singles.values())):
                collect(start, [{ERROR: str(exc)} for _ in range(start, end)])
                if progress is not None:
                    progress.update(end - start)
            futures.clear()
            singles.clear()
        for k in sorted(last_chance):
            for _ in range(LAST_CHANCES):
                try:  # the lost workers may not all come back: never wait for none
                    client.wait_for_workers(1, timeout=CLUSTER_START_SECONDS)
                except TimeoutError:
                    rows = [{ERROR: f"no Dask worker was left to run the variant for {CLUSTER_START_SECONDS:.0f} s"}]
                    break
                future = client.submit(_run_chunk, job, records[k:k + 1], pure=False)
                try:
                    for done in _finished(as_completed([future]), client):
                        rows = done.result()
                except _NoWorkerLeft as exc:
                    client.cancel([future])
                    rows = [{ERROR: str(exc)}]
                    lost = False
                except Exception as exc:
                    rows = [{ERROR: f"{type(exc).__name__}: {exc}"}]
                    lost = isinstance(exc, KilledWorker)
                else:
                    lost = False
                future.release()
                if not lost:
                    break
            collect(k, rows)
            if progress is not None:
                progress.update(1)
        return _worker_count(client)
    except BaseException:
        if own_client is None and (futures or singles):
            client.cancel(list(futures) + list(singles))  # a cluster that is not ours goes on
        raise
    finally:
        if own_client is not None:
            _close_quietly(own_client, own_cluster)


def _check_output(output: str | os.PathLike | None) -> Path | None:
    if output is None:
        return None
    path = Path(output)
    suffix = path.suffix.lower()
    if suffix == ".csv":
        return _can_create(path)
    if suffix in (".parquet", ".pq"):
        import importlib.util

        if not any(importlib.util.find_spec(m) for m in ("pyarrow", "fastparquet")):
            raise ImportError(
                f"cannot write {path}: pandas writes Parquet only with the pyarrow or the "
                "fastparquet package, and neither is installed (Debian bookworm packages "
                "neither); write CSV instead (a name ending in .csv)")
        return _can_create(path)
    raise ValueError(f"cannot write {path}: the name of the results file ends in .csv or .parquet")


def _can_create(path: Path) -> Path:
    """The results file, once it is known to be writable: a study must not
    run for hours to find that out at its end."""
    existed = path.exists()
    try:
        with open(path, "ab"):
            pass
    except OSError as exc:
        raise OSError(exc.errno, f"cannot write the results to {path}: {exc.strerror}; the study was not "
                      "started", str(path)) from None
    if not existed:
        path.unlink(missing_ok=True)
    return path


def _execute(executor, job, records, chunk_size, scheduler, workers, bar, collect) -> int:
    """Runs the variants with the executor named; returns the workers used."""
    if executor == "dask":
        return _run_dask(job, records, chunk_size, scheduler, workers, bar, collect)
    used_workers = 1 if executor == "serial" else (workers or os.cpu_count() or 1)
    size = chunk_size or (auto_chunk_size(len(records), used_workers) if executor == "threads"
                          else max(1, min(MAX_CHUNK, len(records) // 100 or 1)))
    bounds = chunk_bounds(len(records), size)
    if executor == "serial":
        _run_serial(job, records, bounds, bar, collect)
    else:
        _run_threads(job, records, bounds, used_workers, bar, collect)
    return used_workers


def _choose_executor(job, records, workers, collect) -> tuple[str, str, int]:
    """The executor of a study that names none, why, and how many of the
    first variants were analysed (serially, timed) to choose it. The
    variants are timed by the processor time they take, which a loaded
    machine does not stretch as it does the time on the clock."""
    begun, processor = time.perf_counter(), time.thread_time()
    done = 0
    while done < min(len(records), PROBE_VARIANTS) and time.perf_counter() - begun < PROBE_SECONDS:
        collect(done, _run_chunk(job, records[done:done + 1]))
        done += 1
    seconds = (time.thread_time() - processor) / max(done, 1) * (len(records) - done)
    cores = workers or os.cpu_count() or 1
    if seconds < SERIAL_SECONDS or cores == 1:
        return "serial", f"serial: {_about(seconds)} of analyses", done
    if seconds < CLUSTER_PAYOFF_SECONDS:
        return "threads", f"{cores} threads: {_about(seconds)} of analyses, too few for a cluster", done
    import importlib.util

    if importlib.util.find_spec("distributed") is None:
        return "threads", f"{cores} threads: Dask's distributed is not installed", done
    main = _unimportable_main()
    if main is not None:
        return "threads", f"{cores} threads: a local cluster's workers cannot import {main}", done
    from distributed.protocol.pickle import dumps

    try:
        dumps(job)
    except Exception:  # the study's functions stay in this process
        return "threads", f"{cores} threads: the study cannot be sent to worker processes", done
    return "dask", f"local Dask cluster of {cores} workers: {_about(seconds)} of analyses", done


def _about(seconds: float) -> str:
    return f"about {seconds:.1f} s" if seconds < 10 else f"about {seconds:.0f} s"


def study(source: Any, values: Any = None, *, executor: str | None = None, scheduler: Any = None,
          workers: int | None = None, chunk_size: int | None = None, progress: bool | None = None,
          output: str | os.PathLike | None = None, summarise: Callable[[Any], Mapping] | None = None,
          analyse: Callable[[str], Any] | None = None, timeout: float | None = None,
          strict: bool = False) -> pd.DataFrame:
    """Analyses many variants of an input and returns one summary row per variant.

    source: the variants' input. An input model (``tolven.Input``) whose
        fields the columns of ``values`` name by path
        (``{"tiebacks[0].depth": [...]}``, see ``tolven.model_study``); or a template (input text with placeholders
        ``{name}`` or ``{name:format}``, a ``Template``, or the path of a
        template file) filled from each row of ``values``; or a function
        called with a row's values as keyword arguments that returns the
        input text; or a list of input texts (then ``values`` is left out).
    values: the table of values, one row per variant: a DataFrame (its index
        becomes the index of the results), a list of dicts, or a dict of
        columns. Its columns come first in the results.
    executor: "dask": a Dask distributed cluster; without ``scheduler`` a
        local cluster of ``workers`` processes (default: one per core) is
        started and closed again. "threads": ``workers`` threads of this
        process (the engine runs outside the interpreter lock; an
        ``analyse`` function that crashes the interpreter, a fault in
        compiled code or os._exit, takes this process and the study with
        it: only "dask" keeps such a variant to an error row). "serial":
        one variant after the other in this process. None (default): chosen
        from the time the analyses would take one after the other,
        estimated from the first variants: serial below SERIAL_SECONDS,
        threads below CLUSTER_PAYOFF_SECONDS, a local cluster beyond (threads
        when Dask is not installed, or when the main module is no file the
        workers can import); with ``scheduler`` always that cluster.
    scheduler: the address of a running Dask distributed scheduler
        ("tcp://host:8786") or a ``distributed.Client``; its workers must be
        able to import ``tolven``.
    chunk_size: variants per task (default: about four tasks per worker, at
        most MAX_CHUNK variants each).
    progress: show a progress bar on the error stream (default: when it is
        a terminal).
    output: also write the results to this file: ``.csv``, or ``.parquet``
        when pandas has a Parquet engine. Before the study runs the file is
        checked (its name, the engine, that it can be created: OSError at
        once); a file that fails when the results are written gives a
        RuntimeWarning, and the results are returned all the same.
    summarise: a function of the analysis result returning further columns
        of the row (a dict), for example the toe deflection.
    analyse: the function that analyses one input text (default
        ``tolven.analyse``).
    timeout: seconds each variant's analysis may take; a variant past them
        is cancelled and becomes a row whose ``error`` says so
        (``AnalysisCancelled``). Given to ``analyse`` as ``timeout=``.
    strict: True counts a variant with warnings (values that read but likely
        give a wrong answer) as failed: its row keeps its results and its
        ``error`` names the warnings. Either way the ``warnings`` column
        counts them and ``first warning`` gives the first, with its problem
        and line.

    A variant that fails (an input fault, a stop, a value that cannot stand
    in the template, a worker that died) is a row whose ``error`` column
    holds the message; ``error`` is None for a variant without error.
    Template faults that concern every variant (a brace out of place, a
    placeholder that no column fills) raise TemplateError before anything
    runs. The results' ``attrs`` hold the executor, the workers, the seconds
    the analyses took and the variants per second, and ``executor_choice``
    (which executor and why, as the progress line shows it).
    """
    if executor is not None and executor not in EXECUTORS:
        raise ValueError(f"executor is one of {', '.join(EXECUTORS)}, not {executor!r}")
    if scheduler is not None and executor not in (None, "dask"):
        raise ValueError("a scheduler address goes with executor='dask'")
    if workers is not None and workers < 1:
        raise ValueError(f"workers must be 1 or more, not {workers}")
    if chunk_size is not None and chunk_size < 1:
        raise ValueError(f"chunk_size must be 1 or more, not {chunk_size}")
    path = _check_output(output)
    make, table, records = _variants(source, values)
    if timeout is not None and not timeout > 0:
        raise ValueError(f"timeout must be a number of seconds above 0, not {timeout}")
    job = _Job(make, analyse, summarise, timeout, strict)
    rows: list[dict[str, Any] | None] = [None] * len(records)

    def collect(start: int, chunk_rows: list[dict[str, Any]]) -> None:
        rows[start:start + len(chunk_rows)] = chunk_rows

    begun = time.perf_counter()
    done = 0
    chosen = executor is None and scheduler is None
    if executor is not None:
        how = f"{executor}, as named"
    elif scheduler is not None:
        executor, how = "dask", "Dask, the scheduler named"
    else:
        executor, how, done = _choose_executor(job, records, workers, collect)
    bar = _progress_bar(progress, len(records), how)

    def collect_rest(start: int, chunk_rows: list[dict[str, Any]]) -> None:
        collect(done + start, chunk_rows)

    try:
        if bar is not None and done:
            bar.update(done)
        try:
            used_workers = _execute(executor, job, records[done:], chunk_size, scheduler, workers, bar,
                                    collect_rest)
        except ClusterStartError as exc:
            if not chosen:
                raise
            warnings.warn(f"{exc}; the study runs on threads instead", RuntimeWarning, stacklevel=2)
            executor, how = "threads", f"threads: {exc}"
            if bar is not None:
                bar.set_description(f"tolven study ({how})")
            used_workers = _execute(executor, job, records[done:], chunk_size, None, workers, bar,
                                    collect_rest)
    finally:
        if bar is not None:
            bar.close()
    seconds = time.perf_counter() - begun

    results = _frame(table, rows)
    results.attrs.update(executor=executor, executor_choice=how, workers=used_workers, seconds=seconds,
                         variants_per_second=len(records) / seconds if seconds > 0 else math.nan)
    if path is not None:
        try:
            if path.suffix.lower() == ".csv":
                results.to_csv(path)
            else:
                results.to_parquet(path)
        except OSError as exc:  # the results are not lost with the file
            warnings.warn(f"the results could not be written to {path} ({exc}); they are returned only",
                          RuntimeWarning, stacklevel=2)
    return results


def _frame(table: pd.DataFrame | None, rows: list) -> pd.DataFrame:
    """The results: the parameters, then the summary columns in a fixed
    order (end state, iterations, problems, maxima, tie-backs, further
    columns), the error last; ``.attrs["units"]`` the units of the summary
    columns."""
    rows = [r if r is not None else {ERROR: "the variant was never run"} for r in rows]
    units: dict[str, str] = {}
    for row in rows:
        units.update(row.pop(UNITS, None) or {})
    keys: list[str] = []
    for row in rows:
        for key in row:
            if key not in keys:
                keys.append(key)

    def rank(key: str) -> tuple:
        plain = _plain(key)
        order = [END_STATE, ITERATIONS, PROBLEMS, WARNINGS, FIRST_WARNING, "max deflection",
                 "max deflection depth", "max moment", "max moment depth"]
        if plain in order:
            return (0, order.index(plain), 0, "")
        if plain.startswith("tie back ") and plain.endswith(" force"):
            number = plain.split()[2]
            return (1, int(number) if number.isdigit() else 0, 0, key)
        if plain == ERROR:
            return (3, 0, 0, "")
        return (2, 0, 0, "")

    for key in (END_STATE, ITERATIONS, PROBLEMS, WARNINGS, FIRST_WARNING, ERROR):
        if key not in keys:
            keys.append(key)
    keys.sort(key=rank)  # stable: further columns keep their order
    summary = pd.DataFrame.from_records(rows, columns=keys)
    summary[ERROR] = summary[ERROR].astype(object).where(summary[ERROR].notna(), None)
    summary[FIRST_WARNING] = summary[FIRST_WARNING].astype(object).where(summary[FIRST_WARNING].notna(), None)
    summary.attrs["units"] = units
    if table is None:
        summary.index = pd.RangeIndex(len(rows), name="variant")
        return summary
    summary.index = table.index
    if summary.index.name is None:
        summary.index.name = "variant"
    params = table.copy()
    params.index = summary.index
    results = pd.concat([params, summary], axis=1)
    results.attrs["units"] = units
    return results
