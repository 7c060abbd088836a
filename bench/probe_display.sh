# Sourced by the probes: a private Xvfb of the size given on a display number
# nobody uses, a work folder with the game's runtime, settings and data
# folders inside it, the content of the build, and a cleanup on exit that
# stops the game ($APID, set by the probe) and the display.
#   source bench/probe_display.sh WIDTHxHEIGHT     (needs $BUILD)
WORK=$(mktemp -d)
XPID=""
APID=""
cleanup() {
  [ -n "$APID" ] && kill "$APID" 2>/dev/null || true
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

for n in $(seq 140 400); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DNUM=$n; break; }
done
Xvfb ":$DNUM" -screen 0 "${1:?size}x24" -nolisten tcp >/dev/null 2>&1 &
XPID=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$DNUM" ] && break; sleep 0.1; done
export DISPLAY=":$DNUM"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" RIDGEWILD_DATA="$WORK/data"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$RIDGEWILD_DATA"
chmod 700 "$XDG_RUNTIME_DIR"
export RIDGEWILD_CONTENT="${RIDGEWILD_CONTENT:-$BUILD/content}"
