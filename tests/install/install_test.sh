#!/usr/bin/env bash
# The installed tree: the launcher, the game, its data files, the desktop entry, the AppStream
# metainfo and the theme icons, each where the desktop looks for it and valid by its own tools.
# Usage: install_test.sh STAGE RUN_DIR SOURCE_DIR VERSION
set -euo pipefail
stage=$1 run_dir=$2 source_dir=$3 version=$4
usr=$stage/usr
id=org.sorakage.Sorakage
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# Debian's games layout: the launcher on the PATH, the program and its data apart from others'.
[ -x "$usr/games/sorakage" ] || fail "no launcher in games"
[ "$(head -n 1 "$usr/games/sorakage")" = "#!/bin/sh" ] || fail "the launcher is not a POSIX shell script"
sh -n "$usr/games/sorakage" || fail "the launcher does not parse"
[ -x "$usr/lib/games/sorakage/sorakage" ] || fail "no game in lib/games/sorakage"
[ "$(head -c 4 "$usr/lib/games/sorakage/sorakage" | od -An -c | tr -d ' ')" = '177ELF' ] ||
  fail "the game in lib/games is not an executable"
[ ! -e "$usr/bin" ] && [ ! -e "$usr/libexec" ] || fail "installed into bin or libexec"
for tool in sorakage-sim askimage sorakage-titlegen sorakage-icon; do
  [ -z "$(find "$stage" -name "$tool")" ] || fail "the tool $tool was installed"
done
[ -f "$usr/share/man/man6/sorakage.6" ] || fail "no manual page"
grep -qF "$usr" "$usr/share/man/man6/sorakage.6" && fail "the manual page names the staging folder"
grep -qF '/usr/games/sorakage' "$usr/share/man/man6/sorakage.6" ||
  fail "the manual page does not name the launcher's place"

# Each data file the build made is installed byte for byte; one it has not made is left out.
for name in Title.ask BAKUON.wav BGM.mid; do
  if [ -e "$run_dir/$name" ]; then
    cmp -s "$run_dir/$name" "$usr/share/games/sorakage/$name" || fail "$name not installed as built"
  else
    [ ! -e "$usr/share/games/sorakage/$name" ] || fail "$name installed though the build made none"
  fi
done

desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
# desktop-file-validate fails on errors only; its warnings and hints count here too.
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop entry: $report"
# Pedantic: not even a warning or a remark; only the hint on the capitals of the established id.
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
  fail "metainfo does not validate: $report"
remarks=$(grep -E '^[EWI]:' <<<"$report" || true)
[ -z "$remarks" ] || fail "metainfo: $remarks"
appstreamcli validate-tree --no-net "$usr" || fail "the installed tree does not validate"

# The entries name each other and what is installed: the launcher on the PATH, the theme icon,
# the desktop entry as the component's launchable.
grep -qx 'Exec=sorakage' "$desktop" || fail "the entry does not start the launcher"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the theme icon"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo names another component"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch the desktop entry"
grep -qi 'arcade shooter' "$metainfo" || fail "metainfo does not say what the program is"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no MIT licence"
grep -q '<developer_name>' "$metainfo" || fail "metainfo names no developer"

# The newest release is the one debian/changelog holds, and the program's own version.
changelog=$source_dir/debian/changelog
released=$(dpkg-parsechangelog -l "$changelog" -S Version)
released_on=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$released" = "$version" ] || fail "debian/changelog has $released, the build $version"
newest=$(grep -m 1 -o '<release [^>]*>' "$metainfo" || true)
[ "$newest" = "<release version=\"$released\" date=\"$released_on\">" ] ||
  fail "metainfo's newest release is '$newest', debian/changelog's $released of $released_on"

# The icons, read by ImageMagick: square RGBA at each size, and every size sampled back down to
# 32 pixels (nearest pixel) is the 32-pixel icon, so no size was smoothed.
icons=$usr/share/icons/hicolor
small=$icons/32x32/apps/$id.png
for size in 32 48 64 128 256; do
  icon=$icons/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no $size px icon"
  facts=$(identify -format '%w %h %[channels]' "$icon") || fail "$size px icon unreadable"
  [ "$facts" = "$size $size srgba" ] || fail "$size px icon is '$facts'"
  convert "$icon" -sample 32x32 "$work/sampled.png"
  diff=$(compare -metric AE "$work/sampled.png" "$small" null: 2>&1) || true
  [ "$diff" = 0 ] || fail "$size px icon sampled down differs from the 32 px icon in $diff pixels"
done
# The 32 px icon is the picture itself: light grey creature, transparent around it.
colours=$(convert "$small" -format %c histogram:info:- | sed 's/^ *[0-9]*: //; s/ .*//' | sort | tr '\n' ' ')
[ "$colours" = "(0,0,0,0) (0,0,0,255) (192,192,192,255) (255,255,255,255) " ] ||
  fail "32 px icon colours: $colours"
echo "PASS: installed tree complete and valid"
