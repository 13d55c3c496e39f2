#!/usr/bin/env bash
# What reaches the screen over 5 s of play at interval 10 (the default), in the window and then in
# the full-screen view at scale 2: one frame per step, each shown once and in order, none missing,
# none repeated, read from the game's present log (SORAKAGE_PRESENT_LOG), where every frame a step
# hands over and every show of it is written down as it happens. Steps are never closer than the
# interval. No figure of speed is asserted: those are scripts/bench.sh's.
# Usage (with DISPLAY a screen where the frame fits twice): steady_frames_test.sh RUN_DIR
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"

LOG_NAME=present.log
log_lines() { wc -l <"$GAME_DIR/$LOG_NAME"; }
# The log's frames span SECONDS of the game's clock from line FIRST on.
log_spans() {
  local span
  span=$(python3 "$TEST_DIR/present_log.py" check "$GAME_DIR/$LOG_NAME" "$1" | sed -n 's/^span_us=//p')
  [ "${span:-0}" -ge $(($2 * 1000000)) ]
}

# play_and_count VIEW: Return starts the game, Z is held for 5 s of the game's clock, then the
# frames of those 5 s are checked.
play_and_count() {
  local view=$1 first
  first=$(($(log_lines) + 1))
  xdotool key Return
  wait_for 5 caption_matches '^SCORE :[0-9]+' || fail "$view: Return did not start the game"
  xdotool keydown z
  wait_for 30 log_spans "$first" 5 || fail "$view: the log never spanned 5 s of play"
  xdotool keyup z
  eval "$(python3 "$TEST_DIR/present_log.py" check "$GAME_DIR/$LOG_NAME" "$first" 5 | sed 's/^/log_/')"
  echo "$view: $log_frames frames in ${log_span_us} us, $log_shown shown, $log_missing missing," \
    "$log_repeated repeated, $log_out_of_order out of order, closest steps ${log_closest_us} us"
  [ "$log_frames" -gt 100 ] || fail "$view: only $log_frames frames in 5 s of play"
  [ "$log_missing" = 0 ] || fail "$view: $log_missing frames never reached the screen"
  [ "$log_repeated" = 0 ] || fail "$view: $log_repeated frames were shown twice"
  [ "$log_out_of_order" = 0 ] || fail "$view: $log_out_of_order shows out of order"
  [ "$log_shown" = "$log_frames" ] || fail "$view: $log_shown shows for $log_frames frames"
  [ "$log_closest_us" -ge 10000 ] || fail "$view: two steps only $log_closest_us us apart"
  xdotool key Return  # pause
}

start_game SORAKAGE_PRESENT_LOG="$LOG_NAME"
play_and_count window

xdotool key alt+Return
# The view: a viewable window of the game's as wide as the screen.
full_view_shown() {
  local id
  for id in $(xdotool search --pid "$GAME_PID" 2>/dev/null); do
    viewable "$id" && xwininfo -id "$id" 2>/dev/null | grep -q '^  Width: 1920$' && FULL=$id && return 0
  done
  return 1
}
wait_for 10 full_view_shown || fail "no full-screen view after Alt+Enter"
# The keys go to the view from now on; the window's caption is the view's too.
focus_window "$FULL"
play_and_count "full-screen view"
echo "PASS: every frame of 5 s of play reached the screen once and in order, in both views"
