#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 20 s; pass seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
CC=clang-14 CXX=clang++-14 cmake -S tools/fuzz -B build/fuzz -G Ninja -DDARTFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz
for target in template tiled; do
  # Findings are written to build/fuzz/findings/; each one becomes a test case.
  mkdir -p "build/fuzz/findings/$target" "build/fuzz/corpus/$target"
  "build/fuzz/fuzz_$target" "build/fuzz/corpus/$target" "tools/fuzz/corpus/$target" \
      -max_total_time="$seconds" -artifact_prefix="build/fuzz/findings/$target/" -print_final_stats=1 2>&1 | tail -n 3
done
