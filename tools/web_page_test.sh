#!/usr/bin/env bash
# The wall page's tests (run by CTest, see web/tests/page_tests.cmake):
#   install  the npm packages of web/ from its lockfile, when missing or older than the lockfile
#   unit     the unit tests of the page's model code
#   browser  the engine in WebAssembly (make web-engine) when not built, the page built into
#            web/dist, then driven in headless Chromium (CHROMIUM; TOLVEN_HOST: the native host)
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  install)
    if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
      npm --prefix web ci --no-audit --no-fund
    fi
    ;;
  unit)
    npm --prefix web test
    ;;
  browser)
    [ -f web/src/engine/generated/tolven-engine.mjs ] || make web-engine
    npm --prefix web run build
    npm --prefix web run test:browser
    ;;
  *)
    echo "usage: $0 install|unit|browser" >&2
    exit 2
    ;;
esac
