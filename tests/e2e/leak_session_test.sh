#!/usr/bin/env bash
# A whole session of the real game, built with the sanitizers, in a real X server with real key
# events: start, play, pause with the option keys F2, F3, F5 and F6 pressed over the help panel,
# resume, the key configuration (F7 and its five keys), the high-score window for viewing (F4,
# closed with Return) and with a new entry after a death that qualifies (SCORE.DAT holds four
# scores of 0), a typed name stored with Return, the quit question answered No and then Yes. LeakSanitizer checks the
# process at its exit: the session passes only with exit code 0 and no report on standard error
# (tests/lsan.supp names the system libraries' own lifelong allocations).
#
# A program without a high-score window leaves the window's steps out, and then its SCORE.DAT
# must be the four zeros it started with; REQUIRE_HIGH_SCORE_WINDOW=1 makes the window required.
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
. "$TEST_DIR/lib.sh"
require_window=${REQUIRE_HIGH_SCORE_WINDOW:-0}

find_high_score_window() { find_window HIGH_SCORE_WINDOW ハイスコア; }
high_score_window_gone() { window_gone ハイスコア; }

# Waits for the high-score window after F4 or a qualifying death; false when none came.
await_high_score_window() {
  if wait_for 5 find_high_score_window; then
    windows_seen=$((windows_seen + 1))
    return 0
  fi
  [ "$require_window" = 1 ] && fail "no high-score window after $1"
  echo "NOTE: no high-score window after $1; its steps are left out"
  return 1
}

# Return in the high-score window presses its focused or default button, OK; the main window
# gets the keyboard back.
close_high_score_window() {
  focus_window "$HIGH_SCORE_WINDOW"
  xdotool key Return
  wait_for 5 high_score_window_gone || fail "the high-score window stayed after Return"
  focus_window "$WINDOW"
}

show_leaks() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "${GAME_DIR:-}" ] && [ -s "$GAME_DIR/stderr.txt" ]; then
    echo "--- the game's standard error:" >&2
    cat "$GAME_DIR/stderr.txt" >&2
  fi
  if [ -n "${GAME_PID:-}" ] && ! game_ended; then kill "$GAME_PID"; fi
}
trap show_leaks EXIT

dead_with_points() {
  local caption
  caption=$(xdotool getwindowname "$WINDOW")
  [[ $caption =~ ^SCORE\ :([0-9]+)\ Hit\ Shift\ Key$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] &&
    points=${BASH_REMATCH[1]}
}
dead_without_points() { caption_matches '^SCORE :0 Hit Shift Key$'; }
dead() { dead_with_points || dead_without_points; }

make_game_dir
# Four names and four scores of 0: the first death with a point qualifies, into row 0.
{
  for name in AKANE BUNTA CHIYO DAIKI; do printf '%-11s' "$name" | tr ' ' '\0'; done
  printf '0\r\n0\r\n0\r\n0\r\n'
} >"$GAME_DIR/SCORE.DAT"
cp "$GAME_DIR/SCORE.DAT" "$GAME_DIR/SCORE.DAT.start"
launch_game
windows_seen=0

xdotool key Return
wait_caption '^SCORE :[0-9]+$'
xdotool keydown z
xdotool key Left Left Right
xdotool key Return
wait_caption '^SCORE :'  # the help panel leaves the score line in the caption
xdotool key F2
wait_caption '^BGM O(N|FF)$'
xdotool key F3
wait_caption '^効果音 O(N|FF)$'
xdotool key F5
wait_caption '^Interval = 20 \[msec\]$'
xdotool key F6
wait_caption '^画面フラッシュ OFF$'
xdotool key F5 F5 F5 F5  # back to 10 ms
wait_caption '^Interval = 10 \[msec\]$'
xdotool key Return
wait_caption '^SCORE :'
# The key configuration: the five keys it takes are the defaults again.
xdotool keyup z
xdotool key F7 Up Down Left Right z
wait_caption '^SCORE :'

xdotool key F4
if await_high_score_window F4; then
  close_high_score_window
fi

# Play until the ship dies with a point: fire, and restart with Shift after a death without one.
deadline=$((SECONDS + 60))
until dead_with_points; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no death with a point in a minute ($(xdotool getwindowname "$WINDOW"))"
  xdotool keydown z
  wait_for 10 dead || true
  xdotool keyup z
  if dead_without_points; then
    xdotool key shift
    wait_for 5 caption_matches '^SCORE :0$' || true
  fi
done
if await_high_score_window "a death with $points points"; then
  focus_window "$HIGH_SCORE_WINDOW"
  # The fire key, held to the death, may have repeated into the name box: select what it holds.
  xdotool key ctrl+a
  xdotool type --delay 20 SOAK
  close_high_score_window
fi

# The quit question: No first (the game goes on), then Yes clicked.
xdotool key Escape
wait_for 5 find_quit_question || fail "no quit question after Esc"
press_box_button "$QUIT_BOX" 2
wait_for 5 caption_matches '^SCORE :' || fail "no game after No on the quit question"
focus_window "$WINDOW"
xdotool key Escape
wait_for 5 find_quit_question || fail "no quit question after the second Esc"
press_box_button "$QUIT_BOX" 1
wait_for 10 game_ended || fail "the game still runs after Yes on the quit question"
code=0
wait "$GAME_PID" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after Yes"
if grep -q 'Sanitizer' "$GAME_DIR/stderr.txt"; then fail "a sanitizer report at exit"; fi

if [ "$windows_seen" -eq 2 ]; then
  # "SOAK" in row 0 with the death's points (the caption may show more: explosions go on scoring
  # after the ship is hit); the others moved down a row, the last one dropped out.
  python3 - "$GAME_DIR/SCORE.DAT" "$points" <<'CHECK' || fail "SCORE.DAT does not hold the new entry"
import sys
data = open(sys.argv[1], "rb").read()
names = [data[11 * i:11 * i + 11].rstrip(b"\0") for i in range(4)]
scores = [int(line) for line in data[44:].split(b"\r\n")[:4]]
assert names == [b"SOAK", b"AKANE", b"BUNTA", b"CHIYO"], names
assert 1 <= scores[0] <= int(sys.argv[2]) and scores[1:] == [0, 0, 0], scores
CHECK
else
  [ "$windows_seen" -eq 0 ] || fail "a high-score window after F4 or the death, not both"
  cmp -s "$GAME_DIR/SCORE.DAT" "$GAME_DIR/SCORE.DAT.start" || fail "SCORE.DAT changed without a window"
fi
echo "PASS: a whole session under the sanitizers, no leak; $windows_seen high-score windows, $points points"
