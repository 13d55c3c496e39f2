#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks. Speed is reported as ratios against a
# baseline measured in the same run, and timer lateness and memory against their goals.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
scripts/setup.sh default

echo "== One game step with its drawing against a bare fill of the frame"
build/bench/tick_bench --benchmark_min_time=0.5

echo "== The explosion sound on the SDL mixer against one game step"
build/bench/effect_bench --benchmark_min_time=0.5

echo "== The title picture: decoding against memcpy, the encoder against a greedy parse"
build/bench/askimage_bench build/run/Title.ask --benchmark_min_time=0.3

echo "== Start-up to the title screen, against the same with the game controller layer started in it"
SDL_VIDEODRIVER=dummy build/bench/startup_controllers_bench

echo "== Timer lateness on the SDL backend"
SDL_VIDEODRIVER=dummy build/bench/timer_precision

echo "== Showing a frame against a game step: the window and the full-screen view at scale 2"
# Under Xvfb, on a screen where the frame fits twice: the game's own choice (no graphics chip
# here: the window's own surface, scaled by our row replication), then SDL's software renderer
# (its scaled copy) and its OpenGL one (here Mesa's llvmpipe), both named in SDL_RENDER_DRIVER.
for renderer in "" software opengl; do
  SDL_RENDER_DRIVER=$renderer xvfb-run -a -s "-screen 0 1920x1400x24" \
    build/bench/present_bench --benchmark_min_time=0.3
done

echo "== A real session: tick period, present and CPU at every interval, in both views; memory"
bench/session_bench.sh build

echo "== The headless runner"
build/tools/sorakage-sim --ticks 100000 >/dev/null

echo "== Memory with the soundfont of timgm6mb-soundfont"
SDL_SOUNDFONTS=/usr/share/sounds/sf2/TimGM6mb.sf2 bench/session_bench.sh build 0
