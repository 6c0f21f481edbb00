#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS (default 60), one
# after another, on its seed corpus and what earlier runs here found. Fails on a finding,
# which is left in build-fuzz/runs/TARGET/findings.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(appointments calendar_import documents editor_files key_decoder shell_menus sync)

bash scripts/setup-debian.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORBLOFT_WERROR=ON -DORBLOFT_FUZZ=ON \
  -DORBLOFT_BENCH=OFF >/dev/null
cmake --build build-fuzz --target orbloft_fuzzers

passed=0 failed=0
for target in "${targets[@]}"; do
  runs=build-fuzz/runs/$target
  mkdir -p "$runs/corpus" "$runs/findings"
  echo "fuzz: $target for ${seconds} s"
  if build-fuzz/fuzz/"${target}"_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$runs/findings/" "$runs/corpus" \
    "tests/fuzz/corpus/$target" >"$runs/log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb)' "$runs/log" | tr '\n' ' '
    echo
    passed=$((passed + 1))
  else
    tail -n 60 "$runs/log"
    echo "fuzz: $target FOUND A FAULT; the input is in $runs/findings"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
