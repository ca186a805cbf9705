#!/usr/bin/env bash
# Installs what Dartfall needs, builds the optimised game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release
cmake --build --preset release --target dartfall
exec build/release/app/dartfall --assets assets "$@"
