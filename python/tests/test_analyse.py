"""tolven.analyse: the host's files, tables with units, errors, threads."""

import concurrent.futures
import glob
import os
import re
import shutil
import signal
import subprocess
import threading

import pandas as pd
import pytest

import tolven

SOURCE = os.environ.get("TOLVEN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
EXAMPLES = sorted(glob.glob(os.path.join(SOURCE, "examples", "*.dat")))
DATE_LINE = re.compile(r"^               Date:  .*Time:  .*$", re.M)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "surrogateescape")


def masked(report):
    return DATE_LINE.sub("<date>", report)


def example(name):
    return os.path.join(SOURCE, "examples", name)


def test_examples_are_there():
    assert len(EXAMPLES) >= 5


@pytest.mark.skipif(not os.environ.get("TOLVEN_CLI"), reason="needs the tolven host (TOLVEN_CLI)")
@pytest.mark.parametrize("path", EXAMPLES, ids=os.path.basename)
def test_files_equal_the_files_of_the_host(path, tmp_path):
    host = tmp_path / "host"
    host.mkdir()
    shutil.copy(path, host)
    subprocess.run([os.environ["TOLVEN_CLI"], "-o", str(host), str(host / os.path.basename(path))],
                   check=True, capture_output=True)
    result = tolven.analyse(path)
    written = {p.name for p in host.iterdir()} - {"NAMES.dat", os.path.basename(path)}
    assert set(result.files) == written
    for name, text in result.files.items():
        expected = read(host / name)
        if name.endswith(".out"):
            assert masked(text) == masked(expected), name
        else:
            assert text == expected, name

    # write() gives the same bytes back.
    out = tmp_path / "python"
    result.write(out)
    for name in written:
        if not name.endswith(".out"):
            assert (out / name).read_bytes() == (host / name).read_bytes(), name


def test_text_path_and_bytes_give_the_same_result():
    path = example("tieback_wall_si.dat")
    text = read(path)
    when = (2026, 3, 14, 9, 5, 7)
    names = {"input": "tieback_wall_si.dat", "output": "tieback_wall_si.out", "plot": "tieback_wall_si.plot",
             "monitor": "tieback_wall_si.iter", "curves": "tieback_wall_si.pycurves",
             "pressure": "tieback_wall_si.pressure"}
    by_path = tolven.analyse(path, time=when)
    by_text = tolven.analyse(text, names=names, time=when)
    by_bytes = tolven.analyse(pathlib_bytes(path), names=names, time=when)
    assert by_path.files == by_text.files == by_bytes.files
    assert "Date:  March 14, 2026     Time:  09:05:07" in by_path.report
    assert tolven.analyse(text).roles["report"] == "input.out"


def pathlib_bytes(path):
    with open(path, "rb") as f:
        return f.read()


STATION_COLUMNS = ["station", "depth", "deflection", "slope", "moment", "shear", "soil_reaction", "net_force", "EI"]
UNIT_CASES = [
    ("tieback_wall_english.dat", "English",
     {"depth": "ft", "deflection": "in", "slope": "rad", "moment": "lbs-in", "shear": "lbs",
      "soil_reaction": "lbs/in", "net_force": "lbs", "EI": "lbs-in2"}),
    ("tieback_wall_si.dat", "SI",
     {"depth": "m", "deflection": "m", "slope": "rad", "moment": "kN-m", "shear": "kN",
      "soil_reaction": "kN/m", "net_force": "kN", "EI": "kN-m2"}),
]


@pytest.mark.parametrize("name,system,units", UNIT_CASES)
def test_columns_are_the_same_in_every_unit_system_with_units_beside_them(name, system, units):
    problem = tolven.analyse(example(name)).problems[0]
    assert problem.unit_system == system
    assert problem.end_state == "CLOSED"
    stations = problem.stations
    assert isinstance(stations, pd.DataFrame)
    assert list(stations.columns) == STATION_COLUMNS
    assert stations.attrs["units"] == units
    assert len(stations) == problem.increments + 1
    assert stations["station"].tolist() == list(range(problem.increments + 1))
    assert problem.column("moment") == "moment"
    tiebacks = problem.tiebacks
    assert len(tiebacks) == 2
    assert tiebacks.attrs["units"]["depth"] == units["depth"]  # tie-back depth in the station depth unit
    assert tiebacks.attrs["units"]["force_per_tie_back"] == units["shear"]
    assert (tiebacks["force_per_tie_back"] < 0).all()  # tension
    assert problem.pressure.attrs["units"]["depth"] == units["deflection"]  # the internal length unit
    assert problem.py_curves.attrs["units"] == {"depth": units["deflection"], "y": units["deflection"],
                                                "p": units["soil_reaction"]}
    # The unit texts are the engine's, as the host's JSON names them.
    engine = tolven._core.result_units(problem.units)
    assert (engine["force"], engine["moment"]) == (units["shear"], units["moment"])


