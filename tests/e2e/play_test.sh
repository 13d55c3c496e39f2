#!/usr/bin/env bash
# The real game in a real X server, driven by real key events: Return starts a game, the arrows
# move the ship and Z fires; the screenshot shows the ship, the enemies and the shots.
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

# Shots and enemies on screen: green shot pixels and a fair number of enemy pixels.
shots_and_enemies() {
  shoot playing
  enemies=$((stat_count_cyan + stat_count_red + stat_count_yellow + stat_count_lightgrey))
  [ "$stat_count_green" -gt 0 ] && [ "$enemies" -gt 200 ]
}

# The help panel: its white border runs along the top-left.
help_panel_shown() {
  shoot paused
  [ "$stat_white_rows" != none ] && [ "${stat_white_rows%%_to_*}" -le 8 ]
}

start_game
xdotool key Return
wait_caption '^SCORE :[0-9]+'
xdotool keydown z
xdotool keydown Right
shots_and_enemies_seen=0
wait_for 10 shots_and_enemies && shots_and_enemies_seen=1
xdotool keyup Right
xdotool keyup z
[ "$shots_and_enemies_seen" = 1 ] ||
  fail "no shots and enemies on screen ($stat_count_green shot pixels, $enemies enemy pixels)"
# The ship (a white disc) or its red explosion at the foot of the playfield.
[ "$stat_bottom_white" -gt 300 ] || [ "$stat_count_red" -gt 150 ] ||
  fail "no ship at the foot of the playfield ($stat_bottom_white white pixels)"

xdotool key Return
wait_for 5 help_panel_shown || fail "no help panel after pausing (white rows $stat_white_rows)"
caption=$(xdotool getwindowname "$WINDOW")
# An option key while paused: its message stays in the caption, in Japanese.
xdotool key F6
wait_caption '^画面フラッシュ OFF$'
quit_game
echo "PASS: played with real keys; caption '$caption', then the flash switch's message"
