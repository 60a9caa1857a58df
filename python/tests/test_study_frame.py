"""tolven.study without the engine: templates, chunks, summary rows, the
executors and failed variants, with a stand-in for tolven.analyse."""

import importlib
import math
import os
import subprocess
import sys
import threading
from types import SimpleNamespace

import pandas as pd
import pytest

from tolven.study import (MAX_CHUNK, Template, TemplateError, auto_chunk_size, chunk_bounds, study,
                          summary_row)

study_module = importlib.import_module("tolven.study")  # tolven.study is also the function


# ---------------------------------------------------------------------------
# Stand-in for tolven.analyse: the input is "phi c" on one line; the wall's
# moment grows with phi, the tie-back force with c. Module-level functions so
# that Dask workers can import them.


class FakeInputError(Exception):
    pass


def problem(number, moments, deflections, tieback_forces=(), end_state="CLOSED", error_stop="", findings=()):
    stations = pd.DataFrame({
        "station": range(len(moments)),
        "depth": [0.5 * k for k in range(len(moments))],
        "deflection": deflections,
        "moment": moments,
    })
    stations.attrs["units"] = {"depth": "ft", "deflection": "in", "moment": "lbs-in"}
    tiebacks = pd.DataFrame({
        "number": range(1, len(tieback_forces) + 1),
        "force_per_tie_back": list(tieback_forces),
    })
    tiebacks.attrs["units"] = {"force_per_tie_back": "lbs"}
    return SimpleNamespace(number=number, end_state=end_state, iterations=3 + number,
                           stations=stations if end_state in ("CLOSED", "SINGLE") else stations[:0],
                           tiebacks=tiebacks, error_stop=error_stop, findings=list(findings))


def fake_analyse(text):
    phi, c = (float(v) for v in text.split())
    if phi < 0:
        raise FakeInputError(f"LINE 1: FRICTION ANGLE {phi} IS NEGATIVE")
    if phi == 99:
        os._exit(3)  # a worker that dies
    moments = [0.0, phi * 10.0, -phi * 20.0, phi]
    return SimpleNamespace(problems=[problem(1, moments, [0.1 * c, -0.2, 0.0, 0.05], [-100.0 * c])])


def make_text(phi, c):
    return f"{phi} {c}"


# ---------------------------------------------------------------------------
# Templates


@pytest.mark.parametrize("text, values, expanded", [
    ("{phi} {c}", {"phi": 30, "c": 2.5}, "30 2.5"),
    ("{phi:.2f},{phi:6.1f}", {"phi": 30}, "30.00,  30.0"),
    ("{x}", {"x": 0.1 + 0.2}, "0.30000000000000004"),  # every digit of a float
    ("{x}", {"x": 1e-5}, "1e-05"),
    ("{name}", {"name": "'PZ 27'"}, "'PZ 27'"),
    ("{{not a field}} {a}}}", {"a": 1}, "{not a field} 1}"),
    ("a\n{b}\r\nc {b}", {"b": 7, "unused": 1}, "a\n7\r\nc 7"),
    ("no placeholders", {}, "no placeholders"),
])
def test_template_expands(text, values, expanded):
    assert Template(text).expand(values) == expanded
    # Filling some placeholders first gives the same text.
    first = dict(list(values.items())[:1])
    assert Template(text).partial(first).expand(values) == expanded


@pytest.mark.parametrize("text, message", [
    ("TITLE }\n", "line 1, column 7: a single '}'"),
    ("TITLE\n1 2 {phi 3\n", "line 2, column 5: '{' without its closing '}'"),
    ("TITLE\n1 {phi\n} 3\n", "line 2, column 3: '{' without its closing '}'"),
    ("{}", "'{}' is not a placeholder"),
    ("{2phi}", "'{2phi}' is not a placeholder"),
    ("{a{b}}", "'{' without its closing '}'"),
    ("{phi:q}", "'q' in {phi:q} is not a format specification"),
])
def test_template_faults_name_line_and_column(text, message):
    with pytest.raises(TemplateError, match="^template line") as caught:
        Template(text)
    assert message in str(caught.value)


