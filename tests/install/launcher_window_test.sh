#!/usr/bin/env bash
# The installed launcher starts the real game in a real X server: the per-user folder under a
# fresh XDG_DATA_HOME is made, the installed data files are linked into it, and quitting with Esc
# and Return (Yes is the default) leaves the settings and the high scores saved there.
# Usage (under tests/e2e/x_server.sh): launcher_window_test.sh STAGE
TEST_DIR=$(cd "$(dirname "$0")/../e2e" && pwd)
stage=$1
. "$TEST_DIR/lib.sh"

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
root="$work/install root"
mkdir -p "$root"
cp -a "$stage/." "$root/"
export XDG_DATA_HOME="$work/data home"
folder=$XDG_DATA_HOME/sorakage

cd "$work"
"$root/usr/bin/sorakage" >"$work/stdout.txt" 2>"$work/stderr.txt" &
GAME_PID=$!
await_window

[ -d "$folder" ] || fail "no per-user folder $folder"
for file in "$root/usr/share/sorakage"/*; do
  [ -e "$file" ] || continue
  [ -L "$folder/${file##*/}" ] || fail "${file##*/} not linked into the per-user folder"
done
# The desktop entry's StartupWMClass names the window's class, so that docks match the two.
grep -q '"sorakage"' <<<"$(xprop -id "$WINDOW" WM_CLASS)" ||
  fail "window class $(xprop -id "$WINDOW" WM_CLASS), desktop entry says sorakage"

quit_game
for file in WINDOW.DAT SCORE.DAT; do
  [ -s "$folder/$file" ] || fail "$file not written into the per-user folder on quitting"
done
[ ! -e "$work/WINDOW.DAT" ] && [ ! -e "$work/SCORE.DAT" ] || fail "files written where it was started"
echo "PASS: the launcher ran the game in $folder: $(ls "$folder" | tr '\n' ' ')"
