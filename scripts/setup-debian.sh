#!/usr/bin/env bash
# Installs the Debian packages that ORB*LOFT needs, where missing: those that building needs,
# always, and the extras of each SET named.
# Usage: scripts/setup-debian.sh [SET...]
#   demo      what the demo menus run beside the programs (ncal for the calendar)
#   test      the tests: GoogleTest, Google Benchmark (built with them), tmux and faketime
#             for the end-to-end tests, calcurse as the iCalendar peer, radicale (a CalDAV
#             server), vdirsyncer and khal as the peers of orbloft sync, dpkg-dev and lintian
#             for the package, groff for the manual pages, the locale sources (locales) for
#             the locales the programs are tried in
#   sanitize  the tests' set, and llvm, which gives the sanitizers' reports their source
#             lines
#   fuzz      clang with its sanitizer and fuzzer runtimes (libclang-rt-dev), llvm, and
#             GoogleTest, whose test harness the fuzz targets share
#   bench     what bench/run needs: Google Benchmark, tmux, dialog and calcurse, its
#             peers, and the C compiler that builds its floor program
#   all       every set
set -euo pipefail

# libical reads and writes the appointments as iCalendar (orbloft export, import).
build=(g++ cmake ninja-build pkg-config libncurses-dev libical-dev)
demo=(ncal)
test=(libgtest-dev libgmock-dev libbenchmark-dev tmux faketime ncurses-term ncal dpkg-dev
      groff-base lintian calcurse radicale vdirsyncer khal locales)
sanitize=("${test[@]}" llvm)
fuzz=(clang libclang-rt-dev llvm libgtest-dev)
bench=(libgtest-dev libgmock-dev libbenchmark-dev tmux dialog calcurse gcc)

packages=("${build[@]}")
for set in "$@"; do
  case $set in
    demo) packages+=("${demo[@]}") ;;
    test) packages+=("${test[@]}") ;;
    sanitize) packages+=("${sanitize[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    all) packages+=("${demo[@]}" "${sanitize[@]}" "${fuzz[@]}" "${bench[@]}") ;;
    *)
      echo "setup-debian.sh: unknown set \"$set\" (demo, test, sanitize, fuzz, bench, all)" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
