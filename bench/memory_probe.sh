#!/usr/bin/env bash
# Memory probe: the game's resident size at a stand, with the optics raised
# and in a 3840x2160 window, against a minimal Qt window started the same way.
#
#   bash bench/memory_probe.sh [build-dir]
#
# Each program runs on a virtual display of its own (Xvfb, 3840x2160) with
# the build's content (or RIDGEWILD_CONTENT), is given a few seconds to draw
# and settle, and its VmRSS is read from /proc. Prints the sizes in MB and
# the lines `rss stand Nx`, `rss optics Nx` and `rss 4k Nx` (against the
# minimal window of 1024x768; the minimal window of 3840x2160 is printed
# beside for reference). The 4k case is the stand with its window made
# 3840x2160 and the view turned a little, so a moving frame is drawn too.
# Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
HUNTDEMO="$BUILD/tools/huntdemo/huntdemo"
MINIMAL="$BUILD/bench_minimal_window"
SETTLE=${SETTLE:-4}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "memory_probe: $tool is missing" >&2; exit 2; }
done
[ -x "$HUNTDEMO" ] && [ -x "$MINIMAL" ] || { echo "memory_probe: build $BUILD first (huntdemo, bench_minimal_window)" >&2; exit 2; }

# A display of its own, a work folder and the game's folders inside it.
source "$(dirname "$0")/probe_display.sh" 3840x2160

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# run NAME RESIZE-TO COMMAND...: starts COMMAND, waits, optionally makes its
# window WxH and turns the view with the arrow keys, prints and keeps the RSS.
declare -A RSS
run() {
  local name=$1 size=$2
  shift 2
  "$@" >/dev/null 2>&1 &
  APID=$!
  local wid
  wid=$(xdotool search --sync --onlyvisible --pid "$APID" 2>/dev/null | head -1)
  sleep "$SETTLE"
  if [ "$size" != "-" ]; then
    xdotool windowsize --sync "$wid" ${size/x/ } 2>/dev/null || xdotool windowsize "$wid" ${size/x/ }
    sleep "$SETTLE"
    if [ "$name" = "4k" ]; then
      xdotool mousemove 1920 1100 key --delay 30 Right Right Right Left Left Left
      sleep "$SETTLE"
    fi
  fi
  RSS[$name]=$(rss_kb "$APID")
  printf "%-28s %8.1f MB\n" "$name" "$(awk -v k="${RSS[$name]}" 'BEGIN { print k / 1024 }')"
  kill "$APID" 2>/dev/null || true
  wait "$APID" 2>/dev/null || true
  APID=""
}

run minimal - "$MINIMAL" 1024 768
run "minimal 3840x2160" - "$MINIMAL" 3840 2160
run stand - "$HUNTDEMO" stand
run optics - "$HUNTDEMO" optics
run 4k 3840x2160 "$HUNTDEMO" stand
for name in stand optics 4k; do
  awk -v n="$name" -v a="${RSS[$name]}" -v b="${RSS[minimal]}" 'BEGIN { printf "rss %s %.2fx\n", n, a / b }'
done
