"""tolven.study with the engine: a Monte Carlo study of the tied-back wall
on a local Dask cluster equals the plain serial loop of tolven.analyse, and
the example scripts run."""

import os
import pathlib
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest

import tolven
from tolven.study import Template, TemplateError, study

SOURCE = pathlib.Path(os.environ.get("TOLVEN_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
TEMPLATE = SOURCE / "examples" / "python" / "tieback_wall_template.dat"


def variants(count, seed=7):
    """Soil strengths of the Monte Carlo example; every 50th cohesion is a
    text the engine cannot read."""
    rng = np.random.default_rng(seed)
    phi = rng.normal(32.0, 2.0, count).round(2)
    cohesion = rng.lognormal(0.0, 0.4, count).round(3).astype(object)
    cohesion[::50] = "1.2X"
    return pd.DataFrame({"phi": phi, "phi_dense": phi + 4.0, "c": cohesion})


def loop_row(text):
    """The summary of one variant, straight from tolven.analyse."""
    try:
        problem = tolven.analyse(text).problems[0]
    except tolven.TolvenError as error:
        return {"error": f"{type(error).__name__}: {error}"}
    stations = problem.stations
    k_moment = stations["moment"].abs().idxmax()
    k_deflection = stations["deflection"].abs().idxmax()
    return {
        "end state": problem.end_state, "iterations": problem.iterations,
        "max moment": stations["moment"][k_moment],
        "max moment depth": stations["depth"][k_moment],
        "max deflection": stations["deflection"][k_deflection],
        "max deflection depth": stations["depth"][k_deflection],
        "tie-back 1 force": problem.tiebacks["force_per_tie_back"][0],
        "error": None,
    }


@pytest.fixture(scope="module")
def template():
    return Template.from_file(TEMPLATE).partial(n=80, height=480.0, tip=40.0)


def test_template_is_the_generated_wall_example(template):
    filled = tolven.analyse(template.expand(phi=32.0, phi_dense=36.0, c=2.0)).problems[0]
    example = tolven.analyse(SOURCE / "examples" / "generated_wall.dat").problems[0]
    pd.testing.assert_frame_equal(filled.stations, example.stations)
    pd.testing.assert_frame_equal(filled.tiebacks, example.tiebacks)


def test_study_on_a_local_cluster_equals_the_serial_loop(template):
    values = variants(500)
    rows = study(template, values, executor="dask", workers=2, progress=False)  # a LocalCluster of 2 processes

    expected = pd.DataFrame([loop_row(template.expand(v)) for v in values.to_dict("records")])
    columns = list(expected.columns)
    pd.testing.assert_frame_equal(rows[columns].reset_index(drop=True), expected[columns],
                                  check_dtype=False)
    pd.testing.assert_frame_equal(rows[list(values.columns)], values.rename_axis("variant"))
    assert rows.attrs["units"] == {"max deflection": "in", "max deflection depth": "ft", "max moment": "lbs-in",
                                   "max moment depth": "ft", "tie-back 1 force": "lbs"}

    failed = rows[rows.error.notna()]
    assert list(failed.index) == list(range(0, 500, 50))
    assert failed.error.str.contains(r"^InputError: .*LINE 22: .*'1\.2X' IS NOT A NUMBER").all()
    assert (rows.drop(failed.index)["end state"] == "CLOSED").all()

    # The same rows from threads of this process (the engine runs outside the lock).
    pd.testing.assert_frame_equal(study(template, values, executor="threads", workers=4), rows)


def test_template_faults_are_found_before_the_engine_runs(template):
    with pytest.raises(TemplateError, match=r"no values for placeholder {phi_dense} \(line 28\)"):
        study(template, {"phi": [30.0], "c": [1.0]}, executor="serial")
    broken = Template.from_file(TEMPLATE).text.replace("{c}", "{c", 1)
    with pytest.raises(TemplateError, match=r"template line 22, column 7: '{' without its closing"):
        study(broken, {"phi": [30.0], "c": [1.0]}, executor="serial")


@pytest.mark.parametrize("script, arguments, expected", [
    ("monte_carlo_tieback.py", ["--variants", "100", "--executor", "dask", "--workers", "2"],
     "100 variants in"),
    ("design_embedment.py", [], "design: embedment 14.0 ft (tip 34.0 ft), F = 1.5"),
])
def test_examples_run(script, arguments, expected, tmp_path):
    done = subprocess.run([sys.executable, str(SOURCE / "examples" / "python" / script), *arguments,
                           "--out", str(tmp_path)] if "monte" in script else
                          [sys.executable, str(SOURCE / "examples" / "python" / script), *arguments],
                          capture_output=True, text=True, cwd=tmp_path, timeout=600)
    assert done.returncode == 0, done.stderr
    assert expected in done.stdout
    if "monte" in script:
        assert (tmp_path / "monte_carlo_tieback.png").stat().st_size > 10_000


def test_a_variant_past_its_time_is_an_error_row():
    wall = (SOURCE / "examples" / "tieback_wall_english.dat").read_text()
    old = "80 6.0 10.0 0.0001 240.0 12.0 480.0 100"
    endless = wall.replace(old, "80 6.0 10.0 -1.0 240.0 12.0 480.0 2147483647")
    assert endless != wall
    rows = study([wall, endless, wall], executor="threads", workers=2, timeout=0.3, progress=False)
    assert list(rows.error.isna()) == [True, False, True]
    assert rows.error[1].startswith("AnalysisCancelled: ANALYSIS CANCELLED -- TIME LIMIT REACHED IN PROBLEM 1")
    assert list(rows["end state"][[0, 2]]) == ["CLOSED", "CLOSED"]
    with pytest.raises(ValueError, match="timeout"):
        study([wall], executor="serial", timeout=0)
