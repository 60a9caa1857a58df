"""Section and tie-back utilisation of an analysed wall, as the host's check
options give it: M/M_allow and V/V_allow of each wall section per stage and
over the stages, by allowable stress (M_allow = 0.60 Fy S, V_allow =
0.40 Fy Av, scaled to the width the results are per), with the section from
the shipped table (``sections()``) or given; each tie-back's force over its
capacity; the largest utilisation with "adequate" or "not adequate".

Values given are in the published units of the input's own system: S in³
or mm³, Av in² or mm², Fy ksi or MPa, tie-back capacities kips or kN.
"""

from __future__ import annotations

import os

import pandas as pd

from .safety import NOT_CHECKED

BENDING_FACTOR = 0.60
SHEAR_FACTOR = 0.40
METHOD = "allowable stress: M_allow = 0.60 Fy S, V_allow = 0.40 Fy Av"
_HERE = os.path.dirname(os.path.abspath(__file__))


def sections() -> pd.DataFrame:
    """The table of common sections (name, system, kind, per, I, S, Av, E, EI, source)."""
    return pd.read_csv(os.path.join(_HERE, "steel_sections.csv"))


def grades() -> pd.DataFrame:
    """Steel grades with Fy in ksi and MPa."""
    return pd.read_csv(os.path.join(_HERE, "steel_grades.csv"))


def _key(text: str) -> str:
    return text.replace(" ", "").upper()


def _section(problem, wall_section, section, section_props):
    system = "English" if problem.units == 1 else "SI"
    if section_props is not None:
        return section_props[0], section_props[1], "basis", "given S and Av"
    table = sections()
    table = table[table["system"] == system]
    name = _key(section) if section else None
    for _, row in table.iterrows():
        if (name is not None and _key(row["name"]) == name) or (
                name is None and _key(row["name"]) in _key(wall_section[3])):
            return row["S"], row["Av"], row["per"], f"{row['name']} from the section table ({row['source']})"
    return None


def _from_design(design) -> dict:
    """The options of a model's design block (tolven.records.DesignBasis)."""
    options = {"section": design.section or None, "grade": design.grade or None,
               "fy": design.yield_stress or None, "tieback_capacity": list(design.tieback_capacities) or None}
    if design.section_modulus > 0 or design.shear_area > 0:
        if not (design.section_modulus > 0 and design.shear_area > 0):
            raise ValueError("design: section_modulus and shear_area go together (give both, or a section name)")
        options["section_props"] = (design.section_modulus, design.shear_area)
    return options


def check_wall(result, *, section=None, section_props=None, grade=None, fy=None, tieback_capacity=None,
               design=None) -> dict:
    """The check of every solved problem of a result. Returns a dict with
    ``rows`` (DataFrame: one row per wall section or tie-back and problem with
    its utilisation), ``largest``, ``governs``, ``adequate``, ``method``,
    ``checked`` and ``not_checked``.

    With none of the options given, they come from ``design`` (a model's
    DesignBasis) or else from the design of the model the result was
    analysed from (``tolven.Input.design``)."""
    given = (section, section_props, grade, fy, tieback_capacity)
    design = design if design is not None else getattr(result, "design", None)
    if all(v is None for v in given) and design is not None:
        return check_wall(result, **_from_design(design))
    solved = [p for p in result.problems if p.converged]
    rows, checked = [], []
    if solved:
        first = solved[0]
        if fy is None and grade is not None:
            match = grades()[grades()["grade"].map(_key) == _key(grade)]
            if match.empty:
                raise ValueError(f"unknown steel grade {grade!r}")
            fy = float(match.iloc[0]["Fy_ksi" if first.units == 1 else "Fy_MPa"])
        for k, ws in enumerate(first.wall_sections, 1):
            found = _section(first, ws, section, section_props)
            if found is None or fy is None:
                continue
            s, av, per, what = found
            width = {"ft": first.reference_width / 12.0, "m": first.reference_width}.get(per, 1.0)
            scale = (1000.0, 1000.0) if first.units == 1 else (1.0e-6, 1.0e-3)  # to lbs-in, lbs or kN-m, kN
            m_allow = BENDING_FACTOR * fy * s * scale[0] * width
            v_allow = SHEAR_FACTOR * fy * av * scale[1] * width
            for p in solved:
                table = p.stations
                depth = table[p.column("depth")]
                inside = table[(depth >= ws[0] - 1e-9) & (depth <= ws[1] + 1e-9)]
                for quantity, allow in (("moment", m_allow), ("shear", v_allow)):
                    values = inside[p.column(quantity)].abs()
                    i = values.idxmax()
                    rows.append({"problem": p.number, "check": f"{'bending' if quantity == 'moment' else 'shear'} "
                                 f"of wall section {k}", "utilisation": values[i] / allow,
                                 "depth": inside.loc[i, p.column("depth")], "section": what})
            checked.append("bending and shear of the wall sections")
        if tieback_capacity is not None:
            caps = [tieback_capacity] if isinstance(tieback_capacity, (int, float)) else list(tieback_capacity)
            for p in solved:
                for _, t in p.tiebacks.iterrows():
                    n = int(t["number"])
                    cap = caps[0] if len(caps) == 1 else (caps[n - 1] if n <= len(caps) else None)
                    if cap is None:
                        continue
                    force = abs(t[p.column("force_per_tie_back")])
                    rows.append({"problem": p.number, "check": f"tie-back {n}",
                                 "utilisation": force / (cap * (1000.0 if p.units == 1 else 1.0)),
                                 "depth": t[p.column("depth")], "section": ""})
            checked.append("tie-back force against its capacity")
    frame = pd.DataFrame(rows, columns=["problem", "check", "utilisation", "depth", "section"])
    largest = None if frame.empty else frame.loc[frame["utilisation"].idxmax()]
    return {"rows": frame, "largest": None if largest is None else float(largest["utilisation"]),
            "governs": "" if largest is None else f"{largest['check']} in problem {largest['problem']}",
            "adequate": largest is not None and largest["utilisation"] <= 1.0, "method": METHOD,
            "checked": ", ".join(dict.fromkeys(checked)), "not_checked": NOT_CHECKED}
