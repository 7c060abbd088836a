#!/usr/bin/env bash
# The sanitizer step of the test suite: builds fuzz/ (the core library, the
# panorama, rich-text and media-command readers, the core tests, the reader of
# neighbouring panoramas and every fuzz target) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-san/, then runs
# the core tests and every fuzz target once over its
# seed corpus and every crash file found so far. A regression run of seconds,
# not a fuzzing campaign (that is scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SAN_DIR=${SAN_BUILD_DIR:-build-san}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "sanitize: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$SAN_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$SAN_DIR" -G Ninja \
    -DRIDGEWILD_CONTENT_DIR="$ROOT/${BUILD_DIR:-build}/content"
fi
built_from=$SECONDS
cmake --build "$SAN_DIR" -j "$(nproc)"
echo "sanitize: $SAN_DIR built in $((SECONDS - built_from)) s"
source scripts/sanitizer-env.sh

echo "sanitize: core tests under ASan+UBSan"
"$SAN_DIR/san_core_tests" --gtest_brief=1
"$SAN_DIR/san_media_tests" --gtest_brief=1
"$SAN_DIR/san_panorama_tests" --gtest_brief=1

echo "sanitize: fuzz targets over their corpus and crash files"
for exe in "$SAN_DIR"/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus=fuzz/corpus/$name
  crashes=fuzz/crashes/$name
  if [ -d "$corpus" ]; then
    "$exe" -runs=0 "$corpus" 2>"$SAN_DIR/$name.log" || { cat "$SAN_DIR/$name.log" >&2; exit 1; }
  fi
  if [ -d "$crashes" ] && [ -n "$(ls -A "$crashes")" ]; then
    "$exe" "$crashes"/* 2>"$SAN_DIR/$name.crashes.log" || { cat "$SAN_DIR/$name.crashes.log" >&2; exit 1; }
  fi
  echo "  $name: $(ls "$corpus" 2>/dev/null | wc -l) seeds, $(ls "$crashes" 2>/dev/null | wc -l) crash files: fine"
done