@pytest.mark.parametrize("value, message", [
    (math.nan, "the value is nan"),
    (math.inf, "the value is inf"),
    (None, "the value is None"),
    ("32\n5", "holds a line break"),
    ("abc", "cannot format 'abc' as '.2f'"),
])
def test_template_values_that_cannot_stand(value, message):
    with pytest.raises(TemplateError, match="placeholder {phi}") as caught:
        Template("1 2\n{phi:.2f}" if message.startswith("cannot") else "1 2\n{phi}").expand(phi=value)
    assert message in str(caught.value) and "line 2" in str(caught.value)


def test_missing_columns_stop_the_study_before_it_runs():
    calls = []
    with pytest.raises(TemplateError, match=r"no values for placeholders {c} \(line 2\), {gamma}"):
        study("{phi}\n{c} {gamma}", [{"phi": 30}], executor="serial", analyse=calls.append)
    assert calls == []


# ---------------------------------------------------------------------------
# Chunks


@pytest.mark.parametrize("count, size", [(0, 3), (1, 3), (9, 3), (10, 3), (10, 1), (5, 100)])
def test_chunks_cover_every_variant_once(count, size):
    bounds = chunk_bounds(count, size)
    covered = [k for a, b in bounds for k in range(a, b)]
    assert covered == list(range(count))
    assert all(0 < b - a <= size for a, b in bounds)


def test_chunk_size_bounds_tasks_not_variants():
    assert auto_chunk_size(100_000, 8) == MAX_CHUNK  # 200 tasks, not 10^5
    assert auto_chunk_size(500, 2) == 63
    assert auto_chunk_size(3, 8) == 1
    with pytest.raises(ValueError):
        chunk_bounds(5, 0)


# ---------------------------------------------------------------------------
# Summary rows


# The units of the summary columns, from the tables' units.
UNITS = {"max deflection": "in", "max deflection depth": "ft", "max moment": "lbs-in", "max moment depth": "ft",
         "tie-back 1 force": "lbs", "tie-back 2 force": "lbs"}


def test_summary_is_the_envelope_over_the_problems():
    result = SimpleNamespace(problems=[
        problem(1, [0.0, 50.0, -80.0], [0.3, 0.1, 0.0], [-900.0]),
        problem(2, [0.0, 120.0, -10.0], [-0.2, 0.1, 0.0], [-700.0, -2500.0], end_state="MAXDEFL"),
        problem(3, [0.0, -95.0, 10.0], [0.1, -0.25, 0.0], [-1200.0, 300.0]),
    ])
    row = summary_row(result)
    assert row == {
        "problems": 3, "end state": "MAXDEFL", "iterations": 6, "warnings": 0, "first warning": None,
        # problem 2 did not close: its stations do not count
        "max deflection": 0.3, "max deflection depth": 0.0,
        "max moment": -95.0, "max moment depth": 0.5,
        "tie-back 1 force": -1200.0, "tie-back 2 force": -2500.0,
        "units": UNITS,
    }


def test_summary_of_an_unsolved_problem_holds_its_error_stop():
    row = summary_row(SimpleNamespace(problems=[
        problem(1, [1.0], [1.0], end_state="NOT_SOLVED", error_stop="STATIONS NOT IN ORDER")]))
    assert row == {"problems": 1, "end state": "NOT_SOLVED", "iterations": 4, "warnings": 0,
                   "first warning": None, "error": "problem 1: error stop: STATIONS NOT IN ORDER"}


def warning(problem, line, message, severity="warning"):
    return SimpleNamespace(severity=severity, problem=problem, line=line, message=message)


