#!/usr/bin/env bash
# Sets up a fresh Debian machine (only what building and playing need),
# builds the game and its content, and starts the game. The player's own
# folder (saved games, trophy book) is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${BUILD_DIR:-build}/ridgewild" "$@"
