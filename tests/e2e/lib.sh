# Shared by the window tests: each runs against an X server of its own (x_server.sh), with the game
# copied into a fresh folder.
set -euo pipefail

# fail MESSAGE: ends the test with MESSAGE and what the X server showed then (x_state).
fail() {
  echo "FAIL: $*" >&2
  x_state >&2 || true
  exit 1
}

# x_state: the windows that have names, with their map states, the window with the keyboard, and
# the game's standard error: what a failure is read with.
x_state() {
  [ -n "${DISPLAY:-}" ] || return 0
  local id line focus
  focus=$(xdotool getwindowfocus -f 2>&1) && [[ $focus == [0-9]* ]] && focus=$(printf '0x%x' "$focus")
  echo "  keyboard at: $focus"
  echo "  named windows:"
  xwininfo -root -tree 2>&1 | grep -E '^ +0x[0-9a-f]+ "' | while read -r id line; do
    echo "    $id $line $(xwininfo -id "$id" 2>&1 | sed -n 's/^  Map State: //p')"
  done
  if [ -n "${GAME_DIR:-}" ] && [ -s "$GAME_DIR/stderr.txt" ]; then
    echo "  the game's standard error:"
    sed 's/^/    /' "$GAME_DIR/stderr.txt"
  fi
}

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

# --- Windows. A window is ready when it is VIEWABLE (mapped, and its ancestors too), not when the
# window list holds it: `xwininfo -root -tree` lists windows made but not yet mapped (and those
# unmapped on their way out), and the X server refuses to focus or capture one of those
# (BadMatch). Every focus, key and capture of the window tests goes through the helpers below,
# which wait for the window to be viewable first.

# viewable WINDOW: the X server shows the window now.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q '^  Map State: IsViewable$'; }

# find_window VAR NAME: sets VAR to the first viewable window whose name is NAME exactly (UTF-8,
# as xwininfo reads it; xdotool's name search reads only the Latin-1 WM_NAME); false when there is
# none. Windows reparented by a window manager are found too.
find_window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null |
    awk -v name=" \"$2\": (" 'index($0, name) {print $1}'); do
    if viewable "$id"; then
      printf -v "$1" '%s' "$id"
      return 0
    fi
  done
  return 1
}

# window_gone NAME: no viewable window is called NAME.
window_gone() {
  local ignored
  ! find_window ignored "$1"
}

# has_focus WINDOW: the keyboard goes to WINDOW.
has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$(($1))" ]; }

# focus_window WINDOW: waits for WINDOW to be viewable, gives it the keyboard and waits until it
# has it, so that the keys sent next reach it.
focus_window() {
  wait_for 10 viewable "$1" || fail "window $1 never became viewable"
  has_focus "$1" && return 0
  xdotool windowfocus "$1"
  wait_for 5 has_focus "$1" || fail "window $1 did not take the keyboard"
}

# capture WINDOW FILE: a screenshot of the window's client area, once it is viewable.
capture() {
  wait_for 10 viewable "$1" || fail "window $1 never became viewable"
  import -window "$1" -depth 8 "$2"
}

# How long a start may take to show its window: generous, for a start under the sanitizers while
# the rest of the suite (and more) loads the machine; 30 s was missed there.
START_SECONDS=60

find_game_window() {
  WINDOW=$(xdotool search --onlyvisible --name '^Sorakage$' 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ] && viewable "$WINDOW"
}

# start_game [NAME=VALUE...] [ARG...]: starts the game from a fresh run folder, with the variables in
# its environment and the arguments on its command line; sets GAME_PID, GAME_DIR and WINDOW.
start_game() {
  make_game_dir
  launch_game "$@"
}

# A fresh run folder, GAME_DIR, as for a first run: the files of someone who played from the run
# folder do not count.
make_game_dir() {
  GAME_DIR=$(mktemp -d)
  cp -r "$RUN_DIR"/. "$GAME_DIR"/
  rm -f "$GAME_DIR/WINDOW.DAT" "$GAME_DIR/SCORE.DAT"
}

