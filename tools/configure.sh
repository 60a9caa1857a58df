#!/usr/bin/env bash
# Configures a build folder with CMake: tools/configure.sh [--keep] DIR OPTION...
# A folder that holds no working configuration (its last configure failed,
# its cache belongs to another source folder, or its generator's build tool
# is missing) is configured afresh, its cache and CMakeFiles/ removed first.
# With --keep a working configuration is kept as it is, options and all.
set -euo pipefail
keep=no
if [ "${1-}" = --keep ]; then
  keep=yes
  shift
fi
dir=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
cache=$dir/CMakeCache.txt
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache" | head -n 1; }

why=""
if [ -f "$cache" ]; then
  home=$(cached CMAKE_HOME_DIRECTORY)
  generator=$(cached CMAKE_GENERATOR)
  program=$(cached CMAKE_MAKE_PROGRAM)
  case $generator in
    Ninja*) build_file=build.ninja ;;
    *Makefiles) build_file=Makefile ;;
    *) build_file="" ;;
  esac
  if [ -z "$home" ] || [ ! -d "$home" ] || [ "$(cd "$home" && pwd -P)" != "$source_dir" ]; then
    why="its cache belongs to ${home:-no source folder}"
  elif [ -n "$build_file" ] && [ ! -f "$dir/$build_file" ]; then
    why="its last configure did not finish"
  elif [ -n "$program" ] && ! command -v "$program" >/dev/null 2>&1; then
    why="it was made for $generator, and $program is not installed"
  fi
  if [ -n "$why" ]; then
    echo "$dir holds no working configuration ($why): configuring it afresh"
    rm -rf "$cache" "$dir/CMakeFiles"
  elif [ $keep = yes ]; then
    exit 0
  fi
fi
exec cmake -S "$source_dir" -B "$dir" "$@"
