#!/usr/bin/env bash
# Installs what Dartfall needs, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
