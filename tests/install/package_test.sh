#!/usr/bin/env bash
# The Debian package, built by CPack as scripts/package.sh builds it: it holds the installed tree,
# and its Depends name the package of every library the game links (as dpkg knows them on this
# system, not as the build says) and the packages of the fonts and soundfont it opens.
# Usage: package_test.sh CPACK BUILD_DIR GAME
# No reader in a pipeline stops early (grep -q, head, awk's exit): with pipefail the writer's
# SIGPIPE would fail the test on a busy machine.
set -euo pipefail
cpack=$1 build=$2 game=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = sorakage ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
# The Depends as one package name (or alternative) a line, versions dropped.
listed=$(echo "$depends" | tr ',' '\n' | sed 's/([^)]*)//g; s/^ *//; s/ *$//')
has() { grep -xF -- "$1" >/dev/null <<<"$listed" || fail "Depends lacks '$1': $depends"; }

# The package of each library the game names, found through the dynamic loader and dpkg.
mapfile -t needed < <(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ "${#needed[@]}" -gt 0 ] || fail "no libraries found in $game"
for soname in "${needed[@]}"; do
  path=$(ldd "$game" | awk -v n="$soname" '$1 == n && $2 == "=>" && !found {print $3; found = 1}')
  [ -n "$path" ] || fail "the loader does not find $soname"
  owner=""
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || fail "no package owns $path ($soname)"
  has "$owner"
done
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libfontconfig1 fonts-ipafont-gothic \
  xfonts-base; do
  has "$package"
done
has "timgm6mb-soundfont | sf2-soundfont-gm"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/sorakage ./usr/libexec/sorakage/sorakage \
  ./usr/share/applications/org.sorakage.Sorakage.desktop \
  ./usr/share/metainfo/org.sorakage.Sorakage.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/org.sorakage.Sorakage.png; do
  grep -xF -- "$file" >/dev/null <<<"$contents" || fail "the package lacks $file"
done
echo "PASS: $(basename "$deb"): Depends: $depends"
