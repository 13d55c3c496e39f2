#pragma once
// A full world for the benchmarks: twenty enemies (alive and exploding, every kind, explosions of
// every size), ten shots in flight and the ship, drawn into an off-screen frame by a host that
// does nothing. Each iteration restores `full` before its game step (MeasureFullGameStep).

#include <benchmark/benchmark.h>

#include "app/resources.h"
#include "game/game.h"
#include "render/frame.h"
#include "render/sprites.h"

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
    RegisterProgramResources();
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

// The benchmarks' game step: one full step with its drawing an iteration, from the same world.
inline void MeasureFullGameStep(benchmark::State& state, Bench& bench) {
  for (auto _ : state) {
    bench.game.world = bench.full;
    GameTick(bench.game);
    benchmark::ClobberMemory();
  }
}
