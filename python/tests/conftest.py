"""Shared fixtures: the repository, the tolven host and runs of the examples."""

import os
import shutil
import subprocess

import pytest

from tolven import figures

REPO = os.path.normpath(os.path.join(os.path.dirname(__file__), os.pardir, os.pardir))
EXAMPLES = sorted(
    os.path.join(REPO, "examples", f) for f in os.listdir(os.path.join(REPO, "examples")) if f.endswith(".dat")
)
DATA = os.path.join(REPO, "tests", "data")
MAIN_EXAMPLE = os.path.join(REPO, "examples", "tieback_wall_english.dat")


@pytest.fixture(scope="session")
def run_of(tmp_path_factory):
    """Analyses an input data file once per session, with the compiled module
    when it is there, else with the tolven host; returns the run's stem in a
    folder that also holds a copy of the input."""
    done = {}
    analyse = figures._compiled_analyse()
    exe = figures.find_host()
    assert analyse is not None or (exe and os.path.isfile(exe)), "no engine: set TOLVEN_HOST or install tolven"

    def run(path):
        if path not in done:
            folder = tmp_path_factory.mktemp("run")
            copy = os.path.join(folder, os.path.basename(path))
            shutil.copy(path, copy)
            if analyse is not None:
                figures.analyse_input(copy, str(folder))
            else:
                subprocess.run([exe, copy], check=True, capture_output=True)
            done[path] = os.path.splitext(copy)[0]
        return done[path]

    return run
