#!/usr/bin/env bash
# Builds ORB*LOFT and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan and runs every test there; any finding stops its program and fails the test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh sanitize
# g++ links the sanitizers' runtime as a shared library, which the end-to-end tests load
# before faketime's (both take over the clock); clang's cannot be loaded so.
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=g++ -DORBLOFT_WERROR=ON \
  -DORBLOFT_SANITIZE=ON -DORBLOFT_TESTS=ON -DORBLOFT_BENCH=OFF
cmake --build build-asan
# Less the tests whose programs under faketime cannot start with both runtimes preloaded
# (tests/CMakeLists.txt says why); the plain run has them.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -LE faketime_children
