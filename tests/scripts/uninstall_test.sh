#!/usr/bin/env bash
# scripts/uninstall.sh on hand-made install lists: it removes only the listed
# files inside the prefix the list names, and refuses a list that is not an
# install's. (The whole round trip, with a real install and Debian-owned
# files, is in install_test.sh.) Usage: uninstall_test.sh <source folder>
set -uo pipefail
SRC=$(cd "${1:?source folder}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

P="$WORK/prefix"
LIST="$P/share/ridgewild/install_manifest.txt"
make_install() {
  rm -rf "$WORK/prefix" "$WORK/outside"
  mkdir -p "$P/bin" "$P/share/ridgewild/data" "$WORK/outside"
  touch "$P/bin/ridgewild" "$P/share/ridgewild/data/a.csv" "$WORK/outside/victim"
}
run() { out=$(bash "$SRC/scripts/uninstall.sh" "$@" 2>&1); status=$?; }

# A list that wanders out of its prefix: only what is inside goes.
make_install
printf '%s\n' "$P/bin/ridgewild" "$P/../outside/victim" "$WORK/outside/victim" \
  "$P/share/ridgewild/data/a.csv" "$P/share/ridgewild/gone.txt" "$LIST" > "$LIST"
run "$P"
[ $status -eq 0 ] || fail "wandering list: exit $status: $out"
[ -e "$WORK/outside/victim" ] || fail "wandering list: removed a file outside the prefix"
[ ! -e "$P/bin/ridgewild" ] && [ ! -e "$P/share/ridgewild/data/a.csv" ] || fail "wandering list: left a listed file"
[ ! -e "$P/share/ridgewild" ] || fail "wandering list: left the game's emptied folder"
[ -d "$P/bin" ] || fail "wandering list: removed the shared bin/ folder"
[ -d "$P" ] || fail "wandering list: removed the prefix itself"

# Lists that are not this prefix's install: nothing is touched.
for case in "no list" "empty list" "list of another prefix"; do
  make_install
  case $case in
    "no list") ;;
    "empty list") : > "$LIST" ;;
    "list of another prefix") printf '%s\n' "$P/bin/ridgewild" "$WORK/other/share/ridgewild/install_manifest.txt" > "$LIST" ;;
  esac
  run "$P"
  [ $status -ne 0 ] || fail "$case: exit 0"
  [ -e "$P/bin/ridgewild" ] || fail "$case: removed a file"
done
run
[ $status -eq 2 ] || fail "no argument: exit $status"

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "uninstall script: all cases passed"