OUTCOME_CASES = [
    # input, problem, end state, how it ended, solved, stage kind
    ("tieback_wall_english.dat", 0, tolven.EndState.CLOSED, tolven.ProblemEnd.COMPLETED, True,
     tolven.StageKind.SINGLE),
    ("../tests/data/solver_paths_english.dat", 0, tolven.EndState.MAXDEFL, tolven.ProblemEnd.COMPLETED, False,
     tolven.StageKind.SINGLE),
    ("../tests/data/solver_paths_english.dat", 1, tolven.EndState.ITLIMIT, tolven.ProblemEnd.COMPLETED, False,
     tolven.StageKind.LONG_TERM),
    ("../tests/data/solver_paths_english.dat", 2, tolven.EndState.SINGLE, tolven.ProblemEnd.COMPLETED, True,
     tolven.StageKind.LONG_TERM),
    ("../tests/data/records_stages_english.dat", 1, tolven.EndState.CLOSED, tolven.ProblemEnd.COMPLETED, True,
     tolven.StageKind.STAGE),
]


@pytest.mark.parametrize("name,index,state,end,solved,stage", OUTCOME_CASES)
def test_outcomes_are_typed(name, index, state, end, solved, stage):
    p = tolven.analyse(example(name)).problems[index]
    assert p.end_state is state and p.end is end and p.stage is stage
    assert p.end_state == state.value and f"{p.end_state}" == state.value  # still the engine's texts
    assert p.solved is solved and p.converged is solved
    assert bool(p.maxima) is solved
    tiebacks = p.tieback_results
    assert all(isinstance(t, tolven.TieBack) for t in tiebacks)
    assert [t.force_per_tie_back for t in tiebacks] == list(p.tiebacks["force_per_tie_back"])
    assert [r.force for r in p.restraint_results] == list(p.restraints["force"])
    assert all(isinstance(w, tolven.WallSection) for w in p.wall_sections)


def test_an_input_fault_is_a_typed_value():
    text = read(example("tieback_wall_english.dat")).replace("0.434", "ABC", 1)
    with pytest.raises(tolven.InputError) as caught:
        tolven.analyse(text)
    p = caught.value.result.problems[-1]
    assert p.end is tolven.ProblemEnd.INPUT_FAULT and not p.solved
    assert isinstance(p.input_fault, tolven.InputFault)
    assert p.input_fault.field_name and p.input_fault["line"] == p.input_fault.line
    assert p.error == p.input_fault.report_line


def test_tables_agree_with_the_report():
    result = tolven.analyse(example("tieback_wall_english.dat"))
    p = result.problems[0]
    rows = p.stations
    lines = result.report.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("   STA I      X"))
    last = lines[start + 3 + p.increments].split()
    assert int(last[0]) == p.increments
    reported = [float(v) for v in last[1:]]
    values = rows.iloc[-1].tolist()[1:]
    assert reported == pytest.approx(values, rel=1e-3, abs=1e-12)
    assert f"NUMBER OF ITERATIONS : {p.iterations:3d}" in result.report
    assert p.title == "TIED-BACK PZ27 SHEET-PILE WALL, 20 FT CUT IN SAND, TWO TIE-BACKS"

    # Curves in long form, one group per curve.
    curves = p.py_curves
    assert curves.groupby("curve").size().tolist() == [15] * 5
    assert list(curves.columns) == ["curve", "station", "depth", "linked", "generated", "y", "p"]