def test_summary_counts_the_warnings_and_gives_the_first():
    row = summary_row(SimpleNamespace(problems=[
        problem(1, [1.0], [1.0]),
        problem(2, [1.0], [1.0], findings=[warning(2, 15, "tie-back 2 lies below the wall tip"),
                                            warning(2, 0, "the deflection goes beyond the p-y curve")]),
        problem(3, [1.0], [1.0], findings=[warning(3, 4, "friction angle -5 degrees is outside 0 to 50")]),
    ]))
    assert row["warnings"] == 3
    assert row["first warning"] == "problem 2, line 15: tie-back 2 lies below the wall tip"
    assert "error" not in row


# ---------------------------------------------------------------------------
# Studies with the stand-in


VALUES = pd.DataFrame({"phi": [30.0, 32.0, -1.0, 34.0, 36.0, 28.0, 31.0],
                       "c": [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0]},
                      index=pd.Index(list("abcdefg"), name="case"))


def expected_row(phi, c):
    return {"end state": "CLOSED", "iterations": 4, "problems": 1, "warnings": 0, "first warning": None,
            "max deflection": -0.2 if 0.1 * c < 0.2 else 0.1 * c,
            "max deflection depth": 0.5 if 0.1 * c < 0.2 else 0.0,
            "max moment": -20.0 * phi, "max moment depth": 1.0,
            "tie-back 1 force": -100.0 * c, "error": None}



def warned_analyse(text):
    """A stand-in whose variants above phi 35 have a warning."""
    phi = float(text)
    findings = [warning(1, 21, f"friction angle {phi} degrees is outside 0 to 50")] if phi > 35 else []
    return SimpleNamespace(problems=[problem(1, [0.0, phi], [0.1, 0.0], findings=findings)])


@pytest.mark.parametrize("strict", [False, True])
def test_strict_studies_count_warnings_as_failures(strict):
    rows = study(["30", "60"], executor="serial", analyse=warned_analyse, strict=strict, progress=False)
    assert list(rows["warnings"]) == [0, 1]
    assert rows["first warning"][1] == "problem 1, line 21: friction angle 60.0 degrees is outside 0 to 50"
    assert rows["first warning"][0] is None and rows.error[0] is None
    if strict:
        assert rows.error[1] == "1 warning (strict): " + rows["first warning"][1]
    else:
        assert rows.error[1] is None
    assert rows["max moment"][1] == 60.0  # the results stay in the row

@pytest.fixture(scope="module")
def cluster():
    import dask
    import distributed

    with dask.config.set({"distributed.scheduler.allowed-failures": 0}):
        with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                      dashboard_address=None) as local:
            yield local


@pytest.mark.parametrize("executor", ["serial", "threads", "dask"])
def test_every_executor_gives_the_rows_in_order(executor, cluster):
    options = {"scheduler": cluster.scheduler_address} if executor == "dask" else {"workers": 3}
    rows = study("{phi} {c}", VALUES, executor=executor, chunk_size=2, analyse=fake_analyse,
                 progress=False, **options)
    assert list(rows.index) == list("abcdefg") and rows.index.name == "case"
    assert list(rows.columns[:2]) == ["phi", "c"] and rows.columns[-1] == "error"
    for case, row in rows.iterrows():
        if row.phi < 0:
            assert row.error == "FakeInputError: LINE 1: FRICTION ANGLE -1.0 IS NEGATIVE"
            assert math.isnan(row["max moment"])
        else:
            assert row.drop(["phi", "c"]).to_dict() == expected_row(row.phi, row.c), case
    assert rows.attrs["executor"] == executor
    assert rows.attrs["units"] == {k: v for k, v in UNITS.items() if k != "tie-back 2 force"}


