#!/usr/bin/env bash
# A tour of every screen of the game: starts the built game (its real
# content, a throwaway home so the player's own settings, saved games and
# trophy book are never touched) under Xvfb, takes a screenshot of every
# screen and lays them out as one contact sheet per screen size.
#
#   bash scripts/tour.sh [--800] [output folder]
#
# Sizes 1024x768 and 1920x1080, with --800 also 800x600. The output folder
# (default build/tour/) gets <size>/NN-<screen>.png and tour-<size>.png.
#
# Start-up, the world selection, the new-hunt form, the lodge, the game menu
# and its file panel are reached as a player reaches them: keys and clicks
# through xdotool. The other screens are opened by the tour program beside
# the game (rw_tour <stop>, see tools/tour/tour.h), one start of it each.
# A screen that could not be reached fails the tour with its name.
#
# Needs Xvfb, xdotool, ImageMagick (import, montage): scripts/setup.sh --tests
# installs them when one is missing.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
GAME="$BUILD/ridgewild"
TOUR="$BUILD/tools/tour/rw_tour"
sizes=(1024x768 1920x1080)
OUT=""
for arg in "$@"; do
  case "$arg" in
    --800) sizes=(800x600 "${sizes[@]}") ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    -*) echo "tour: unknown option $arg" >&2; exit 2 ;;
    *) OUT=$arg ;;
  esac
done
OUT=${OUT:-$BUILD/tour}
# While mending one screen: TOUR_SIZES="1920x1080" TOUR_ONLY="shot range"
# (the keys-and-clicks part is "player").
[ -n "${TOUR_SIZES:-}" ] && read -ra sizes <<< "$TOUR_SIZES"
wanted() { [ -z "${TOUR_ONLY:-}" ] || [[ " $TOUR_ONLY " == *" $1 "* ]]; }

# The tools come with the test set-up: install them when one is missing.
for tool in Xvfb xdotool import montage convert compare; do
  command -v "$tool" > /dev/null || { bash scripts/setup.sh --tests || exit 1; break; }
done
for tool in Xvfb xdotool import montage convert compare; do
  command -v "$tool" > /dev/null || { echo "tour: $tool is missing (bash scripts/setup.sh --tests)" >&2; exit 1; }
done
[ -x "$GAME" ] || { echo "tour: no game at $GAME (build it first: cmake --build $BUILD)" >&2; exit 1; }
[ -x "$TOUR" ] || { echo "tour: no tour program at $TOUR (build it first: cmake --build $BUILD)" >&2; exit 1; }
[ -f "$BUILD/content/data/newgam.csv" ] || { echo "tour: no content in $BUILD/content" >&2; exit 1; }