def test_generated_example_has_pressure_and_generated_curves():
    p = tolven.analyse(example("generated_wall.dat")).problems[0]
    assert len(p.pressure) > 0
    assert p.pressure.columns[0] == "depth"
    assert (p.py_curves.groupby("curve").size() == 33).any()


def wall_text():
    return read(example("tieback_wall_english.dat"))


def test_input_fault_raises_input_error():
    text = wall_text().replace("80 6.0 10.0", "80 ABC 10.0", 1)
    with pytest.raises(tolven.InputError) as caught:
        tolven.analyse(text)
    e = caught.value
    assert (e.line, e.record, e.field) == (3, "WALL RECORD", 2)
    assert e.message == "'ABC' IS NOT A NUMBER"
    assert e.field_name in str(e)
    assert e.result.problems[0].end == "input fault"
    assert e.result.problems[0].end_state == "NOT_SOLVED"
    assert "END OF ANALYSIS" in e.result.report


def test_error_stop_raises_analysis_error():
    text = wall_text().replace("80 6.0 10.0", " 0 6.0 10.0", 1)
    with pytest.raises(tolven.AnalysisError) as caught:
        tolven.analyse(text)
    assert caught.value.message == "ERROR -- NON-ZERO TABLE 4 DATA BEYOND END"
    assert caught.value.problem.end == "error stop"


STOPPING_INPUT = (
    "PRESSURE: SHORT SOIL PROFILE\n1 0 1 1 0 2 0 0 1 0 0 0\n20 6.0 10.0 0.0001 60.0 12.0 120.0 100 0 0\n"
    "0.0 10.0 1\n0 0 6 0\n'PZ27'\n0.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n"
    "0 0 0.0 0 0\n'PZ27'\n0 0\n0\n0\n60.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0\n0 0 0 0 0 0\n0\n1 1 0\n"
    "4 48.0\n0.0694 0.0 32.0 0 25 0.0\n0.0694 0.0 32.0 0 25 0.0\n1\n")


def test_stop_raises_analysis_stopped_and_prints_nothing(capfd):
    with pytest.raises(tolven.AnalysisStopped) as caught:
        tolven.analyse(STOPPING_INPUT)
    assert caught.value.code == "1"
    assert caught.value.result.errors == "1\n"
    assert "END OF ANALYSIS" not in caught.value.result.report
    out, err = capfd.readouterr()
    assert out == "" and err == ""


def test_solution_that_does_not_close_is_an_end_state():
    result = tolven.analyse(os.path.join(SOURCE, "tests", "data", "solver_paths_english.dat"))
    assert [p.end_state for p in result.problems] == ["MAXDEFL", "ITLIMIT", "SINGLE"]
    assert result.problems[0].stations.empty
    assert result.problems[0].stations_exceeding == 14


def test_bad_sources():
    with pytest.raises(FileNotFoundError):
        tolven.analyse("no-such-file.dat")
    with pytest.raises(TypeError):
        tolven.analyse(42)
    with pytest.raises(tolven.NamesError):
        tolven.analyse(wall_text(), names={"input": "  "})


def test_a_one_line_str_is_a_path():
    with pytest.raises(FileNotFoundError, match="a str without a line end is taken as a path"):
        tolven.analyse("TIED-BACK WALL")
    with pytest.raises(tolven.InputError):  # with its line end it is the text
        tolven.analyse("TIED-BACK WALL\n")


def test_names_that_are_not_utf8():
    """Names are bytes to the engine: a str stands for the bytes it was
    decoded from (surrogateescape, as os.listdir gives Latin-1 names); one
    that stands for no bytes is a NamesError, as any unusable name."""
    result = tolven.analyse(wall_text(), names={"output": "w\udce4ll.out"})
    assert "w\udce4ll.out" in result.files
    for names in ({"output": "\ud800.out"}, {"plot": "a\nb.plot"}, {"curves": "a\0b.pycurves"}):
        with pytest.raises(tolven.NamesError):
            tolven.analyse(wall_text(), names=names)
    for source in ("\ud800.dat", "a\0b.dat"):
        with pytest.raises(tolven.NamesError):
            tolven.analyse(source)


