#!/usr/bin/env bash
# Installs every Debian package Ridgewild needs to build, make its content,
# run its tests headless and be played. Safe to run again: packages that are
# already installed are skipped, and the package lists are refreshed only when
# something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl1-mesa-dev
  libsqlite3-dev sqlite3
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libavfilter-dev ffmpeg
  libsdl2-dev
  espeak-ng sox
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool imagemagick poppler-utils x11-utils xauth
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
