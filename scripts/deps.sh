#!/usr/bin/env bash
# Installs what Tessera needs to build, test and run on Debian 12, when it is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-dev
  libgtest-dev libbenchmark-dev libsqlite3-dev libpng-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev
  libcairo2-dev libpango1.0-dev fonts-noto-cjk fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
