#!/usr/bin/env bash
# The Debian packages of tools/packages.txt for a group (run, test or ci,
# each holding the ones before it; web: run and the browser build, which ci
# holds too).
#
#   tools/packages.sh list GROUP      every package of the group
#   tools/packages.sh missing GROUP   the ones this machine lacks
#   tools/packages.sh check GROUP     fails naming the ones this machine lacks
#   tools/packages.sh install GROUP   as root: installs the ones this machine
#                                     lacks with apt-get; as another user:
#                                     fails with the apt-get line that would
set -euo pipefail
list_file="$(dirname "$0")/packages.txt"
usage="usage: $0 list|missing|check|install run|test|web|ci"
[ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
action=$1
group=$2
case $group in
  run) groups=" run " what="the library and the host" ;;
  test) groups=" run test " what="the tests" ;;
  web) groups=" run web " what="the browser build" ;;
  ci) groups=" run test web ci " what="the CI" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

packages=()
missing=()
while read -r in_group package probe; do
  [[ -z $in_group || $in_group == \#* || $groups != *" $in_group "* ]] && continue
  packages+=("$package")
  if [[ $probe == /* ]]; then
    [ -e "$probe" ] || missing+=("$package")
  else
    command -v "$probe" >/dev/null 2>&1 || missing+=("$package")
  fi
done <"$list_file"

case $action in
  list) echo "${packages[*]}"; exit 0 ;;
  missing) [ ${#missing[@]} -eq 0 ] || echo "${missing[*]}"; exit 0 ;;
  check | install) ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$action" = check ] || [ "$(id -u)" -ne 0 ]; then
  echo "${what^} need Debian packages that are missing; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing with apt-get the Debian packages ${what} need that are missing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
