# Shared by the window tests: run under xvfb-run, with the game copied into a fresh folder.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the game from a fresh copy of the run folder; sets GAME_PID, GAME_DIR and WINDOW.
start_game() {
  GAME_DIR=$(mktemp -d)
  cp -r "$RUN_DIR"/. "$GAME_DIR"/
  # A first run: the files of someone who played from the run folder do not count.
  rm -f "$GAME_DIR/WINDOW.DAT" "$GAME_DIR/SCORE.DAT"
  (cd "$GAME_DIR" && exec ./sorakage >stdout.txt 2>stderr.txt) &
  GAME_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --name '^Sorakage$' 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no window named Sorakage appeared"
  xdotool windowfocus --sync "$WINDOW"
}

# Waits until the window's name matches the pattern (grep -E).
wait_caption() {
  for _ in $(seq 50); do
    xdotool getwindowname "$WINDOW" | grep -qE "$1" && return 0
    sleep 0.1
  done
  fail "caption '$(xdotool getwindowname "$WINDOW")' never matched '$1'"
}

# A screenshot of the game's client area, and its facts as shell variables (stat_*).
shoot() {
  import -window "$WINDOW" -depth 8 "$GAME_DIR/$1.ppm"
  eval "$(python3 "$TEST_DIR/frame_stats.py" "$GAME_DIR/$1.ppm" | sed 's/^/stat_/; s/-/_to_/')"
}

# Esc, then Return on the quit question (its default button is Yes); the game must end with 0.
quit_game() {
  xdotool key Escape
  local box=""
  for _ in $(seq 50); do
    box=$(xwininfo -root -children | awk '/"確認"/ {print $1; exit}')
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no quit question appeared"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  local code=0
  wait "$GAME_PID" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after quitting"
}
