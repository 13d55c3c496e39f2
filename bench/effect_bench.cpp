// The explosion sound's cost on the SDL backend with a running mixer, against one full game step
// measured in the same run: one call, and a hundred calls as one step of a long chain of
// explosions may make. The mixer's sixteen channels are busy throughout, so every call also makes
// the oldest sound give way. The last lines printed give the figures and the goal: a hundred calls
// within a few milliseconds in all.
// Run with SDL_AUDIODRIVER=dummy (or a real device); without an audio device it says so and stops.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/full_world.h"
#include "bench/ratio_reporter.h"
#include "platform/media/WSound.h"

namespace {

bool PlayExplosion() { return WPlaySound("BAKUON.wav", kSndAsync | kSndFilename); }

void BM_GameTickFullWorld(benchmark::State& state) {
  static Bench bench;
  MeasureFullGameStep(state, bench);
}
BENCHMARK(BM_GameTickFullWorld);

void BM_ExplosionSound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlayExplosion());
}
BENCHMARK(BM_ExplosionSound);

void BM_HundredExplosionSounds(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(PlayExplosion());
  }
}
BENCHMARK(BM_HundredExplosionSounds);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::filesystem::current_path(SORAKAGE_RUN_DIR);  // where BAKUON.wav is
  if (!PlayExplosion()) {
    std::printf("no audio device, or no BAKUON.wav in the run folder: nothing to measure\n");
    return 1;
  }
  for (int i = 0; i < 16; ++i) PlayExplosion();  // every channel busy
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double tick = reporter.Nanos("BM_GameTickFullWorld");
  const double one = reporter.Nanos("BM_ExplosionSound");
  const double hundred = reporter.Nanos("BM_HundredExplosionSounds");
  if (tick > 0 && one > 0 && hundred > 0) {
    std::printf("one explosion call %.2f us, one full game step %.1f us: call/step ratio %.3f\n",
                one / 1000, tick / 1000, one / tick);
    std::printf("a hundred explosion calls in one step: %.3f ms (goal: a few ms)\n", hundred / 1e6);
  }
  benchmark::Shutdown();
  return 0;
}
