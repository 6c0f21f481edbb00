#!/usr/bin/env bash
# Installs the Debian packages that building and testing ORB*LOFT needs, where missing.
set -euo pipefail

# clang and its sanitizer and fuzzer runtimes (libclang-rt-dev) build the fuzz targets;
# llvm gives the sanitizers' reports their source lines.
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev tmux faketime ncurses-term ncal dialog dpkg-dev groff-base
          clang libclang-rt-dev llvm)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
