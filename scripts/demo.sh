#!/usr/bin/env bash
# Builds ORB*LOFT and starts it on the demo menu set, copied to a scratch directory, so that
# nothing of the user's is touched. The scratch directory stays after the demo, to look at or
# to start again there; when setting it up fails, it is removed. Only what building needs is
# installed: the programs are built in a tree of their own, without the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
bin=$source/build-demo/bin

bash scripts/setup-debian.sh demo
cmake -S . -B build-demo -G Ninja -DORBLOFT_TESTS=OFF -DORBLOFT_BENCH=OFF >/dev/null
cmake --build build-demo --target K K_EDIT orbloft orbloft_data

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orbloft-demo.XXXXXX")
if ! "$bin/orbloft" init "$scratch" >/dev/null; then
  rm -rf "$scratch"
  echo "demo: the demo menus could not be set up in $scratch" >&2
  exit 1
fi

cd "$scratch"
status=0
"$bin/orbloft" || status=$?
# The shell's last words are to type K; K is on the user's PATH only where ORB*LOFT is
# installed, so the way back says what to type with the PATH as it is.
echo
echo "The demo menus are in $scratch."
if command -v K >/dev/null; then
  echo "To start the demo again, type:"
  printf '  cd %q && K\n' "$scratch"
else
  echo "K is not on your PATH; to start the demo again, type:"
  printf '  cd %q && PATH=%q:$PATH K\n' "$scratch" "$bin"
fi
exit "$status"