@pytest.mark.parametrize("serial_seconds, payoff_seconds, main, chosen, why", [
    (math.inf, math.inf, None, "serial", "serial: about 0.0 s of analyses"),
    (0.0, math.inf, None, "threads", "3 threads: about 0.0 s of analyses, too few for a cluster"),
    (0.0, 0.0, "<stdin>", "threads", "3 threads: a local cluster's workers cannot import <stdin>"),
])
def test_the_executor_is_chosen_by_the_time_of_the_analyses(serial_seconds, payoff_seconds, main,
                                                            chosen, why, monkeypatch):
    monkeypatch.setattr(study_module, "SERIAL_SECONDS", serial_seconds)
    monkeypatch.setattr(study_module, "CLUSTER_PAYOFF_SECONDS", payoff_seconds)
    monkeypatch.setattr(study_module, "_unimportable_main", lambda: main)
    monkeypatch.setattr(study_module, "PROBE_SECONDS", math.inf)  # every variant timed: none left
    rows = study("{phi} {c}", VALUES, workers=3, analyse=fake_analyse)
    assert (rows.attrs["executor"], rows.attrs["executor_choice"]) == (chosen, why)
    assert rows.error.notna().sum() == 1 and rows["max moment"]["g"] == -620.0


def test_a_named_scheduler_is_always_used(cluster):
    rows = study("{phi} {c}", VALUES.iloc[:2], scheduler=cluster.scheduler_address, analyse=fake_analyse)
    assert (rows.attrs["executor"], rows.attrs["executor_choice"]) == ("dask", "Dask, the scheduler named")


STDIN_SCRIPT = """
import importlib
from test_study_frame import fake_analyse
study = importlib.import_module("tolven.study")
study.SERIAL_SECONDS = study.CLUSTER_PAYOFF_SECONDS = 0.0
rows = study.study(["30 1", "31 2"], executor={executor!r}, analyse=fake_analyse)
print(rows.attrs["executor"], len(rows))
"""


@pytest.mark.parametrize("executor, returncode, expected", [
    (None, 0, "threads 2"),
    ("dask", 1, "ClusterStartError: a local Dask cluster cannot start: its worker processes import "
                "the main module, and <stdin> is no file"),
])
def test_a_study_fed_on_standard_input_never_waits_for_workers(executor, returncode, expected):
    here = os.path.dirname(os.path.abspath(__file__))
    done = subprocess.run([sys.executable, "-"], input=STDIN_SCRIPT.format(executor=executor),
                          capture_output=True, text=True, timeout=120,
                          env=dict(os.environ, PYTHONPATH=os.pathsep.join([here, *sys.path])))
    assert done.returncode == returncode, done.stderr
    assert expected in done.stdout + done.stderr


def test_sources_function_list_of_dicts_and_texts():
    records = [{"phi": 30, "c": 1}, {"phi": 31, "c": 2}]
    by_template = study("{phi} {c}", records, executor="serial", analyse=fake_analyse)
    by_function = study(make_text, records, executor="serial", analyse=fake_analyse)
    by_texts = study(["30 1", "31 2"], executor="serial", analyse=fake_analyse)
    pd.testing.assert_frame_equal(by_template, by_function)
    pd.testing.assert_frame_equal(by_texts, by_template.drop(columns=["phi", "c"]))
    assert by_template.index.name == "variant" and list(by_template.index) == [0, 1]


def test_a_function_that_fails_is_the_row_of_its_variant():
    def make(phi):
        if phi == 2:
            raise KeyError("no such layer")
        return None if phi == 3 else f"{phi} 1"

    rows = study(make, {"phi": [1, 2, 3]}, executor="serial", analyse=fake_analyse)
    assert list(rows.error) == [None, "KeyError: 'no such layer'",
                                "TypeError: the input function returned NoneType, not the input text"]


def test_a_value_that_cannot_stand_fails_only_its_variant():
    rows = study("{phi} {c}", {"phi": [30.0, math.nan], "c": [1, 1]}, executor="serial",
                 analyse=fake_analyse)
    assert rows.error[0] is None
    assert rows.error[1] == "TemplateError: template line 1, placeholder {phi}: the value is nan; " \
                            "an input needs a finite number"


def test_a_variant_that_kills_its_worker_loses_only_itself(cluster):
    values = {"phi": [30.0, 99.0, 32.0, 33.0], "c": [1.0] * 4}
    rows = study("{phi} {c}", values, scheduler=cluster.scheduler_address, chunk_size=4,
                 analyse=fake_analyse)
    # The variant's last chances may kill the workers faster than a loaded
    # machine starts them again: then it ends waiting for one.
    assert rows.error[1].startswith(("KilledWorker", "no Dask worker was left to run the variant"))
    assert rows.drop(index=1).error.isna().all()
    assert list(rows["max moment"].drop(index=1)) == [-600.0, -640.0, -660.0]


