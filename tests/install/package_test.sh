#!/usr/bin/env bash
# The Debian package that package_build.sh made: lintian has nothing to say about it or its
# .changes, not even a warning; it is laid out as Debian's games are; its Depends name the package
# of every library the game links (as dpkg knows them on this system, not as the build says) and
# the packages of the font and soundfont it opens, and no X font package; the debugging symbols
# are in their -dbgsym package and the game is built with dpkg's hardening flags.
# Usage: package_test.sh OUT VERSION
# No reader in a pipeline stops early (grep -q, head, awk's exit): with pipefail the writer's
# SIGPIPE would fail the test on a busy machine.
set -euo pipefail
out=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb=$out/sorakage_${version}_$arch.deb
changes=$out/sorakage_${version}_$arch.changes
[ -f "$deb" ] || fail "no $deb: $(ls "$out")"
[ -f "$changes" ] || fail "no $changes"
[ -f "$out/sorakage-dbgsym_${version}_$arch.deb" ] || fail "no -dbgsym package"

# lintian at its default level, as a sponsor would run it: no error, no warning. It says it runs
# as root, which is no finding.
report=$(lintian --fail-on error,warning "$changes" 2>&1) || fail "lintian: $report"
findings=$(grep -E '^[EW]: ' <<<"$report" || true)
[ -z "$findings" ] || fail "lintian: $findings"

[ "$(dpkg-deb -f "$deb" Package)" = sorakage ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "Maintainer '$maintainer' is no contact"
depends=$(dpkg-deb -f "$deb" Depends)
# The Depends as one package name (or alternative) a line, versions dropped.
listed=$(echo "$depends" | tr ',' '\n' | sed 's/([^)]*)//g; s/^ *//; s/ *$//')
has() { grep -xF -- "$1" >/dev/null <<<"$listed" || fail "Depends lacks '$1': $depends"; }

# The package of each library the game names, found through the dynamic loader and dpkg.
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
dpkg-deb -x "$deb" "$work"
game=$work/usr/lib/games/sorakage/sorakage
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
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libfontconfig1 fonts-ipafont-gothic; do
  has "$package"
done
has "timgm6mb-soundfont | sf2-soundfont-gm"
# The message boxes are drawn with the game's own fonts: no X core font package.
if grep -E '^(xfonts-|xfonts-base)' <<<"$listed" >/dev/null; then fail "Depends on an X font: $depends"; fi

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/games/sorakage ./usr/lib/games/sorakage/sorakage \
  ./usr/share/games/sorakage/Title.ask ./usr/share/games/sorakage/BAKUON.wav \
  ./usr/share/games/sorakage/BGM.mid ./usr/share/man/man6/sorakage.6.gz \
  ./usr/share/doc/sorakage/copyright ./usr/share/doc/sorakage/changelog.gz \
  ./usr/share/applications/org.sorakage.Sorakage.desktop \
  ./usr/share/metainfo/org.sorakage.Sorakage.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/org.sorakage.Sorakage.png; do
  grep -xF -- "$file" >/dev/null <<<"$contents" || fail "the package lacks $file"
done
outside=$(grep -vE '^\./(usr/games/|usr/lib/games/sorakage/|usr/share/(games/sorakage|man/man6|doc/sorakage|applications|metainfo|icons)/|usr/(lib/|lib/games/|share/|share/games/|share/man/|share/doc/)?$|$)' \
  <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside the games layout: $outside"

# Stripped, its symbols in the -dbgsym package under the game's build id; hardened by dpkg's flags.
if readelf -S "$game" | grep -F '.debug_info' >/dev/null; then fail "the game is not stripped"; fi
build_id=$(readelf -n "$game" | sed -n 's/.*Build ID: *//p')
[ -n "$build_id" ] || fail "the game has no build id"
dpkg-deb -c "$out/sorakage-dbgsym_${version}_$arch.deb" |
  grep -F "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" >/dev/null ||
  fail "the -dbgsym package has no symbols for build id $build_id"
readelf -d "$game" | grep -E 'FLAGS.*(BIND_NOW|NOW)' >/dev/null || fail "not linked with -z now"
readelf -l "$game" | grep -F 'GNU_RELRO' >/dev/null || fail "not linked with -z relro"
readelf -h "$game" | grep -F 'DYN' >/dev/null || fail "not a position-independent executable"
symbols=$(readelf --dyn-syms -W "$game")
grep -F '__stack_chk_fail' >/dev/null <<<"$symbols" || fail "no stack protector"
grep -E '__[a-z]+_chk@' >/dev/null <<<"$symbols" || fail "no fortified functions"
echo "PASS: $(basename "$deb"): lintian clean; Depends: $depends"
