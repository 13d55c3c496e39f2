// The program's start-up on the SDL backend (StartEvent to the title screen shown, and EndEvent),
// as it is, against the same start-up with SDL's game controller layer started inside it, as an
// eager start would have it. The program starts that layer only at its first wait with time to
// spare, once the title screen is up (platform/sdl/sdl_controllers.cpp), so the first figure is
// what the player waits for; the last lines printed give both and their ratio.
// Run with SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy; on a machine without any controller
// the layer's start is what it costs to look for none.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/application.h"
#include "app/resources.h"

namespace {

void StartUp() {
  ApplicationClass application;
  application.CallEventHandlers(WEventID::Start);
  benchmark::DoNotOptimize(application.MainForm());
  application.CallEventHandlers(WEventID::End);
}

void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) StartUp();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_StartUpWithTheControllerLayer(benchmark::State& state) {
  for (auto _ : state) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    StartUp();
    state.PauseTiming();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithTheControllerLayer)->Unit(benchmark::kMillisecond);

class TimeReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nanosPerIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanosPerIteration[run.benchmark_name()] = run.real_accumulated_time * 1e9 / run.iterations;
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::filesystem::current_path(SORAKAGE_RUN_DIR);  // the title picture and the sounds
  RegisterProgramResources();
  StartUp();  // SDL's video and the fonts once, as a running program has them
  TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double lazy = reporter.nanosPerIteration["BM_StartUp"];
  const double eager = reporter.nanosPerIteration["BM_StartUpWithTheControllerLayer"];
  if (lazy > 0 && eager > 0) {
    std::printf("start-up %.2f ms; with the controller layer in it %.2f ms: %.2fx (the layer %.2f ms,"
                " taken once the title is up)\n",
                lazy / 1e6, eager / 1e6, eager / lazy, (eager - lazy) / 1e6);
  }
  benchmark::Shutdown();
  return 0;
}