def test_a_latin1_file_name_round_trips(tmp_path):
    path = os.path.join(os.fsencode(tmp_path), b"w\xe4ll.dat")
    with open(path, "wb") as f:
        f.write(wall_text().encode())
    result = tolven.analyse(os.fsdecode(path))
    assert result.roles["report"] == "w\udce4ll.out"
    result.write(tmp_path / "out")
    assert b"w\xe4ll.out" in os.listdir(os.fsencode(tmp_path / "out"))


@pytest.mark.parametrize("name", ["../escaped.out", "/tmp/absolute.out", "sub/../../escaped.out"])
def test_write_keeps_to_its_folder(tmp_path, name):
    result = tolven.analyse(wall_text(), names={"output": name})
    with pytest.raises(ValueError, match="inside the folder"):
        result.write(tmp_path / "out")
    assert not (tmp_path / "escaped.out").exists() and list((tmp_path / "out").iterdir()) == []


@pytest.mark.parametrize("target", ["victim", "nowhere", "folder"])
def test_write_never_follows_a_link(tmp_path, target):
    (tmp_path / "victim").write_text("NOT OURS\n")
    (tmp_path / "folder").mkdir()
    out = tmp_path / "out"
    out.mkdir()
    (out / "input.plot").symlink_to(tmp_path / target)
    with pytest.raises(OSError, match="symbolic link") as caught:
        tolven.analyse(wall_text()).write(out)
    assert caught.value.filename == str(out / "input.plot")
    assert (tmp_path / "victim").read_text() == "NOT OURS\n"
    assert not (tmp_path / "nowhere").exists() and list((tmp_path / "folder").iterdir()) == []
    assert sorted(p.name for p in out.iterdir()) == ["input.plot"]  # nothing written before the refusal


def test_threads_give_the_serial_results():
    texts = [read(path) for path in EXAMPLES] * 3
    when = (2026, 1, 2, 3, 4, 5)
    serial = [tolven.analyse(t, time=when) for t in texts]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        parallel = list(pool.map(lambda t: tolven.analyse(t, time=when), texts))
    for s, p in zip(serial, parallel):
        assert s.files == p.files
        for a, b in zip(s.problems, p.problems):
            pd.testing.assert_frame_equal(a.stations, b.stations)


def test_check_and_the_findings_of_an_analysis_agree():
    pile = os.path.join(SOURCE, "tests", "data", "peers", "soft_clay_pile.dat")
    found = tolven.check(pile)
    assert [(f.severity, f.problem, f.line, f.record) for f in found] == [
        ("warning", 1, 20, "SOIL LAYER TOP RECORD"),
        ("warning", 1, 21, "SOIL LAYER BOTTOM RECORD"),
    ]
    assert found[0].message.startswith("soil layer 1 (top): unit weight 0.02604 pci")
    assert tolven.analyse(pile).problems[0].findings == found
    faulty = read(pile).replace("210 4.0 100.0", "210 ABC 100.0", 1)
    (fault,) = tolven.check(faulty)
    assert (fault.severity, fault.line, fault.record, fault.field) == ("error", 3, "WALL RECORD", 2)



def test_the_findings_of_a_result_and_strict_analyses():
    pile = os.path.join(SOURCE, "tests", "data", "peers", "soft_clay_pile.dat")
    result = tolven.analyse(pile)
    assert result.findings == result.warnings == result.problems[0].findings and len(result.warnings) == 2
    with pytest.raises(tolven.WarningsError) as caught:
        tolven.analyse(pile, strict=True)
    assert str(caught.value).startswith("2 warnings (strict): problem 1, line 20: soil layer 1 (top): unit weight")
    assert caught.value.findings == result.warnings and caught.value.result.problems[0].converged
    clean = read(pile).replace("0.02604", "0.05")
    assert tolven.analyse(clean, strict=True).findings == []
    # How a problem ended comes last, with the likely cause the engine gives.
    with pytest.raises(tolven.InputError) as caught:
        tolven.analyse("# a comment\n" + read(pile))
    end = caught.value.result.findings[-1]
    assert end == caught.value.problem.end_finding and end.severity == "error"
    assert end.message.endswith("; likely cause: " + caught.value.problem.end_note)
    assert caught.value.problem.end_note.startswith("line 1 starts with '#', but the input has no comment lines")


def edited(text, old, new):
    assert old in text
    return text.replace(old, new, 1)


