#!/usr/bin/env bash
# Builds ORB*LOFT and starts it on the demo menu set, copied to a scratch directory, so that
# nothing of the user's is touched. The scratch directory stays after the demo, to look at or
# to start again with `orbloft` there; when setting it up fails, it is removed.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)

bash scripts/setup-debian.sh
# The build tree is the one the tests use; its options are left as they are.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target K K_EDIT orbloft orbloft_data

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orbloft-demo.XXXXXX")
if ! build/bin/orbloft init "$scratch" >/dev/null; then
  rm -rf "$scratch"
  echo "demo: the demo menus could not be set up in $scratch" >&2
  exit 1
fi

cd "$scratch"
status=0
"$source/build/bin/orbloft" || status=$?
echo
echo "The demo menus are in $scratch; run $source/build/bin/orbloft there to start again."
exit "$status"
