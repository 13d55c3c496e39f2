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
# Under Xvfb, on a screen where the frame fits twice; SDL's software renderer (what the game picks
# where OpenGL would run on the processor, as under Xvfb), then its OpenGL one (here Mesa's llvmpipe).
for renderer in software opengl; do
  SDL_RENDER_DRIVER=$renderer xvfb-run -a -s "-screen 0 1920x1400x24" \
    build/bench/present_bench --benchmark_min_time=0.3
done

echo "== The headless runner"
build/tools/sorakage-sim --ticks 100000 >/dev/null

echo "== Memory (BGM.mid plays on the title screen; FluidSynth holds the whole soundfont)"
echo "with the system's General MIDI soundfont, $(readlink -f /usr/share/sounds/sf2/default-GM.sf2):"
xvfb-run -a -s "-screen 0 1280x1024x24" bench/title_memory.sh build/run
echo "with the soundfont of timgm6mb-soundfont:"
SDL_SOUNDFONTS=/usr/share/sounds/sf2/TimGM6mb.sf2 \
  xvfb-run -a -s "-screen 0 1280x1024x24" bench/title_memory.sh build/run
