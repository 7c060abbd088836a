#!/usr/bin/env bash
# Installs the Debian packages Ridgewild needs. Safe to run again: packages
# that are already installed are skipped, and the package lists are refreshed
# only when something is missing.
#
#   bash scripts/setup.sh           what building, making the content, playing
#                                   and packaging need
#   bash scripts/setup.sh --tests   that, and the tools the test suite uses
#
# When something the command needs is missing, it installs in one step all
# that either command needs (so root's password is asked once, not again at
# the first test run). As root it installs with apt-get; otherwise through
# sudo. Without sudo it prints the command to run as root and stops; the
# player whose packages are all there plays without the test tools.
set -euo pipefail

# Building the game and its tools, making the content, playing.
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libsqlite3-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libavfilter-dev
  libsdl2-dev
  espeak-ng
  # The content generator draws its text with these font files, and the
  # screens ask for the same families.
  fonts-dejavu-core fonts-dejavu-extra
  # cpack looks at the files it packs with file(1).
  file
)

# Only the test suite and its helpers (screenshots, clicks, printed pages,
# package checks). A player never needs these.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest
  clang libclang-rt-dev
  xvfb xauth xdotool x11-utils imagemagick poppler-utils
  ffmpeg sqlite3
  desktop-file-utils appstream lintian
)

needs_tests=no
case "${1:-}" in
  "") ;;
  --tests) needs_tests=yes ;;
  *) echo "usage: bash scripts/setup.sh [--tests]" >&2; exit 2 ;;
esac

missing_of() {
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}
mapfile -t missing_play < <(missing_of "${PLAY_PACKAGES[@]}")
mapfile -t missing_test < <(missing_of "${TEST_PACKAGES[@]}")
missing=("${missing_play[@]}" "${missing_test[@]}")

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
if [ ${#missing_play[@]} -eq 0 ] && [ $needs_tests = no ]; then
  echo "setup: all packages for playing present (the tests would also need: ${missing_test[*]})"
  exit 0
fi

install_cmd=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "setup: these Debian packages are missing: ${missing[*]}" >&2
  echo "setup: there is no sudo here, so please run this as root, then start again:" >&2
  echo "  apt-get update && DEBIAN_FRONTEND=noninteractive ${install_cmd[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" "${install_cmd[@]}"
