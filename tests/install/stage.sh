#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR under the prefix /usr, as the Debian package does; the
# tests of the installed tree read it from there.
# Usage: stage.sh CMAKE BUILD_DIR STAGE
set -euo pipefail
cmake=$1 build=$2 stage=$3
rm -rf -- "$stage"
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
echo "installed into $stage"
