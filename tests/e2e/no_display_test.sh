#!/usr/bin/env bash
# Without any display the game says why on standard error, with what to do about it, and ends with
# exit code -1 (255).
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

dir=$(mktemp -d)
trap 'rm -rf -- "$dir"' EXIT
cp -r "$RUN_DIR"/. "$dir"/
code=0
(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./sorakage >out.txt 2>err.txt) || code=$?
[ "$code" -eq 255 ] || fail "exit code $code, want 255"
grep -q "cannot create a window" "$dir/err.txt" || fail "no message: $(cat "$dir/err.txt")"
# One line, with the remedy.
grep "cannot create a window" "$dir/err.txt" | grep -q "desktop session.*the package xvfb" ||
  fail "no remedy in: $(cat "$dir/err.txt")"
# What each window system answered.
grep "cannot create a window" "$dir/err.txt" |
  grep -qF "(X11: DISPLAY is not set; Wayland: WAYLAND_DISPLAY is not set)" ||
  fail "no answer of X11 and Wayland in: $(cat "$dir/err.txt")"
[ ! -e "$dir/WINDOW.DAT" ] && [ ! -e "$dir/SCORE.DAT" ] || fail "files written after a failed start"

# A display named where no X server listens: X11's own answer, with the reason the system gave.
number=4242
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
code=0
(cd "$dir" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:$number ./sorakage >out.txt 2>err.txt) || code=$?
[ "$code" -eq 255 ] || fail "with DISPLAY=:$number: exit code $code, want 255"
grep "cannot create a window" "$dir/err.txt" | grep -qE "\(X11: cannot open display :$number \([^)]+\); " ||
  fail "with DISPLAY=:$number: $(cat "$dir/err.txt")"
echo "PASS: $(grep "cannot create a window" "$dir/err.txt")"
