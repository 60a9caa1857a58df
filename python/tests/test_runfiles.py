"""Reading a run back from its plot output file and report: the same
problems as the analysis gives."""

import os

import numpy as np
import pytest

import tolven
from tolven import runfiles
from conftest import EXAMPLES, REPO
from reports import read, station_tables

# Input, then per problem: end state, station rows, tie-backs, pressure
# rows (0: none), p-y curves, excavation level (depth unit, None: unknown).
CASES = [
    ("examples/tieback_wall_english.dat", [("CLOSED", 81, 2, 0, 5, 20.0)]),
    ("examples/tieback_wall_si.dat", [("CLOSED", 81, 2, 0, 5, 6.0)]),
    ("examples/generated_wall.dat", [("CLOSED", 81, 1, 81, 5, 20.0)]),
    ("tests/data/records_stages_english.dat", [("CLOSED", 81, 0, 0, 3, 8.0), ("CLOSED", 81, 1, 0, 3, 20.0)]),
    ("tests/data/py_layers_si.dat", [("CLOSED", 61, 1, 0, 16, 6.0), ("CLOSED", 61, 1, 0, 15, 7.5)]),
    # Two short closing blocks (deflection limit, iteration limit), then a
    # single solve.
    ("tests/data/solver_paths_english.dat", [("MAXDEFL", 0, 0, 0, 3, 8.0), ("ITLIMIT", 0, 0, 0, 3, 8.0),
                                             ("SINGLE", 81, 0, 0, 3, 8.0)]),
    # Storage exceeded inside the p-y block: the closing block written at the
    # end of analysis is not this problem's; its records were not read
    # through, so it has no excavation level (as in the analysis).
    ("tests/data/records_curves_si.dat", [("NOT_SOLVED", 0, 0, 0, 2, 0.0)]),
    ("tests/data/pressure_given_table_english.dat", [("CLOSED", 81, 1, 4, 3, 20.0)]),
]


@pytest.mark.parametrize("path,expected", CASES, ids=[os.path.basename(c[0]) for c in CASES])
def test_problems_of_a_run(run_of, path, expected):
    from conftest import REPO

    stem = run_of(os.path.join(REPO, path))
    run = runfiles.read_run(stem + ".out")
    got = [
        (p.end_state, len(p.stations), len(p.tiebacks), len(p.pressure), p.py_curves["curve"].nunique(),
         p.excavation_depth)
        for p in run.problems
    ]
    assert got == expected
    # Station results read from the plot output file agree with the report's
    # table (printed with four digits): depth unit, column order, problem order.
    tables = station_tables(read(stem + ".out"))
    solved = [p for p in run.problems if p.solved]
    assert len(tables) == len(solved)
    for p, table in zip(solved, tables):
        for column, c in (("depth", 1), ("deflection", 2), ("moment", 4), ("shear", 5),
                          ("soil_reaction", 6), ("net_force", 7), ("EI", 8)):
            np.testing.assert_allclose(p.stations[column], table[:, c], rtol=6e-4, atol=1e-12, err_msg=column)
        assert p.end is tolven.ProblemEnd.COMPLETED and not p.error


def test_an_error_stop_is_read_back(run_of):
    run = runfiles.read_run(run_of(os.path.join(REPO, "tests/data/records_curves_si.dat")))
    p = run.problems[0]
    assert p.end is tolven.ProblemEnd.ERROR_STOP and not p.solved
    assert p.error_stop == p.error == "TOO MUCH DATA FOR AVAILABLE STORAGE"


