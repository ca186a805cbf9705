#!/usr/bin/env bash
# Installs what Dartfall needs, builds the optimised game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release
cmake --build --preset release --target dartfall
# Until the main menu exists, the game opens level 1 as if it had been chosen on the world map.
[ $# -eq 0 ] && set -- --level 1
exec build/release/app/dartfall --assets assets "$@"
