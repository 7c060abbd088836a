#!/usr/bin/env bash
# Configures and builds everything (libraries, game, tools, the content, and
# the tests when GoogleTest is there) in build/, kept between runs so that
# only changes are rebuilt. RIDGEWILD_TESTS=ON insists on the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${RIDGEWILD_TESTS:+-DRIDGEWILD_TESTS=$RIDGEWILD_TESTS}
elif [ -n "${RIDGEWILD_TESTS:-}" ] && ! grep -qx "RIDGEWILD_TESTS:STRING=$RIDGEWILD_TESTS" "$BUILD_DIR/CMakeCache.txt"; then
  # A build folder first made for playing: look again, now with the tests.
  cmake -S . -B "$BUILD_DIR" -DRIDGEWILD_TESTS="$RIDGEWILD_TESTS"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
