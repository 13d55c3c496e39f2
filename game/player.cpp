#include <cstdint>

#include "game/game.h"
#include "game/rules.h"
#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "platform/windows/WInput.h"
#include "render/frame.h"
#include "render/sprites.h"

namespace {

// How close an enemy slot may come to the ship. Unlike the drawn explosion it is never halved.
int CollisionRadius(std::uint8_t state) {
  return EnemyPhase(state) == 1 ? 16 : FullRadius(EnemyKind(state));
}

}  // namespace

bool ShiftAlone(const WModifierState& state) {
  return state.shift && !state.ctrl && !state.alt && !state.leftButton && !state.middleButton &&
         !state.rightButton;
}

void KillPlayer(Game& game) {
  GameWorld& world = game.world;
  world.DeathCounter = 1;
  if (game.options.soundEffectsOn) {
    game.host->PlayExplosionSound();
    game.host->RumbleShipExplosion();
  }
  if (world.score > game.host->FourthHighScore()) game.host->OpenHighScoreWindow(true);
}

void PlayerStep(Game& game, WCanvas& canvas) {
  GameWorld& world = game.world;
  PackedPoint& ship = world.player;
  const auto& held = world.HeldKeys;

  // Each test sees the result of the ones before it, so opposite keys at an edge do not cancel.
  if (held[kHeldUp] && ship.Y() >= 16) ship.SetY(ship.Y() - 16);
  if (held[kHeldDown] && ship.Y() <= 624) ship.SetY(ship.Y() + 16);
  if (held[kHeldRight] && ship.X() <= 464) ship.SetX(ship.X() + 16);
  if (held[kHeldLeft] && ship.X() >= 16) ship.SetX(ship.X() - 16);

  for (int m = 0; m < kEnemyCount; ++m) {
    const std::uint8_t state = world.enemyState[m];
    if (EnemyPhase(state) == 0) continue;
    const int r = CollisionRadius(state);
    const PackedPoint enemy = world.enemyPos[m];
    if (StrictlyWithin(enemy.X(), ship.X(), r) && StrictlyWithin(enemy.Y(), ship.Y(), r)) {
      KillPlayer(game);
      break;
    }
  }

  // Drawn also in the tick that killed it; its explosion shows from the next tick on.
  DrawSprite(canvas, game.sprites->ship, ship.X() - 16, ship.Y() - 16);
}

void DeathStep(Game& game, WCanvas& canvas) {
  GameWorld& world = game.world;
  const int r = world.DeathCounter % 2 == 1 ? 8 : 16;
  canvas.SetPen(WPen{WColor(standard_color::kRed), 1});
  canvas.SetBrush(SolidBrush(standard_color::kRed));
  canvas.Ellipse(world.player.X() - r, world.player.Y() - r, 2 * r, 2 * r, true);

  // The counter cycles through 1-255; only a new game brings it back to 0.
  world.DeathCounter = world.DeathCounter == 255 ? 1 : world.DeathCounter + 1;

  // The restart reads the live modifier keys, not HeldKeys. A restart that a high-score window
  // holds back is not remembered; the next death step tests again.
  const bool restartDue = game.host->ShiftAloneHeld() || world.DeathCounter == 255;
  if (restartDue && !game.host->HighScoreWindowOpen()) {
    game.host->StopTimer();
    GameReset(game);
    // The timer handler re-arms the timer with the tick interval as soon as this tick returns,
    // so the 30 ms start does not change the speed of play.
    game.host->StartTimer(30);
  }
}

void FireShot(Game& game) {
  GameWorld& world = game.world;
  if (!world.HeldKeys[kHeldShot] || world.DeathCounter != 0) return;
  for (int k = 0; k < kShotCount; ++k) {
    if (world.shotActive[k]) continue;
    world.shotActive[k] = 1;
    world.shotPos[k].Set(world.player.X() + 8, world.player.Y() - 8);
    return;
  }
}

// A shot climbs 32 pixels a tick, tested against the enemies after each 16. Its hits make no
// sound, and it flies on through whatever it destroys.
void ShotPass(Game& game, WCanvas& canvas) {
  GameWorld& world = game.world;
  canvas.SetPen(WPen{WColor(standard_color::kGreen), 3});
  for (int k = 0; k < kShotCount; ++k) {
    if (!world.shotActive[k]) continue;
    PackedPoint& shot = world.shotPos[k];
    for (int subStep = 0; subStep < 2; ++subStep) {
      shot.SetY(shot.Y() - 16);
      for (int m = 0; m < kEnemyCount; ++m) {
        if (EnemyPhase(world.enemyState[m]) != 1) continue;
        const PackedPoint enemy = world.enemyPos[m];
        if (enemy.Y() < shot.Y() && shot.Y() < enemy.Y() + 16 &&
            StrictlyWithin(shot.X(), enemy.X(), 16)) {
          DestroyEnemy(world, m);
        }
      }
    }
    canvas.Line(shot.X(), shot.Y(), shot.X(), shot.Y() + 16);
    if (shot.Y() < 0) world.shotActive[k] = 0;  // drawn once more above the frame, then gone
  }
}
