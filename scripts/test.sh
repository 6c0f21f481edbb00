#!/usr/bin/env bash
# Builds ORB*LOFT with warnings as errors and runs every test (unit, scenario, end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh test
cmake -S . -B build -G Ninja -DORBLOFT_WERROR=ON -DORBLOFT_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
