"""Factor of safety by strength reduction, and embedment design on it.

The soil's strength parameters are divided by a factor F in every soil layer
record of the input (cohesion, undrained or rock strength S / F; the
friction angle becomes atan(tan(PHI) / F)); the earth pressures and p-y
curves are generated again from the reduced soil and every problem (stage)
is analysed afresh. F is the largest factor for which every stage still
closes within its allowable deflection (CLOSED or SINGLE; MAXDEFL, ITLIMIT
or a stop count as failure), found by doubling and then bisection.

:func:`design_embedment` finds the shortest wall (tip depth) for which every
stage reaches a target F (and, when given, a deflection limit), scanning
tip depths as a study (``tolven.study``: Dask, threads or serial) and
refining the bracket by bisection; it returns the curve of F against the
tip depth with the chosen tip and its margin.

What is not checked: anchor pull-out, basal heave, global stability,
hydraulic failure, axial load and buckling of the wall (see NOT_CHECKED).
"""

from __future__ import annotations

import math
from typing import Any

import pandas as pd

CEILING = 10.0  # F above this is reported as more than CEILING
TOLERANCE = 0.005  # relative width of the final bracket

NOT_CHECKED = ("anchor pull-out (grout-ground bond), anchor tendon and head, basal heave, global (overall) "
               "stability, hydraulic failure and piping, axial load and buckling of the wall, combined bending "
               "and axial stress, local buckling of the section, the deflection tolerable by neighbouring structures")

METHOD = ("strength reduction: S (cohesion, undrained or rock strength) / F and tan(PHI) / F in every soil layer, "
          "earth pressures and p-y curves generated again, F the largest for which every stage closes within the "
          "allowable deflection")


def _text(source) -> bytes:
    from . import _source_bytes
    return _source_bytes(source)[0]


def _closes(data: bytes):
    """(every stage closed, first failing problem number, its end state)."""
    from . import _core
    from .result import Result
    result = Result(_core.analyse(data, None, None))
    for p in result.problems:
        if p.end != "completed" or p.end_state not in ("CLOSED", "SINGLE"):
            return False, p.number, p.end_state if p.end == "completed" else p.end
    return bool(result.problems), 0, ""


def factor_of_safety(source, *, ceiling: float = CEILING, tolerance: float = TOLERANCE) -> dict:
    """Factor of safety of an input (text, bytes or path) by strength reduction.

    Returns a dict: ``factor`` (None when even F = 1 fails or the soil cannot
    be reduced), ``above_ceiling``, ``governing_problem`` and
    ``governing_end`` (the stage that fails first beyond F and how),
    ``trials`` (list of (F, holds)), ``fault``, ``method`` and
    ``not_checked``.
    """
    from . import _core
    data = _text(source)
    out = {"factor": None, "above_ceiling": False, "governing_problem": 0, "governing_end": "", "trials": [],
           "fault": "", "method": METHOD, "not_checked": NOT_CHECKED}

    def trial(f):
        holds, problem, end = _closes(_core.strength_variant(data, f))
        out["trials"].append((f, holds))
        return holds, problem, end

    try:
        holds, problem, end = trial(1.0)
    except ValueError as err:
        out["fault"] = str(err)
        return out
    if not holds:
        out.update(governing_problem=problem, governing_end=end,
                   fault=f"problem {problem} does not close with the soil as given ({end})")
        return out
    low, high, failed = 1.0, None, None
    f = 2.0
    while high is None:
        tried = min(f, ceiling)
        holds, problem, end = trial(tried)
        if not holds:
            high, failed = tried, (problem, end)
        else:
            low = tried
            if tried >= ceiling:
                out.update(factor=ceiling, above_ceiling=True)
                return out
        f *= 2.0
    while high - low > tolerance * low:
        mid = 0.5 * (low + high)
        holds, problem, end = trial(mid)
        if holds:
            low = mid
        else:
            high, failed = mid, (problem, end)
    out.update(factor=low, governing_problem=failed[0], governing_end=failed[1])
    return out


