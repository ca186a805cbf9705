#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each: `tools/fuzz.sh SECONDS` explores each
# target for that long; `tools/fuzz.sh --ci` makes a fixed, repeatable run (seed 1, a fixed
# number of inputs each). Every finding is listed at the end, and any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=false
[ "${1:-}" = "--ci" ] && ci=true
CC=clang-14 CXX=clang++-14 cmake -S tools/fuzz -B build/fuzz -G Ninja -DDARTFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz
# The targets write their scratch files here, removed at the end.
export TMPDIR="$PWD/build/fuzz/scratch"
mkdir -p "$TMPDIR"
trap 'rm -rf "$TMPDIR"' EXIT
targets=(template tiled tileset inputscript strings spritesheet animation scenelist prefs)
failed=()
for target in "${targets[@]}"; do
  # Findings (crashes, sanitizer reports, leaks, timeouts) land in build/fuzz/findings/<target>/.
  findings="build/fuzz/findings/$target"
  mkdir -p "$findings" "build/fuzz/corpus/$target"
  log="build/fuzz/$target.log"
  if $ci; then
    # The store's target writes a database per input, so it gets fewer.
    budget=(-seed=1 -runs=$([ "$target" = prefs ] && echo 1000 || echo 20000))
  else
    budget=(-max_total_time="${1:-60}")
  fi
  status=0
  "build/fuzz/fuzz_$target" "build/fuzz/corpus/$target" "tools/fuzz/corpus/$target" "${budget[@]}" \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$target: ${runs:-?} inputs, exit $status"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    # The report: from the sanitizer's or libFuzzer's first line to the saved input.
    sed -n '/^==[0-9]*==\|^[^ ]*runtime error\|^INFO: libFuzzer: \|deadly signal\|^SUMMARY/,/^artifact_prefix\|Test unit written/p' "$log" | head -n 80
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in build/fuzz/findings/, full logs in build/fuzz/<target>.log)"
  exit 1
fi
echo "No findings in ${#targets[@]} targets."
