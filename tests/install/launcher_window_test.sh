#!/usr/bin/env bash
# An installed game started as a new user's desktop starts it, in a real X server: the desktop
# entry's Exec line, run with the install's games folder on the PATH and a fresh HOME, makes the
# per-user folder ~/.local/share/sorakage, links the installed data files into it, and quitting
# with Esc and Return (Yes is the default) leaves the settings and the high scores saved there and
# nowhere else.
# Usage (under tests/e2e/x_server.sh): launcher_window_test.sh ROOT (the folder of the usr/ tree)
TEST_DIR=$(cd "$(dirname "$0")/../e2e" && pwd)
stage=$1
. "$TEST_DIR/lib.sh"

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
root="$work/install root"
mkdir -p "$root"
cp -a "$stage/." "$root/"
desktop=$root/usr/share/applications/org.sorakage.Sorakage.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$exec_line" ] || fail "no Exec line in $desktop"
case $exec_line in *%*) fail "Exec line '$exec_line' has field codes this test does not fill" ;; esac

export HOME="$work/new user"
mkdir -p "$HOME"
unset XDG_DATA_HOME
export PATH="$root/usr/games:$PATH"
folder=$HOME/.local/share/sorakage

cd "$work"
sh -c "exec $exec_line" >"$work/stdout.txt" 2>"$work/stderr.txt" &
GAME_PID=$!
await_window

[ -d "$folder" ] || fail "no per-user folder $folder"
linked=0
for file in "$root/usr/share/games/sorakage"/*; do
  [ -e "$file" ] || continue
  [ -L "$folder/${file##*/}" ] || fail "${file##*/} not linked into the per-user folder"
  linked=$((linked + 1))
done
[ "$linked" -eq 3 ] || fail "$linked data files installed and linked, want Title.ask, BAKUON.wav, BGM.mid"
# The desktop entry's StartupWMClass names the window's class, so that docks match the two.
grep -q '"sorakage"' <<<"$(xprop -id "$WINDOW" WM_CLASS)" ||
  fail "window class $(xprop -id "$WINDOW" WM_CLASS), desktop entry says sorakage"

quit_game
for file in WINDOW.DAT SCORE.DAT; do
  [ -s "$folder/$file" ] || fail "$file not written into the per-user folder on quitting"
done
strays=$(find "$work" -name WINDOW.DAT -o -name SCORE.DAT | grep -vF "$folder/" || true)
[ -z "$strays" ] || fail "files written outside the per-user folder: $strays"
echo "PASS: the desktop entry ran the game in $folder: $(ls "$folder" | tr '\n' ' ')"
