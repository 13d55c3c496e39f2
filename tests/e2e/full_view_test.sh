#!/usr/bin/env bash
# Alt+Enter under a real X server (1920 x 1400: the frame fits twice, 960 x 1280): the full-screen
# view shows the title frame at scale 2, centred on black, pixel for pixel the window's picture
# scaled by nearest pixel; the game never sees the keys (the title stays, the caption too); a
# second Alt+Enter gives the 480 x 640 window back, at its place, with the same picture. Keys reach
# the game in the full-screen view, and the quit question comes over it.
# Usage: full_view_test.sh RUN_DIR [openbox]   (openbox: under that window manager)
TEST_DIR=$(cd "$(dirname "$0")" && pwd)
RUN_DIR=$1
WM=${2:-}
. "$TEST_DIR/lib.sh"

SCREEN_W=1920 SCREEN_H=1400
FRAME_X=480 FRAME_Y=60  # (1920 - 960) / 2, (1400 - 1280) / 2

if [ "$WM" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  trap 'kill "$WM_PID" 2>/dev/null || true' EXIT
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 10 wm_running || fail "openbox did not start"
fi

# Every visible window named Sorakage, one per line as "ID WxH".
visible_windows() {
  local id info
  for id in $(xdotool search --onlyvisible --name '^Sorakage$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue  # gone meanwhile
    echo "$id $(awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}' <<<"$info")"
  done
}
only_visible() { [ "$(visible_windows | awk '{print $2}' | tr '\n' ' ')" = "$1 " ]; }

# The same as the reference, pixel for pixel: ImageMagick counts the differing pixels.
same_picture() {
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$count" = 0 ]
}

title_shown() {
  shoot title
  [ "$stat_white_rows" != none ]
}

start_game
wait_for 5 title_shown || fail "no title screen"
[ "$stat_size" = 480x640 ] || fail "window shot $stat_size"
convert -size ${SCREEN_W}x${SCREEN_H} xc:black \( "$GAME_DIR/title.ppm" -sample 200% \) \
  -geometry +$FRAME_X+$FRAME_Y -composite -depth 8 "$GAME_DIR/expected-full.ppm"

xdotool key alt+Return
wait_for 5 only_visible ${SCREEN_W}x${SCREEN_H} ||
  fail "after Alt+Enter the visible windows are: $(visible_windows | tr '\n' ';')"
FULL=$(visible_windows | awk '{print $1}')
full_view_right() {
  import -window root -depth 8 "$GAME_DIR/full.ppm"
  same_picture "$GAME_DIR/full.ppm" "$GAME_DIR/expected-full.ppm"
}
wait_for 5 full_view_right ||
  fail "the screen differs from the title at scale 2 in $(compare -metric AE "$GAME_DIR/full.ppm" \
    "$GAME_DIR/expected-full.ppm" null: 2>&1) pixels"
[ "$(xdotool getwindowname "$FULL")" = Sorakage ] || fail "the view's caption changed"

xdotool key alt+Return
wait_for 5 only_visible 480x640 ||
  fail "after the second Alt+Enter the visible windows are: $(visible_windows | tr '\n' ';')"
[ "$(visible_windows | awk '{print $1}')" = "$WINDOW" ] || fail "another window came back"
focus_window "$WINDOW"
window_back() {
  capture "$WINDOW" "$GAME_DIR/back.ppm"
  same_picture "$GAME_DIR/back.ppm" "$GAME_DIR/title.ppm"
}
wait_for 5 window_back || fail "the window does not show the title as before"
# Neither Enter reached the game: Return would have started it.
[ "$(xdotool getwindowname "$WINDOW")" = Sorakage ] || fail "the game saw Alt+Enter"

# In the full-screen view again, Return starts the game and the frame at scale 2 shows it.
xdotool key alt+Return
wait_for 5 only_visible ${SCREEN_W}x${SCREEN_H} || fail "no full-screen view the second time"
FULL=$(visible_windows | awk '{print $1}')
xdotool key Return
playing_in_full_view() { xdotool getwindowname "$FULL" | grep -qE '^SCORE :[0-9]+'; }
wait_for 5 playing_in_full_view || fail "Return did not start the game in the full-screen view"
import -window root -depth 8 "$GAME_DIR/playing.ppm"
convert "$GAME_DIR/playing.ppm" -crop ${SCREEN_W}x${FRAME_Y}+0+0 +repage -format '%[fx:maxima]' \
  info: | grep -qx 0 || fail "the border above the frame is not black while playing"

# The quit question over the full-screen view (the window manager, if any, reparents it).
quit_game
# The window's place, saved on quitting from the full-screen view, is still the default one.
[ "$(head -c 7 "$GAME_DIR/WINDOW.DAT")" = "200 20 " ] ||
  fail "WINDOW.DAT starts '$(head -c 8 "$GAME_DIR/WINDOW.DAT")', want '200 20 '"
echo "PASS: Alt+Enter showed the frame at scale 2 in ${SCREEN_W}x${SCREEN_H} and gave the window" \
  "back${WM:+ (under $WM)}; the game saw neither Enter"
