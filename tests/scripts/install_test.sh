#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what went there, runs the
# desktop's own checks on the menu entry and the AppStream metadata, and starts
# the installed game offscreen up to the world selection: it must play the
# content installed with it, with no setting pointing there (and no screen
# tour in it).
# Usage: install_test.sh <source folder> <build folder>
set -uo pipefail
BUILD=$(cd "${2:?build folder}" && pwd)
WORK=$(mktemp -d)
game=""
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

PREFIX="$WORK/prefix"
if ! cmake --install "$BUILD" --prefix "$PREFIX" > "$WORK/install.log" 2>&1; then
  tail -20 "$WORK/install.log"
  echo "FAIL: cmake --install"; exit 1
fi

# The desktop's name for the game, from the one desktop entry installed.
id=$(basename "$(ls "$PREFIX"/share/applications/*.desktop 2>/dev/null | head -1)" .desktop)
[ -x "$PREFIX/bin/ridgewild" ] || fail "no bin/ridgewild"
for f in data/newgam.csv art/rwdIntro.avi surnd/13lodge.svh install; do
  [ -e "$PREFIX/share/ridgewild/$f" ] || fail "no share/ridgewild/$f"
done
hidden=$(find "$PREFIX/share/ridgewild" -name '.*' -o -name '*.tmp' | head -3)
[ -z "$hidden" ] || fail "the generators' own files were installed: $hidden"
desktop="$PREFIX/share/applications/$id.desktop"
metainfo="$PREFIX/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no AppStream metadata $metainfo"
for size in 16 24 32 48 64 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    fail "no PNG icon $icon"
  fi
done
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  fail "desktop-file-validate is missing (bash scripts/setup.sh --tests)"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  fail "appstreamcli is missing (bash scripts/setup.sh --tests)"
fi

# The screen tour is a program beside the game, never shipped: the game
# carries none of it, and a tour stop in the environment changes nothing.
[ ! -e "$PREFIX/bin/rw_tour" ] || fail "the tour program was installed"
if grep -qaF "tour: ready" "$PREFIX/bin/ridgewild"; then fail "the installed game carries the screen tour"; fi

# The installed game, in a home of its own, the intro off.
home="$WORK/home"
mkdir -p "$home/.config/Ridgewild" "$home/run"
chmod 700 "$home/run"
printf '[Hunt]\nVIDON=1\n' > "$home/.config/Ridgewild/Hunting.ini"
env -u RIDGEWILD_CONTENT -u RIDGEWILD_DATA HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_LOGGING_RULES="ridgewild.startup.info=true" RIDGEWILD_TOUR=lodge \
    "$PREFIX/bin/ridgewild" > "$WORK/game.log" 2>&1 &
game=$!
want="world selection; content $PREFIX/share/ridgewild/"
for _ in $(seq 1 600); do
  grep -qF "$want" "$WORK/game.log" && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qF "$want" "$WORK/game.log"; then
  fail "the installed game did not reach the world selection with its installed content"
  sed 's/^/  game: /' "$WORK/game.log" | head -20
fi

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "install: all checks passed ($(du -sh "$PREFIX" | cut -f1) installed)"
