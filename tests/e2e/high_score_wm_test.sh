#!/usr/bin/env bash
# The high-score window under a window manager (openbox): a dialog that offers no maximise, kept
# from being minimised; the name box's caret blinking (captures over 1.2 s differ); and the fire
# key held through the qualifying death that opened it typing nothing: the offered name reaches
# SCORE.DAT as it was.
# Usage: high_score_wm_test.sh RUN_DIR
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

find_high_score_window() { find_window HS_WINDOW ハイスコア; }
no_high_score_window() { window_gone ハイスコア; }
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }

# ---- F4: what the window manager offers ----
start_game
xdotool key F4
wait_for 10 find_high_score_window || fail "no high-score window after F4"
xprop -id "$HS_WINDOW" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG$' ||
  fail "the window is no dialog: $(xprop -id "$HS_WINDOW" _NET_WM_WINDOW_TYPE)"
offered() { xprop -id "$HS_WINDOW" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE; }
wait_for 5 offered || fail "openbox set no allowed actions: $(xprop -id "$HS_WINDOW" _NET_WM_ALLOWED_ACTIONS)"
actions=$(xprop -id "$HS_WINDOW" _NET_WM_ALLOWED_ACTIONS)
for action in MOVE CLOSE; do
  grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "no $action offered: $actions"
done
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  ! grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "$action offered: $actions"
done
# openbox offers every dialog minimise and full screen, whatever its hints say: a minimise it
# carries out is undone at once, and the window stays in view. xdotool returns before openbox has
# carried out the request, and the undo follows within milliseconds, so neither shows in a look at
# the window now and then: xev writes down the window's unmapping and mapping as they happen. It
# listens once it reports a property the test sets on the window.
xev -id "$HS_WINDOW" -event structure -event property >"$GAME_DIR/events.txt" 2>&1 &
EVENTS_PID=$!
event_names() { grep -o '^[A-Za-z]*Notify' "$GAME_DIR/events.txt" | tr '\n' ' '; }
listening() {
  xprop -id "$HS_WINDOW" -f SORAKAGE_TEST_MARK 8s -set SORAKAGE_TEST_MARK 1
  grep -q '(SORAKAGE_TEST_MARK)' "$GAME_DIR/events.txt"
}
wait_for 5 listening || fail "xev reports no event of the high-score window: $(cat "$GAME_DIR/events.txt")"
xdotool windowminimize "$HS_WINDOW"
minimised() { xprop -id "$HS_WINDOW" WM_STATE | grep -q 'Iconic'; }
unmapped_then_mapped() { event_names | grep -q 'UnmapNotify .*\bMapNotify'; }
shown_again() { unmapped_then_mapped && viewable "$HS_WINDOW" && ! minimised; }
wait_for 5 shown_again ||
  fail "the minimised high-score window did not come back (its events: $(event_names); $(xprop -id "$HS_WINDOW" WM_STATE | tr -s '\n\t' ' '))"
kill "$EVENTS_PID"
focus_window "$HS_WINDOW"
xdotool key Return  # OK
wait_for 5 no_high_score_window || fail "OK did not close the high-score window"
quit_game

# ---- A qualifying death with the fire key held ----
play_with_zero_scores
xdotool keydown z
wait_for 60 find_high_score_window || { xdotool keyup z; fail "no high-score window after a minute of play"; }
wait_for 5 has_focus "$HS_WINDOW" || { xdotool keyup z; fail "the window with the name box did not take the keyboard"; }
# The caret blinks while the fire key is still held (it has been held since the game began, so
# the keyboard repeats it all along): two captures taken within 1.2 s of each other differ (530 ms
# shown, 530 ms hidden). A capture may be slow on a busy machine, so pairs are tried for a while.
blink=0
now_ms() { echo $(($(date +%s%N) / 1000000)); }
give_up=$(($(now_ms) + 15000))
before_ms=$(now_ms)
capture "$HS_WINDOW" "$GAME_DIR/caret-before.ppm"
while [ "$(now_ms)" -lt "$give_up" ]; do
  start_ms=$(now_ms)
  capture "$HS_WINDOW" "$GAME_DIR/caret.ppm"
  if [ $(($(now_ms) - before_ms)) -le 1200 ] && ! cmp -s "$GAME_DIR/caret.ppm" "$GAME_DIR/caret-before.ppm"; then
    blink=1
    break
  fi
  mv "$GAME_DIR/caret.ppm" "$GAME_DIR/caret-before.ppm"
  before_ms=$start_ms
done
xdotool keyup z
[ "$blink" = 1 ] || fail "no two captures within 1.2 s of each other differ: the caret does not blink"
xdotool key Return  # OK, with the offered name
wait_for 5 no_high_score_window || fail "Return did not press OK"
quit_game
bytes=$(hex "$GAME_DIR/SCORE.DAT")
[ "${bytes:0:22}" = 4100000000000000000000 ] ||
  fail "SCORE.DAT starts $bytes: the held fire key typed into the name box (want the name A)"
echo "PASS: under openbox a dialog with no maximise, a minimise undone; the caret blinks; the held fire key typed nothing"
