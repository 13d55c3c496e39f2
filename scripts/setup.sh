#!/usr/bin/env bash
# Installs whatever Debian packages are missing, then configures and builds one CMake preset.
# Usage: scripts/setup.sh [preset]   (default: "default", with tests and benchmarks; "sanitize" for
# ASan + UBSan; "play" for the game alone)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

mapfile -t wanted < <(grep -v '^\s*#' scripts/packages.txt | grep -v '^\s*$')
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
