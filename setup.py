"""Builds the Python package tolven: CMake builds the compiled module
tolven._core from the engine sources (in the checkout's build folder when
make build has built the engine there for this interpreter, else in a
folder of its own); the pure Python modules come from python/tolven.

    /usr/bin/python3 -m venv --system-site-packages venv
    venv/bin/pip install --no-build-isolation --no-index .
"""

from __future__ import annotations

import os
import pathlib
import shutil
import subprocess
import sys
import sysconfig

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


def _cached(cache: pathlib.Path, name: str) -> str | None:
    for line in cache.read_text(errors="replace").splitlines():
        key, _, value = line.partition("=")
        if key.split(":")[0] == name:
            return value
    return None


def _built_engine() -> pathlib.Path | None:
    """The build folder of this checkout (TOLVEN_BUILD_DIR, else build/)
    when it builds the module for this interpreter in Release: the engine
    built there by make build is then reused."""
    build = pathlib.Path(os.environ.get("TOLVEN_BUILD_DIR") or ROOT / "build").resolve()
    cache = build / "CMakeCache.txt"
    if not cache.is_file() or not (build / "CMakeFiles" / "tolven_python.dir").is_dir():
        return None
    home = _cached(cache, "CMAKE_HOME_DIRECTORY")
    if not home or pathlib.Path(home).resolve() != ROOT or _cached(cache, "CMAKE_BUILD_TYPE") != "Release":
        return None
    if _cached(cache, "PYTHON_MODULE_EXTENSION") != sysconfig.get_config_var("EXT_SUFFIX"):
        return None  # built for another interpreter
    return build


def _say(line: str) -> None:
    """A progress line on the terminal: pip shows the output of a build only
    with -v."""
    try:
        with open("/dev/tty", "w") as tty:
            tty.write(line + "\n")
    except OSError:
        pass
    print(line, file=sys.stderr, flush=True)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 2))
        build = _built_engine()
        if build is not None:
            _say(f"tolven: building the compiled module tolven._core in {build}, on the engine built "
                 "there (only what changed since is compiled)")
        else:
            build = pathlib.Path(self.build_temp).resolve() / "cmake"
            _say(f"tolven: building the engine and the compiled module tolven._core with CMake on {jobs} "
                 f"jobs in {build} (minutes; make build first and this reuses its engine; "
                 "pip install -v shows the compiler)")
            subprocess.run(
                ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release", "-DTOLVEN_TESTS=OFF",
                 "-DTOLVEN_PYTHON=ON", f"-DPython_EXECUTABLE={sys.executable}"],
                check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "tolven_python", "-j", jobs], check=True)
        built = sorted((build / "python" / "tolven").glob("_core*"))
        if not built:
            raise RuntimeError("CMake did not build tolven._core")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    package_dir={"": "python"},
    packages=["tolven"],
    package_data={"tolven": ["*.csv"]},
    ext_modules=[CMakeExtension("tolven._core")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build/python-package"}},
    zip_safe=False,
)
