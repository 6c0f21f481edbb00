#!/usr/bin/env bash
# What scripts/setup-debian.sh installs for each script that asks it, on a machine that has
# none of the packages (dpkg-query and apt-get stand-ins record what would be installed):
# the demo gets what building needs and none of the tests' or fuzz targets' toolchain; the
# test, sanitizer and fuzz scripts get their extras; "all" holds all that CI needs; a set it
# does not know is refused.
source "$(dirname "$0")/lib.sh" "$@"

stubs="$WORK/stubs"
mkdir "$stubs"
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho "$@" >>"%s/apt-get.log"\n' "$WORK" >"$stubs/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*

# The packages that setup-debian.sh with these arguments would install, one a line.
installs() {
  rm -f "$WORK/apt-get.log"
  PATH="$stubs:$PATH" bash "$SRC/scripts/setup-debian.sh" "$@" >/dev/null ||
    fail "setup-debian.sh $*: status $?"
  grep '^install ' "$WORK/apt-get.log" | tr ' ' '\n' | grep -v -e '^install$' -e '^-' | sort -u
}
# The arguments with which SCRIPT asks setup-debian.sh (one call each).
asks() {
  local line
  line=$(grep -E '^bash scripts/setup-debian.sh' "$SRC/scripts/$1")
  [ "$(echo "$line" | wc -l)" = 1 ] || fail "$1 asks setup-debian.sh: '$line'"
  echo "${line#bash scripts/setup-debian.sh}"
}
has() { grep -qx -- "$2" <<<"$1" || fail "$3 does not install $2: $(echo $1)"; }
lacks() { ! grep -qx -- "$2" <<<"$1" || fail "$3 installs $2: $(echo $1)"; }

# shellcheck disable=SC2046 # the sets are words
demo=$(installs $(asks demo.sh))
for package in g++ cmake ninja-build pkg-config libncurses-dev libical-dev; do
  has "$demo" "$package" demo.sh
done
for package in clang llvm libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux \
               faketime lintian dialog calcurse; do
  lacks "$demo" "$package" demo.sh
done

# The README names every library that building needs by its package.
build_set=$(sed -n 's/^build=(\(.*\))$/\1/p' "$SRC/scripts/setup-debian.sh")
[ -n "$build_set" ] || fail "setup-debian.sh has no build=(...) line"
for package in $build_set; do
  case $package in
    lib*-dev) grep -qF -- "\`$package\`" "$SRC/README.md" || fail "README.md does not name $package" ;;
  esac
done

#   script | packages it must get beside the build's
scripts=(
  "test.sh|libgtest-dev libbenchmark-dev tmux faketime dpkg-dev groff-base lintian ncurses-term calcurse radicale vdirsyncer khal locales"
  "sanitize.sh|libgtest-dev tmux faketime lintian llvm calcurse radicale vdirsyncer khal locales"
  "fuzz.sh|clang libclang-rt-dev llvm libgtest-dev"
)
all=$(installs all)
for row in "${scripts[@]}"; do
  IFS='|' read -r script extras <<<"$row"
  # shellcheck disable=SC2046
  got=$(installs $(asks "$script"))
  for package in g++ cmake $extras; do has "$got" "$package" "$script"; done
  # CI runs every script: "all" installs what each of them gets.
  for package in $got; do has "$all" "$package" "setup-debian.sh all"; done
done
has "$all" dialog "setup-debian.sh all"

# Nothing missing: nothing installed, not even an update of the lists.
rm -f "$WORK/apt-get.log"
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
PATH="$stubs:$PATH" bash "$SRC/scripts/setup-debian.sh" all || fail "all present: status $?"
[ ! -e "$WORK/apt-get.log" ] || fail "apt-get ran with everything present: $(cat "$WORK/apt-get.log")"

status=0
PATH="$stubs:$PATH" bash "$SRC/scripts/setup-debian.sh" tests 2>"$WORK/err" || status=$?
[ "$status" = 2 ] || fail "an unknown set: status $status"
grep -qF 'unknown set "tests"' "$WORK/err" || fail "an unknown set: $(cat "$WORK/err")"
echo "ok"
