#!/usr/bin/env bash
# Installs every Debian package Dartfall needs to build, run and test. Safe to run again.
set -euo pipefail

# tiled: the map editor, which the tests run to check that the shipped maps survive it;
# libqt5svg5: lets it show the game's SVG art (without it tilesets lose their tile count).
# python3: runs tools/retime-playthrough.py, which times a play-through for another hero.

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libpugixml-dev libsqlite3-dev libvorbis-dev
  vorbis-tools fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  tiled libqt5svg5
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
