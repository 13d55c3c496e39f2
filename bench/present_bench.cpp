// The cost of showing one frame against the cost of one game step, measured in the same run on the
// SDL backend: the picture box handing the 480 x 640 frame to its window and the frame shown (each
// hand-over shows the frame before it, as the loop's wait would), first in the window, then in the
// full-screen view at scale 2, and one full game step with its drawing (see full_world.h).
//
// It needs a display on which the frame fits twice (960 x 1280), such as
//   xvfb-run -a -s "-screen 0 1920x1400x24" build/bench/present_bench
// SDL_RENDER_DRIVER chooses a renderer of SDL's (opengl, software); unset, the game's own choice
// (without a graphics chip, the window's own surface with our whole-number scaling).
// The last lines printed are "present/step ratio, window: X.XX" and "... 2x view: X.XX".

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/resources.h"
#include "bench/full_world.h"
#include "bench/ratio_reporter.h"
#include "platform/windows/WDisplays.h"
#include "platform/windows/WFrameScale.h"
#include "platform/windows/WPictureBox.h"

namespace {

struct PresentBench : Bench {
  WForm form;
  WPictureBox pictureBox;
  bool ready = false;

  PresentBench() {
    if (!form.Create(WResourceID{ID_Form1}, nullptr)) return;
    form.SetWidth(480 + kNonClientWidth);
    form.SetHeight(640 + kNonClientHeight);
    if (!pictureBox.Create(form, WResourceID{ID_Form1}, kPictureBoxControlId)) return;
    pictureBox.SetWidth(480);
    pictureBox.SetHeight(640);
    form.Show();
    game.world = full;
    GameTick(game);  // a frame with everything on it
    ready = true;
  }
};

PresentBench& Shared() {
  static PresentBench bench;
  return bench;
}

void Present(benchmark::State& state, bool fullScreen) {
  PresentBench& bench = Shared();
  if (!bench.ready) {
    state.SkipWithError("no window: is there a display?");
    return;
  }
  bench.form.SetFullScreenView(fullScreen);
  if (bench.form.IsFullScreenView() != fullScreen) {
    state.SkipWithError("the full-screen view did not start");
    return;
  }
  for (auto _ : state) {
    // Each present uploads the frame afresh, as after every game step.
    bench.pictureBox.SetBitmap(&bench.frame.FrameBitmap);
  }
  bench.form.SetFullScreenView(false);
}

void BM_PresentWindow(benchmark::State& state) { Present(state, false); }
BENCHMARK(BM_PresentWindow)->UseRealTime();

void BM_PresentFullView(benchmark::State& state) { Present(state, true); }
BENCHMARK(BM_PresentFullView)->UseRealTime();

void BM_GameStep(benchmark::State& state) { MeasureFullGameStep(state, Shared()); }
BENCHMARK(BM_GameStep)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  std::printf("renderer: %s\n", driver && *driver ? driver : "SDL's choice");
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double window = reporter.Nanos("BM_PresentWindow");
  const double full = reporter.Nanos("BM_PresentFullView");
  const double step = reporter.Nanos("BM_GameStep");
  const std::vector<WRect> displays = WDisplayBounds();
  if (!displays.empty()) {
    const WRect at = WFrameScaleRect(480, 640, displays.front().w, displays.front().h);
    std::printf("full-screen view: %dx%d display, frame at scale %d (%dx%d)\n", displays.front().w,
                displays.front().h, at.w / 480, at.w, at.h);
  }
  if (step > 0 && window > 0 && full > 0) {
    std::printf("present %.1f us in the window, %.1f us in the 2x view; game step %.1f us\n",
                window / 1000, full / 1000, step / 1000);
    std::printf("present/step ratio, window: %.2f\n", window / step);
    std::printf("present/step ratio, 2x view: %.2f\n", full / step);
  }
  benchmark::Shutdown();
  return 0;
}
