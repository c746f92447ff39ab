#!/usr/bin/env bash
# New machine to playing: install what is missing, build, start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target stagshift
exec build/default/stagshift "$@"
