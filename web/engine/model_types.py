#!/usr/bin/env python3
"""Writes the TypeScript types of the input model (web/src/engine/model.ts)
from its JSON Schema (schema/input-model.schema.json): one interface per
record group, each field with its description and units as a comment.

    web/engine/model_types.py [--check]

--check fails when the file differs from what the schema gives (a test).
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCHEMA = ROOT / "schema" / "input-model.schema.json"
TARGET = ROOT / "web" / "src" / "engine" / "model.ts"


# The engine's names of the record groups, by the member that holds them
# (parent interface, member); any other group is named after its member.
NAMES = {
    ("InputModel", "problems"): "Problem",
    ("Problem", "control"): "ControlValues",
    ("Problem", "wall"): "WallValues",
    ("Problem", "tiebacks"): "TieBack",
    ("Problem", "user_ei_sets"): "UserEISet",
    ("Problem", "pressure_table"): "SpecifiedPressure",
    ("CrossSection", "elastic"): "ElasticSection",
    ("CrossSection", "nonlinear"): "NonlinearSection",
    ("CrossSection", "moment_curvature"): "ThrustLevel",
    ("ElasticSection", "top"): "SectionDimensions",
    ("ElasticSection", "bottom"): "SectionDimensions",
    ("NonlinearSection", "bars"): "BarLine",
    ("NonlinearSection", "strands"): "BarLine",
    ("ThrustLevel", "points"): "CurvaturePoint",
    ("UserEISet", "points"): "CurvaturePoint",
    ("PyFactors", "rows"): "PyFactor",
    ("SoilLayer", "top"): "SoilValues",
    ("SoilLayer", "bottom"): "SoilValues",
    ("UserCurve", "points"): "PyPoint",
}


def pascal(name):
    return "".join(part[:1].upper() + part[1:] for part in name.split("_"))


class Writer:
    def __init__(self):
        self.interfaces = []  # (name, text) in order of first use
        self.seen = {}

    def type_of(self, node, name, parent=""):
        kind = node.get("type")
        if isinstance(kind, list):  # an optional group: present, or null/left out
            rest = [k for k in kind if k != "null"]
            return self.type_of(dict(node, type=rest[0]), name, parent) + " | null"
        if kind == "integer" or kind == "number":
            return "number"
        if kind == "string":
            return "string"
        if kind == "array":
            return self.type_of(node["items"], name, parent) + "[]"
        if kind == "object":
            return self.interface(node, NAMES.get((parent, name), pascal(name)))
        raise SystemExit(f"unknown schema type at {name}: {kind}")

    def interface(self, node, type_name):
        body = json.dumps({k: v for k, v in node.items() if k != "description"}, sort_keys=True)
        if type_name in self.seen:
            if self.seen[type_name] == body:
                return type_name
            raise SystemExit(f"two different groups named {type_name}: name them in NAMES")
        self.seen[type_name] = body
        lines = []
        if node.get("description"):
            lines.append(f"/** {node['description']} */")
        lines.append(f"export interface {type_name} {{")
        required = set(node.get("required", []))
        members = []
        for key, child in node.get("properties", {}).items():
            if key == "$schema":
                continue
            is_list = child.get("type") == "array"
            singular = key[:-1] if is_list and key.endswith("s") else key
            member_type = self.type_of(child, key if (type_name, key) in NAMES else singular, type_name)
            comment = child.get("description", "")
            members.append((key, member_type, comment, key in required))
        for key, member_type, comment, _ in members:
            if comment:
                lines.append(f"  /** {comment} */")
            lines.append(f"  {key}?: {member_type};")
        lines.append("}")
        self.interfaces.append("\n".join(lines))
        return type_name


def generate():
    schema = json.loads(SCHEMA.read_text())
    writer = Writer()
    writer.interface(schema, "InputModel")
    head = ("// The input model's types, written by web/engine/model_types.py from\n"
            "// schema/input-model.schema.json: do not edit. A member left out keeps\n"
            "// its default; units are \"English | SI\".\n\n")
    return head + "\n\n".join(writer.interfaces) + "\n"


def main():
    text = generate()
    if sys.argv[1:] == ["--check"]:
        if TARGET.read_text() != text:
            sys.exit(f"{TARGET} differs from the schema: run {sys.argv[0]}")
        return
    TARGET.write_text(text)


if __name__ == "__main__":
    main()
