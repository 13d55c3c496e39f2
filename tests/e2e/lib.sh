# Shared by the window tests: run under xvfb-run, with the game copied into a fresh folder.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds (0) or
# SECONDS have passed (1). Every wait of the window tests is one of these: a condition polled
# under a time limit, never a fixed sleep, so a slow machine only waits longer and a fast one
# does not wait at all.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

find_game_window() {
  WINDOW=$(xdotool search --onlyvisible --name '^Sorakage$' 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ]
}

# Starts the game from a fresh run folder; sets GAME_PID, GAME_DIR and WINDOW.
start_game() {
  make_game_dir
  launch_game
}

# A fresh run folder, GAME_DIR, as for a first run: the files of someone who played from the run
# folder do not count.
make_game_dir() {
  GAME_DIR=$(mktemp -d)
  cp -r "$RUN_DIR"/. "$GAME_DIR"/
  rm -f "$GAME_DIR/WINDOW.DAT" "$GAME_DIR/SCORE.DAT"
}

# Starts the game in GAME_DIR; sets GAME_PID and WINDOW.
launch_game() {
  (cd "$GAME_DIR" && exec ./sorakage >stdout.txt 2>stderr.txt) &
  GAME_PID=$!
  await_window
}

# Waits for the game's window to show and gives it the focus; sets WINDOW.
await_window() {
  WINDOW=""
  wait_for 10 find_game_window || fail "no window named Sorakage appeared"
  xdotool windowfocus --sync "$WINDOW"
}

caption_matches() { xdotool getwindowname "$WINDOW" | grep -qE "$1"; }

# Waits until the window's name matches the pattern (grep -E).
wait_caption() {
  wait_for 5 caption_matches "$1" ||
    fail "caption '$(xdotool getwindowname "$WINDOW")' never matched '$1'"
}

# A screenshot of the game's client area, and its facts as shell variables (stat_*).
shoot() {
  import -window "$WINDOW" -depth 8 "$GAME_DIR/$1.ppm"
  eval "$(python3 "$TEST_DIR/frame_stats.py" "$GAME_DIR/$1.ppm" | sed 's/^/stat_/; s/-/_to_/')"
}

find_quit_question() {
  QUIT_BOX=$(xwininfo -root -children | awk '/"確認"/ {print $1; exit}')
  [ -n "$QUIT_BOX" ]
}

# The game's process is gone (a zombie counts as gone: only its exit code is left to collect).
game_ended() {
  local state
  state=$(ps -o stat= -p "$GAME_PID" 2>/dev/null) || return 0
  [[ $state == Z* ]]
}

# A screenshot compared with a reference picture (any format ImageMagick reads), as shell
# variables (stat_*): see frame_stats.py --against.
shoot_against() {
  import -window "$WINDOW" -depth 8 "$GAME_DIR/$1.ppm"
  convert "$2" -depth 8 "$GAME_DIR/$1-reference.ppm"
  eval "$(python3 "$TEST_DIR/frame_stats.py" --against "$GAME_DIR/$1-reference.ppm" "$GAME_DIR/$1.ppm" |
    sed 's/^/stat_/; s/-/_to_/')"
}

# Esc, then Return on the quit question (its default button is Yes); the game must end with 0.
quit_game() {
  xdotool key Escape
  wait_for 5 find_quit_question || fail "no quit question appeared"
  xdotool windowfocus --sync "$QUIT_BOX"
  xdotool key Return
  wait_for 10 game_ended || fail "the game still runs after Yes on the quit question"
  local code=0
  wait "$GAME_PID" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after quitting"
}
