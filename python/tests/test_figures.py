"""The figures: what they draw is the run's results, for every example."""

import math
import os

from types import SimpleNamespace

import numpy as np
import pytest

import tolven
from tolven import figures, runfiles
from conftest import DATA, EXAMPLES, REPO
from reports import read, station_tables


def lines_by_gid(fig):
    return {line.get_gid(): line for ax in fig.axes for line in ax.get_lines() if line.get_gid()}


@pytest.mark.parametrize("example", EXAMPLES, ids=os.path.basename)
def test_every_example_gets_its_figures(run_of, example, tmp_path):
    stem = run_of(example)
    name = os.path.basename(stem)
    assert figures.main([stem + ".out", "-o", str(tmp_path), "--pdf"]) == 0
    run = runfiles.read_run(stem + ".out")
    expected = []
    for p in run.problems:
        expected += [f"{name}-p{p.number}-wall"] if p.solved else []
        expected += [f"{name}-p{p.number}-pressure"] if len(p.pressure) else []
        expected += [f"{name}-p{p.number}-py"] if len(p.py_curves) else []
    assert expected, "every example draws at least its wall results"
    for stem_name in expected:
        for ext, magic in (("png", b"\x89PNG"), ("svg", b"<?xml"), ("pdf", b"%PDF")):
            with open(tmp_path / f"{stem_name}.{ext}", "rb") as f:
                assert f.read(5).startswith(magic), f"{stem_name}.{ext}"
    assert (tmp_path / f"{name}.html").is_file()

    # The wall panels draw the station results of the report, depth downward.
    tables = station_tables(read(stem + ".out"))
    for p, table in zip([p for p in run.problems if p.solved], tables):
        fig = figures.wall_figure(p, "engine")
        drawn = lines_by_gid(fig)
        for column, c in (("deflection", 2), ("moment", 4), ("shear", 5), ("soil_reaction", 6)):
            line = drawn[column]
            np.testing.assert_allclose(line.get_xdata(), table[:, c], rtol=6e-4, atol=1e-12, err_msg=column)
            np.testing.assert_allclose(line.get_ydata(), table[:, 1], rtol=6e-4, atol=1e-12)
        bottom, top = fig.axes[0].get_ylim()
        assert top == 0.0 and bottom >= table[-1, 1] > 0.0
        assert drawn["excavation"].get_ydata()[0] == pytest.approx(p.excavation_depth)
        for tb in p.tieback_results:
            assert drawn[f"tieback-{tb.number}"].get_ydata()[0] == pytest.approx(tb.depth)


# Units flag and shown units -> axis labels of the depth and the four panels
# (forces and moments with the width they are per).
LABELS = [
    ("examples/tieback_wall_english.dat", "input",
     ["Depth (ft)", "Deflection (in)", "Bending moment (kip-ft per ft of wall)", "Shear (kips per ft of wall)",
      "Soil reaction (kip/ft per ft of wall)"]),
    ("examples/tieback_wall_english.dat", "engine",
     ["Depth (ft)", "Deflection (in)", "Bending moment (lbs-in per ft of wall)", "Shear (lbs per ft of wall)",
      "Soil reaction (lbs/in per ft of wall)"]),
    ("examples/tieback_wall_si.dat", "input",
     ["Depth (m)", "Deflection (mm)", "Bending moment (kN·m per m of wall)", "Shear (kN per m of wall)",
      "Soil reaction (kN/m per m of wall)"]),
    ("examples/tieback_wall_si.dat", "english",
     ["Depth (ft)", "Deflection (in)", "Bending moment (kip-ft per m of wall)", "Shear (kips per m of wall)",
      "Soil reaction (kip/ft per m of wall)"]),
]


@pytest.mark.parametrize("path,units,labels", LABELS, ids=["english", "english-engine", "si", "si-english"])
def test_axis_labels_carry_the_units(run_of, path, units, labels):
    fig = figures.wall_figure(runfiles.read_run(run_of(os.path.join(REPO, path))).problems[0], units)
    shown = [fig.axes[0].get_ylabel()] + [ax.get_xlabel() for ax in fig.axes]
    assert [label.replace("\n", " ") for label in shown] == labels


def test_shown_units_convert_what_is_drawn(run_of):
    stem = run_of(os.path.join(REPO, "examples/tieback_wall_si.dat"))
    problem = runfiles.read_run(stem).problems[0]
    engine, shown = figures.shown(problem, "engine"), figures.shown(problem, "english")
    np.testing.assert_allclose(shown.stations["deflection"], engine.stations["deflection"] / 0.0254)
    np.testing.assert_allclose(shown.stations["moment"], engine.stations["moment"] / (4.4482216152605 * 0.3048))
    np.testing.assert_allclose(shown.stations["depth"], engine.stations["depth"] / 0.3048)
    assert shown.excavation == pytest.approx(engine.excavation / 0.3048)
    assert engine.excavation == problem.excavation_depth


def test_stages_are_overlaid_with_their_envelope(run_of):
    stem = run_of(os.path.join(DATA, "records_stages_english.dat"))
    run = runfiles.read_run(stem)
    tables = station_tables(read(stem + ".out"))
    fig = figures.stages_figure(run.problems, "engine")
    drawn = lines_by_gid(fig)
    for column, c in (("deflection", 2), ("moment", 4), ("shear", 5), ("soil_reaction", 6)):
        both = np.vstack([t[:, c] for t in tables])
        np.testing.assert_allclose(drawn[f"{column}-envelope-max"].get_xdata(), both.max(axis=0), rtol=6e-4, atol=1e-12)
        np.testing.assert_allclose(drawn[f"{column}-envelope-min"].get_xdata(), both.min(axis=0), rtol=6e-4, atol=1e-12)
        for k, t in enumerate(tables, start=1):
            np.testing.assert_allclose(drawn[f"{column}-p{k}"].get_xdata(), t[:, c], rtol=6e-4, atol=1e-12)
    # The excavation deepens from 8 ft (96 in) to 20 ft (240 in).
    assert drawn["excavation-p1"].get_ydata()[0] == pytest.approx(8.0)
    assert drawn["excavation-p2"].get_ydata()[0] == pytest.approx(20.0)


