#!/usr/bin/env bash
# Makes the Debian packages with cpack (into a temporary folder, so the
# build's own packages stay as they are) and checks them with lintian:
# no error, and every warning listed in docs/packaging.md with its reason.
# Also: the content package is architecture-independent and the game
# depends on exactly its version. Usage: package_test.sh <source> <build>
set -uo pipefail
SRC=$(cd "${1:?source folder}" && pwd)
BUILD=$(cd "${2:?build folder}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack lintian dpkg-deb; do
  command -v $tool > /dev/null || { echo "FAIL: $tool is missing (bash scripts/setup.sh --tests)"; exit 1; }
done
if ! (cd "$BUILD" && cpack -B "$WORK/out") > "$WORK/cpack.log" 2>&1; then
  tail -20 "$WORK/cpack.log"; echo "FAIL: cpack"; exit 1
fi
game=$(ls "$WORK"/out/ridgewild_*.deb 2>/dev/null | head -1)
data=$(ls "$WORK"/out/ridgewild-data_*_all.deb 2>/dev/null | head -1)
[ -n "$game" ] || { echo "FAIL: no ridgewild package"; ls "$WORK/out"; exit 1; }
[ -n "$data" ] || { echo "FAIL: no architecture-independent ridgewild-data package"; ls "$WORK/out"; exit 1; }

version=$(dpkg-deb -f "$game" Version)
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "ridgewild-data is not Architecture: all"
dpkg-deb -f "$game" Depends | grep -qF "ridgewild-data (= $version)" ||
  fail "ridgewild does not depend on ridgewild-data (= $version): $(dpkg-deb -f "$game" Depends)"

echo "package: $(lintian --version)"
lintian "$game" "$data" > "$WORK/lintian.log" 2>&1
sed 's/^/  lintian: /' "$WORK/lintian.log"
# The warnings docs/packaging.md gives a reason for: its lines "- `W: tag`".
documented=$(sed -n 's/^- `W: \([a-z0-9.+-]*\)`.*/\1/p' "$SRC/docs/packaging.md")
while IFS= read -r line; do
  case "$line" in
    E:*) fail "lintian error: $line" ;;
    W:*)
      tag=$(sed 's/^W: [^:]*: \([a-z0-9.+-]*\).*/\1/' <<< "$line")
      grep -qxF "$tag" <<< "$documented" || fail "lintian warning not in docs/packaging.md: $line"
      ;;
  esac
done < "$WORK/lintian.log"

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "package: $(basename "$game") and $(basename "$data"): lintian shows no error"
