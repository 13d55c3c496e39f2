#!/usr/bin/env bash
# The real game in a real X server: its window, its client size and place, the title screen with
# our title picture under "Hit Return Key", the quit question on Esc, the game going on after No
# without Return, the exit with 0 after Yes and the two data files it leaves.
# Usage: title_window_test.sh RUN_DIR ASKIMAGE
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
ASKIMAGE=$2
. "$TEST_DIR/lib.sh"

# In the C locale of a bare environment: the game's texts are its own, drawn with its own fonts,
# whatever the locale (the test's own tools keep theirs).
start_game LC_ALL=C LANG=
geometry=$(xwininfo -id "$WINDOW")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
[ "$width" = 480 ] && [ "$height" = 640 ] || fail "client area ${width}x${height}, want 480x640"
# Without a window manager the client's corner is the outer corner: the default place.
[ "$left" -ge 200 ] && [ "$left" -le 210 ] && [ "$top" -ge 20 ] && [ "$top" -le 50 ] ||
  fail "window at ${left},${top}, want near 200,20"

"$ASKIMAGE" decode "$GAME_DIR/Title.ask" "$GAME_DIR/title.bmp" || fail "Title.ask does not decode"
# The picture is Title.ask as the game's own decoder reads it; only the title line differs from it:
# white letters from row 505, centred on column 240.
title_drawn() {
  shoot_against title "$GAME_DIR/title.bmp"
  [ "$stat_diff_count" -gt 100 ] && [ "$stat_diff_not_white" -eq 0 ]
}
wait_for 5 title_drawn || fail "no title line over the picture ($stat_diff_count pixels differ)"
[ "$stat_size" = 480x640 ] || fail "screenshot $stat_size"
[ "$stat_diff_not_white" -eq 0 ] || fail "$stat_diff_not_white pixels are neither the picture nor the title line"
[ "${stat_diff_rows%%_to_*}" -ge 505 ] && [ "${stat_diff_rows##*_to_}" -lt 535 ] ||
  fail "the picture differs in rows $stat_diff_rows, want the title line only"
[ "$stat_diff_center" -ge 236 ] && [ "$stat_diff_center" -le 244 ] ||
  fail "title line centred on $stat_diff_center"
[ "$(xdotool getwindowname "$WINDOW")" = Sorakage ] || fail "caption changed before the game"

# Esc on the title screen asks whether to quit; No goes on, and the game runs without Return.
xdotool key Escape
wait_for 5 find_quit_question || fail "no quit question after Esc"
wait_for 5 box_drawn "$QUIT_BOX" ||
  fail "the quit question shows ${box_buttons:-no} buttons, ${box_icon_blue:-no} pixels of its icon, ${box_text_ink:-no} of its text"
press_box_button "$QUIT_BOX" 2
wait_caption '^SCORE :[0-9]+'
game_ended && fail "the game ended after No"

quit_game

# Quitting wrote both data files with the defaults; the effects switch is on only when the sound
# file opened at start-up.
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
sound=01
[ -f "$GAME_DIR/BAKUON.wav" ] || sound=00
want_window="32303020323020${sound}01010d0a262825275a"
# The four 11-byte name fields ("ミヨ", "NORIE", "ノリエ", "SAYAKO"), then 600, 500, 400, 300.
want_score=837e838800000000000000\
4e4f524945000000000000\
836d838a83470000000000\
534159414b4f0000000000\
3630300d0a3530300d0a3430300d0a3330300d0a
[ "$(stat -c %s "$GAME_DIR/WINDOW.DAT")" = 17 ] && [ "$(stat -c %s "$GAME_DIR/SCORE.DAT")" = 64 ] ||
  fail "WINDOW.DAT of $(stat -c %s "$GAME_DIR/WINDOW.DAT") bytes, SCORE.DAT of $(stat -c %s "$GAME_DIR/SCORE.DAT")"
[ "$(hex "$GAME_DIR/WINDOW.DAT")" = "$want_window" ] ||
  fail "WINDOW.DAT is $(hex "$GAME_DIR/WINDOW.DAT"), want $want_window"
[ "$(hex "$GAME_DIR/SCORE.DAT")" = "$want_score" ] ||
  fail "SCORE.DAT is $(hex "$GAME_DIR/SCORE.DAT"), want $want_score"
echo "PASS: window 480x640 at $left,$top with the title picture and its line; the quit question, No, the game; Yes; WINDOW.DAT and SCORE.DAT written"