# launch_game [NAME=VALUE...] [ARG...]: starts the game in GAME_DIR, as start_game does; sets
# GAME_PID and WINDOW.
launch_game() {
  local -a variables=()
  while [ $# -gt 0 ] && [[ $1 == [A-Za-z_]*=* ]]; do
    variables+=("$1")
    shift
  done
  (cd "$GAME_DIR" && exec env "${variables[@]}" ./sorakage "$@" >stdout.txt 2>stderr.txt) &
  GAME_PID=$!
  await_window
}

# Waits for the game's window to show and gives it the focus; sets WINDOW.
await_window() {
  WINDOW=""
  wait_for "$START_SECONDS" find_game_window || fail "no window named Sorakage appeared"
  focus_window "$WINDOW"
}

caption_matches() { xdotool getwindowname "$WINDOW" | grep -qE "$1"; }

# Waits until the window's name matches the pattern (grep -E).
wait_caption() {
  wait_for 5 caption_matches "$1" ||
    fail "caption '$(xdotool getwindowname "$WINDOW")' never matched '$1'"
}

# A game in a fresh folder, started from the title screen, whose SCORE.DAT holds the entries "A" to
# "D" with every score 0: any score beats the fourth, and the new best is offered the name "A".
play_with_zero_scores() {
  make_game_dir
  for name in A B C D; do printf '%s\0\0\0\0\0\0\0\0\0\0' "$name"; done >"$GAME_DIR/SCORE.DAT"
  printf '0\r\n0\r\n0\r\n0\r\n' >>"$GAME_DIR/SCORE.DAT"
  launch_game
  xdotool key Return
  wait_caption '^SCORE :[0-9]+'
}

# A screenshot of the game's client area, and its facts as shell variables (stat_*).
shoot() {
  capture "$WINDOW" "$GAME_DIR/$1.ppm"
  eval "$(python3 "$TEST_DIR/frame_stats.py" "$GAME_DIR/$1.ppm" | sed 's/^/stat_/; s/-/_to_/')"
}

find_quit_question() { find_window QUIT_BOX 確認; }

# box_drawn BOX: the message box shows the question's icon, a text beside it and two buttons
# (message_box.py); the box's own pixels, drawn by the game with its own fonts, so no font of the
# X server is needed. Sets box_* from what it found.
box_drawn() {
  capture "$1" "$GAME_DIR/box.ppm" || return 1
  eval "$(python3 "$TEST_DIR/message_box.py" facts "$GAME_DIR/box.ppm" | sed 's/^/box_/')"
  [ "$box_buttons" -eq 2 ] && [ "$box_icon_blue" -gt 300 ] && [ "$box_text_ink" -gt 100 ]
}

# press_box_button BOX N: clicks the Nth button of the message box, counted from the left.
press_box_button() {
  capture "$1" "$GAME_DIR/box.ppm"
  local at
  at=$(python3 "$TEST_DIR/message_box.py" buttons "$GAME_DIR/box.ppm" | sed -n "$2p")
  [ -n "$at" ] || fail "the message box has no button $2"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $at click 1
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
  capture "$WINDOW" "$GAME_DIR/$1.ppm"
  convert "$2" -depth 8 "$GAME_DIR/$1-reference.ppm"
  eval "$(python3 "$TEST_DIR/frame_stats.py" --against "$GAME_DIR/$1-reference.ppm" "$GAME_DIR/$1.ppm" |
    sed 's/^/stat_/; s/-/_to_/')"
}

# Esc, then Return on the quit question (its default button is Yes); the game must end with 0.
# The question is SDL's message box, which opens a display connection and a font set of its own:
# 0.5 to 2.3 s on a machine loaded eighty-fold, so a limit of 5 s was too close.
quit_game() {
  xdotool key Escape
  wait_for 20 find_quit_question ||
    fail "no quit question appeared (caption '$(xdotool getwindowname "$WINDOW" 2>&1)'," \
      "the game's window $(($WINDOW)))"
  focus_window "$QUIT_BOX"
  xdotool key Return
  wait_for 10 game_ended || fail "the game still runs after Yes on the quit question"
  local code=0
  wait "$GAME_PID" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after quitting"
}
