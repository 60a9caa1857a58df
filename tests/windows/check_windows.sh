#!/usr/bin/env bash
# Checks the Windows build that `make windows` made in WINDOWS_BUILD:
#  1. both DLLs export ITOLVEN and nothing else, undecorated; the 32-bit one
#     with the standard calling convention (ITOLVEN@4 before --kill-at);
#  2. the DLLs and programs need no DLL beyond those of Windows itself;
#  3. every golden case of tests/data, run through the 64-bit DLL by a
#     Windows host (dll_host.c) under wine64, writes the expected files: the
#     five files compared with the expected ones line ends aside, the report
#     with its header date and path masked; the files written have CR LF
#     line ends; ITOLVEN returns 0.
#  4. the README's minimal host (minimal_host.c) builds for both and, in its
#     64-bit form, runs an example to its end.
# Usage: tests/windows/check_windows.sh WINDOWS_BUILD [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
windows_build=$(realpath "$1")
jobs=${2:-2}
wine_loader=/usr/lib/wine/wine64
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# 1 and 2: export and import tables.
for arch in i686 x86_64; do
  objdump=$arch-w64-mingw32-objdump
  dll=$windows_build/$arch/tolven.dll
  for file in "$dll" "$windows_build/$arch/tolven.exe"; do
    [ -f "$file" ] || { fail "$file is missing (run make windows)"; continue; }
    imports=$($objdump -p "$file" | sed -n 's/^\tDLL Name: //p' | sort -u | tr '\n' ' ')
    for name in $imports; do
      case ${name,,} in
        kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | api-ms-win-*) ;;
        *) fail "$file needs $name beside it" ;;
      esac
    done
  done
  [ -f "$dll" ] || continue
  exports=$($objdump -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^\t\[ *[0-9]*\] //p' | tr '\n' ' ')
  [ "$exports" = "ITOLVEN " ] || fail "$dll exports '$exports' instead of 'ITOLVEN '"
  if [ $arch = i686 ]; then
    $objdump -t "$dll" | grep ' _ITOLVEN@4$' >/dev/null ||
      fail "$dll: ITOLVEN is not a __stdcall function of one 4-byte argument"
  fi
done
[ $failures -gt 0 ] || echo "export tables: only ITOLVEN, undecorated; no runtime DLL needed"

# 3. The golden cases under wine64.
[ -x $wine_loader ] || { echo "FAIL: $wine_loader is missing (Debian package wine64)" >&2; exit 1; }
# The hosts, for both kinds of Windows (only the 64-bit ones can run here).
for arch in i686 x86_64; do
  cmake -S tests/windows -B "$windows_build/$arch-hosts" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch-w64-mingw32.cmake" >/dev/null
  cmake --build "$windows_build/$arch-hosts" -j "$jobs" >/dev/null
done
host_build=$windows_build/x86_64-hosts

work=$(mktemp -d "${TMPDIR:-/tmp}/tolven-windows.XXXXXX")
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
cleanup() {
  "$(dirname $wine_loader)/wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

start=${EPOCHREALTIME/./}
$wine_loader wineboot --init >/dev/null 2>&1 || true
"$(dirname $wine_loader)/wineserver" -w
prefix_ms=$(((${EPOCHREALTIME/./} - start) / 1000))

# Z: is the Linux root in a fresh wine prefix.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
folders=()
cases=()
for input in tests/data/*.dat; do
  name=$(basename "$input" .dat)
  mkdir -p "$work/cases/$name"
  cp "$input" "$work/cases/$name/input.dat"
  cases+=("$name")
  folders+=("$(windows_path "$work/cases/$name")")
done

start=${EPOCHREALTIME/./}
$wine_loader "$host_build/dll_host.exe" "$(windows_path "$windows_build/x86_64/tolven.dll")" "${folders[@]}" \
  >"$work/host.log" 2>"$work/host.err" || fail "dll_host failed: $(cat "$work/host.err")"
run_ms=$(((${EPOCHREALTIME/./} - start) / 1000))
tr -d '\r' <"$work/host.log" >"$work/host.lf"

# The README's minimal host on one example, with tolven.dll beside the input.
mkdir -p "$work/minimal"
cp examples/tieback_wall_english.dat "$work/minimal/wall.dat"
cp "$windows_build/x86_64/tolven.dll" "$work/minimal/"
(cd "$work/minimal" && $wine_loader "$host_build/minimal_host.exe" >/dev/null 2>&1) ||
  fail "minimal_host.exe did not end with status 0"
grep -q "END OF ANALYSIS" "$work/minimal/wall.out" 2>/dev/null || fail "minimal_host.exe: wall.out is incomplete"

mask_header() {
  awk -v date="               Date:  " -v path="     Path to file locations      : " '
    index($0, date) == 1 && index($0, "     Time:  ") > 0 { print date "<masked>"; next }
    index($0, path) == 1 { print path "<masked>"; next }
    { print }'
}

declare -A written=([out]=output.out [plot]=plot.plot [mon]=monitor.iter [pycurves]=curves.pycurves
  [pressure]=pressure.pressure)
for name in "${cases[@]}"; do
  folder=$work/cases/$name
  grep -qFx "0 $(windows_path "$folder")" "$work/host.lf" || fail "$name: ITOLVEN(2) did not return 0"
  for extension in out plot mon pycurves pressure; do
    expected=tests/data/$name.$extension
    got=$folder/${written[$extension]}
    if [ ! -f "$expected" ]; then
      [ ! -s "$got" ] || fail "$name: wrote ${written[$extension]}, which no expected file holds"
      continue
    fi
    [ -f "$got" ] || { fail "$name: ${written[$extension]} was not written"; continue; }
    lines=$(tr -cd '\n' <"$got" | wc -c)
    crlf=$(grep -c $'\r$' "$got" || true)
    [ "$lines" = "$crlf" ] || fail "$name: ${written[$extension]} has $((lines - crlf)) lines without CR LF"
    if [ $extension = out ]; then
      sed 's/\r$//' "$got" | mask_header >"$got.lf"
    else
      sed 's/\r$//' "$got" >"$got.lf"
    fi
    cmp -s "$expected" "$got.lf" ||
      fail "$name: ${written[$extension]} differs from $expected: $(diff "$expected" "$got.lf" | head -5)"
  done
done

echo "golden cases through the 64-bit DLL under wine64: ${#cases[@]} cases" \
  "(new wine prefix ${prefix_ms} ms, all runs ${run_ms} ms)"
if [ $failures -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
