"""The input model: the problems of an input data file as dataclasses, one
per record group (tolven.records), read from an input data file or JSON, or
built by hand, and written back as the canonical input data file.

    import tolven
    wall = tolven.Input.from_file("wall.dat")          # or from_json / by hand
    wall.problems[0].tiebacks[0].depth = 2.5
    result = tolven.analyse(wall)
    wall.to_json()                                      # schema: input-model.schema.json

Field names are those of the JSON form; a field is reached by its path
(``get_path(wall, "problems[0].tiebacks[0].depth")``). Units are given in
each class's docstring as "English | SI".
"""

from __future__ import annotations

import json
import os
import re
from dataclasses import dataclass, field, fields, is_dataclass
from typing import Any

from . import records
from .records import DesignBasis, Problem


class ModelError(ValueError):
    """A model that cannot be read or written: ``faults`` lists (path,
    message) pairs, the path a JSON pointer; or, for an input data file, the
    fault with its line, record and field (``fault``)."""

    def __init__(self, message: str, faults=(), fault=None):
        super().__init__(message)
        self.faults = list(faults)
        self.fault = fault


def _to_plain(value: Any) -> Any:
    if is_dataclass(value):
        return {f.name: _to_plain(getattr(value, f.name)) for f in fields(value)
                if getattr(value, f.name) is not None and not f.name.startswith("_")}
    if isinstance(value, list):
        return [_to_plain(v) for v in value]
    return value


def _from_plain(cls: type, data: Any, pointer: str) -> Any:
    if not isinstance(data, dict):
        raise ModelError(f"{pointer or '/'}: must be an object", [(pointer, "must be an object")])
    names = {f.name for f in fields(cls)}
    unknown = sorted(set(data) - names)
    if unknown:
        at = f"{pointer}/{unknown[0]}"
        raise ModelError(f"{at}: is not a field of the model", [(at, "is not a field of the model")])
    values = {}
    for name, value in data.items():
        kind = cls._groups.get(name)
        at = f"{pointer}/{name}"
        if kind is None or value is None:
            values[name] = value
        elif kind[0] == "list":
            if not isinstance(value, list):
                raise ModelError(f"{at}: must be an array", [(at, "must be an array")])
            values[name] = [_from_plain(records.CLASSES[kind[1]], v, f"{at}/{i}") for i, v in enumerate(value)]
        else:
            values[name] = _from_plain(records.CLASSES[kind[1]], value, at)
    return cls(**values)


@dataclass
class Input:
    """An input data file: its problems (stages), in order, and, kept in
    the JSON form only, what the verdict on the wall checks with (``design``:
    section, steel grade, tie-back capacities; see tolven.check_wall)."""

    problems: list[Problem] = field(default_factory=list)
    design: DesignBasis | None = None

    # -- reading ----------------------------------------------------------
    @classmethod
    def from_text(cls, text: str | bytes) -> "Input":
        """Reads the text of an input data file with the engine's readers.
        Raises ModelError with the fault (line, record, field) of the input,
        or why the input cannot be held (the analysis stops while reading)."""
        from . import _core, _need_core

        _need_core()
        data = text if isinstance(text, bytes) else text.encode("utf-8", "surrogateescape")
        model, fault = _core.read_input(data)
        if model is None:
            if "line" in fault:
                where = f"line {fault['line']}: {fault['record']}"
                if fault["field"]:
                    where += f", field {fault['field']} ({fault['field_name']})"
                raise ModelError(f"{where}: {fault['message']}", fault=fault)
            raise ModelError(fault["message"], fault=fault)
        return cls.from_json(model)

    @classmethod
    def from_file(cls, path: str | os.PathLike) -> "Input":
        """Reads an input data file, or a JSON input model (a name ending in .json)."""
        with open(path, "rb") as f:
            data = f.read()
        if os.fspath(path).endswith(".json"):
            return cls.from_json(data.decode("utf-8"))
        return cls.from_text(data)

    @classmethod
    def from_json(cls, source: str | dict) -> "Input":
        """A model from its JSON text or the dict of it. Raises ModelError
        with the JSON pointer of a member that is not a field or not of the
        right kind; the engine's checks come with to_text()."""
        data = json.loads(source) if isinstance(source, (str, bytes)) else source
        if not isinstance(data, dict) or not isinstance(data.get("problems"), list):
            raise ModelError("/problems: must be an array of problems", [("/problems", "must be an array")])
        unknown = sorted(set(data) - {"problems", "design", "$schema"})
        if unknown:
            at = f"/{unknown[0]}"
            raise ModelError(f"{at}: is not a field of the model", [(at, "is not a field of the model")])
        design = data.get("design")
        return cls([_from_plain(Problem, p, f"/problems/{i}") for i, p in enumerate(data["problems"])],
                   None if design is None else _from_plain(DesignBasis, design, "/design"))

    # -- writing ----------------------------------------------------------
    def to_dict(self) -> dict:
        data = {"problems": _to_plain(self.problems)}
        if self.design is not None:
            data["design"] = _to_plain(self.design)
        return data

    def to_json(self, indent: int | None = 2) -> str:
        return json.dumps(self.to_dict(), indent=indent)

    def to_bytes(self) -> bytes:
        """The canonical input data file. Raises ModelError listing every
        field that the records cannot hold, by its JSON pointer."""
        from . import _core, _need_core

        _need_core()
        text, faults = _core.write_input(self.to_json(indent=None))
        if text is None:
            lines = "; ".join(f"{path}: {message}" for path, message in faults)
            raise ModelError(lines, faults)
        return text

    def to_text(self) -> str:
        return self.to_bytes().decode("utf-8", "surrogateescape")

    def write(self, path: str | os.PathLike) -> None:
        """Writes the input data file, or the JSON model for a name ending in .json."""
        if os.fspath(path).endswith(".json"):
            with open(path, "w", encoding="utf-8") as f:
                f.write(self.to_json() + "\n")
        else:
            with open(path, "wb") as f:
                f.write(self.to_bytes())


_STEP = re.compile(r"\.?([A-Za-z_]\w*)|\[(\d+)\]")


def _steps(path: str) -> list:
    steps, at = [], 0
    while at < len(path):
        m = _STEP.match(path, at)
        if m is None:
            raise KeyError(f"'{path}': cannot read the path at '{path[at:]}'")
        steps.append(m.group(1) if m.group(1) is not None else int(m.group(2)))
        at = m.end()
    return steps


def get_path(model: Any, path: str) -> Any:
    """The value at a path such as "problems[0].tiebacks[0].depth"."""
    value = model
    for step in _steps(path):
        value = value[step] if isinstance(step, int) else getattr(value, step)
    return value


def set_path(model: Any, path: str, value: Any) -> None:
    """Sets the value at a path; the field must exist. On an Input, a path
    without "problems[k]." is taken in every problem."""
    steps = _steps(path)
    if isinstance(model, Input) and steps and steps[0] != "problems":
        for k in range(len(model.problems)):
            set_path(model, f"problems[{k}].{path}", value)
        return
    target = model
    for step in steps[:-1]:
        target = target[step] if isinstance(step, int) else getattr(target, step)
    last = steps[-1]
    if isinstance(last, int):
        target[last] = value
    elif not hasattr(target, last):
        raise KeyError(f"'{path}': {type(target).__name__} has no field '{last}'")
    else:
        old = getattr(target, last)
        setattr(target, last, type(old)(value) if isinstance(old, (int, float)) and not isinstance(old, bool) else value)
