#!/usr/bin/env bash
# Makes the README's pictures with the game itself: each level named on the command line is played
# headless along its recorded play-through and photographed a few seconds in, into
# docs/pictures/level-N.png. A level may carry its own moment as N:FRAMES (60 frames a second).
#
#   tools/readme-pictures.sh 1 10 20         # one level of each act
#   tools/readme-pictures.sh 8:900           # level 8, fifteen seconds in
#
# Uses build/release/app/dartfall (built first when missing), or the game named by $DARTFALL.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    echo "usage: $0 LEVEL[:FRAMES]..." >&2
    exit 2
fi

game="${DARTFALL:-build/release/app/dartfall}"
if [ ! -x "$game" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target dartfall
fi

mkdir -p docs/pictures
for spec in "$@"; do
    level="${spec%%:*}"
    frames=600
    [ "$spec" != "$level" ] && frames="${spec#*:}"
    if ! [[ "$level" =~ ^[0-9]+$ && "$frames" =~ ^[0-9]+$ ]]; then
        echo "$0: \"$spec\" is not LEVEL or LEVEL:FRAMES (whole numbers)" >&2
        exit 2
    fi
    script="tests/data/playthrough/level-$level.txt"
    if [ ! -f "$script" ]; then
        echo "$0: level $level has no play-through at $script" >&2
        exit 1
    fi
    picture="docs/pictures/level-$level.png"
    if ! log=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --assets assets --level "$level" --headless \
            --frames "$frames" --input "$script" --screenshot "$picture" 2>&1); then
        echo "$log" >&2
        echo "$0: level $level did not run to its picture" >&2
        exit 1
    fi
    echo "$picture"
done
