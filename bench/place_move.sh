#!/usr/bin/env bash
# The move between places: the time from the click to the new place fully
# on screen at 1920x1080, as the move was (the next place read at the click,
# a cut), with the next places read ahead and a cut (CROSSFADE=0), and read
# ahead with the fade.
#
#   bench/place_move.sh [build-dir] [moves] [WxH]
#
# Runs bench_place_move (see bench/place_move.cpp) in each of its three
# modes on a virtual display of its own (Xvfb) of that size, over the
# build's content (or RIDGEWILD_CONTENT), and prints each mode's figures:
# the load itself, the first paint, click to first frame and click to fully
# shown (median, lowest and highest move), the neighbours kept and the
# process's peak resident size. Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
MOVES=${2:-30}
SIZE=${3:-1920x1080}
BENCH="$BUILD/bench_place_move"
command -v Xvfb >/dev/null || { echo "place_move: Xvfb is missing" >&2; exit 2; }
[ -x "$BENCH" ] || { echo "place_move: build $BUILD first (bench_place_move)" >&2; exit 2; }
source "$(dirname "$0")/probe_display.sh" "$SIZE"
for mode in cut preload fade; do
  "$BENCH" "$mode" "$MOVES" "$SIZE" 2>/dev/null
  echo
done
