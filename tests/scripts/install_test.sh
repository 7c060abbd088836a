#!/usr/bin/env bash
# Installs the build into a temporary prefix (with a blank in its name), checks
# what went there, runs the desktop's own checks on the menu entry and the
# AppStream metadata (naming the validator's version), and starts the
# installed game offscreen up to the world selection: it must play the
# content installed with it, with no setting pointing there. Then the same
# for the Debian packages' layout (the components cpack packs: /usr/games,
# /usr/share/games/ridgewild/), and last scripts/uninstall.sh on the first
# prefix: it removes all that install put there and nothing that a Debian
# package owns or that the install did not put there. The screen tour is a
# program beside the game, never shipped.
# Usage: install_test.sh <source folder> <build folder>
set -uo pipefail
SRC=$(cd "${1:?source folder}" && pwd)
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

PREFIX="$WORK/my games"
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
# The menu entry starts the game by its full path (quoted: the blank), so it
# works before the prefix's bin/ is on the PATH.
grep -qxF "Exec=\"$PREFIX/bin/ridgewild\"" "$desktop" || fail "the menu entry does not name the installed game: $(grep ^Exec= "$desktop")"
[ -f "$PREFIX/share/man/man6/ridgewild.6" ] || fail "no manual page"
manifest="$PREFIX/share/ridgewild/install_manifest.txt"
if [ -f "$manifest" ]; then
  # Every file the install made is in its list, and nothing else.
  diff <(sort "$manifest") <(find "$PREFIX" -type f | sort) > "$WORK/manifest.diff" ||
    fail "the install's file list is not what it installed: $(head -5 "$WORK/manifest.diff")"
else
  fail "no list of the installed files in $manifest"
fi

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  fail "desktop-file-validate is missing (bash scripts/setup.sh --tests)"
fi
if command -v appstreamcli > /dev/null; then
  validator=$(appstreamcli --version | head -1)
  echo "install: appstreamcli validate with $validator"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate ($validator)"
else
  fail "appstreamcli is missing (bash scripts/setup.sh --tests)"
fi

# starts <executable> <content folder it must play>: the game, in a home of
# its own, the intro off, up to the world selection.
starts() {
  local exe=$1 content=$2 home="$WORK/home"
  rm -rf "$home"
  mkdir -p "$home/.config/Ridgewild" "$home/run"
  chmod 700 "$home/run"
  printf '[Hunt]\nVIDON=1\n' > "$home/.config/Ridgewild/Hunting.ini"
  env -u RIDGEWILD_CONTENT -u RIDGEWILD_DATA HOME="$home" XDG_CONFIG_HOME="$home/.config" \
      XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
      QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_LOGGING_RULES="ridgewild.startup.info=true" RIDGEWILD_TOUR=lodge \
      "$exe" > "$WORK/game.log" 2>&1 &
  game=$!
  local want="world selection; content $content"
  for _ in $(seq 1 600); do
    grep -qF "$want" "$WORK/game.log" && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null; game=""
  if ! grep -qF "$want" "$WORK/game.log"; then
    fail "$exe did not reach the world selection with the content in $content"
    sed 's/^/  game: /' "$WORK/game.log" | head -20
  fi
}
# The screen tour is a program beside the game, never shipped: the game
# carries none of it, and a tour stop in the environment changes nothing.
[ ! -e "$PREFIX/bin/rw_tour" ] || fail "the tour program was installed"
if grep -qaF "tour: ready" "$PREFIX/bin/ridgewild"; then fail "the installed game carries the screen tour"; fi
starts "$PREFIX/bin/ridgewild" "$PREFIX/share/ridgewild/"

# The packages' layout: what cpack packs, installed by component.
PKG="$WORK/package"
for component in game data; do
  cmake --install "$BUILD" --prefix "$PKG" --component $component > "$WORK/install.log" 2>&1 ||
    { tail -20 "$WORK/install.log"; fail "cmake --install --component $component"; }
done
[ -x "$PKG/games/ridgewild" ] || fail "no games/ridgewild in the package"
[ ! -e "$PKG/bin" ] && [ ! -e "$PKG/share/ridgewild" ] || fail "the package also has the plain install's folders"
for f in share/games/ridgewild/data/newgam.csv share/man/man6/ridgewild.6.gz \
         share/doc/ridgewild/copyright share/doc/ridgewild/changelog.gz \
         share/doc/ridgewild-data/copyright share/doc/ridgewild-data/changelog.gz; do
  [ -f "$PKG/$f" ] || fail "no $f in the package"
done
grep -qx "Exec=/usr/games/ridgewild" "$PKG/share/applications/$id.desktop" ||
  fail "the package's menu entry does not name /usr/games/ridgewild"
starts "$PKG/games/ridgewild" "$PKG/share/games/ridgewild/"

# Uninstalling the first copy. A pretend dpkg-query says that the menu entry
# and the icons' folder belong to a Debian package; a file the install did
# not make sits beside the game; another install has rewritten the build's
# own install_manifest.txt since (the component installs above, and cpack).
FAKE="$WORK/fakebin"
mkdir -p "$FAKE"
cat > "$FAKE/dpkg-query" <<FAKE
#!/bin/sh
[ "\$1" = "-S" ] || exit 2
shift
status=0
for f; do
  case "\$f" in
    "$desktop") echo "ridgewild: \$f" ;;
    "$PREFIX/share/icons") echo "hicolor-icon-theme:amd64, ridgewild: \$f" ;;
    *) echo "dpkg-query: no path found matching pattern \$f" >&2; status=1 ;;
  esac
done
exit \$status
FAKE
chmod +x "$FAKE/dpkg-query"
touch "$PREFIX/bin/notours"
cp "$desktop" "$WORK/desktop.before"
if PATH="$FAKE:$PATH" bash "$SRC/scripts/uninstall.sh" "$PREFIX" > "$WORK/uninstall.log" 2>&1; then
  left=$(cd "$PREFIX" && find . ! -type d | sort | tr '\n' ' ')
  want="./bin/notours ./share/applications/$id.desktop "
  [ "$left" = "$want" ] || fail "uninstall left the files: $left (wanted: $want)"
  [ ! -e "$PREFIX/share/ridgewild" ] || fail "uninstall left share/ridgewild"
  [ -d "$PREFIX/bin" ] && [ -d "$PREFIX/share/icons" ] || fail "uninstall removed a shared folder"
  cmp -s "$desktop" "$WORK/desktop.before" || fail "uninstall changed the package's file"
  grep -qF "kept $desktop (it belongs to a Debian package)" "$WORK/uninstall.log" || fail "uninstall did not say what it kept"
  [ -x "$PKG/games/ridgewild" ] || fail "uninstall touched the other install"
else
  fail "scripts/uninstall.sh: $(cat "$WORK/uninstall.log")"
fi

if [ $failures -ne 0 ]; then echo "$failures failed"; exit 1; fi
echo "install: all checks passed"
