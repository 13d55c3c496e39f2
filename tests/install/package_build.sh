#!/usr/bin/env bash
# Builds the Debian package as scripts/package.sh does, from a copy of the tree (what git tracks
# and what it would track, without build folders), so that the tree itself is left as it was.
# The .deb, the -dbgsym .deb, .buildinfo and .changes land in OUT, and the .deb's files, as dpkg
# would install them, in OUT/root; the packaging tests read them.
# Usage: package_build.sh SOURCE_DIR OUT JOBS
set -euo pipefail
source_dir=$1 out=$2 jobs=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf -- "$out"
mkdir -p "$out/sorakage"
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf - --ignore-failed-read) | tar -xf - -C "$out/sorakage"
else
  tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$out/sorakage"
fi
[ -f "$out/sorakage/debian/control" ] || fail "no debian/control in the copy of $source_dir"
cd "$out/sorakage"
start=$SECONDS
# At the lowest priority: the window tests that run beside it wait for windows under time limits.
DEB_BUILD_OPTIONS=nocheck nice -n 19 dpkg-buildpackage -us -uc -b -j"$jobs" >"$out/build.log" 2>&1 ||
  fail "dpkg-buildpackage failed; the end of its log: $(tail -n 40 "$out/build.log")"
debs=("$out"/sorakage_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one sorakage .deb: $(ls "$out")"
mkdir "$out/root"
dpkg-deb -x "${debs[0]}" "$out/root"
echo "built in $((SECONDS - start)) s: $(cd "$out" && ls -- *.deb *.changes | tr '\n' ' ')"
