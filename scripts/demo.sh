#!/usr/bin/env bash
# Builds ORB*LOFT and starts it on the demo menu set, copied to a scratch directory.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DORBLOFT_TESTS=OFF -DORBLOFT_BENCH=OFF >/dev/null
cmake --build build --target K K_EDIT orbloft
scratch=${1:-$(mktemp -d "${TMPDIR:-/tmp}/orbloft-demo.XXXXXX")}
build/bin/orbloft init "$scratch"
echo "The demo menus are in $scratch"
cd "$scratch"
exec "$OLDPWD/build/bin/orbloft"
