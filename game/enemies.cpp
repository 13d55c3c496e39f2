#include <cstdint>

#include "game/game.h"
#include "game/rules.h"
#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "render/frame.h"
#include "render/sprites.h"

namespace {

// The respawn and drift sums are formed in 8-bit two's complement: only each term's low byte
// counts, whatever the width of the clock or a position.
std::uint8_t Low8(int value) { return static_cast<std::uint8_t>(value); }

// Drawn and destroying radius of an explosion: full in the odd phases 3, 5, 7, halved in 2, 4, 6.
int ExplosionRadius(int kind, int phase) {
  const int full = FullRadius(kind);
  return phase % 2 == 1 ? full : full / 2;
}

// A free slot takes a new enemy at the top. Its kind comes from the clock, the ship's position
// and the position the slot still holds from its previous enemy; it is first moved and drawn on
// the next tick.
void Respawn(Game& game, int j) {
  GameWorld& world = game.world;
  PackedPoint& pos = world.enemyPos[j];
  const std::uint8_t v = Low8(game.host->GameClock()) + Low8(j) + Low8(world.player.X()) +
                         Low8(world.player.Y()) + Low8(pos.X()) + Low8(pos.Y());
  const int kind = v < 6 ? 5 : v < 20 ? 4 : v & 3;
  world.enemyState[j] = EnemyState(1, kind);
  pos.SetY(0);
  pos.SetX(game.random.Next(448));
}

void MoveEnemy(Game& game, int j, int kind) {
  GameWorld& world = game.world;
  PackedPoint& pos = world.enemyPos[j];
  const PackedPoint ship = world.player;

  // Kind 5 level with the ship (where it was last tick, or where it died) closes in sideways.
  if (kind == 5 && StrictlyWithin(pos.Y(), ship.Y(), 16)) {
    pos.SetX(pos.X() > ship.X() ? pos.X() - 16 : pos.X() + 16);
    return;
  }
  pos.SetY(pos.Y() + 16);
  if (kind == 4) return;

  const std::uint8_t sum = Low8(game.host->GameClock()) + Low8(j) - Low8(ship.X()) -
                           Low8(ship.Y()) + Low8(pos.X()) + Low8(pos.Y());
  switch (sum & 3) {
    case 0: pos.SetX(pos.X() + 16); break;
    case 1: pos.SetX(pos.X() - 16); break;
    default: break;
  }
}

void LivingEnemy(Game& game, WCanvas& canvas, int j) {
  GameWorld& world = game.world;
  const int kind = EnemyKind(world.enemyState[j]);
  MoveEnemy(game, j, kind);
  const PackedPoint pos = world.enemyPos[j];

  // The shots still stand where the previous tick left them; they move later in this tick.
  for (int s = 0; s < kShotCount; ++s) {
    const PackedPoint shot = world.shotPos[s];
    if (world.shotActive[s] && StrictlyWithin(shot.Y(), pos.Y(), 16) &&
        StrictlyWithin(shot.X(), pos.X(), 16)) {
      DestroyEnemy(world, j);
      if (game.options.soundEffectsOn) game.host->PlayExplosionSound();
      break;
    }
  }

  // An enemy hit just now is still drawn as itself; its explosion shows from the next tick on.
  // A state byte with a kind no enemy has draws nothing.
  if (kind < static_cast<int>(game.sprites->enemy.size())) {
    DrawSprite(canvas, game.sprites->enemy[kind], pos.X() - 16, pos.Y() - 16);
  }

  if (world.DeathCounter == 0 && StrictlyWithin(pos.X(), world.player.X(), 16) &&
      StrictlyWithin(pos.Y(), world.player.Y(), 16)) {
    KillPlayer(game);
  }

  // An enemy that leaves vanishes even when a shot has just hit it: no explosion, point kept.
  if (pos.Y() > kFrameBitmapHeight || pos.X() > kFrameBitmapWidth || pos.X() < 0) {
    world.enemyState[j] = 0;
  }
}

// An explosion destroys every living enemy inside the square of half-side r around it, not only
// those inside the drawn circle. Slots above j reached later in this pass explode in this very
// tick; slots below j were already handled and start exploding on the next.
void ExplodingEnemy(Game& game, WCanvas& canvas, int j) {
  GameWorld& world = game.world;
  const int kind = EnemyKind(world.enemyState[j]);
  const int phase = EnemyPhase(world.enemyState[j]);
  const PackedPoint centre = world.enemyPos[j];
  const int r = ExplosionRadius(kind, phase);

  canvas.SetPen(WPen{WColor(standard_color::kRed), 1});
  canvas.SetBrush(SolidBrush(standard_color::kRed));
  canvas.Ellipse(centre.X() - r, centre.Y() - r, 2 * r, 2 * r, true);

  for (int m = 0; m < kEnemyCount; ++m) {
    if (m == j || EnemyPhase(world.enemyState[m]) != 1) continue;
    const PackedPoint other = world.enemyPos[m];
    if (StrictlyWithin(other.X(), centre.X(), r) && StrictlyWithin(other.Y(), centre.Y(), r)) {
      DestroyEnemy(world, m);
      if (game.options.soundEffectsOn) game.host->PlayExplosionSound();
    }
  }

  world.enemyState[j] = phase == 7 ? 0 : EnemyState(phase + 1, kind);
}

}  // namespace

void EnemyPass(Game& game, WCanvas& canvas) {
  for (int j = 0; j < kEnemyCount; ++j) {
    switch (EnemyPhase(game.world.enemyState[j])) {
      case 0: Respawn(game, j); break;
      case 1: LivingEnemy(game, canvas, j); break;
      default: ExplodingEnemy(game, canvas, j); break;
    }
  }
}
