#!/usr/bin/env bash
# Recorded games in a real X server with real key events. A game played with --record (start,
# move, fire, climb into the enemies, restart with Shift, pause, quit with Esc and Return) saves
# its files as any game and writes its demo;
# sorakage-sim --demo plays that demo headless to the world the window showed at the end: the same
# caption, and the same frame pixel for pixel, the enemies, stars, ship and shots under the help
# panel included. --playdemo plays it in the window to its end by itself; during a playback Esc
# still asks to quit; no playback changes a file, and a bad demo is refused before any window.
# Usage: demo_test.sh RUN_DIR SORAKAGE_SIM
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
SIM=$2
. "$TEST_DIR/lib.sh"

score() { xdotool getwindowname "$WINDOW" | sed -n 's/^SCORE :\([0-9]*\).*/\1/p'; }
score_at_least() { local s; s=$(score); [ -n "$s" ] && [ "$s" -ge "$1" ]; }
# The ship has scored, or died trying.
scored_or_hit() { score_at_least "$1" || caption_matches 'Hit Shift Key'; }
# The help panel's white border along its top edge, row 10 from column 20 to 340.
help_panel_shown() {
  capture "$WINDOW" "$GAME_DIR/paused.ppm"
  python3 - "$TEST_DIR" "$GAME_DIR/paused.ppm" <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
import frame_stats
width, height, pixels = frame_stats.read_ppm(sys.argv[2])
row = 10 * width * 3
sys.exit(0 if all(pixels[row + 3 * x:row + 3 * x + 3] == b"\xff\xff\xff" for x in range(20, 341)) else 1)
EOF
}

# --- Record a game: the demo's name is relative to the game's folder, where it is written.
start_game --record game.demo
xdotool key Return
wait_caption '^SCORE :'
xdotool keydown z keydown Right
wait_for 10 scored_or_hit 2 || fail "no score after firing: caption '$(xdotool getwindowname "$WINDOW")'"
# Up into the enemies until the ship is hit; Shift, read by the restart, starts a new game.
xdotool keyup Right keydown Up
wait_for 20 caption_matches 'Hit Shift Key' || fail "the ship was never hit"
xdotool keyup Up keydown shift
wait_for 5 caption_matches '^SCORE :[0-9]+$' || fail "Shift did not restart"
# The restart cleared the held keys: Z again to fire in the new game.
xdotool keyup shift keyup z keydown z keydown Left
wait_for 10 scored_or_hit 2 || fail "no score in the second game: caption '$(xdotool getwindowname "$WINDOW")'"
xdotool keyup Left keyup z
# Paused, the window holds still for its picture: the last frame with the help panel over it.
xdotool key Return
wait_for 5 help_panel_shown || fail "no help panel after pausing"
caption=$(xdotool getwindowname "$WINDOW")
cp "$GAME_DIR/paused.ppm" "$GAME_DIR/window.ppm"
quit_game
for name in game.demo WINDOW.DAT SCORE.DAT; do
  [ -s "$GAME_DIR/$name" ] || fail "no $name after the recorded game"
done
grep -q '^[0-9]* down 39$' "$GAME_DIR/game.demo" || fail "the demo lacks the Right key"
grep -q '^[0-9]* mods shift$' "$GAME_DIR/game.demo" || fail "the demo lacks the restart's Shift"
grep -q '^[0-9]* answer yes$' "$GAME_DIR/game.demo" || fail "the demo lacks the quit"

# --- Headless: the same last caption, score and frame.
"$SIM" --demo "$GAME_DIR/game.demo" --last-frame "$GAME_DIR/replay.ppm" \
  >"$GAME_DIR/replay.jsonl" 2>"$GAME_DIR/replay.err" || fail "sorakage-sim: $(cat "$GAME_DIR/replay.err")"
last=$(tail -n 1 "$GAME_DIR/replay.jsonl")
replayed=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["caption"])' "$last")
[ "$replayed" = "$caption" ] || fail "the window's last caption was '$caption', the playback's '$replayed'"
ticks=$(wc -l <"$GAME_DIR/replay.jsonl")
eval "$(python3 "$TEST_DIR/frame_stats.py" --against "$GAME_DIR/window.ppm" "$GAME_DIR/replay.ppm" |
  sed 's/^/stat_/; s/-/_to_/')"