def test_a_cluster_without_workers_ends_the_study_with_error_rows(monkeypatch):
    import distributed

    monkeypatch.setattr(study_module, "CLUSTER_START_SECONDS", 1.0)
    with distributed.LocalCluster(n_workers=0, processes=True, dashboard_address=None,
                                  scheduler_kwargs=study_module.NO_DASHBOARD) as empty:
        rows = study("{phi} {c}", {"phi": [30.0, 31.0, 32.0], "c": [1.0] * 3},
                     scheduler=empty.scheduler_address, chunk_size=2, analyse=fake_analyse)
    assert list(rows.error) == ["no Dask worker was left to run the variant for 1 s"] * 3


def test_results_file(tmp_path):
    rows = study("{phi} {c}", VALUES, executor="serial", analyse=fake_analyse,
                 output=tmp_path / "rows.csv")
    again = pd.read_csv(tmp_path / "rows.csv", index_col="case")
    # Text columns without any text come back as numbers (NaN).
    texts = ["error", "first warning"]
    pd.testing.assert_frame_equal(again.drop(columns=texts), rows.drop(columns=texts))
    assert again.error.notna().sum() == 1 and again["first warning"].isna().all()


def test_parquet_without_an_engine_fails_before_the_study(tmp_path):
    import importlib.util

    if any(importlib.util.find_spec(m) for m in ("pyarrow", "fastparquet")):
        pytest.skip("a Parquet engine is installed")
    calls = []
    with pytest.raises(ImportError, match="pyarrow or the fastparquet"):
        study("{phi} {c}", VALUES, executor="serial", analyse=calls.append,
              output=tmp_path / "rows.parquet")
    assert calls == [] and not (tmp_path / "rows.parquet").exists()


def test_results_file_that_cannot_be_created_fails_before_the_study(tmp_path):
    calls = []
    (tmp_path / "folder.csv").mkdir()
    for output in (tmp_path / "no-such-folder" / "rows.csv", tmp_path / "folder.csv"):
        with pytest.raises(OSError, match="the study was not started"):
            study("{phi} {c}", VALUES, executor="serial", analyse=calls.append, output=output)
    assert calls == [] and [p.name for p in tmp_path.iterdir()] == ["folder.csv"]


def test_results_are_returned_when_their_file_fails_at_the_end(tmp_path):
    folder = tmp_path / "results"
    folder.mkdir()

    def analyse(text):
        if folder.exists():
            folder.rmdir()  # the folder goes while the study runs
        return fake_analyse(text)

    with pytest.warns(RuntimeWarning, match="could not be written to .*rows.csv.*returned only"):
        rows = study("{phi} {c}", VALUES, executor="serial", analyse=analyse, output=folder / "rows.csv")
    assert len(rows) == len(VALUES["phi"]) and rows.error.notna().sum() == 1


@pytest.mark.parametrize("options, message", [
    ({"executor": "processes"}, "executor is one of dask, threads, serial"),
    ({"executor": "serial", "scheduler": "tcp://x:1"}, "goes with executor='dask'"),
    ({"output": "rows.xlsx"}, "ends in .csv or .parquet"),
    ({"values": [{"phi": 1, "error": 2}]}, "have the names of summary columns"),
])
def test_option_faults(options, message):
    options = {"values": VALUES, **options}
    with pytest.raises(ValueError, match=message):
        study("{phi} {c}", analyse=fake_analyse, **options)


def test_a_study_that_cannot_be_sent_to_workers_fails_at_once():
    lock = threading.Lock()

    def make(phi, c):
        with lock:
            return f"{phi} {c}"

    with pytest.raises(TypeError, match="cannot be sent to Dask workers"):
        study(make, VALUES, executor="dask", analyse=fake_analyse)
