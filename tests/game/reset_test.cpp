// The random source, the packed positions, GameReset and SeedStarField.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/random.h"
#include "game/world.h"
#include "tests/game/game_fixture.h"

namespace {

// The generator's constants (multiplier 1103515245, increment 12345, output (seed >> 16) & 0x7FFF)
// are those of the original game. Recorded games, the headless runner's dumps and the reset
// tables below depend on this exact sequence: these values must never change.
TEST(GameRandomTest, KnownSequenceFromSeedOne) {
  GameRandom random;
  random.Seed(1);
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(GameRandomTest, KnownStatesAndLaterPositions) {
  struct Case {
    std::uint32_t seed;
    int position;  // 1 = the first draw after seeding
    int value;
    std::uint32_t state;
  };
  const Case cases[] = {
      {0, 1, 0, 12345u},
      {0, 2, 21468, 3554416254u},
      {0xFFFFFFFFu, 1, 15929, 3191464396u},
      {0xFFFFFFFFu, 3, 9862, 646343466u},
      {12345, 100, 5354, 2498411925u},
      {12345, 1000, 24472, 1603858065u},
  };
  for (const Case& c : cases) {
    GameRandom random;
    random.Seed(c.seed);
    int value = -1;
    for (int i = 0; i < c.position; ++i) value = random.Next();
    EXPECT_EQ(value, c.value) << "seed " << c.seed << " draw " << c.position;
    EXPECT_EQ(random.State(), c.state) << "seed " << c.seed << " draw " << c.position;
  }
}

TEST(GameRandomTest, ModuloDrawIsOneDraw) {
  GameRandom a, b;
  a.Seed(1);
  b.Seed(1);
  EXPECT_EQ(a.Next(480), b.Next() % 480);
  EXPECT_EQ(a.State(), b.State());
}

// A change to one half is written back as 16 bits: it never carries into, or borrows from, the
// other half, and each half reads back sign-extended.
TEST(PackedPointTest, HalvesNeverCarry) {
  struct Case {
    int x, y;
    int dx, dy;
    std::uint32_t word;
    int readX, readY;
  };
  const Case cases[] = {
      {-16, 100, 16, 0, 0x00640000u, 0, 100},      // x back from negative, y untouched
      {-1, 0, 1, 0, 0x00000000u, 0, 0},            // 0xFFFF + 1 does not reach y
      {32767, 5, 1, 0, 0x00058000u, -32768, 5},    // x wraps inside its half
      {0, 5, -1, 0, 0x0005FFFFu, -1, 5},           // x borrows nothing from y
      {7, -1, 0, 1, 0x00000007u, 7, 0},            // y wraps at the top of the word
      {7, 32767, 0, 1, 0x80000007u, 7, -32768},
      {480, 640, 16, 16, 0x029001F0u, 496, 656},
  };
  for (const Case& c : cases) {
    PackedPoint p(c.x, c.y);
    p.SetX(p.X() + c.dx);
    p.SetY(p.Y() + c.dy);
    EXPECT_EQ(p.word, c.word) << c.x << "," << c.y;
    EXPECT_EQ(p.X(), c.readX) << c.x << "," << c.y;
    EXPECT_EQ(p.Y(), c.readY) << c.x << "," << c.y;
  }
}

using ResetTest = GameTest;

// The draws of GameReset, run by hand: kind test, kind only when the test fails, y, x.
struct HandRunEnemy {
  std::uint8_t state;
  PackedPoint pos;
};
std::array<HandRunEnemy, kEnemyCount> HandRunReset(std::uint32_t seed, GameRandom& random) {
  random.Seed(seed);
  std::array<HandRunEnemy, kEnemyCount> enemies;
  for (HandRunEnemy& e : enemies) {
    const int test = random.Next();
    const int kind = (test & 15) == 0 ? 4 : (random.Next() & 3);
    const int y = random.Next() % 80;
    const int x = random.Next() % 480;
    e = {EnemyState(1, kind), PackedPoint(x, y)};
  }
  return enemies;
}

TEST_F(ResetTest, EnemiesFollowTheDrawOrderFromTheClock) {
  host.clock = 1000;
  GameReset(game);

  GameRandom handRun;
  const auto expected = HandRunReset(1000, handRun);
  bool sawKind4 = false;
  for (int i = 0; i < kEnemyCount; ++i) {
    EXPECT_EQ(State(i), expected[i].state) << "slot " << i;
    EXPECT_EQ(EnemyAt(i), expected[i].pos) << "slot " << i;
    EXPECT_GE(EnemyAt(i).Y(), 0);
    EXPECT_LT(EnemyAt(i).Y(), 80);
    EXPECT_GE(EnemyAt(i).X(), 0);
    EXPECT_LT(EnemyAt(i).X(), 480);
    sawKind4 |= EnemyKind(State(i)) == 4;
  }
  EXPECT_TRUE(sawKind4) << "the clock must give a kind-4 enemy, made from the first draw alone";
  // Fixed points of the same run, independent of the hand-run above.
  EXPECT_EQ(State(0), EnemyState(1, 3));
  EXPECT_EQ(EnemyAt(0), PackedPoint(453, 13));
  EXPECT_EQ(State(4), EnemyState(1, 4));
  EXPECT_EQ(EnemyAt(4), PackedPoint(296, 71));
  EXPECT_EQ(State(5), EnemyState(1, 2));
  EXPECT_EQ(EnemyAt(5), PackedPoint(467, 77));
  // The game's random source continues where the hand-run left off.
  EXPECT_EQ(game.random.State(), handRun.State());
}

TEST_F(ResetTest, StartsANewGameAndKeepsShotPositionsAndStars) {
  GameWorld& w = game.world;
  w.HeldKeys = {1, 1, 1, 1, 1};
  w.score = 77;
  w.player.Set(96, 32);
  w.DeathCounter = 200;
  for (int k = 0; k < kShotCount; ++k) SetShot(k, 10 * k, 20 * k);
  const auto stars = w.starPos;
  const auto shotPositions = w.shotPos;

  host.clock = 4321;
  GameReset(game);

  EXPECT_EQ(w.HeldKeys, (std::array<std::uint8_t, kHeldKeyCount>{}));
  EXPECT_EQ(w.score, 0u);
  EXPECT_EQ(w.player, PackedPoint(0, 608));
  EXPECT_EQ(w.DeathCounter, 0);
  EXPECT_EQ(w.shotActive, (std::array<std::uint8_t, kShotCount>{}));
  EXPECT_EQ(w.shotPos, shotPositions);
  EXPECT_EQ(w.starPos, stars);
  for (int i = 0; i < kEnemyCount; ++i) EXPECT_EQ(EnemyPhase(State(i)), 1) << "slot " << i;

  // The old positions of the cleared shots are neither moved nor drawn.
  RunShotPass();
  EXPECT_EQ(w.shotPos, shotPositions);
  EXPECT_EQ(CountPixels(frame.FrameBitmap, kGreen), 0);
}

TEST_F(ResetTest, SeedStarFieldPlacesXThenYFromTheClock) {
  host.clock = 777;
  const auto enemies = game.world.enemyState;
  SeedStarField(game);

  GameRandom handRun;
  handRun.Seed(777);
  for (int i = 0; i < kStarCount; ++i) {
    const int x = handRun.Next() % 480;
    const int y = handRun.Next() % 640;
    EXPECT_EQ(game.world.starPos[i], PackedPoint(x, y)) << "star " << i;
  }
  EXPECT_EQ(game.world.starPos[0], PackedPoint(292, 482));
  EXPECT_EQ(game.world.starPos[2], PackedPoint(14, 358));
  EXPECT_EQ(game.world.enemyState, enemies);
}

}  // namespace