WORK=$(mktemp -d)
xvfb=""
game=""
stop_game() {
  if [ -n "$game" ]; then
    kill "$game" 2> /dev/null
    wait "$game" 2> /dev/null
    game=""
  fi
}
cleanup() {
  stop_game
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null; wait "$xvfb" 2> /dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
die() {
  echo "tour: FAILED: $*" >&2
  if [ -f "$WORK/game.log" ]; then sed 's/^/  game: /' "$WORK/game.log" | tail -15 >&2; fi
  exit 1
}

# --- the screen ---------------------------------------------------------------

start_display() {  # WxH
  if [ -n "$xvfb" ]; then kill "$xvfb" 2> /dev/null; wait "$xvfb" 2> /dev/null; fi
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3> "$WORK/display" 2> "$WORK/xvfb.log" &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || die "Xvfb did not start at $1"
  export DISPLAY=":$(head -1 "$WORK/display")"
  W=${1%x*}
  H=${1#*x}
}

# A point of a full-screen screen's 1024 x 768 design, on the display: the
# screens scale by one factor that keeps their shape and are centred.
design_point() {  # x y -> "X Y"
  awk -v x="$1" -v y="$2" -v w="$W" -v h="$H" 'BEGIN {
    s = w / 1024; if (h / 768 < s) s = h / 768
    printf "%d %d\n", (w - 1024 * s) / 2 + x * s, (h - 768 * s) / 2 + y * s }'
}
click_design() {  # x y
  # shellcheck disable=SC2046
  xdotool mousemove $(design_point "$1" "$2") sleep 0.2 click 1
}

# --- the game -----------------------------------------------------------------

# Starts the game in a fresh home; VIDON (1: no intro) and the tour stop
# (empty: the game itself; a stop: the tour program at that stop).
start_game() {  # vidon stop
  stop_game
  local home="$WORK/home"
  rm -rf "$home"
  mkdir -p "$home/.config/Ridgewild" "$home/.local/share" "$home/run"
  chmod 700 "$home/run"
  printf '[Hunt]\nVIDON=%s\n' "$1" > "$home/.config/Ridgewild/Hunting.ini"
  : > "$WORK/game.log"
  local program=("$GAME")
  [ -n "$2" ] && program=("$TOUR" "$2")
  env -u RIDGEWILD_CONTENT -u RIDGEWILD_DATA -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" SDL_AUDIODRIVER=dummy \
    QT_LOGGING_RULES="ridgewild.startup.info=true" \
    "${program[@]}" > "$WORK/game.log" 2>&1 &
  game=$!
}

wait_for() {  # text seconds what
  local tries=$(($2 * 10))
  for _ in $(seq 1 "$tries"); do
    grep -qF "$1" "$WORK/game.log" && return 0
    kill -0 "$game" 2> /dev/null || die "the game ended before $3"
    sleep 0.1
  done
  die "$3 was not reached within $2 s"
}

# Takes the picture. A picture of one colour means nothing was drawn; one
# that is the picture before it means the screen was not reached (it is
# taken again for a few seconds first: some screens pause before they change).
n=0
previous=""
shoot() {  # name label
  n=$((n + 1))
  local file spread change tries=0
  file=$(printf '%s/%02d-%s.png' "$DIR" "$n" "$1")
  sleep "${SETTLE:-0.8}"
  while :; do
    import -window root "$file" 2> /dev/null || die "no screenshot of $2"
    [ -z "$previous" ] && break
    change=$(compare -metric RMSE "$file" "$previous" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    awk -v c="${change:-1}" 'BEGIN { exit !(c > 0.01) }' && break
    tries=$((tries + 1))
    [ $tries -lt 10 ] || die "$2 was not reached (the screen did not change)"
    sleep 0.5
  done
  spread=$(convert "$file" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.01) }' || die "$2 shows nothing (one colour)"
  previous=$file
  echo "$file" >> "$DIR/.list"
  echo "$2" >> "$DIR/.labels"
  echo "  $2"
}

# --- the tour -----------------------------------------------------------------

player_run() {
  # Start-up: the intro plays full screen.
  start_game 0 ""
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Ridgewild$' > /dev/null 2>&1 && break
    kill -0 "$game" 2> /dev/null || die "the game ended before the intro"
    sleep 0.1
  done
  sleep 1.5
  SETTLE=0 shoot startup "Start-up (intro)"
  # Escape ends the intro; it is pressed again while the intro goes on (a
  # press that comes before the clip plays is not seen).
  for _ in $(seq 1 30); do
    grep -qF "world selection;" "$WORK/game.log" && break
    kill -0 "$game" 2> /dev/null || die "the game ended in the intro"
    xdotool key Escape
    sleep 1
  done
  wait_for "world selection;" 10 "the world selection"
  shoot worlds "World selection"
  xdotool key Return
  shoot newhunt "New hunt form"
  xdotool type --delay 40 "Tour Hunter"
  # The pointer rests on the bar, off the panorama: one resting over a lodge
  # hotspot when the lodge comes up enters it, and the guide's greeting
  # would open (the conversation is a stop of its own).
  xdotool mousemove 2 2
  xdotool key Return
  wait_for "hunt screen shown" 60 "the lodge"
  SETTLE=2 shoot lodge "Lodge"
  # The game menu (Escape) and its file panel (Save Game, the top button
  # while there is nothing to load).
  xdotool key Escape
  shoot menu "Game menu"
  click_design 382 213
  xdotool type --delay 40 "Early Season"
  shoot savepanel "File panel (save)"
  xdotool key Return sleep 0.8 key Return
  shoot menusaved "Game menu after a save"
  click_design 382 213
  shoot loadpanel "File panel (load)"
  stop_game
}

tour_stop() {  # stop label
  wanted "$1" || return 0
  start_game 1 "$1"
  wait_for "tour: ready $1" 60 "the $2"
  shoot "$1" "$2"
  stop_game
}

mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
sheets=()
for size in "${sizes[@]}"; do
  echo "tour: $size"
  DIR="$OUT/$size"
  rm -rf "$DIR"
  mkdir -p "$DIR"
  n=0
  previous=""
  start_display "$size"
  if wanted player; then player_run; fi
  tour_stop talk "Conversation"
  tour_stop camp "Camp"
  tour_stop stand "Stand"
  tour_stop optics "Stand, binoculars up"
  tour_stop licence "Licence"
  tour_stop weapons "Weapons"
  tour_stop store "Store"
  tour_stop inventory "Inventory"
  tour_stop trophy "Trophy page"
  tour_stop recordbook "Record book"
  tour_stop medals "Record book with medals"
  tour_stop safetytest "Safety test"
  tour_stop guide "Guide"
  tour_stop video "Video player"
  tour_stop range "Target range"
  tour_stop shot "Shot scene"
  tour_stop shotcard "Shot card"
  tour_stop night "Night picture"
  tour_stop end "End picture"
  tour_stop arrival "Stand arrival line"
  tour_stop kill "Trophy page of a kill"
  tour_stop weeksummary "Week's summary"
  tour_stop journal "Hunt journal"
  tour_stop map "Map of places"
  tour_stop fastforward "Waiting at a stand"
  tour_stop settings "Settings"
  tour_stop captions "Captions"
  # One sheet: four pictures a row, each labelled underneath.
  args=()
  while IFS= read -r file && IFS= read -r label <&3; do
    args+=(-label "$label" "$file")
  done < "$DIR/.list" 3< "$DIR/.labels"
  sheet="$OUT/tour-$size.png"
  # Tiles of the screen's own shape, 480 wide.
  montage "${args[@]}" -font DejaVu-Sans -tile 4x -geometry "480x$((480 * H / W))+8+8" -pointsize 16 -background '#d8d2c4' \
    -title "Ridgewild screens at $size" "$sheet" || die "no contact sheet for $size"
  rm -f "$DIR/.list" "$DIR/.labels"
  sheets+=("$sheet")
done
kill "$xvfb" 2> /dev/null
wait "$xvfb" 2> /dev/null
xvfb=""
echo "tour: contact sheets:"
printf '  %s\n' "${sheets[@]}"
