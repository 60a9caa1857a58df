"""Writes tolven/records.py, the dataclasses of the input model, from the
JSON Schema of the model (schema/input-model.schema.json):

    python3 -m tolven._modelgen schema/input-model.schema.json > python/tolven/records.py

The package's tests check that records.py is what this writes.
"""

import json
import sys

# Class of each group, by the class holding it and the member's name.
_CLASS_NAMES = {
    ("Input", "problems"): "Problem",
    ("Problem", "control"): "Control",
    ("Problem", "unread_counts"): "UnreadCounts",
    ("Problem", "wall"): "Wall",
    ("Problem", "specified_points"): "SpecifiedPoint",
    ("Problem", "wall_sections"): "WallSection",
    ("Problem", "cross_sections"): "CrossSection",
    ("CrossSection", "elastic"): "ElasticSection",
    ("ElasticSection", "top"): "SectionDimensions",
    ("ElasticSection", "bottom"): "SectionDimensions",
    ("CrossSection", "nonlinear"): "NonlinearSection",
    ("NonlinearSection", "bars"): "BarLine",
    ("NonlinearSection", "strands"): "BarLine",
    ("CrossSection", "moment_curvature"): "ThrustLevel",
    ("ThrustLevel", "points"): "CurvaturePoint",
    ("Problem", "user_ei_sets"): "UserEISet",
    ("UserEISet", "points"): "CurvaturePoint",
    ("Problem", "loads"): "Load",
    ("Problem", "restraints"): "Restraint",
    ("Problem", "tiebacks"): "TieBack",
    ("Problem", "py_factors"): "PyFactors",
    ("PyFactors", "rows"): "PyFactor",
    ("Problem", "pressure_table"): "SpecifiedPressure",
    ("Problem", "wall_information"): "WallInformation",
    ("Problem", "uniform_surcharge"): "UniformSurcharge",
    ("Problem", "surcharges"): "Surcharge",
    ("Problem", "soil_loading"): "SoilLoading",
    ("Problem", "soil_layers"): "SoilLayer",
    ("SoilLayer", "top"): "SoilValues",
    ("SoilLayer", "bottom"): "SoilValues",
    ("Problem", "user_curves"): "UserCurve",
    ("UserCurve", "points"): "PyPoint",
}

_SCALARS = {"integer": "int", "number": "float", "string": "str"}


def _is_object(schema):
    kind = schema.get("type")
    return kind == "object" or (isinstance(kind, list) and "object" in kind)


def _classes(name, schema, out):
    """Adds the class of an object schema and of every group inside it."""
    fields = []
    for member, sub in schema["properties"].items():
        if sub.get("type") == "array" and _is_object(sub["items"]):
            inner = _CLASS_NAMES[(name, member)]
            _classes(inner, {**sub["items"], "description": sub["items"].get("description") or sub["description"]}, out)
            fields.append((member, f"list[{inner}]", "field(default_factory=list)", ("list", inner), sub))
        elif sub.get("type") == "array":
            fields.append((member, "list[float]", "field(default_factory=list)", None, sub))
        elif _is_object(sub):
            inner = _CLASS_NAMES[(name, member)]
            _classes(inner, sub, out)
            if isinstance(sub["type"], list):
                fields.append((member, f"Optional[{inner}]", "None", ("optional", inner), sub))
            else:
                fields.append((member, inner, f"field(default_factory={inner})", ("object", inner), sub))
        else:
            fields.append((member, _SCALARS[sub["type"]], repr(sub["default"]), None, sub))
    if name not in out:
        out[name] = (schema.get("description", ""), fields)


def _docstring(name, description, fields):
    lines = [f'    """{(description or name)[0].upper() + (description or name)[1:]}.', "", "    Attributes:"]
    for member, _, _, _, sub in fields:
        lines.append(f"        {member}: {sub.get('description', '')}")
    lines.append('    """')
    return lines


def generate(schema):
    """The text of records.py for the schema (a dict)."""
    problem = schema["properties"]["problems"]["items"]
    classes = {}
    _classes("Problem", problem, classes)
    if "design" in schema["properties"]:
        _classes("DesignBasis", schema["properties"]["design"], classes)
    out = [
        '"""Dataclasses of the input model, one per record group (written by',
        "tolven._modelgen from schema/input-model.schema.json; do not edit).",
        "",
        'Units are "English | SI": English (units flag 1) inches and pounds, some',
        "depths in feet; SI (units flag 2) metres and kilonewtons, cross-section",
        'dimensions and surcharge geometry in millimetres."""',
        "",
        "from __future__ import annotations",
        "",
        "from dataclasses import dataclass, field",
        "from typing import ClassVar, Optional",
        "",
    ]
    for name, (description, fields) in classes.items():
        out += ["", "@dataclass", f"class {name}:"]
        out += _docstring(name, description, fields)
        groups = {member: kind for member, _, _, kind, _ in fields if kind is not None}
        out.append(f"    _groups: ClassVar[dict] = {groups!r}")
        out.append("")
        for member, annotation, default, _, _ in fields:
            out.append(f"    {member}: {annotation} = {default}")
        out.append("")
    out += ["", f"CLASSES = {{{', '.join(f'{n!r}: {n}' for n in classes)}}}", ""]
    return "\n".join(out)


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        sys.stdout.write(generate(json.load(f)))
