"""Reading a run back from its plot output file and report."""

import os

import numpy as np
import pytest

from tolven import runfiles
from conftest import DATA, EXAMPLES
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
    # end of analysis is not this problem's.
    ("tests/data/records_curves_si.dat", [("NOT_SOLVED", 0, 0, 0, 2, 5.0)]),
    ("tests/data/pressure_given_table_english.dat", [("CLOSED", 81, 1, 4, 3, 20.0)]),
]


@pytest.mark.parametrize("path,expected", CASES, ids=[os.path.basename(c[0]) for c in CASES])
def test_problems_of_a_run(run_of, path, expected):
    from conftest import REPO

    stem = run_of(os.path.join(REPO, path))
    run = runfiles.read_run(stem + ".out")
    got = [
        (p.end_state, len(p.stations["depth"]) if p.solved else 0, len(p.tiebacks),
         0 if p.pressure is None else len(p.pressure["depth"]), len(p.curves), p.excavation)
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
        if p.message:
            pytest.fail(f"solved problem with a message: {p.message}")


def test_unsolved_problems_carry_their_message(run_of):
    from conftest import REPO

    run = runfiles.read_run(run_of(os.path.join(REPO, "tests/data/solver_paths_english.dat")) + ".plot")
    assert "MAX ALLOWABLE DEFLECTION EXCEEDED" in run.problems[0].message
    assert "NOT CLOSED" in run.problems[1].message
    run = runfiles.read_run(run_of(os.path.join(REPO, "tests/data/records_curves_si.dat")))
    assert run.problems[0].message == "TOO MUCH DATA FOR AVAILABLE STORAGE"


def test_user_and_generated_curves(run_of):
    from conftest import REPO

    run = runfiles.read_run(run_of(os.path.join(REPO, "examples/tieback_wall_english.dat")))
    curves = run.problems[0].curves
    # User curves are placed by station (h = 6 in): station 42 is 21 ft down.
    assert [c.station for c in curves] == [42, 50, 60, 70, 80]
    assert curves[0].depth == pytest.approx(21.0)
    np.testing.assert_allclose(curves[0].y[:3], [-3, -1.5, -0.8])
    np.testing.assert_allclose(curves[0].p[:3], [97.44, 97.44, 97.44])
    run = runfiles.read_run(run_of(os.path.join(REPO, "examples/generated_py_sand_clay.dat")))
    curves = run.problems[0].curves
    assert all(c.generated and len(c.y) == 33 for c in curves)
    assert curves[0].depth == pytest.approx(20.0 + 0.1 / 12)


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


def test_wall_record_found_by_its_echo():
    text = "TITLE\n1 0 1 1 0 0 0 3 2 0 0 0\n80 6.0 10.0 0.0001 96.0 12.0 480.0 100 0 0    comment\n" \
           "0.0 40.0 1\nSECOND\n1 0 1 1 0 0 0 3 2 0 0 0\n80, 6.0, 10.0 1.0E-4\n 240.0 12.0 480.0 100 0 0\n"
    records = runfiles.wall_records(text)
    assert [r[4] for r in records] == [96.0, 240.0]
