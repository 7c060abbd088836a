#!/usr/bin/env bash
# Fuzzes every target of fuzz/ for a while each: scripts/fuzz.sh [seconds]
# (60 unless told). New inputs go to build-san/corpus/<target>/ (the seeds in
# fuzz/corpus/ stay small); an input that breaks a target is written to
# fuzz/crashes/<target>/, where the test suite runs it from then on.
# Prints the executions of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
SAN_DIR=${SAN_BUILD_DIR:-build-san}
if [ ! -f "$SAN_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$SAN_DIR" -G Ninja -DRIDGEWILD_CONTENT_DIR="$PWD/${BUILD_DIR:-build}/content"
fi
cmake --build "$SAN_DIR" -j "$(nproc)" --target all_fuzz
source scripts/sanitizer-env.sh
export ASAN_OPTIONS=${ASAN_OPTIONS}:abort_on_error=0
status=0
for exe in "$SAN_DIR"/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe")
  work=$SAN_DIR/corpus/$name
  mkdir -p "$work" "fuzz/crashes/$name"
  log=$SAN_DIR/$name.fuzz.log
  if "$exe" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="fuzz/crashes/$name/" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    result=fine
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "$name: $runs executions in ${SECONDS_EACH}s: $result"
done
exit $status