def test_envelope_of_different_station_grids():
    def problem(n, depth, values):
        return SimpleNamespace(number=n, stations={"depth": np.array(depth, float), "moment": np.array(values, float)})

    grid, hi, lo = figures.envelope([problem(1, [0, 2, 4], [0, 2, 0]), problem(2, [0, 1, 2, 3], [1, -1, 1, -1])],
                                    "moment")
    np.testing.assert_allclose(grid, [0, 1, 2, 3, 4])
    np.testing.assert_allclose(hi, [1, 1, 2, 1, 0])
    np.testing.assert_allclose(lo, [0, -1, 1, -1, 0])


def _plot_blocks(plot_text):
    """The pressure table and the p-y curves of a one-problem plot output file."""
    rows = [l.split() for l in plot_text.splitlines() if l.split()]
    i, pressure = 0, None
    if len(rows[0]) == 1:
        n = int(rows[0][0])
        pressure = np.array(rows[1 : 1 + n], float)
        i = 1 + n
    curves = []
    if len(rows[i]) == 2:
        count = int(rows[i][1])
        i += 1
        for _ in range(count):
            n = int(rows[i][1])
            curves.append(np.array(rows[i + 1 : i + 1 + n], float))
            i += 1 + n
    return pressure, curves


def test_pressure_diagram_draws_the_pressure_block(run_of):
    stem = run_of(os.path.join(REPO, "examples", "generated_wall.dat"))
    table, _ = _plot_blocks(read(stem + ".plot"))
    fig = figures.pressure_figure(runfiles.read_run(stem).problems[0], "engine")
    drawn = lines_by_gid(fig)
    # The load on the wall equals the total design pressure here: one line.
    assert "load" not in drawn
    for column, c in (("total", 2), ("effective_active", 3), ("water", 7)):
        np.testing.assert_allclose(drawn[column].get_xdata(), table[:, c], err_msg=column)
        np.testing.assert_allclose(drawn[column].get_ydata(), table[:, 0] / 12.0)
    assert fig.axes[0].get_ylim()[1] == 0.0


@pytest.mark.parametrize("example,panels", [("tieback_wall_english.dat", 1), ("generated_py_sand_clay.dat", 2)])
def test_py_curves_one_panel_per_depth_group(run_of, example, panels):
    stem = run_of(os.path.join(REPO, "examples", example))
    _, curves = _plot_blocks(read(stem + ".plot"))
    fig = figures.py_figure(runfiles.read_run(stem).problems[0], "engine")
    shown = [ax for ax in fig.axes if ax.get_visible()]
    assert len(shown) == panels
    drawn = [line for ax in shown for line in ax.get_lines() if (line.get_gid() or "").startswith("curve-")]
    assert len(drawn) == len(curves)
    for line, points in zip(drawn, curves):
        np.testing.assert_allclose(line.get_xdata(), points[:, 0])
        np.testing.assert_allclose(line.get_ydata(), points[:, 1])


def test_input_file_is_analysed_and_drawn(tmp_path):
    out = tmp_path / "out"
    assert figures.main([os.path.join(DATA, "records_stages_english.dat"), "-o", str(out)]) == 0
    names = sorted(os.listdir(out))
    for expected in ("records_stages_english.out", "records_stages_english.plot",
                     "records_stages_english-stages.png", "records_stages_english-stages.svg",
                     "records_stages_english-p2-wall.png", "records_stages_english.html"):
        assert expected in names
    assert not any(n.endswith(".pdf") for n in names)


def test_missing_run_is_a_usage_error(tmp_path, capsys):
    assert figures.main([str(tmp_path / "nothing.out")]) == 2
    assert "no such file" in capsys.readouterr().err


@pytest.mark.parametrize("value,text", [(-213900.0, "-213,900"), (-0.08783, "-0.08783"), (30000.0, "30,000"),
                                        (1.2e7, "1.200e+07"), (1.23e-4, "1.230e-04"), (0.0, "0"), (20.0, "20")])
def test_numbers_in_tables(value, text):
    assert figures.fmt(value) == text


def test_figures_take_the_problems_of_an_analysis(run_of, tmp_path):
    """An input file is analysed in memory: its output files are written next
    to the figures, and the figures draw the analysis's own problems, the
    same as those read back from the files."""
    path = os.path.join(DATA, "records_stages_english.dat")
    run = figures.analyse_input(path, str(tmp_path))
    assert all(isinstance(p, tolven.Problem) for p in run.problems)
    assert [p.excavation_depth for p in run.problems] == [8.0, 20.0]
    stem = run_of(path)
    assert (tmp_path / "records_stages_english.plot").read_text() == read(stem + ".plot")
    back = runfiles.read_run(stem)
    for fig, again in ((figures.stages_figure(run.problems), figures.stages_figure(back.problems)),
                       (figures.wall_figure(run.problems[1], "si"), figures.wall_figure(back.problems[1], "si"))):
        drawn, redrawn = lines_by_gid(fig), lines_by_gid(again)
        assert drawn.keys() == redrawn.keys()
        for gid, line in drawn.items():
            np.testing.assert_allclose(line.get_xdata(), redrawn[gid].get_xdata(), rtol=6e-4, atol=1e-9,
                                       err_msg=gid)