def test_user_and_generated_curves(run_of):
    run = runfiles.read_run(run_of(os.path.join(REPO, "examples/tieback_wall_english.dat")))
    curves = run.problems[0].py_curves.groupby("curve")
    # User curves are placed by station (h = 6 in): station 42 is 21 ft (252 in) down.
    assert list(curves.station.first()) == [42, 50, 60, 70, 80]
    assert curves.depth.first()[1] == pytest.approx(252.0)
    assert not curves.generated.any().any()
    first = run.problems[0].py_curves[run.problems[0].py_curves.curve == 1]
    np.testing.assert_allclose(first.y[:3], [-3, -1.5, -0.8])
    np.testing.assert_allclose(first.p[:3], [97.44, 97.44, 97.44])
    run = runfiles.read_run(run_of(os.path.join(REPO, "examples/generated_py_sand_clay.dat")))
    curves = run.problems[0].py_curves.groupby("curve")
    assert curves.generated.all().all() and (curves.size() == 33).all()
    assert curves.depth.first()[1] == pytest.approx(240.0)  # 20 ft: the depth of its station


# The fields the output files give exactly as the analysis does.
SAME_FIELDS = ("number", "title", "stage_label", "stage", "units", "increments", "increment_length",
               "reference_width", "width_earth_pressure", "width_soil_resistance", "excavation_level",
               "wall_sections", "end_state", "iterations", "end", "solved", "error_stop")


def _close(a, b, **tolerance):
    np.testing.assert_allclose(np.asarray(a, float), np.asarray(b, float), equal_nan=True, **tolerance)


@pytest.mark.parametrize("path", EXAMPLES, ids=os.path.basename)
def test_files_read_back_give_the_problems_of_the_analysis(run_of, path):
    analysed = tolven.analyse(path).problems
    read_back = runfiles.read_run(run_of(path)).problems
    assert len(read_back) == len(analysed)
    for a, b in zip(analysed, read_back):
        for name in SAME_FIELDS:
            assert getattr(b, name) == getattr(a, name), name
        # Tables as printed (four significant digits and more).
        for table in ("stations", "tiebacks"):
            assert sorted(b.columns(table)) == sorted(a.columns(table))
            for column, values in a.columns(table).items():
                _close(b.columns(table)[column], values, rtol=6e-4, atol=1e-9 * np.abs(values).max(initial=1.0),
                       err_msg=f"{table} {column}")
        assert b.tieback_results == [] or [t.number for t in b.tieback_results] == \
            [t.number for t in a.tieback_results]
        # The plot output file holds the pressure rows at the stations (three
        # significant digits).
        pa, pb = a.columns("pressure"), b.columns("pressure")
        rows = np.searchsorted(pa["depth"], pb["depth"])
        for column in pa:
            _close(pb[column], pa[column][rows], rtol=5e-3, atol=1e-9 * np.abs(pa[column]).max(initial=1.0),
                   err_msg=f"pressure {column}")
        # p-y curves: a generated curve's header holds its depth with two
        # decimals, which may place it a station off.
        ca, cb = a.columns("py_curves"), b.columns("py_curves")
        for column in ("curve", "linked", "generated", "y", "p"):
            _close(cb[column], ca[column], rtol=6e-4, atol=1e-12, err_msg=f"py_curves {column}")
        assert np.abs(cb["station"] - ca["station"]).max(initial=0) <= (1 if cb["generated"].any() else 0)


@pytest.mark.parametrize("with_input, excavation", [(False, 0.0), (True, 240.0)])
def test_the_excavation_level_the_report_does_not_echo_comes_from_the_input(run_of, with_input, excavation):
    # User p-y curves without earth pressure: only the input holds the level.
    path = os.path.join(REPO, "examples/tieback_wall_english.dat")
    stem = run_of(path)
    run = runfiles.read_run_text(read(stem + ".out"), read(stem + ".plot"), read(path) if with_input else None)
    assert run.problems[0].excavation_level == excavation


@pytest.mark.parametrize(
    "plot",
    [
        "0\n1 0\n1 2 1\n0 0 0 0 0 0 0\n",  # station line of 7 values where 2 rows were announced, then nothing
        "1 2 3 4\n",  # no block starts with four values
        "0\n1 0\n",  # no closing block
    ],
)
def test_plot_file_that_does_not_read(plot):
    with pytest.raises(runfiles.RunFileError):
        runfiles.read_run_text("", plot)
