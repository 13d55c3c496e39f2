#include <cstdint>

#include "game/game.h"
#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "render/frame.h"

namespace {

void FillFrame(WCanvas& canvas, int color) {
  canvas.SetPen(WPen{WColor(color), 1});
  canvas.SetBrush(SolidBrush(color));
  canvas.Rectangle(0, 0, kFrameBitmapWidth, kFrameBitmapHeight, true);
}

// A kind-5 explosion at its full radius, as the previous tick left it, flashes the screen.
bool FullSizeKind5Explosion(const GameWorld& world) {
  for (std::uint8_t state : world.enemyState) {
    const int phase = EnemyPhase(state);
    if (EnemyKind(state) == 5 && (phase == 3 || phase == 5 || phase == 7)) return true;
  }
  return false;
}

// Each star is drawn where it stands and then moves down; one that passes the bottom comes back
// at the top. The respawn reseeds the random source from the clock, so stars respawning within
// one millisecond share their x and the later draws of the tick continue from that seed.
void StarField(Game& game, WCanvas& canvas) {
  canvas.SetPen(WPen{WColor(standard_color::kWhite), 1});
  canvas.SetBrush(SolidBrush(standard_color::kWhite));
  for (int i = 0; i < kStarCount; ++i) {
    PackedPoint& star = game.world.starPos[i];
    const bool even = i % 2 == 0;
    const int size = even ? 2 : 3;
    canvas.Rectangle(star.X(), star.Y(), size, size, true);
    star.SetY(star.Y() + (even ? 5 : 6));
    if (star.Y() > kFrameBitmapHeight) {
      game.random.Seed(static_cast<std::uint32_t>(game.host->GameClock()));
      star.Set(game.random.Next(kFrameBitmapWidth), 0);
    }
  }
}

}  // namespace

void GameReset(Game& game) {
  GameWorld& world = game.world;
  world.HeldKeys.fill(0);
  world.score = 0;
  world.player.Set(0, 608);
  world.DeathCounter = 0;
  world.shotActive.fill(0);  // the positions keep their old values

  game.random.Seed(static_cast<std::uint32_t>(game.host->GameClock()));
  for (int i = 0; i < kEnemyCount; ++i) {
    // The draws come in a fixed order: kind test, kind (only when the test fails), y, x.
    const int kind = (game.random.Next() & 15) == 0 ? 4 : game.random.Next() & 3;
    world.enemyState[i] = EnemyState(1, kind);
    const int y = game.random.Next(80);
    const int x = game.random.Next(kFrameBitmapWidth);
    world.enemyPos[i].Set(x, y);
  }
}

void SeedStarField(Game& game) {
  game.random.Seed(static_cast<std::uint32_t>(game.host->GameClock()));
  for (PackedPoint& star : game.world.starPos) {
    const int x = game.random.Next(kFrameBitmapWidth);
    const int y = game.random.Next(kFrameBitmapHeight);
    star.Set(x, y);
  }
}

void GameTick(Game& game) {
  WCanvas& canvas = game.frame->Open();

  // A flash tick paints white and leaves the stars where they are, neither drawn nor moved.
  if (game.options.screenFlashOn && FullSizeKind5Explosion(game.world)) {
    FillFrame(canvas, standard_color::kWhite);
  } else {
    FillFrame(canvas, standard_color::kBlack);
    StarField(game, canvas);
  }

  EnemyPass(game, canvas);
  // A restart inside DeathStep replaces the world: the steps after it run on the new game.
  if (game.world.DeathCounter == 0) {
    PlayerStep(game, canvas);
  } else {
    DeathStep(game, canvas);
  }
  FireShot(game);
  ShotPass(game, canvas);

  game.frame->Close();
  game.host->ShowFrame();
  game.host->SetCaption(WString::Format("SCORE :%u%s", game.world.score,
                                        game.world.DeathCounter != 0 ? " Hit Shift Key" : ""));
}
