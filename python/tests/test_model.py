"""tolven.Input: the input model from files, JSON or by hand, the wall
helpers, and studies that vary model fields by path."""

import glob
import json
import os

import pytest

import tolven
from tolven import _modelgen, records, walls
from tolven.model import ModelError, get_path, set_path

SOURCE = os.environ.get("TOLVEN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
INPUTS = sorted(glob.glob(os.path.join(SOURCE, "examples", "*.dat")) + glob.glob(os.path.join(SOURCE, "tests", "data", "*.dat")))
JSON_EXAMPLES = sorted(glob.glob(os.path.join(SOURCE, "examples", "model", "*.json")))
TIME = (2024, 5, 6, 7, 8, 9)


def test_records_are_written_from_the_published_schema():
    with open(os.path.join(SOURCE, "schema", "input-model.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    assert json.loads(tolven._core.input_schema()) == schema
    with open(os.path.join(SOURCE, "python", "tolven", "records.py"), encoding="utf-8") as f:
        assert f.read() == _modelgen.generate(schema)


@pytest.mark.parametrize("path", INPUTS, ids=os.path.basename)
def test_an_input_file_reads_into_the_model_and_back(path):
    if os.path.basename(path) == "records_curves_si.dat":
        with pytest.raises(ModelError, match="error stop"):
            tolven.Input.from_file(path)
        return
    model = tolven.Input.from_file(path)
    assert tolven.Input.from_json(model.to_json()) == model
    assert tolven.Input.from_text(model.to_text()) == model
    with open(path, "rb") as f:
        given = tolven.analyse(f.read(), time=TIME)
    assert tolven.analyse(model, time=TIME).files == given.files


@pytest.mark.parametrize("make", [
    lambda: walls.sheet_pile_wall(4.0, 9.0),
    lambda: walls.sheet_pile_wall(6.0, 12.0, tiebacks=[1.5]),
    lambda: walls.soldier_pile_wall(8.0, 12.0, tiebacks=[2.0, 5.0]),
    lambda: walls.drilled_shaft_wall(4.5, 9.0),
], ids=["cantilever sheet pile", "tied-back sheet pile", "soldier pile", "drilled shaft"])
def test_each_wall_helper_gives_a_wall_that_closes(make):
    model = make()
    problem = tolven.analyse(model).problems[0]
    assert problem.end_state == "CLOSED"
    assert len(problem.tiebacks) == len(model.problems[0].tiebacks)


@pytest.mark.parametrize("path", JSON_EXAMPLES, ids=os.path.basename)
def test_the_json_examples_analyse_and_close(path):
    model = tolven.Input.from_file(path)
    assert all(p.end_state == "CLOSED" for p in tolven.analyse(model).problems)


def test_a_model_built_by_hand_analyses():
    model = walls.sheet_pile_wall(4.0, 9.0)
    problem = model.problems[0]
    problem.soil_layers[1].top.friction_angle = 36.0
    problem.soil_layers[1].bottom = records.SoilValues(unit_weight=20.0, friction_angle=36.0, k=61000.0)
    assert tolven.analyse(model).problems[0].end_state == "CLOSED"


def test_faults_are_located():
    with pytest.raises(ModelError, match=r"line 3: WALL RECORD, field 2 \(INCREMENT LENGTH\)") as e:
        tolven.Input.from_text("T\n1 0 0 0 0 0 0 0 1 0 0 0\n10 ABC\n")
    assert e.value.fault["line"] == 3
    with pytest.raises(ModelError, match="/problems/0/tiebacks/0/dpeth"):
        tolven.Input.from_json({"problems": [{"tiebacks": [{"dpeth": 3.0}]}]})
    model = walls.sheet_pile_wall(4.0, 9.0, tiebacks=[1.0] * 21)
    with pytest.raises(ModelError) as e:
        model.to_text()
    assert e.value.faults[0][0] == "/problems/0/tiebacks"


def test_paths_reach_fields():
    model = walls.soldier_pile_wall(8.0, 12.0, tiebacks=[2.0, 5.0])
    set_path(model, "tiebacks[1].depth", 5.5)
    assert get_path(model, "problems[0].tiebacks[1].depth") == 5.5
    with pytest.raises(KeyError):
        set_path(model, "problems[0].tiebacks[1].dpeth", 1.0)


def test_a_study_varies_model_fields_by_path():
    model = walls.soldier_pile_wall(8.0, 12.0, tiebacks=[2.0, 5.0])
    table = tolven.study(model, {"tiebacks[0].depth": [1.5, 2.5], "soil_layers[1].friction_angle": [32.0, 36.0]},
                         executor="serial", progress=False)
    assert list(table["error"]) == [None, None]
    assert table.iloc[0, 0] == 1.5
    with pytest.raises(ValueError, match="names no field"):
        tolven.study(model, {"tiebacks[0].dpeth": [1.0]}, executor="serial", progress=False)


def test_the_design_block_travels_with_the_model_and_checks_the_wall():
    model = tolven.Input.from_file(os.path.join(SOURCE, "examples", "soldier_pile_two_tiebacks_si.dat"))
    model.design = records.DesignBasis(grade="S355", tieback_capacities=[400.0, 450.0])
    again = tolven.Input.from_json(model.to_json())
    assert again.design == model.design
    assert again.to_text() == model.to_text()  # the input data file has no place for it
    verdict = tolven.check_wall(tolven.analyse(again))
    assert verdict["governs"] == "tie-back 2 in problem 1"
    assert verdict["largest"] == pytest.approx(356.2668 / 450.0, rel=1e-5)
    # options given take the design's place
    assert tolven.check_wall(tolven.analyse(again), fy=250.0)["largest"] != verdict["largest"]
    with pytest.raises(ModelError, match="/design/grades"):
        tolven.Input.from_json({"problems": [], "design": {"grades": "S355"}})
    with pytest.raises(ModelError, match="/extra"):
        tolven.Input.from_json({"problems": [], "extra": 1})
