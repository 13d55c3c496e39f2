// The enemy pass: respawn, movement, the shot and contact tests, leaving, explosions and chains,
// and where the explosion sound plays.

#include <gtest/gtest.h>

#include <tuple>

#include "tests/game/game_fixture.h"

namespace {

using EnemyPassTest = GameTest;

// ---- Respawn ----------------------------------------------------------------------------------

struct RespawnCase {
  std::int32_t clock;
  int slot;
  int playerX, playerY;
  int slotX, slotY;  // what the slot still holds from its previous enemy
  int kind;
};

void PrintTo(const RespawnCase& c, std::ostream* out) {
  *out << "clock " << c.clock << " slot " << c.slot << " ship (" << c.playerX << ", " << c.playerY
       << ") old (" << c.slotX << ", " << c.slotY << ") -> kind " << c.kind;
}

class RespawnTest : public GameTest, public testing::WithParamInterface<RespawnCase> {};

// v is the 8-bit sum of the clock, the slot, the ship's and the slot's old position.
TEST_P(RespawnTest, KindFromTheEightBitSumAndXFromOneDraw) {
  const RespawnCase& c = GetParam();
  host.clock = c.clock;
  game.world.player.Set(c.playerX, c.playerY);
  game.world.enemyPos[c.slot].Set(c.slotX, c.slotY);
  game.random.Seed(42);
  GameRandom handRun = game.random;
  for (int i = 0; i < c.slot; ++i) handRun.Next();  // the free slots before it respawn first

  RunEnemyPass();

  EXPECT_EQ(State(c.slot), EnemyState(1, c.kind));
  EXPECT_EQ(EnemyAt(c.slot), PackedPoint(handRun.Next() % 448, 0));
}

INSTANTIATE_TEST_SUITE_P(
    ByV, RespawnTest,
    testing::Values(RespawnCase{0, 0, 0, 0, 0, 0, 5},      // v 0
                    RespawnCase{5, 0, 0, 0, 0, 0, 5},      // v 5
                    RespawnCase{6, 0, 0, 0, 0, 0, 4},      // v 6
                    RespawnCase{19, 0, 0, 0, 0, 0, 4},     // v 19
                    RespawnCase{20, 0, 0, 0, 0, 0, 0},     // v 20
                    RespawnCase{23, 0, 0, 0, 0, 0, 3},     // v 23
                    RespawnCase{255, 0, 0, 0, 0, 0, 3},    // v 255
                    RespawnCase{-1, 1, 0, 0, 0, 0, 5},     // 255 + 1 wraps to v 0
                    RespawnCase{3, 2, 0, 0, 0, 0, 5},      // the slot counts: v 5
                    RespawnCase{3, 3, 0, 0, 0, 0, 4},      // v 6
                    // Every term large: 232 + 7 + 224 + 128 + 38 + 144 = 773, v 5 and then v 6.
                    RespawnCase{1000, 7, 480, 640, 294, 656, 5},
                    RespawnCase{1000, 7, 480, 640, 295, 656, 4},
                    RespawnCase{22, 0, 0, 0, -16, 0, 4},            // 22 + 240: v 6
                    RespawnCase{0x7FFFFFF0, 0, 0, 0, 16, 0, 5}));  // 240 + 16: v 0

TEST_F(EnemyPassTest, RespawnedEnemiesAreNotDrawnUntilTheNextTick) {
  RunEnemyPass();
  EXPECT_EQ(CountPixels(frame.FrameBitmap, kBlack), kFrameBitmapWidth * kFrameBitmapHeight);
  for (int i = 0; i < kEnemyCount; ++i) {
    EXPECT_EQ(EnemyPhase(State(i)), 1) << "slot " << i;
    EXPECT_EQ(EnemyAt(i).Y(), 0) << "slot " << i;
  }

  RunEnemyPass();
  // The last slot is drawn last, so nothing covers it.
  const PackedPoint pos = EnemyAt(19);
  EXPECT_EQ(pos.Y(), 16);
  EXPECT_TRUE(SpriteShownAt(game.sprites->enemy[EnemyKind(State(19))], pos.X() - 16, 0));
}

// ---- Movement ---------------------------------------------------------------------------------

struct DriftCase {
  int slot, kind;
  std::int32_t clock;
  int playerX, playerY;
  int x, y;
  int expectedX;  // y always falls by 16
};

void PrintTo(const DriftCase& c, std::ostream* out) {
  *out << "slot " << c.slot << " kind " << c.kind << " clock " << c.clock << " ship (" << c.playerX
       << ", " << c.playerY << ") at (" << c.x << ", " << c.y << ") -> x " << c.expectedX;
}

class DriftTest : public GameTest, public testing::WithParamInterface<DriftCase> {};

// d = (clock + slot - player x - player y + x + y) & 3, with the position after the fall:
// 0 drifts right, 1 left, 2 and 3 not at all.
TEST_P(DriftTest, FallsAndDriftsByTheTwoBitSum) {
  const DriftCase& c = GetParam();
  host.clock = c.clock;
  game.world.player.Set(c.playerX, c.playerY);
  SetEnemy(c.slot, 1, c.kind, c.x, c.y);
  RunEnemyPass();
  EXPECT_EQ(EnemyAt(c.slot), PackedPoint(c.expectedX, c.y + 16));
}

INSTANTIATE_TEST_SUITE_P(
    Sums, DriftTest,
    testing::Values(DriftCase{0, 0, 0, 0, 0, 100, 100, 116},  // 216 + 0: d 0
                    DriftCase{0, 0, 1, 0, 0, 100, 100, 84},   // d 1
                    DriftCase{0, 2, 2, 0, 0, 100, 100, 100},  // d 2
                    DriftCase{0, 1, 3, 0, 0, 100, 100, 100},  // d 3
                    DriftCase{0, 4, 0, 0, 0, 100, 100, 100},  // kind 4 never drifts
                    DriftCase{0, 5, 0, 0, 0, 100, 100, 116},  // kind 5 away from the ship
                    DriftCase{3, 3, 1, 0, 0, 100, 100, 116},  // the slot counts: d 0
                    DriftCase{0, 0, 1, 1, 0, 100, 100, 116},  // the ship's x is subtracted
                    DriftCase{0, 0, 0, 0, 1, 100, 100, 100},  // the ship's y too: d 3
                    DriftCase{0, 0, 0x7FFFFFFD, 0, 0, 100, 100, 84}));  // only the low bits

struct HomingCase {
  int dy;  // enemy y less ship y
  int x;
  bool homes;
  int expectedX;
};

void PrintTo(const HomingCase& c, std::ostream* out) {
  *out << "dy " << c.dy << " x " << c.x << (c.homes ? " homes" : " falls") << " -> x "
       << c.expectedX;
}

class HomingTest : public GameTest, public testing::WithParamInterface<HomingCase> {};

// Clock 2 makes every fall here drift-free.
TEST_P(HomingTest, Kind5LevelWithTheShipMovesSidewaysInstead) {
  const HomingCase& c = GetParam();
  host.clock = 2;
  game.world.player.Set(100, 320);
  game.world.DeathCounter = 3;  // no contact; the dead ship is still homed on
  SetEnemy(0, 1, 5, c.x, 320 + c.dy);
  RunEnemyPass();
  const int expectedY = c.homes ? 320 + c.dy : 320 + c.dy + 16;
  EXPECT_EQ(EnemyAt(0), PackedPoint(c.expectedX, expectedY));
}

INSTANTIATE_TEST_SUITE_P(
    Band, HomingTest,
    testing::Values(HomingCase{-16, 200, false, 200}, HomingCase{-15, 200, true, 184},
                    HomingCase{0, 200, true, 184}, HomingCase{15, 200, true, 184},
                    HomingCase{16, 200, false, 200}, HomingCase{0, 100, true, 116},
                    HomingCase{0, 84, true, 100}, HomingCase{0, 101, true, 85}));

TEST_F(EnemyPassTest, Kind5SwingsAroundTheDeadShipAtTheLeftEdge) {
  game.world.player.Set(0, 320);
  game.world.DeathCounter = 9;
  SetEnemy(0, 1, 5, 0, 320);
  const int expected[] = {16, 0, 16, 0};
  for (int x : expected) {
    RunEnemyPass();
    EXPECT_EQ(EnemyAt(0), PackedPoint(x, 320));
  }
}

TEST_F(EnemyPassTest, Kind5LevelWithAShipAtTheRightEdgeStepsOutAndIsFreed) {
  game.world.player.Set(480, 320);
  SetEnemy(0, 1, 5, 480, 320);
  RunEnemyPass();
  EXPECT_EQ(EnemyAt(0), PackedPoint(496, 320));
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(game.world.DeathCounter, 0);
}

struct LeavingCase {
  int x, y;  // kind 4, before its 16-pixel fall
  bool freed;
};

void PrintTo(const LeavingCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << ")" << (c.freed ? " freed" : " kept");
}

class LeavingTest : public GameTest, public testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, FreedPast640Or480OrBelow0AndRefilledOnlyOnTheNextTick) {
  const LeavingCase& c = GetParam();
  SetEnemy(10, 1, 4, c.x, c.y);
  RunEnemyPass();
  EXPECT_EQ(State(10), c.freed ? 0 : EnemyState(1, 4));
  if (c.freed) {
    RunEnemyPass();
    EXPECT_EQ(EnemyPhase(State(10)), 1);
    EXPECT_EQ(EnemyAt(10).Y(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, LeavingTest,
                         testing::Values(LeavingCase{200, 624, false}, LeavingCase{200, 625, true},
                                         LeavingCase{480, 300, false}, LeavingCase{481, 300, true},
                                         LeavingCase{0, 300, false}, LeavingCase{-1, 300, true}));

// ---- The shot test ----------------------------------------------------------------------------

struct ShotOffset {
  int dx, dy;  // shot less enemy centre, after the enemy's move
  bool hits;
};

void PrintTo(const ShotOffset& c, std::ostream* out) {
  *out << "offset (" << c.dx << ", " << c.dy << ")" << (c.hits ? " hits" : " misses");
}

class EnemyShotTest : public GameTest, public testing::WithParamInterface<ShotOffset> {};

// The enemy (kind 4) falls from y 300 to 316 first; the shot stands where the last tick left it.
TEST_P(EnemyShotTest, ExclusiveBoxOfSixteenAroundTheMovedEnemy) {
  const ShotOffset& c = GetParam();
  SetEnemy(0, 1, 4, 200, 300);
  SetShot(4, 200 + c.dx, 316 + c.dy);
  RunEnemyPass();

  EXPECT_EQ(State(0), EnemyState(c.hits ? 2 : 1, 4));
  EXPECT_EQ(game.world.score, c.hits ? 1u : 0u);
  EXPECT_EQ(host.explosionSounds, c.hits ? 1 : 0);
  EXPECT_TRUE(game.world.shotActive[4]);
  EXPECT_EQ(game.world.shotPos[4], PackedPoint(200 + c.dx, 316 + c.dy));
}

INSTANTIATE_TEST_SUITE_P(Bounds, EnemyShotTest,
                         testing::Values(ShotOffset{-16, 0, false}, ShotOffset{-15, 0, true},
                                         ShotOffset{15, 0, true}, ShotOffset{16, 0, false},
                                         ShotOffset{0, -16, false}, ShotOffset{0, -15, true},
                                         ShotOffset{0, 15, true}, ShotOffset{0, 16, false},
                                         ShotOffset{-15, 15, true}));

TEST_F(EnemyPassTest, AnEnemyScoresOnceHoweverManyShotsHitIt) {
  SetEnemy(0, 1, 4, 200, 300);
  SetShot(1, 200, 316);
  SetShot(2, 205, 310);
  RunEnemyPass();
  EXPECT_EQ(game.world.score, 1u);
  EXPECT_EQ(host.explosionSounds, 1);
}

TEST_F(EnemyPassTest, AHitEnemyIsDrawnAsItselfAndExplodesFromTheNextTick) {
  SetEnemy(19, 1, 4, 200, 300);
  SetShot(0, 200, 316);
  RunEnemyPass();
  EXPECT_TRUE(SpriteShownAt(game.sprites->enemy[4], 184, 300));
  EXPECT_EQ(CountOnRow(316, kRed), 0);

  RunEnemyPass();
  EXPECT_EQ(CountOnRow(316, kRed), 64);  // kind 4, halved radius 32
}

TEST_F(EnemyPassTest, AHitEnemyDriftingPastTheEdgeVanishesWithItsPoint) {
  game.world.player.Set(0, 0);
  host.clock = 0;  // 496 + 316 + 0: d 0, so it drifts right, out of the field
  SetEnemy(0, 1, 0, 480, 300);
  SetShot(0, 490, 316);
  RunEnemyPass();
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(game.world.score, 1u);

  RunEnemyPass();
  EXPECT_EQ(EnemyPhase(State(0)), 1) << "respawned, never exploded";
  EXPECT_EQ(CountOnRow(316, kRed), 0);
}

TEST_F(EnemyPassTest, AShotHittingInTheEnemyPassFliesOnAndHitsAgainInTheShotPass) {
  game.world.player.Set(440, 608);
  SetEnemy(0, 1, 4, 200, 300);  // falls to 316 onto the shot
  SetEnemy(1, 1, 4, 200, 274);  // falls to 290, hit by the shot's first sub-step at 300
  SetShot(0, 200, 316);
  GameTick(game);
  EXPECT_EQ(State(0), EnemyState(2, 4));
  EXPECT_EQ(State(1), EnemyState(2, 4));
  EXPECT_EQ(game.world.score, 2u);
  EXPECT_EQ(host.explosionSounds, 1);
}

// ---- Contact ----------------------------------------------------------------------------------

struct ContactCase {
  int dx, dy;  // enemy less ship, after the enemy's fall
  bool kills;
};

void PrintTo(const ContactCase& c, std::ostream* out) {
  *out << "offset (" << c.dx << ", " << c.dy << ")" << (c.kills ? " kills" : " misses");
}

class ContactTest : public GameTest, public testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, ALivingEnemyOnTheShipKillsItScoresNothingAndFallsOn) {
  const ContactCase& c = GetParam();
  SetEnemy(0, 1, 4, 240 + c.dx, 320 + c.dy - 16);
  RunEnemyPass();
  EXPECT_EQ(game.world.DeathCounter, c.kills ? 1 : 0);
  EXPECT_EQ(State(0), EnemyState(1, 4));
  EXPECT_EQ(EnemyAt(0), PackedPoint(240 + c.dx, 320 + c.dy));
  EXPECT_EQ(game.world.score, 0u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ContactTest,
                         testing::Values(ContactCase{0, 0, true}, ContactCase{15, 0, true},
                                         ContactCase{16, 0, false}, ContactCase{-15, -15, true},
                                         ContactCase{-16, 0, false}, ContactCase{0, 16, false},
                                         ContactCase{0, -16, false}));

// The contact test comes after the draw and before the leaving test, and also runs for an enemy
// that a shot has just hit.
TEST_F(EnemyPassTest, AnEnemyFallingOutOfTheFieldIsDrawnAndStillTouchesTheShip) {
  game.world.player.Set(200, 640);
  SetEnemy(0, 1, 4, 200, 625);  // falls to 641, one pixel past the bottom
  RunEnemyPass();
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(State(0), 0);
  EXPECT_TRUE(SpriteShownAt(game.sprites->enemy[4], 184, 625));
  EXPECT_LT(CountPixels(frame.FrameBitmap, kBlack, 184, 625, 32, 15), 32 * 15);
}

TEST_F(EnemyPassTest, AnEnemyJustHitByAShotStillTouchesTheShip) {
  SetEnemy(0, 1, 4, 240, 304);  // falls onto the ship at (240, 320)
  SetShot(0, 240, 320);
  RunEnemyPass();
  EXPECT_EQ(State(0), EnemyState(2, 4));
  EXPECT_EQ(game.world.score, 1u);
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(host.explosionSounds, 2);  // the hit, then the ship
}

TEST_F(EnemyPassTest, ADeadShipIsPassedThroughWithoutEffect) {
  game.world.DeathCounter = 40;
  game.world.score = 9;
  SetEnemy(0, 1, 4, 240, 304);
  RunEnemyPass();
  EXPECT_EQ(game.world.DeathCounter, 40);
  EXPECT_EQ(host.explosionSounds, 0);
  EXPECT_TRUE(host.highScoreWindowOpens.empty());
  EXPECT_EQ(EnemyAt(0), PackedPoint(240, 320));
}

TEST_F(EnemyPassTest, TheShipIsKilledOnlyOnceByTwoEnemies) {
  game.world.score = 5;
  SetEnemy(3, 1, 4, 240, 304);
  SetEnemy(4, 1, 4, 246, 300);
  RunEnemyPass();
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(host.explosionSounds, 1);
  EXPECT_EQ(host.highScoreWindowOpens, (std::vector<bool>{true}));
}

// ---- Explosions and chains --------------------------------------------------------------------

struct RadiusCase {
  int kind;
  int full;
};

void PrintTo(const RadiusCase& c, std::ostream* out) {
  *out << "kind " << c.kind << " radius " << c.full;
}

class ExplosionTest : public GameTest, public testing::WithParamInterface<RadiusCase> {};

// Six ticks, halved, full, halved, full, halved, full; then the slot is free and refilled.
TEST_P(ExplosionTest, LastsSixTicksAlternatingHalvedAndFull) {
  const RadiusCase& c = GetParam();
  game.world.player.Set(470, 630);
  SetEnemy(0, 2, c.kind, 240, 400);
  for (int phase = 2; phase <= 7; ++phase) {
    RunEnemyPass();
    const int r = phase % 2 == 1 ? c.full : c.full / 2;
    EXPECT_EQ(CountOnRow(400, kRed), 2 * r) << "phase " << phase;
    EXPECT_EQ(Pixel(240 - r, 400), kRed) << "phase " << phase;
    EXPECT_EQ(Pixel(240 + r - 1, 400), kRed) << "phase " << phase;
    EXPECT_EQ(State(0), phase == 7 ? 0 : EnemyState(phase + 1, c.kind)) << "phase " << phase;
  }
  RunEnemyPass();
  EXPECT_EQ(CountOnRow(400, kRed), 0);
  EXPECT_EQ(EnemyPhase(State(0)), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExplosionTest,
                         testing::Values(RadiusCase{0, 16}, RadiusCase{3, 16}, RadiusCase{4, 64},
                                         RadiusCase{5, 128}));

struct ChainCase {
  int kind, phase;
  int dx, dy;  // living kind-4 enemy less explosion centre
  bool hits;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
  *out << "kind " << c.kind << " phase " << c.phase << " offset (" << c.dx << ", " << c.dy << ")"
       << (c.hits ? " hits" : " misses");
}

class ChainTest : public GameTest, public testing::WithParamInterface<ChainCase> {};

// The destroying area is the square of half-side r, corners outside the drawn circle included.
TEST_P(ChainTest, DestroysLivingEnemiesStrictlyInsideTheSquare) {
  const ChainCase& c = GetParam();
  game.world.player.Set(470, 630);
  SetEnemy(5, c.phase, c.kind, 240, 400);
  SetEnemy(8, 1, 4, 240 + c.dx, 400 + c.dy);
  RunEnemyPass();
  // A higher slot destroyed by the chain is handled in the same pass: drawn and advanced to 3.
  EXPECT_EQ(State(8), EnemyState(c.hits ? 3 : 1, 4));
  EXPECT_EQ(game.world.score, c.hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Squares, ChainTest,
    testing::Values(ChainCase{0, 3, 15, 15, true}, ChainCase{0, 3, -15, -15, true},
                    ChainCase{0, 3, 15, -15, true}, ChainCase{0, 3, 16, 0, false},
                    ChainCase{0, 3, 0, -16, false}, ChainCase{0, 2, 7, 7, true},
                    ChainCase{0, 2, 8, 0, false}, ChainCase{4, 2, 31, 31, true},
                    ChainCase{4, 2, 32, 0, false}, ChainCase{4, 3, 32, 0, true},
                    ChainCase{4, 3, 63, -63, true}, ChainCase{4, 3, 64, 0, false},
                    ChainCase{5, 2, 63, 0, true}, ChainCase{5, 2, 64, 0, false},
                    ChainCase{5, 3, 127, 127, true}, ChainCase{5, 3, 0, 128, false}));

TEST_F(EnemyPassTest, AnEnemyChainedByAHigherSlotExplodesFromTheNextTick) {
  game.world.player.Set(470, 630);
  SetEnemy(2, 1, 4, 205, 289);  // falls to 305 before slot 5 explodes
  SetEnemy(5, 3, 0, 200, 300);
  RunEnemyPass();
  EXPECT_EQ(State(2), EnemyState(2, 4));
  EXPECT_EQ(game.world.score, 1u);
}

TEST_F(EnemyPassTest, AChainedEnemyChainsInTurnInTheSamePass) {
  game.world.player.Set(470, 630);
  SetEnemy(5, 3, 0, 200, 300);   // radius 16
  SetEnemy(8, 1, 4, 210, 310);   // chained by 5, then explodes at radius 32
  SetEnemy(12, 1, 0, 235, 330);  // outside 5's square, inside 8's
  RunEnemyPass();
  EXPECT_EQ(State(8), EnemyState(3, 4));
  EXPECT_EQ(State(12), EnemyState(3, 0));
  EXPECT_EQ(game.world.score, 2u);
}

// ---- Where the explosion sound plays ----------------------------------------------------------

enum class SoundSite { EnemyPassHit, ChainOfTwo, Contact, PlayerStepCollision, ShotPassHit };

struct SoundCase {
  SoundSite site;
  int sounds;  // with sound effects on; none with them off
  unsigned score;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
  switch (c.site) {
    case SoundSite::EnemyPassHit: *out << "EnemyPassHit"; break;
    case SoundSite::ChainOfTwo: *out << "ChainOfTwo"; break;
    case SoundSite::Contact: *out << "Contact"; break;
    case SoundSite::PlayerStepCollision: *out << "PlayerStepCollision"; break;
    case SoundSite::ShotPassHit: *out << "ShotPassHit"; break;
  }
}

class SoundSiteTest : public GameTest,
                      public testing::WithParamInterface<std::tuple<SoundCase, bool>> {
 protected:
  void Arrange(SoundSite site) {
    game.world.player.Set(440, 608);
    switch (site) {
      case SoundSite::EnemyPassHit:
        SetEnemy(0, 1, 4, 200, 300);
        SetShot(0, 200, 316);
        break;
      case SoundSite::ChainOfTwo:
        SetEnemy(5, 3, 0, 200, 300);
        SetEnemy(8, 1, 4, 190, 290);
        SetEnemy(9, 1, 4, 210, 310);
        break;
      case SoundSite::Contact:
        SetEnemy(0, 1, 4, 440, 592);
        break;
      case SoundSite::PlayerStepCollision:
        SetEnemy(0, 3, 0, 450, 608);
        break;
      case SoundSite::ShotPassHit:
        SetEnemy(0, 1, 4, 200, 300);  // at 316 when the shot passes 324
        SetShot(0, 200, 340);
        break;
    }
  }
};

// The enemy-pass hit, each chained enemy and the ship's death play the sound; shot-pass hits do
// not, and nothing plays while the effects are off.
TEST_P(SoundSiteTest, PlaysAtItsCallSitesOnlyWhileEffectsAreOn) {
  const auto& [c, effectsOn] = GetParam();
  game.options.soundEffectsOn = effectsOn;
  Arrange(c.site);
  GameTick(game);
  EXPECT_EQ(host.explosionSounds, effectsOn ? c.sounds : 0);
  EXPECT_EQ(game.world.score, c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SoundSiteTest,
    testing::Combine(testing::Values(SoundCase{SoundSite::EnemyPassHit, 1, 1},
                                     SoundCase{SoundSite::ChainOfTwo, 2, 2},
                                     SoundCase{SoundSite::Contact, 1, 0},
                                     SoundCase{SoundSite::PlayerStepCollision, 1, 0},
                                     SoundCase{SoundSite::ShotPassHit, 0, 1}),
                     testing::Bool()));

}  // namespace
