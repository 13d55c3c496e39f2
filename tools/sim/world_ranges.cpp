/*
 * Checks the player, shots, enemies and stars in that order and returns at the first value out of
 * bounds, so later breaks in the same tick go unnamed. Free shot and enemy slots are not checked.
 */
#include "tools/sim/world_ranges.h"

std::string BrokenRange(const GameWorld& world) {
  const int px = world.player.X(), py = world.player.Y();
  if (px < 0 || px > 480 || px % 16 || py < 0 || py > 640 || py % 16) return "player position";
  for (int i = 0; i < kShotCount; ++i) {
    const int x = world.shotPos[i].X(), y = world.shotPos[i].Y();
    // An x of 24 passes, as 16 % 16 is 0; 30 leaves 6 and fails.
    if (world.shotActive[i] && (y < 0 || (x - 8) % 16 || x < 8 || x > 488)) {
      return "shot " + std::to_string(i);
    }
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    const std::uint8_t state = world.enemyState[i];
    if (state == 0) continue;
    const int x = world.enemyPos[i].X(), y = world.enemyPos[i].Y();
    if (EnemyKind(state) > 5 || x < 0 || x > 480 || y < 0 || y > 640) {
      return "enemy " + std::to_string(i);
    }
  }
  for (int i = 0; i < kStarCount; ++i) {
    const int x = world.starPos[i].X(), y = world.starPos[i].Y();
    if (x < 0 || x > 479 || y < 0 || y > 640) return "star " + std::to_string(i);
  }
  return {};
}
