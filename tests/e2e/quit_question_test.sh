#!/usr/bin/env bash
# The quit question in the real game, in an X server without core fonts (-fp built-ins: what a
# minimal or Wayland-first desktop offers): Esc shows it over the paused game, with the game's
# WM_CLASS, owned by the main window; moved off the game it leaves the paused picture intact, as
# the box's own loop repaints the window it uncovers; Esc there does nothing; N answers No and
# the game goes on; Tab then Return answers No; Y answers Yes, the game ends with 0 and both files
# are written.
# Usage: quit_question_test.sh RUN_DIR
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

start_game
xdotool key Return
wait_caption '^SCORE :[0-9]+'
xdotool key Return  # paused: the help panel, and the caption stays
# The paused picture: two captures in a row alike.
paused_settled() {
  capture "$WINDOW" "$GAME_DIR/paused-first.ppm" && capture "$WINDOW" "$GAME_DIR/paused.ppm" &&
    cmp -s "$GAME_DIR/paused.ppm" "$GAME_DIR/paused-first.ppm"
}
wait_for 5 paused_settled || fail "the paused picture does not settle"

ask() {
  focus_window "$WINDOW"
  xdotool key Escape
  wait_for 5 find_quit_question || fail "no quit question after Esc ($1)"
  focus_window "$QUIT_BOX"
}
no_box() { window_gone 確認; }

# Esc: the box, drawn, owned by the game and of its class.
ask "the first"
wait_for 5 box_drawn "$QUIT_BOX" ||
  fail "the quit question shows ${box_buttons:-no} buttons, ${box_icon_blue:-no} pixels of its icon, ${box_text_ink:-no} of its text"
[ "$(xprop -id "$QUIT_BOX" WM_CLASS)" = "$(xprop -id "$WINDOW" WM_CLASS)" ] ||
  fail "the box's $(xprop -id "$QUIT_BOX" WM_CLASS), the game's $(xprop -id "$WINDOW" WM_CLASS)"
[ "$(xprop -id "$QUIT_BOX" WM_TRANSIENT_FOR | awk '{print $NF}')" = "$(printf '0x%x' "$WINDOW")" ] ||
  fail "the box is not transient for the game: $(xprop -id "$QUIT_BOX" WM_TRANSIENT_FOR)"
xprop -id "$QUIT_BOX" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
  fail "the box is no dialog: $(xprop -id "$QUIT_BOX" _NET_WM_WINDOW_TYPE)"
box_x=$(xwininfo -id "$QUIT_BOX" | awk '/Absolute upper-left X:/ {print $4}')
box_w=$(xwininfo -id "$QUIT_BOX" | awk '/^  Width:/ {print $2}')
main_x=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X:/ {print $4}')
[ $((box_x + box_w / 2)) -ge $((main_x + 235)) ] && [ $((box_x + box_w / 2)) -le $((main_x + 245)) ] ||
  fail "the box at x $box_x (width $box_w) is not centred over the game at x $main_x"

# Moved off the game: the game's window shows its paused picture again, all of it.
xdotool windowmove "$QUIT_BOX" 800 600
paused_again() {
  capture "$WINDOW" "$GAME_DIR/paused.ppm" && cmp -s "$GAME_DIR/paused.ppm" "$GAME_DIR/paused-first.ppm"
}
wait_for 5 paused_again || fail "the game's window does not show its paused picture with the box moved off"

# Esc in the box does nothing; Tab moves the focus to No (the box's picture changes), Return
# presses it, and the game goes on.
cp "$GAME_DIR/box.ppm" "$GAME_DIR/box-yes-focused.ppm"
xdotool key Escape
xdotool key Tab
focus_moved() { capture "$QUIT_BOX" "$GAME_DIR/box.ppm" && ! cmp -s "$GAME_DIR/box.ppm" "$GAME_DIR/box-yes-focused.ppm"; }
wait_for 5 focus_moved || fail "Tab did not move the focus (or Esc closed the box)"
xdotool key Return
wait_for 5 no_box || fail "Return on No did not close the box"
game_ended && fail "the game ended after Tab and Return"
wait_for 5 caption_matches '^SCORE :[0-9]+' || fail "no game after No"

# N answers No.
ask "for N"
xdotool key n
wait_for 5 no_box || fail "N did not answer the box"
game_ended && fail "the game ended after N"

# Y answers Yes: the game ends with 0 and leaves both files.
ask "for Y"
xdotool key y
wait_for 10 game_ended || fail "the game still runs after Y"
code=0
wait "$GAME_PID" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Y"
[ -s "$GAME_DIR/WINDOW.DAT" ] && [ -s "$GAME_DIR/SCORE.DAT" ] || fail "the files were not both written"
echo "PASS: the quit question without core fonts: drawn, owned, of the game's class, centred; moved off, the paused picture back; Esc ignored; Tab and Return, N: No; Y: Yes, exit 0, both files"
