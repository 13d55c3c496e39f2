#!/usr/bin/env bash
# The real game in a real X server, driven by real key events: Return starts a game, the arrows
# move the ship and Z fires; the screenshot shows the ship, the enemies and the shots.
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

start_game
xdotool key Return
wait_caption '^SCORE :[0-9]+'
xdotool keydown z
xdotool keydown Right
sleep 0.25
xdotool keyup Right
sleep 0.1
shoot playing
xdotool keyup z

[ "$stat_count_green" -gt 0 ] || fail "no shots on screen"
enemies=$((stat_count_cyan + stat_count_red + stat_count_yellow + stat_count_lightgrey))
[ "$enemies" -gt 200 ] || fail "no enemies on screen ($enemies enemy pixels)"
# The ship (a white disc) or its red explosion at the foot of the playfield.
[ "$stat_bottom_white" -gt 300 ] || [ "$stat_count_red" -gt 150 ] ||
  fail "no ship at the foot of the playfield ($stat_bottom_white white pixels)"

# Return pauses over the help panel: its white border runs along the top-left.
xdotool key Return
sleep 0.2
shoot paused
[ "${stat_white_rows%%_to_*}" -le 8 ] || fail "no help panel after pausing"
caption=$(xdotool getwindowname "$WINDOW")
# An option key while paused: its message stays in the caption, in Japanese.
xdotool key F6
wait_caption '^画面フラッシュ OFF$'
quit_game
echo "PASS: played with real keys; caption '$caption', then the flash switch's message"
