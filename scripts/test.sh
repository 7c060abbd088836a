#!/usr/bin/env bash
# Sets up a fresh Debian machine (with the test tools), builds everything and
# runs the whole test suite headless (Qt's offscreen platform, SDL's dummy
# audio driver). Ends with how long each step took (docs/testing.md keeps
# the figures of CI).
set -euo pipefail
cd "$(dirname "$0")/.."
times=""
step_start=$SECONDS
step_done() { times+="${times:+, }$1 $((SECONDS - step_start)) s"; step_start=$SECONDS; }
bash scripts/setup.sh --tests
step_done setup
RIDGEWILD_TESTS=ON bash scripts/build.sh
step_done build
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
# No session bus: without an address SDL forks dbus-launch.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A runtime folder of our own for this run, removed again on the way out.
  XDG_RUNTIME_DIR=$(mktemp -d)
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  export XDG_RUNTIME_DIR
fi
chmod 700 "$XDG_RUNTIME_DIR"
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
step_done tests
# The core tests and every fuzz target's corpus under ASan and UBSan.
bash scripts/sanitize.sh
step_done sanitizer
echo "test.sh: $times; $SECONDS s in all on $(nproc) cores"