@pytest.mark.parametrize("old, new, at", [
    ("15.0 15.0 8.0 30000.0", "15.0 15.0 0.0 30000.0", "0 (DEFLECTION)"),  # tie-back spacing 0
    ("15.0 15.0 8.0 30000.0", "0.0 15.0 8.0 30000.0", "10 (TIE-BACK 1 FORCE)"),  # unbonded length 0
    ("240.0 12.0 480.0", "240.0 0.0 480.0", "10 (TIE-BACK 1 FORCE)"),  # wall width 0
    ("1 0 80 38.4", "1 0 80 1.0E308", "0 (DEFLECTION)"),  # load near 1e308
])
def test_solution_that_is_not_finite_is_an_error_stop(old, new, at):
    with pytest.raises(tolven.AnalysisError) as caught:
        tolven.analyse(edited(wall_text(), old, new))
    assert caught.value.message.splitlines()[0] == "ERROR -- THE SOLUTION IS NOT FINITE AT STATION " + at
    assert caught.value.problem.end_state == "NOT_SOLVED"


def endless_text():
    """A tolerance never met and the largest iteration limit."""
    return edited(wall_text(), "80 6.0 10.0 0.0001 240.0 12.0 480.0 100",
                  "80 6.0 10.0 -1.0 240.0 12.0 480.0 2147483647")


def test_timeout_cancels_the_analysis():
    with pytest.raises(tolven.AnalysisCancelled) as caught:
        tolven.analyse(endless_text(), timeout=0.2)
    e = caught.value
    assert e.message.startswith("ANALYSIS CANCELLED -- TIME LIMIT REACHED IN PROBLEM 1, ITERATION ")
    assert e.problem.end == "cancelled" and e.problem.error == e.message
    assert e.result.status == 4
    for role in ("report", "monitor"):
        assert e.result.file(role).rstrip("\n").splitlines()[-1] == "     " + e.message
    with pytest.raises(ValueError):
        tolven.analyse(wall_text(), timeout=0)


def test_ctrl_c_cancels_the_analysis_with_keyboard_interrupt():
    # Python's own handler, also where the test runner was started with SIGINT ignored.
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        # The timeout only keeps a failing test from running for ever.
        with pytest.raises(KeyboardInterrupt):
            tolven.analyse(endless_text(), timeout=60)
    finally:
        timer.cancel()
        signal.signal(signal.SIGINT, previous)


def many_problems(count):
    """The tied-back wall as `count` problems of one input."""
    text = wall_text()
    problem = text[:text.rindex("\n1 ") + 1]
    return "".join(problem + ("2\n" if k < count else "1\n") for k in range(1, count + 1))


@pytest.mark.parametrize("kept, tables", [
    ("all", {"stations", "tiebacks", "py_curves"}),  # earth pressure by load records: no pressure table
    ("results", {"stations", "tiebacks"}),
    ("none", set()),
])
def test_problems_stream_and_the_result_keeps_what_is_asked(kept, tables):
    count = 150
    seen = []
    result = tolven.analyse(many_problems(count), kept=kept,
                            on_problem=lambda p: seen.append((p.number, len(p.stations), len(p.py_curves))))
    assert seen == [(k, 81, 5 * 15) for k in range(1, count + 1)]
    assert len(result.problems) == count
    for p in result.problems:
        kept_tables = {name for name in ("stations", "tiebacks", "restraints", "pressure", "py_curves")
                       if len(getattr(p, name))}
        assert kept_tables == tables


def test_an_exception_in_the_problem_callback_leaves_analyse():
    def fail(problem):
        raise RuntimeError(f"problem {problem.number}")

    with pytest.raises(RuntimeError, match="problem 1"):
        tolven.analyse(many_problems(3), on_problem=fail)


def test_monitoring_text_kept_within_its_limit():
    text = edited(wall_text(), "80 6.0 10.0 0.0001 240.0 12.0 480.0 100", "80 6.0 10.0 -1.0 240.0 12.0 480.0 300")
    whole = tolven.analyse(text).file("monitor")
    cut = tolven.analyse(text, monitor_limit=2000).file("monitor")
    kept = cut.index(" *** THE REST OF THIS FILE IS LEFT OUT")
    assert 0 < kept <= 2000 and whole.startswith(cut[:kept])
