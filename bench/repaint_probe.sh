#!/usr/bin/env bash
# Repaint and processor probe: what waiting, pointing and turning cost.
#
#   bench/repaint_probe.sh [build-dir] [seconds-per-phase]
#
# The content is the build's own (build-dir/content) unless RIDGEWILD_CONTENT
# names another.
#
# Runs on a virtual display of its own (Xvfb, 1280x800) with a pointer driven
# by xdotool, and prints:
# - for the hunt screen at the lodge (the huntdemo tool: the hunt screen over
#   the built content, real services): the panorama view's repaints per
#   second and the share of one core the whole program uses while the view
#   stands still with the pointer resting on it, while the pointer moves over
#   it, and while the player drags the view round;
# - for the game itself: the share of one core during the intro.
# Repaints are counted from the view's "ridgewild.panorama.paint" log
# category; processor time is the kernel's count for the process (all its
# threads), read from /proc. Needs Xvfb, xdotool and ImageMagick (compare).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-6}
HUNTDEMO="$BUILD/tools/huntdemo/huntdemo"
GAME="$BUILD/ridgewild"
for tool in Xvfb xdotool compare; do
  command -v "$tool" >/dev/null || { echo "repaint_probe: $tool is missing" >&2; exit 2; }
done
[ -x "$HUNTDEMO" ] && [ -x "$GAME" ] || { echo "repaint_probe: build $BUILD first" >&2; exit 2; }

# A display of its own, a work folder and the game's folders inside it.
source "$(dirname "$0")/probe_display.sh" 1280x800
export QT_LOGGING_RULES="ridgewild.panorama.paint.debug=true"
export QT_MESSAGE_PATTERN="%{category}: %{message}"
TCK=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
paints() { grep -c '^ridgewild.panorama.paint' "$1" || true; }
now() { date +%s.%N; }

# PROBE_SHOTS=folder keeps a screenshot after each phase.
shot() { [ -n "${PROBE_SHOTS:-}" ] && import -display "$DISPLAY" -window root "$PROBE_SHOTS/$1.png" 2>/dev/null || true; }

# measure NAME LOG ACTION...: runs ACTION and prints repaints/s and CPU share.
measure() {
  local name=$1 log=$2
  shift 2
  local c0 p0 t0 c1 p1 t1
  c0=$(cpu_ticks "$APID"); p0=$(paints "$log"); t0=$(now)
  "$@"
  c1=$(cpu_ticks "$APID"); p1=$(paints "$log"); t1=$(now)
  awk -v n="$name" -v p=$((p1 - p0)) -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" -v tck="$TCK" \
    'BEGIN { d = t1 - t0; printf "%-34s %8.1f %9.1f %%\n", n, p / d, 100 * c / tck / d }'
  shot "$(echo "$name" | tr -c 'a-z0-9\n' '_')"
}

# --- the lodge -------------------------------------------------------------
# The hunt screen answers "where is the control named X" on its standard
# input (RIDGEWILD_DEMO_ASK): controls are found by name, not by place.
LOG="$WORK/lodge.log"
mkfifo "$WORK/ask"
RIDGEWILD_DEMO_ASK=1 "$HUNTDEMO" lodge <"$WORK/ask" >"$WORK/answers" 2>"$LOG" &
APID=$!
exec 3>"$WORK/ask"
# where NAME: prints the screen position of the shown button NAME, or fails.
where() {
  local before answer
  before=$(grep -c . "$WORK/answers" || true)
  echo "$1" >&3
  for _ in $(seq 50); do
    answer=$(tail -n +"$((before + 1))" "$WORK/answers" | grep -m1 "^$1 " || true)
    [ -n "$answer" ] && break
    sleep 0.1
  done
  set -- $answer
  [ "${2:-none}" != none ] || return 1
  echo "$2 $3"
}
WID=$(xdotool search --sync --onlyvisible --pid "$APID" 2>/dev/null | head -1)
sleep 3
eval "$(xdotool getwindowgeometry --shell "$WID")"
# The panorama view's design rectangle on the 1024x768 screen, scaled and
# centred as the screen scaler does.
read -r VX VY VW VH < <(awk -v W="$WIDTH" -v H="$HEIGHT" -v X="$X" -v Y="$Y" 'BEGIN {
  s = W / 1024; if (H / 768 < s) s = H / 768
  ox = X + (W - 1024 * s) / 2; oy = Y + (H - 768 * s) / 2
  printf "%d %d %d %d\n", ox + 5 * s, oy + 157 * s, 1014 * s, 607 * s }')
CX=$((VX + VW / 2)); CY=$((VY + VH / 2))
echo "window $WID at $X,$Y ${WIDTH}x$HEIGHT; panorama view at $VX,$VY ${VW}x$VH" >&2

# Pointer paths as one xdotool call each: a move every 10 ms.
sweep() {  # across the middle of the view and back, for $1 seconds
  local steps=$(($1 * 100)) args=() x dx=6 left=$((VX + VW / 6)) right=$((VX + VW * 5 / 6))
  x=$left
  for _ in $(seq "$steps"); do
    args+=(mousemove --sync "$x" "$CY" sleep 0.01)
    x=$((x + dx))
    if [ "$x" -ge "$right" ] || [ "$x" -le "$left" ]; then dx=$((-dx)); fi
  done
  xdotool "${args[@]}"
}
drag() {  # pressed a third of a view right of the centre, the hand not quite still
  local steps=$(($1 * 100)) args=() i
  xdotool mousemove "$CX" "$CY" mousedown 1 mousemove $((CX + VW / 6)) "$CY"
  for i in $(seq "$steps"); do
    args+=(mousemove --sync $((CX + VW / 6 + (i % 2) * 2)) "$CY" sleep 0.01)
  done
  xdotool "${args[@]}" mouseup 1
}
rest() { xdotool mousemove "$CX" "$CY"; sleep 1; sleep "$1"; }
still_phase() { sleep "$1"; }

# The first hotspot pointed at brings the guide's greeting (a conversation
# over the view): point at the guide, then close it with its Exit button.
xdotool mousemove --sync "$CX" "$CY"
sleep 2
if EXIT_AT=$(where Exit); then
  read -r EXX EXY <<<"$EXIT_AT"
  xdotool mousemove --sync "$EXX" "$EXY" click 1
  sleep 1
  if where Exit >/dev/null; then
    echo "repaint_probe: the guide's greeting did not close" >&2
    exit 1
  fi
else
  echo "repaint_probe: no greeting came up (no Exit button shown)" >&2
fi
shot greeting_closed

printf "%-34s %8s %10s\n" "hunt screen at the lodge" "paints/s" "CPU"
rest 0
measure "still, pointer resting" "$LOG" still_phase "$SECS"
measure "pointer moving (100 moves/s)" "$LOG" sweep "$SECS"
rest 0
measure "dragging (pointer held, 100 moves/s)" "$LOG" drag "$SECS"
sleep 1
measure "still again after the drag" "$LOG" still_phase "$SECS"
kill "$APID" 2>/dev/null || true
wait "$APID" 2>/dev/null || true
APID=""
exec 3>&-

# --- the intro -------------------------------------------------------------
LOG="$WORK/intro.log"
"$GAME" >/dev/null 2>"$LOG" &
APID=$!
sleep 3
import -display "$DISPLAY" -window root "$WORK/a.png" 2>/dev/null || true
measure "intro (the game's start)" "$LOG" still_phase "$SECS"
import -display "$DISPLAY" -window root "$WORK/b.png" 2>/dev/null || true
changed=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)
echo "intro pictures changed during the measurement: ${changed%% *} pixels (0 means it was not playing)"
