#!/usr/bin/env bash
# Installs the package from the checkout into a fresh virtual environment of
# Debian's interpreter, as the README tells users to, and runs the Python
# tests against the installed package. TOLVEN_BUILD_DIR names the build
# folder whose engine the install takes.
# Usage: install_check.sh SOURCE_DIR VENV_DIR
set -euo pipefail
source_dir=$1
venv=$2
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
"$venv/bin/pip" install --quiet --no-build-isolation --no-index --no-cache-dir "$source_dir"
cd "$venv"
unset PYTHONPATH
"$venv/bin/python" -c 'import tolven, sys; sys.exit(0 if tolven.__file__.startswith(sys.prefix) else 1)'
"$venv/bin/python" -X faulthandler -m pytest -q -p no:cacheprovider -o faulthandler_timeout=600 "$source_dir/python/tests"
