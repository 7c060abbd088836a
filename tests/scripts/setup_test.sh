#!/usr/bin/env bash
# The set-up script on a pretend machine: dpkg-query, id, sudo and apt-get are
# fakes on the PATH, so nothing is installed. Checks which packages each script
# asks for, how it installs them, and that without sudo it stops with the
# command for root. Usage: setup_test.sh <source folder>
set -uo pipefail
SRC=$(cd "${1:?source folder}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# A copy of the scripts with a pretend build: play.sh runs setup.sh for real,
# then "builds" and "plays" by writing to the log.
mkdir -p "$WORK/repo/scripts" "$WORK/repo/build"
cp "$SRC/scripts/setup.sh" "$SRC/scripts/play.sh" "$WORK/repo/scripts/"
printf '#!/bin/sh\necho build >> "$FAKE_LOG"\n' > "$WORK/repo/scripts/build.sh"
printf '#!/bin/sh\necho played >> "$FAKE_LOG"\n' > "$WORK/repo/build/ridgewild"
chmod +x "$WORK/repo/build/ridgewild"

# The tools: only these are on the PATH.
BIN="$WORK/bin"
mkdir -p "$BIN"
for tool in bash sh grep env dirname cat; do ln -s "$(command -v $tool)" "$BIN/$tool"; done
cat > "$BIN/dpkg-query" <<'FAKE'
#!/bin/sh
for last; do :; done
for m in $FAKE_MISSING; do [ "$m" = "$last" ] && { echo "dpkg-query: no packages found matching $last" >&2; exit 1; }; done
printf 'install ok installed'
FAKE
cat > "$BIN/id" <<'FAKE'
#!/bin/sh
[ "$1" = "-u" ] && echo "$FAKE_UID"
FAKE
cat > "$BIN/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >> "$FAKE_LOG"
FAKE
cat > "$BIN/fake-sudo" <<'FAKE'
#!/bin/sh
echo "sudo $*" >> "$FAKE_LOG"
exec "$@"
FAKE
chmod +x "$BIN"/*

# run <name> <uid> <with sudo: yes/no> <missing packages> <script and arguments...>
run() {
  local uid=$1 sudo=$2 missing=$3; shift 3
  rm -f "$BIN/sudo"; [ "$sudo" = yes ] && ln -s fake-sudo "$BIN/sudo"
  : > "$WORK/log"
  out=$(env -i PATH="$BIN" FAKE_UID="$uid" FAKE_MISSING="$missing" FAKE_LOG="$WORK/log" \
        bash "$@" 2>&1)
  status=$?
  log=$(cat "$WORK/log")
}
expect() { # expect <case> <what> <condition...>
  local name=$1 what=$2; shift 2
  if ! "$@"; then
    echo "FAIL $name: $what"; echo "  output: $out"; echo "  log: $log"; failures=$((failures + 1))
  fi
}
has() { [[ "$1" == *"$2"* ]]; }

S="$WORK/repo/scripts/setup.sh"
P="$WORK/repo/scripts/play.sh"

run 1000 no "" "$S" --tests
expect all-present "exits 0" test $status -eq 0
expect all-present "says so" has "$out" "all packages present"
expect all-present "installs nothing" test -z "$log"

# A test-only tool missing, no sudo: the player still plays.
run 1000 no "xdotool googletest" "$P"
expect play-without-test-tools "plays" test $status -eq 0
expect play-without-test-tools "builds and plays" has "$log" $'build\nplayed'

# A package the game needs is missing, no sudo: the command for root, and stop.
run 1000 no "qt6-base-dev fonts-dejavu-extra" "$P"
expect play-no-sudo "stops with 1" test $status -eq 1
expect play-no-sudo "names the root command" has "$out" \
  "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends qt6-base-dev fonts-dejavu-extra"
expect play-no-sudo "neither builds nor plays nor installs" test -z "$log"

run 1000 no "xdotool" "$S" --tests
expect tests-no-sudo "stops with 1" test $status -eq 1
expect tests-no-sudo "names the test tool" has "$out" "--no-install-recommends xdotool"

# With sudo: the non-interactive front end survives sudo.
run 1000 yes "xdotool libsdl2-dev" "$S" --tests
expect with-sudo "exits 0" test $status -eq 0
expect with-sudo "refreshes through sudo" has "$log" "sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q"
expect with-sudo "installs the missing ones, non-interactively" has "$log" \
  "apt-get install -y -q --no-install-recommends libsdl2-dev xdotool [DEBIAN_FRONTEND=noninteractive]"

# The first command that installs brings what both commands need, in one
# step: root's password is asked once, and the test run after it installs
# nothing.
run 1000 yes "qt6-base-dev xdotool" "$P"
expect play-installs-all-once "plays" test $status -eq 0
expect play-installs-all-once "one install of both, through sudo" has "$log" \
  "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends qt6-base-dev xdotool"
expect play-installs-all-once "a single install" test "$(grep -c '^sudo .*apt-get install' <<< "$log")" -eq 1

# All that playing needs is there: the player is not asked for the password
# for test tools.
run 1000 yes "xdotool" "$P"
expect play-asks-nothing-for-tests "plays" has "$log" $'build\nplayed'
expect play-asks-nothing-for-tests "no sudo" test "${log#*sudo}" = "$log"

# Packaging (cpack) needs file(1); the package check needs lintian.
run 1000 no "file" "$P"
expect play-needs-file "stops for file" has "$out" "--no-install-recommends file"
run 1000 no "lintian" "$S" --tests
expect tests-need-lintian "stops for lintian" has "$out" "--no-install-recommends lintian"

# As root: no sudo needed.
run 0 no "espeak-ng" "$S"
expect as-root "exits 0" test $status -eq 0
expect as-root "no sudo" test "${log#*sudo}" = "$log"
expect as-root "installs non-interactively" has "$log" \
  "apt-get install -y -q --no-install-recommends espeak-ng [DEBIAN_FRONTEND=noninteractive]"

run 0 no "" "$S" --bogus
expect bad-argument "refused" test $status -eq 2

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "setup script: all cases passed"