# Run in the study's workers: the analysis with its factor of safety.
def _analyse_with_safety(text):
    from . import analyse
    try:
        result = analyse(text)
    except Exception as err:  # noqa: BLE001 - a wall that does not read still gets its row
        result = getattr(err, "result", None)
        if result is None:
            raise
    result.safety = factor_of_safety(text)
    return result


def _safety_columns(result) -> dict:
    s = result.safety
    deflection = max((abs(p.maxima["deflection"]["value"]) for p in result.problems if p.maxima), default=math.nan)
    return {"factor of safety": s["factor"] if s["factor"] is not None else math.nan,
            "above ceiling": s["above_ceiling"], "governing problem": s["governing_problem"],
            "largest deflection": deflection}


def design_embedment(source, *, target: float = 1.5, max_deflection: float | None = None, points: int = 16,
                     executor: str = "threads", workers: int | None = None, scheduler: Any = None) -> pd.DataFrame:
    """The shortest wall (tip depth) for which every stage reaches the factor
    of safety ``target`` and, when given, keeps its largest deflection within
    ``max_deflection`` (the engine's deflection unit: in or m).

    Tip depths from a fifth of the given wall's length to twice it
    (``points`` of them) are analysed as a study on ``executor`` ("threads",
    "serial" or "dask", with ``workers`` and ``scheduler`` as for
    ``tolven.study``), then the bracket around the shortest tip that meets
    the limits is halved down to one increment. Returns the curve as a
    DataFrame (``increments``, ``tip``, ``factor of safety``, ``largest
    deflection``, ``meets``), sorted by tip; ``.attrs`` holds ``units``
    (``tip`` in ft or m, ``largest deflection`` in the engine's unit),
    ``chosen`` (the row of the chosen tip or None), ``margin`` (F at the
    chosen tip less the target), ``method`` and ``not_checked``.
    """
    from . import _core
    from .study import study
    data = _text(source)
    increments, h, units = _core.wall_length(data)
    scale = 12.0 if units == 1 else 1.0
    low, high = max(2, increments // 5), min(408, 2 * increments)
    step = max(1, (high - low) // max(1, points - 1))
    grid = list(range(low, high + 1, step))

    def rows(ns):
        texts = [_core.length_variant(data, n).decode("utf-8", "surrogateescape") for n in ns]
        frame = study(texts, executor=executor, workers=workers, scheduler=scheduler, progress=False,
                      analyse=_analyse_with_safety, summarise=_safety_columns)
        frame.insert(0, "increments", ns)
        return frame

    def meets(row):
        f = row["factor of safety"]
        ok = isinstance(f, float) and not math.isnan(f) and f >= target
        return bool(ok and (max_deflection is None or row["largest deflection"] <= max_deflection))

    curve = rows(grid)
    curve["meets"] = [meets(r) for _, r in curve.iterrows()]
    met = curve.index[curve["meets"]].tolist()
    chosen = None
    if met:
        first = met[0]
        meet = int(curve.loc[first, "increments"])
        miss = int(curve.loc[first - 1, "increments"]) if first > 0 else low - 1
        extra = []
        while meet - miss > 1 and miss >= 2:
            mid = (meet + miss) // 2
            row = rows([mid])
            row["meets"] = [meets(row.iloc[0])]
            extra.append(row)
            if row["meets"].iloc[0]:
                meet = mid
            else:
                miss = mid
        curve = pd.concat([curve] + extra, ignore_index=True).sort_values("increments", ignore_index=True)
        chosen = curve.index[curve["increments"] == meet][0]
    curve.insert(1, "tip", curve["increments"] * h / scale)
    engine = _core.result_units(units)
    curve.attrs.update(units={"tip": engine["depth"], "largest deflection": engine["deflection"]},
                       chosen=None if chosen is None else curve.loc[chosen].to_dict(),
                       margin=None if chosen is None else curve.loc[chosen, "factor of safety"] - target,
                       target=target, method=METHOD, not_checked=NOT_CHECKED)
    return curve
