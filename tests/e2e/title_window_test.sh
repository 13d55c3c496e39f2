#!/usr/bin/env bash
# The real game in a real X server: its window, its client size and place, the title screen.
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

start_game
geometry=$(xwininfo -id "$WINDOW")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
[ "$width" = 480 ] && [ "$height" = 640 ] || fail "client area ${width}x${height}, want 480x640"
# Without a window manager the client's corner is the outer corner: the default place.
[ "$left" -ge 200 ] && [ "$left" -le 210 ] && [ "$top" -ge 20 ] && [ "$top" -le 50 ] ||
  fail "window at ${left},${top}, want near 200,20"

# The title line is drawn: white pixels in its rows.
title_drawn() {
  shoot title
  [ "$stat_white_rows" != none ] && [ "${stat_white_rows%%_to_*}" -ge 505 ]
}
wait_for 5 title_drawn || fail "no title line on screen (white rows $stat_white_rows)"
[ "$stat_size" = 480x640 ] || fail "screenshot $stat_size"
# Black playfield, "Hit Return Key" in white from row 505, centred on column 240.
[ "$stat_count_black" -gt 290000 ] || fail "the frame is not black ($stat_count_black black pixels)"
[ "${stat_white_rows%%_to_*}" -ge 505 ] && [ "${stat_white_rows##*_to_}" -lt 535 ] ||
  fail "white pixels in rows $stat_white_rows, want the title line only"
[ "$stat_title_center" -ge 236 ] && [ "$stat_title_center" -le 244 ] ||
  fail "title line centred on $stat_title_center"
[ "$(xdotool getwindowname "$WINDOW")" = Sorakage ] || fail "caption changed before the game"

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
[ "$(hex "$GAME_DIR/WINDOW.DAT")" = "$want_window" ] ||
  fail "WINDOW.DAT is $(hex "$GAME_DIR/WINDOW.DAT"), want $want_window"
[ "$(hex "$GAME_DIR/SCORE.DAT")" = "$want_score" ] ||
  fail "SCORE.DAT is $(hex "$GAME_DIR/SCORE.DAT"), want $want_score"
echo "PASS: window 480x640 at $left,$top with the title screen; WINDOW.DAT and SCORE.DAT written"
