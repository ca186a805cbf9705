#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each: `tools/fuzz.sh SECONDS` explores for that
# long; `tools/fuzz.sh --ci` makes a fixed, repeatable run (seed 1, 200,000 inputs each).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--ci" ]; then
  budget=(-seed=1 -runs=200000)
else
  budget=(-max_total_time="${1:-60}")
fi
CC=clang-14 CXX=clang++-14 cmake -S tools/fuzz -B build/fuzz -G Ninja -DDARTFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz
for target in template tiled; do
  # Findings are written to build/fuzz/findings/; each one becomes a test case.
  mkdir -p "build/fuzz/findings/$target" "build/fuzz/corpus/$target"
  "build/fuzz/fuzz_$target" "build/fuzz/corpus/$target" "tools/fuzz/corpus/$target" "${budget[@]}" \
      -artifact_prefix="build/fuzz/findings/$target/" -print_final_stats=1 2>&1 | tail -n 3
done
