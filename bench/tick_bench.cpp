// One full game step with its drawing, against a bare fill of the 480 x 640 frame measured in the
// same run. The world is full (bench/full_world.h). Each iteration starts from the same world.
// The last line printed is "tick/fill ratio: X.XX"; the goal is at most 3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/full_world.h"
#include "bench/ratio_reporter.h"
#include "platform/headless/HeadlessControl.h"

namespace {

Bench& Shared() {
  static const bool reset = (headless::Reset(0, ProgramResources()), true);
  static Bench bench;
  (void)reset;
  return bench;
}

void BM_BareFrameFill(benchmark::State& state) {
  WBitmap& bitmap = Shared().frame.FrameBitmap;
  WPixel colour = 0;
  for (auto _ : state) {
    std::fill_n(bitmap.Pixels(), 480 * 640, colour++);
    benchmark::DoNotOptimize(bitmap.Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareFrameFill);

void BM_GameTickFullWorld(benchmark::State& state) { MeasureFullGameStep(state, Shared()); }
BENCHMARK(BM_GameTickFullWorld);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.Nanos("BM_BareFrameFill");
  const double tick = reporter.Nanos("BM_GameTickFullWorld");
  if (fill > 0 && tick > 0) {
    std::printf("bare fill %.1f us, full tick %.1f us (goal: at most 3x)\n", fill / 1000, tick / 1000);
    std::printf("tick/fill ratio: %.2f\n", tick / fill);
  }
  benchmark::Shutdown();
  return 0;
}
