"""Variants of an input model for tolven.study: each column of the table of
values names a field by its path ("problems[0].tiebacks[0].depth", or
"tiebacks[0].depth" for every problem), and each row sets those fields in a
copy of the model. A soil value named on a layer ("soil_layers[1].friction_angle")
sets it at the layer's top and bottom."""

from __future__ import annotations

import copy
from typing import Any, Iterable, Mapping

from .model import Input, get_path, set_path
from .records import SoilLayer, SoilValues

_SOIL_VALUES = {name for name in SoilValues.__dataclass_fields__}


def _layer_value(model: Input, path: str) -> tuple[str, str] | None:
    """(layer path, soil value) when the path names a soil value on a layer."""
    head, _, last = path.rpartition(".")
    if last in _SOIL_VALUES and head and isinstance(_target(model, head), SoilLayer):
        return head, last
    return None


def _set(model: Input, path: str, value: Any) -> None:
    layer = _layer_value(model, path)
    if layer is not None:
        set_path(model, f"{layer[0]}.top.{layer[1]}", value)
        set_path(model, f"{layer[0]}.bottom.{layer[1]}", value)
        return
    set_path(model, path, value)


def _get(model: Input, path: str) -> Any:
    layer = _layer_value(model, path)
    return _target(model, f"{layer[0]}.top.{layer[1]}" if layer is not None else path)


def _target(model: Input, path: str) -> Any:
    if not path.startswith("problems"):
        path = f"problems[0].{path}"
    return get_path(model, path)


class FromModel:
    """Makes the input text of a variant from the model and a row of values."""

    def __init__(self, model: Input, columns: Iterable[str]):
        self.model = copy.deepcopy(model)
        for path in columns:
            try:
                _set(copy.deepcopy(self.model), str(path), _get(self.model, str(path)))
            except (KeyError, IndexError, AttributeError, TypeError) as e:
                raise ValueError(f"column '{path}' names no field of the model: {e}") from None

    def __call__(self, params: Mapping[str, Any]) -> str:
        variant = copy.deepcopy(self.model)
        for path, value in params.items():
            _set(variant, str(path), value)
        return variant.to_text()
