// One full game step with its drawing, against a bare fill of the 480 x 640 frame measured in the
// same run. The world is full: twenty enemies (alive and exploding, every kind, explosions of every
// size), ten shots in flight and the ship. Each iteration starts from the same world.
// The last line printed is "tick/fill ratio: X.XX"; the goal is at most 3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "app/resources.h"
#include "game/game.h"
#include "platform/headless/HeadlessControl.h"
#include "render/frame.h"
#include "render/sprites.h"

namespace {

class QuietHost : public GameHost {
 public:
  std::int32_t GameClock() override { return 12345; }
  void PlayExplosionSound() override {}
  bool ShiftAloneHeld() override { return false; }
  bool StopTimer() override { return true; }
  void StartTimer(unsigned) override {}
  std::uint32_t FourthHighScore() override { return 0xFFFFFFFF; }
  bool HighScoreWindowOpen() override { return false; }
  void OpenHighScoreWindow(bool) override {}
  void ShowFrame() override {}
  void SetCaption(const WString&) override {}
};

struct Bench {
  QuietHost host;
  FrameSurface frame;
  SpriteSet sprites;
  Game game;
  GameWorld full;

  Bench() {
    headless::Reset(0, ProgramResources());
    frame.CreateOffscreen();
    sprites.ship.Load(WResourceID{kShipIconId});
    for (int kind = 0; kind < 6; ++kind) sprites.enemy[kind].Load(WResourceID{kFirstEnemyIconId + kind});
    game.host = &host;
    game.frame = &frame;
    game.sprites = &sprites;
    game.options.screenFlashOn = 0;  // draw everything: a flash step skips the background
    SeedStarField(game);
    GameReset(game);

    GameWorld& world = game.world;
    world.player.Set(240, 608);
    // Fourteen living enemies spread over the field, one of each kind at least, out of the ship's
    // reach; six explosions of every size and phase.
    for (int i = 0; i < 14; ++i) {
      world.enemyState[i] = EnemyState(1, i % 6);
      world.enemyPos[i].Set(16 + 32 * i, 40 + 24 * (i % 7));
    }
    const int explosions[6][4] = {{2, 0, 80, 400}, {3, 1, 160, 420}, {4, 2, 240, 380},
                                  {5, 3, 320, 420}, {3, 4, 400, 300}, {5, 5, 240, 300}};
    for (int i = 0; i < 6; ++i) {
      world.enemyState[14 + i] = EnemyState(explosions[i][0], explosions[i][1]);
      world.enemyPos[14 + i].Set(explosions[i][2], explosions[i][3]);
    }
    for (int i = 0; i < kShotCount; ++i) {
      world.shotActive[i] = 1;
      world.shotPos[i].Set(8 + 48 * i, 560 - 40 * i);
    }
    full = world;
  }
};

Bench& Shared() {
  static Bench bench;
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

void BM_GameTickFullWorld(benchmark::State& state) {
  Bench& bench = Shared();
  for (auto _ : state) {
    bench.game.world = bench.full;
    GameTick(bench.game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GameTickFullWorld);

// Keeps each benchmark's time per iteration, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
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
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double fill = reporter.nanosPerIteration["BM_BareFrameFill"];
  const double tick = reporter.nanosPerIteration["BM_GameTickFullWorld"];
  if (fill > 0 && tick > 0) {
    std::printf("bare fill %.1f us, full tick %.1f us (goal: at most 3x)\n", fill / 1000, tick / 1000);
    std::printf("tick/fill ratio: %.2f\n", tick / fill);
  }
  benchmark::Shutdown();
  return 0;
}
