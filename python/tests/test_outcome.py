"""Results an engineer signs: stages side by side, the envelope, shown units
and the basis, the factor of safety by strength reduction and the
embedment design on it."""

import math
import os

import numpy as np
import pytest

import tolven
from tolven import outcome, safety
from conftest import REPO


def example(name):
    return os.path.join(REPO, "examples", name)


def test_stages_and_envelope_of_a_staged_excavation():
    result = tolven.analyse(example("three_stage_excavation_si.dat"))
    stages = result.stages
    assert list(stages["problem"]) == [1, 2, 3]
    # Each stage under its own title.
    assert stages["title"][2] == "STAGE 3: FINAL CUT TO 6.5 M"
    assert result.problems[2].heading == "Problem 3 (stage 3): STAGE 3: FINAL CUT TO 6.5 M"
    assert stages.attrs["basis"] == "per m of wall"
    assert stages.attrs["units"]["max moment"] == "kN·m per m of wall"
    assert stages.attrs["units"]["max deflection"] == "mm"
    assert stages.attrs["units"]["tie-back 1 force"] == "kN per tie-back"
    for p, value in zip(result.problems, stages["max moment"]):
        assert value == p.maxima["moment"]["value"]
        assert abs(value) == np.abs(p.stations["moment"]).max()
    assert stages["max deflection"][0] == pytest.approx(1000 * result.problems[0].maxima["deflection"]["value"])
    assert math.isnan(stages["tie-back 1 force"][0])
    assert stages["tie-back 1 force"][2] == pytest.approx(result.problems[2].tiebacks["force_per_tie_back"][0])

    env = result.envelope
    assert env.attrs["problems"] == [1, 2, 3]
    assert len(env) == 81
    moments = np.vstack([p.stations["moment"] for p in result.problems])
    np.testing.assert_array_equal(env["moment min"], moments.min(axis=0))
    np.testing.assert_array_equal(env["moment max"], moments.max(axis=0))
    assert env.attrs["units"]["moment max"] == "kN·m per m of wall" and env.attrs["units"]["depth"] == "m"
    assert tolven.analyse(example("tieback_wall_si.dat")).envelope.empty


@pytest.mark.parametrize("flag, units, quantity, engine, shown, text", [
    (1, "input", "moment", 12000.0, 1.0, "kip-ft"),
    (1, "input", "shear", 1000.0, 1.0, "kips"),
    (1, "si", "deflection", 1.0, 25.4, "mm"),
    (2, "input", "deflection", 0.001, 1.0, "mm"),
    (2, "english", "moment", 1.3558179483314004, 1.0, "kip-ft"),
    (2, "engine", "deflection", 1.0, 1.0, "m"),
])
def test_shown_units(flag, units, quantity, engine, shown, text):
    u = outcome.display_units(flag, units)
    assert u.of(quantity, engine) == pytest.approx(shown, rel=1e-12)
    assert u.text(quantity) == text


def test_basis_and_shown_tables_follow_the_input():
    english = tolven.analyse(example("cantilever_sheet_pile_sand_english.dat"), units="si")
    p = english.problems[0]
    assert p.basis == "per ft of wall"
    assert english.stages.attrs["units"]["max moment"] == "kN·m per ft of wall"
    # The same columns whatever the units shown.
    tables = {units: p.shown(units) for units in ("input", "si", "engine")}
    assert list(tables["input"].columns) == list(tables["si"].columns) == list(p.stations.columns)
    assert tables["input"].attrs["units"]["moment"] == "kip-ft"
    assert tables["si"].attrs["units"]["moment"] == "kN·m"
    assert tables["engine"].attrs["units"]["moment"] == p.stations.attrs["units"]["moment"] == "lbs-in"
    np.testing.assert_allclose(tables["input"]["moment"], p.stations["moment"] / 12000.0)
    assert tolven.analyse(example("soldier_pile_two_tiebacks_si.dat")).problems[0].basis == \
        "per pile/shaft at 2.4 m spacing"
    with pytest.raises(ValueError, match="units must be one of"):
        tolven.analyse(example("tieback_wall_si.dat"), units="metric")


def test_factor_of_safety_agrees_with_the_host():
    s = tolven.factor_of_safety(example("cantilever_sheet_pile_sand_english.dat"))
    assert s["governing_problem"] == 1
    # The host prints the same factor (two decimals).
    assert f"{s['factor']:.2f}" == "1.85"
    holds = [f for f, ok in s["trials"] if ok]
    fails = [f for f, ok in s["trials"] if not ok]
    assert max(holds) == s["factor"] and min(fails) - s["factor"] <= safety.TOLERANCE * s["factor"]
    none = tolven.factor_of_safety(example("tieback_wall_english.dat"))
    assert none["factor"] is None and "no soil layers" in none["fault"]


def test_design_embedment_finds_the_shortest_tip_reaching_the_target():
    curve = tolven.design_embedment(example("cantilever_sheet_pile_sand_english.dat"), target=1.5,
                                    executor="serial", points=8)
    chosen = curve.attrs["chosen"]
    assert chosen is not None and chosen["factor of safety"] >= 1.5
    shorter = curve[curve["increments"] == chosen["increments"] - 1]
    assert len(shorter) == 1 and not shorter["meets"].iloc[0]
    assert curve.attrs["margin"] == pytest.approx(chosen["factor of safety"] - 1.5)
    assert "basal heave" in curve.attrs["not_checked"]
    assert chosen["tip"] == pytest.approx(chosen["increments"] * 0.5)  # h = 6 in
    assert curve.attrs["units"] == {"tip": "ft", "largest deflection": "in"}


def test_check_wall_agrees_with_the_host():
    result = tolven.analyse(example("soldier_pile_two_tiebacks_si.dat"))
    verdict = tolven.check_wall(result, grade="S355", tieback_capacity=[400.0, 450.0])
    # The host: M/M_allow 0.329 of HP310X110 (matched by name), tie-back 2 at 0.792 governs.
    rows = verdict["rows"].set_index("check")
    assert rows.loc["bending of wall section 1", "utilisation"] == pytest.approx(0.3285, abs=5e-4)
    assert verdict["largest"] == pytest.approx(356.2668 / 450.0, rel=1e-5)
    assert verdict["governs"] == "tie-back 2 in problem 1" and verdict["adequate"]
    assert "basal heave" in verdict["not_checked"]
    weak = tolven.check_wall(result, section_props=(2.0e5, 1000.0), fy=250.0)
    assert not weak["adequate"] and weak["largest"] > 1.0
    table = tolven.checks.sections()
    np.testing.assert_allclose(table["EI"], np.where(table["system"] == "English", 1.0, 1.0e-9) * table["E"]
                               * table["I"], rtol=5e-4)
