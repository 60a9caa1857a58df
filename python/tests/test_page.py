"""The summary page: self-contained, rendered by headless Chromium."""

import os
import re
import shutil
import subprocess
import tempfile

import numpy as np
import pytest
from matplotlib import image

from tolven import figures, outcome, runfiles
from conftest import DATA, MAIN_EXAMPLE
from reports import read, station_tables, tieback_forces

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
]


def chromium(*args):
    exe = shutil.which("chromium") or shutil.which("chromium-browser")
    assert exe, "headless Chromium is needed for the page tests"
    with tempfile.TemporaryDirectory() as profile:
        done = subprocess.run([exe, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", *args],
                              capture_output=True, text=True, timeout=120)
    return done


@pytest.fixture(scope="module", params=[MAIN_EXAMPLE, os.path.join(DATA, "records_stages_english.dat")],
                ids=["main-example", "stages"])
def page(request, run_of, tmp_path_factory):
    stem = run_of(request.param)
    out = tmp_path_factory.mktemp("page")
    assert figures.main([stem + ".out", "-o", str(out), "--no-svg"]) == 0
    return stem, out / (os.path.basename(stem) + ".html")


def test_page_needs_no_network(page):
    _, path = page
    text = path.read_text(encoding="utf-8")
    assert not re.search(r"(src|href)\s*=\s*['\"](?!data:|#)", text)
    assert "http://" not in text and "https://" not in text
    assert text.count("data:image/png;base64,") >= 2


def test_page_renders_in_chromium(page, tmp_path):
    _, path = page
    shot = tmp_path / "shot.png"
    done = chromium(f"--screenshot={shot}", "--window-size=1400,1000", path.as_uri())
    assert shot.is_file(), done.stderr
    pixels = image.imread(str(shot))[:, :, :3]
    # Not blank: text and figures cover a fair share of the window in
    # more than a handful of colours.
    ink = np.any(pixels < 0.9, axis=2).mean()
    assert ink > 0.02
    assert len(np.unique((pixels * 255).astype(np.uint8).reshape(-1, 3), axis=0)) > 50


def _numbers(text):
    return [float(v.replace(",", "")) for v in re.findall(r"-?\d[\d,]*\.?\d*(?:e[-+]\d+)?", text)]


def test_dom_holds_the_title_and_the_summary(page):
    stem, path = page
    done = chromium("--dump-dom", path.as_uri())
    dom = done.stdout
    report = read(stem + ".out")
    run = runfiles.read_run(stem)
    assert runfiles_title(run) in dom
    cells = re.findall(r"<td[^>]*>(.*?)</td>", dom)
    values = [v for c in cells for v in _numbers(c)]

    def shown(value):
        return any(abs(v - value) <= 6e-4 * abs(value) + 1e-12 for v in values)

    # Largest deflection, moment and shear of every solved problem, as the
    # report prints them, and their depths, in the page's units (kip-ft,
    # kips, in; kN·m, kN, mm).
    u = outcome.display_units(run.problems[0].units, "input")
    for table in station_tables(report):
        for c, quantity in ((2, "deflection"), (4, "moment"), (5, "shear")):
            i = int(np.argmax(np.abs(table[:, c])))
            assert shown(table[i, c] * u.scale(quantity)), (c, table[i, c])
            assert shown(table[i, 1]) or table[i, 1] == 0.0
    for table in tieback_forces(report):
        for row in table:
            assert shown(row[5] * u.scale("force")) and shown(row[3] * u.scale("force"))
    for p in run.problems:
        assert p.end_state in dom
        if p.iterations is not None:
            assert f"<td>{p.iterations}</td>" in dom


def runfiles_title(run):
    first = run.problems[0]
    return (first.title or first.stage_label).replace("&", "&amp;")


@pytest.mark.parametrize("host", [False, True], ids=["in-memory", "host"])
def test_warnings_stand_on_the_page_and_on_each_figure(tmp_path, host):
    # Its unit weights are SI values with the English units flag: two
    # warnings, though the solution closes.
    pile = os.path.join(DATA, "peers", "soft_clay_pile.dat")
    args = [pile, "-o", str(tmp_path), "--no-svg"] + (["--host", os.environ["TOLVEN_CLI"]] if host else [])
    assert figures.main(args) == 0
    done = chromium("--dump-dom", (tmp_path / "soft_clay_pile.html").as_uri())
    notes = re.findall(r"<div class=\"warnings\">(.*?)</div>", done.stdout, re.S)
    assert len(notes) == 1 and "2 warnings: check the input before using these results" in notes[0]
    assert re.findall(r"<li>(.*?)</li>", notes[0]) == [
        "line 20: soil layer 1 (top): unit weight 0.02604 pci is outside the usual 0.03 to 0.1",
        "line 21: soil layer 1 (bottom): unit weight 0.02604 pci is outside the usual 0.03 to 0.1"]
    assert "2 warnings about the input" in done.stdout
    run = figures.load(pile, str(tmp_path / "again"))
    drawn = list(figures.figures_of(run))
    assert drawn
    for kind, _, _, fig in drawn:
        (note,) = [t for t in fig.texts if t.get_gid() == "warnings"]
        assert note.get_text().startswith("\u26a0 Warnings (2): line 20: soil layer 1 (top)"), kind


def test_a_page_without_warnings_has_no_note(page):
    _, path = page
    text = path.read_text(encoding="utf-8")
    body = text[text.index("<body>"):]
    assert "class='warnings'" not in body and "warning" not in body.lower()
