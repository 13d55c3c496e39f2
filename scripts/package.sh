#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package of the game from the optimised
# build: build/package/sorakage_VERSION_ARCH.deb. Its Depends are found by dpkg-shlibdeps from the
# libraries the game links, plus the fonts and the soundfont it opens at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
cpack --config build/CPackConfig.cmake -B build/package
ls build/package/*.deb
