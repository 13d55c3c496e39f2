#!/usr/bin/env bash
# A real session as a player has it on a machine without a graphics chip: the game in its own
# Xvfb under openbox, on SDL's software path (what the game picks where OpenGL would run on the
# processor), with the fire key held. In the window and then in the full-screen view at scale 2,
# at each interval from 10 to 50 (F5 steps it): the tick period over the interval (mean and
# p99), the present call (mean and p99) from the game's present log, and the CPU of the game (and
# of its audio threads, part of it) and of the X server as shares of a core. Then the title screen's peak memory, music playing,
# against the least SDL window program measured the same way on the same display.
# Usage: session_bench.sh BUILD_DIR [SECONDS_AT_10 [SECONDS_AT_20_TO_50]]   (0 seconds: memory only)
set -euo pipefail
# The music needs an audio device; SDL's dummy driver is one where the machine has none.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
BUILD=$(cd "$1" && pwd)
FIRST_SECONDS=${2:-8}
OTHER_SECONDS=${3:-4}
HERE=$(cd "$(dirname "$0")" && pwd)
LOG_READER="$HERE/../tests/e2e/present_log.py"
WORK=$(mktemp -d)
declare -a started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# The X server, on a display number it chooses, and the window manager.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1400x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
started+=("$XVFB_PID")
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$WORK/display")"
openbox --sm-disable >/dev/null 2>&1 &
started+=("$!")
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# The CPU time a process has used, in clock ticks; and that of its audio threads (SDL's, which
# mix the sounds and run the music's synthesiser), part of it.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
audio_ticks() {
  cat /proc/"$1"/task/*/stat 2>/dev/null | awk '$2 ~ /^\(SDLAudio/ {sum += $14 + $15} END {print sum + 0}'
}
TICKS_PER_SECOND=$(getconf CLK_TCK)
now() { date +%s.%N; }
visible_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }
wait_visible() {
  for _ in $(seq 300); do
    [ -n "$(visible_window "$1")" ] && return 0
    sleep 0.05
  done
  echo "no window appeared" >&2
  return 1
}

# session VIEW: one game from a fresh run folder, played at every interval.
session() {
  local view=$1 dir="$WORK/game-$1" interval first last t0 t1 game0 game1 x0 x1 seconds
  cp -r "$BUILD/run" "$dir"
  rm -f "$dir/WINDOW.DAT" "$dir/SCORE.DAT"
  (cd "$dir" && exec env SORAKAGE_PRESENT_LOG="$dir/present.log" ./sorakage >/dev/null 2>&1) &
  local game=$!
  started+=("$game")
  wait_visible "$game"
  xdotool windowfocus "$(visible_window "$game")"
  sleep 0.3  # the focus taken
  if [ "$view" = full ]; then
    xdotool key alt+Return
    local id full=""
    for _ in $(seq 200); do
      for id in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q '^  Width: 1920$' && full=$id
      done
      [ -n "$full" ] && break
      sleep 0.05
    done
    [ -n "$full" ] || { echo "no full-screen view" >&2; return 1; }
    xdotool windowfocus "$full"
  fi
  xdotool key Return
  xdotool keydown z
  sleep 0.5  # into the game
  for interval in 10 20 30 40 50; do
    seconds=$OTHER_SECONDS
    [ "$interval" = 10 ] && seconds=$FIRST_SECONDS
    first=$(($(wc -l <"$dir/present.log") + 1))
    t0=$(now) game0=$(cpu_ticks "$game") audio0=$(audio_ticks "$game") x0=$(cpu_ticks "$XVFB_PID")
    sleep "$seconds"
    t1=$(now) game1=$(cpu_ticks "$game") audio1=$(audio_ticks "$game") x1=$(cpu_ticks "$XVFB_PID")
    last=$(wc -l <"$dir/present.log")
    eval "$(python3 "$LOG_READER" stats "$dir/present.log" "$first" "$last" "$interval")"
    awk -v view="$view" -v interval="$interval" -v mean="$period_mean" -v p99="$period_p99" \
      -v pmean="$present_mean_ms" -v pp99="$present_p99_ms" -v frames="$frames" \
      -v g="$((game1 - game0))" -v a="$((audio1 - audio0))" -v x="$((x1 - x0))" \
      -v hz="$TICKS_PER_SECOND" \
      -v t0="$t0" -v t1="$t1" 'BEGIN {
        span = t1 - t0
        printf "%-6s %2d ms  period/interval mean %.3f p99 %.3f   present mean %.3f ms p99 %.3f ms   CPU game %4.1f %% (audio %4.1f %%) X %4.1f %%   (%d frames)\n",
          view, interval, mean, p99, pmean, pp99, 100 * g / hz / span, 100 * a / hz / span,
          100 * x / hz / span, frames }'
    xdotool key F5
    sleep 0.3
  done
  xdotool keyup z
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

if [ "$FIRST_SECONDS" != 0 ]; then
  echo "view   interval  (goals at 10 ms: mean <= 1.02, p99 <= 1.15; present mean <= 0.3 ms in the window;"
  echo "                  CPU game <= 5 % in the window, <= 12 % in the view; X <= 4 % in the window)"
  session window
  session full
fi

# peak_kib COMMAND...: the program's VmHWM once its window shows and the peak has held for a second
# (the title drawn, the music's soundfont loaded), run in a fresh run folder so that the game finds
# its music.
peak_kib() {
  local dir="$WORK/memory" pid kib
  rm -rf "$dir"
  cp -r "$BUILD/run" "$dir"
  (cd "$dir" && exec "$@" >/dev/null 2>&1) &
  pid=$!
  started+=("$pid")
  wait_visible "$pid"
  local held=0 last=0
  for _ in $(seq 60); do
    kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
    if [ "$kib" = "$last" ]; then held=$((held + 1)); else held=0; fi
    last=$kib
    [ "$held" -ge 4 ] && break
    sleep 0.25
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$kib"
}
game_kib=$(peak_kib ./sorakage)
window_kib=$(peak_kib "$BUILD/bench/bench_window")
opengl_kib=$(SDL_RENDER_DRIVER=opengl peak_kib ./sorakage)
awk -v g="$game_kib" -v w="$window_kib" -v gl="$opengl_kib" 'BEGIN {
  printf "title screen peak memory with music: %.1f MiB; the least SDL window: %.1f MiB; game/window %.2f (goal: game at most 45 MiB)\n",
    g / 1024, w / 1024, g / w
  printf "the same with OpenGL on the processor (SDL_RENDER_DRIVER=opengl, what probing it loaded): %.1f MiB\n", gl / 1024 }'
