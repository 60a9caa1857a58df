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
def host():
    exe = figures.find_host()
    assert exe and os.path.isfile(exe), "the tolven host is needed (set TOLVEN_HOST)"
    return exe


@pytest.fixture(scope="session")
def run_of(host, tmp_path_factory):
    """Analyses an input data file once per session with the host; returns the run's stem."""
    done = {}

    def run(path):
        if path not in done:
            folder = tmp_path_factory.mktemp("run")
            copy = os.path.join(folder, os.path.basename(path))
            shutil.copy(path, copy)
            subprocess.run([host, copy], check=True, capture_output=True)
            done[path] = os.path.splitext(copy)[0]
        return done[path]

    return run
