#!/usr/bin/env bash
# The high-score window in the real game, driven by real key and mouse events: F4 opens it owned
# by the main window and kept above it, unmapped by another client it comes back, a click on OK
# closes it and gives the keyboard back; a death whose score beats the table's fourth (a SCORE.DAT
# of zeros makes the first points enough) opens it with the name box, a name typed with real keys
# and Return store it, and after quitting the name stands in SCORE.DAT.
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

find_high_score_window() { find_window HS_WINDOW ハイスコア; }
no_high_score_window() { window_gone ハイスコア; }
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }

# ---- F4 for viewing, closed by a click on OK ----
start_game
! find_high_score_window || fail "a high-score window before F4"
xdotool key F4
wait_for 10 find_high_score_window || fail "no high-score window after F4"
[ "$(xprop -id "$HS_WINDOW" WM_TRANSIENT_FOR | awk '{print $NF}')" = "$(printf '0x%x' "$WINDOW")" ] ||
  fail "the window is not transient for the main window: $(xprop -id "$HS_WINDOW" WM_TRANSIENT_FOR)"
# No minimise or maximise box: the Motif hints grant moving and closing only.
xprop -id "$HS_WINDOW" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x24, 0x1a,' ||
  fail "frame hints $(xprop -id "$HS_WINDOW" _MOTIF_WM_HINTS)"
main_x=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X:/ {print $4}')
main_y=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left Y:/ {print $4}')
hs_x=$(xwininfo -id "$HS_WINDOW" | awk '/Absolute upper-left X:/ {print $4}')
hs_y=$(xwininfo -id "$HS_WINDOW" | awk '/Absolute upper-left Y:/ {print $4}')
# Without a window manager the outer corners are the client corners.
[ "$hs_x" -eq $((main_x + 70)) ] && [ "$hs_y" -eq $((main_y + 70)) ] ||
  fail "high-score window at $hs_x,$hs_y, main window at $main_x,$main_y"
wait_for 5 has_focus "$HS_WINDOW" || fail "the high-score window did not take the keyboard"
# Unmapped by another client (a window manager's minimise that came late), it is mapped again.
xdotool windowunmap "$HS_WINDOW"
wait_for 10 viewable "$HS_WINDOW" || fail "the unmapped high-score window did not come back"

# The labels drawn: dark text on the grey face; then the OK button, found by its black frame.
button_found() {
  capture "$HS_WINDOW" "$GAME_DIR/scores.ppm"
  read -r BUTTON_X BUTTON_Y < <(python3 "$TEST_DIR/button_centre.py" "$GAME_DIR/scores.ppm") || true
  [ -n "${BUTTON_X:-}" ]
}
wait_for 5 button_found || fail "no OK button in the high-score window"
eval "$(python3 "$TEST_DIR/frame_stats.py" "$GAME_DIR/scores.ppm" | sed 's/^/stat_/; s/-/_to_/')"
[ "$stat_count_black" -gt 300 ] || fail "the entries are not drawn ($stat_count_black dark pixels)"
xdotool mousemove --window "$HS_WINDOW" "$BUTTON_X" "$BUTTON_Y" click 1
wait_for 5 no_high_score_window || fail "OK did not close the high-score window"
wait_for 5 has_focus "$WINDOW" || fail "the main window did not get the keyboard back"
[ "$(xdotool getwindowname "$WINDOW")" = Sorakage ] || fail "the title screen left"
quit_game
want_score=837e838800000000000000\
4e4f524945000000000000\
836d838a83470000000000\
534159414b4f0000000000\
3630300d0a3530300d0a3430300d0a3330300d0a
[ "$(hex "$GAME_DIR/SCORE.DAT")" = "$want_score" ] || fail "viewing changed SCORE.DAT: $(hex "$GAME_DIR/SCORE.DAT")"

# ---- A qualifying death, a typed name ----
play_with_zero_scores
# Fire until the ship is destroyed with some points on the board.
xdotool keydown z
dead=0
wait_for 60 find_high_score_window && dead=1
xdotool keyup z
[ "$dead" = 1 ] || fail "no high-score window after a minute of play ($(xdotool getwindowname "$WINDOW"))"
wait_for 5 has_focus "$HS_WINDOW" || fail "the window with the name box did not take the keyboard"
# The fire key may have repeated into the box before it went up: select whatever it holds.
xdotool key ctrl+a
xdotool type --delay 30 'Taro'
xdotool key Return
wait_for 5 no_high_score_window || fail "Return in the name box did not press OK"
wait_for 5 has_focus "$WINDOW" || fail "the main window did not get the keyboard back"
quit_game
bytes=$(hex "$GAME_DIR/SCORE.DAT")
# Row 0 now: "Taro", its zero, and the rest of the field as it was ("A" overwritten).
[ "${bytes:0:10}" = 5461726f00 ] || fail "SCORE.DAT starts $bytes, want the name Taro first"
first_score=$(tail -c +45 "$GAME_DIR/SCORE.DAT" | head -n 1 | tr -d '\r')
[ "$first_score" -gt 0 ] || fail "the first score is $first_score"
echo "PASS: F4 window transient at +70,+70 closed by a click on OK; 'Taro' stored with $first_score points"