[ "$stat_diff_count" = 0 ] ||
  fail "the playback's last frame differs from the window's in $stat_diff_count pixels (rows $stat_diff_rows)"

# --- In the window: the demo plays to its end and the program ends by itself, changing no file.
files_state() { (cd "$GAME_DIR" && stat -c '%n %s %y' WINDOW.DAT SCORE.DAT && sha256sum WINDOW.DAT SCORE.DAT && ls -A); }
before=$(files_state)
play_demo() {
  (cd "$GAME_DIR" && exec ./sorakage --playdemo "$1" >play.out 2>play.err) &
  GAME_PID=$!
}
play_demo game.demo
wait_for 60 game_ended || fail "the playback of $ticks ticks did not end by itself"
code=0
wait "$GAME_PID" || code=$?
[ "$code" -eq 0 ] || fail "the playback ended with $code: $(cat "$GAME_DIR/play.err")"
rm "$GAME_DIR/play.out" "$GAME_DIR/play.err"
[ "$(files_state)" = "$before" ] || fail "the playback changed the folder"

# Esc during a long playback asks to quit; Yes ends it, and still no file changed.
printf '1 down 90\n' >"$GAME_DIR/fire.keys"
"$SIM" --ticks 1000 --keys "$GAME_DIR/fire.keys" --record "$GAME_DIR/long.demo" >/dev/null 2>&1 ||
  fail "could not record the long demo"
before=$(files_state)
play_demo long.demo
find_playback_window() {
  WINDOW=$(xdotool search --onlyvisible --name '^(Sorakage|SCORE :.*)$' 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ] && viewable "$WINDOW"
}
# As long as any start of the game may take (await_window): a sanitized start on a busy machine
# has taken 15 s to map its window.
wait_for 30 find_playback_window || fail "no playback window"
focus_window "$WINDOW"
wait_caption '^SCORE :'
quit_game
rm "$GAME_DIR/play.out" "$GAME_DIR/play.err"
[ "$(files_state)" = "$before" ] || fail "the stopped playback changed the folder"

# A damaged demo and one of another version: a message, exit code 1, no window, no file.
head -n 3 "$GAME_DIR/game.demo" >"$GAME_DIR/cut.demo"
sed '1s/version=[^ ]*/version=9.9/' "$GAME_DIR/game.demo" >"$GAME_DIR/other.demo"
before=$(files_state)
for bad in cut other; do
  code=0
  (cd "$GAME_DIR" && ./sorakage --playdemo $bad.demo >bad.out 2>bad.err) || code=$?
  [ "$code" -eq 1 ] || fail "$bad.demo: exit code $code"
  grep -qE 'cut short|recorded by sorakage 9.9' "$GAME_DIR/bad.err" || fail "$bad.demo: '$(cat "$GAME_DIR/bad.err")'"
  rm "$GAME_DIR/bad.out" "$GAME_DIR/bad.err"
done
[ "$(files_state)" = "$before" ] || fail "a refused demo changed the folder"

# Any other argument: what is wrong, the hint and exit code 2; a recording into no folder is
# refused at once.
for args in "--bogus" "--record" "--record a b" "--playdemo game.demo --record x"; do
  code=0
  # shellcheck disable=SC2086
  (cd "$GAME_DIR" && ./sorakage $args >bad.out 2>bad.err) || code=$?
  [ "$code" -eq 2 ] && grep -qx "Try 'sorakage --help' for more information." "$GAME_DIR/bad.err" ||
    fail "'$args': exit code $code, said $(cat "$GAME_DIR/bad.err")"
done
code=0
(cd "$GAME_DIR" && ./sorakage --record no/such/folder/x.demo >bad.out 2>bad.err) || code=$?
[ "$code" -eq 1 ] && grep -q 'no folder no/such/folder' "$GAME_DIR/bad.err" ||
  fail "recording into no folder: exit code $code, '$(cat "$GAME_DIR/bad.err")'"
rm "$GAME_DIR/bad.out" "$GAME_DIR/bad.err"
[ "$(files_state)" = "$before" ] || fail "a refused command line changed the folder"
echo "PASS: $ticks ticks recorded, played headless to '$caption' and the same frame, and in the window"
