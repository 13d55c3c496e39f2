#!/usr/bin/env bash
# Builds the Debian package of the game from debian/, as a distribution would: installs its build
# dependencies where some are missing (apt-get build-dep), then
#   DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b
# which leaves sorakage_VERSION_ARCH.deb, its -dbgsym package, .buildinfo and .changes in the
# folder above the tree. SORAKAGE_MAINTAINER="Name <address>" replaces the placeholder
# maintainer in the package (debian/rules) and in the .changes, where it is the Changed-By too.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq ./
fi
maintainer=()
if [ -n "${SORAKAGE_MAINTAINER:-}" ]; then
  maintainer=("--changes-option=-DMaintainer=$SORAKAGE_MAINTAINER" "--release-by=$SORAKAGE_MAINTAINER")
fi
DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b "${maintainer[@]}"
version=$(dpkg-parsechangelog -S Version)
ls -1 ../sorakage*_"${version}"_*
