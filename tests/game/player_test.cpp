// The ship: death and the high-score window, movement, collision, firing, the shots, the death
// step and the restart.

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using PlayerTest = GameTest;

// ---- KillPlayer -------------------------------------------------------------------------------

struct KillCase {
  // Both scores are unsigned 32-bit, like the game's own, so that rows can hold values with the
  // top bit set.
  std::uint32_t score, fourth;
  bool opensWindow;
};

// GoogleTest finds this overload by argument-dependent lookup and uses its text to describe the
// case. Without it, or a stream operator, the struct would be reported as raw bytes.
void PrintTo(const KillCase& c, std::ostream* out) {
  *out << "score " << c.score << " fourth " << c.fourth
       << (c.opensWindow ? " -> window" : " -> none");
}

class KillPlayerTest : public GameTest, public testing::WithParamInterface<KillCase> {};

// The comparison is unsigned, and equal to the fourth score is not enough.
TEST_P(KillPlayerTest, OpensTheNameEntryOnlyAboveTheFourthScore) {
  const KillCase& c = GetParam();
  // The score and the fourth place must be set before the call, because KillPlayer reads both at
  // the moment of death to decide about the window.
  game.world.score = c.score;
  host.fourthHighScore = c.fourth;
  KillPlayer(game);
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(host.explosionSounds, 1);
  // Comparing the whole list checks three things at once: whether a window opened, that it opened
  // no more than once, and that its newEntry flag was true.
  EXPECT_EQ(host.highScoreWindowOpens,
            c.opensWindow ? std::vector<bool>{true} : std::vector<bool>{});
}

// The last two rows tell unsigned from signed comparison. As signed numbers 0xFFFFFFFF is -1, so 5
// would beat it and open the window; 0x80000000 would be negative and fail to beat 0x7FFFFFFF.
// Both rows expect the opposite.
INSTANTIATE_TEST_SUITE_P(Scores, KillPlayerTest,
                         testing::Values(KillCase{0, 0, false}, KillCase{10, 10, false},
                                         KillCase{11, 10, true}, KillCase{5, 0xFFFFFFFFu, false},
                                         KillCase{0x80000000u, 0x7FFFFFFFu, true}));

TEST_F(PlayerTest, KillPlayerIsSilentWithEffectsOff) {
  // The switch silences the sound and nothing else: the death counter must still start at 1.
  game.options.soundEffectsOn = 0;
  KillPlayer(game);
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(host.explosionSounds, 0);
}

// ---- Movement ---------------------------------------------------------------------------------

struct MoveCase {
  // The position is the ship's centre. It may lie on the limits themselves, 0 to 480 across and 0
  // to 640 down.
  int x, y;
  bool up, down, left, right;
  int expectedX, expectedY;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << ")";
  if (c.up) *out << " up";
  if (c.down) *out << " down";
  if (c.left) *out << " left";
  if (c.right) *out << " right";
  *out << " -> (" << c.expectedX << ", " << c.expectedY << ")";
}

class MoveTest : public GameTest, public testing::WithParamInterface<MoveCase> {};

// Up, down, right, left in that order, each seeing the result of the ones before.
TEST_P(MoveTest, SixteenPixelsPerKeyWithinTheField) {
  const MoveCase& c = GetParam();
  game.world.player.Set(c.x, c.y);
  // The array lists left before right, while the moves are applied right before left. Keep the two
  // orders apart when adding rows.
  game.world.HeldKeys = {c.up, c.down, c.left, c.right, 0};
  RunPlayerStep();
  EXPECT_EQ(game.world.player, PackedPoint(c.expectedX, c.expectedY));
}

// The first four rows hold opposite keys at an edge, where the order of the moves shows. At y 0
// the up move is blocked and down then gives 16; down first would end at 0. At x 480 right is
// blocked and left gives 464; left first would return to 480. The other rows check single steps
// onto an edge, steps blocked by it, and a diagonal.
INSTANTIATE_TEST_SUITE_P(
    Edges, MoveTest,
    testing::Values(MoveCase{240, 0, true, true, false, false, 240, 16},
                    MoveCase{240, 640, true, true, false, false, 240, 640},
                    MoveCase{0, 320, false, false, true, true, 0, 320},
                    MoveCase{480, 320, false, false, true, true, 464, 320},
                    MoveCase{240, 16, true, false, false, false, 240, 0},
                    MoveCase{240, 624, false, true, false, false, 240, 640},
                    MoveCase{464, 320, false, false, false, true, 480, 320},
                    MoveCase{16, 320, false, false, true, false, 0, 320},
                    MoveCase{240, 0, true, false, false, false, 240, 0},
                    MoveCase{480, 640, false, true, false, true, 480, 640},
                    MoveCase{240, 320, true, false, true, false, 224, 304}));

// ---- Collision --------------------------------------------------------------------------------

struct CollisionCase {
  // Phase 0 is a free slot, 1 a living enemy and 2 to 7 the explosion. Kind selects the
  // explosion's radius and makes no difference while the enemy lives.
  int phase, kind;
  int dx, dy;  // enemy less ship
  bool kills;
};

void PrintTo(const CollisionCase& c, std::ostream* out) {
  *out << "phase " << c.phase << " kind " << c.kind << " offset (" << c.dx << ", " << c.dy << ")"
       << (c.kills ? " kills" : " misses");
}

class CollisionTest : public GameTest, public testing::WithParamInterface<CollisionCase> {};

// Living enemies and small explosions reach 16, kind 4's explosion 64 and kind 5's 128, never
// halved; free slots are not tested.
TEST_P(CollisionTest, RadiusByKindAndPhase) {
  const CollisionCase& c = GetParam();
  // PlayerStep does not move enemies, so the offset given here is the one tested, unlike in the
  // enemy-pass tests, where the 16-pixel fall has to be allowed for.
  SetEnemy(7, c.phase, c.kind, 240 + c.dx, 320 + c.dy);
  RunPlayerStep();
  EXPECT_EQ(game.world.DeathCounter, c.kills ? 1 : 0);
}

// Both axes must be strictly less than the radius, so 15 kills and 16 does not, and the corner
// (63, 63) of kind 4's square counts. Rows with phase 2 or 4 show that the smaller disc drawn in
// even phases does not shrink the reach: kind 5 at phase 4 is drawn with radius 64 but kills at
// 100. The last row puts a free slot right on the ship.
INSTANTIATE_TEST_SUITE_P(
    Radii, CollisionTest,
    testing::Values(CollisionCase{1, 0, 15, 15, true}, CollisionCase{1, 0, 16, 0, false},
                    CollisionCase{1, 4, 0, -16, false}, CollisionCase{1, 5, -15, 0, true},
                    CollisionCase{1, 5, 17, 0, false}, CollisionCase{2, 3, 15, -15, true},
                    CollisionCase{7, 0, 16, 0, false}, CollisionCase{2, 4, 63, 63, true},
                    CollisionCase{3, 4, -64, 0, false}, CollisionCase{2, 5, 127, -127, true},
                    CollisionCase{3, 5, 0, 128, false}, CollisionCase{4, 5, 100, 0, true},
                    CollisionCase{0, 0, 0, 0, false}));

// The ship (y 320, up held) is tested where its move has taken it, at y 304.
TEST_F(PlayerTest, CollisionUsesThePositionAfterTheMove) {
  struct Case {
    int enemyY;
    bool kills;
  };
  // Each row gives the opposite result if the old position is used. Measured from y 304, 290 is 14
  // away and kills, while 330 is 26 away and misses; measured from y 320 the distances would be 30
  // and 10.
  const Case cases[] = {{290, true}, {330, false}};
  for (const Case& c : cases) {
    // The first case kills and moves the ship, so the counter and the position must be put back
    // before the second one runs.
    game.world.DeathCounter = 0;
    game.world.player.Set(240, 320);
    game.world.HeldKeys[kHeldUp] = 1;
    SetEnemy(7, 1, 0, 240, c.enemyY);
    RunPlayerStep();
    EXPECT_EQ(game.world.DeathCounter, c.kills ? 1 : 0) << "enemy at y " << c.enemyY;
  }
}

TEST_F(PlayerTest, IsKilledOnceAndStillDrawnInTheTickOfTheHit) {
  game.world.score = 3;
  // Two enemies reach the ship in one step: a kind 5 explosion at offset (60, -20), inside its
  // 128, and a living enemy on the same spot. The counter at 1, one sound and one window show that
  // the second has no effect. Score 3 beats the fourth score of 0, which is why a window opens at
  // all.
  SetEnemy(2, 3, 5, 300, 300);
  SetEnemy(9, 1, 0, 240, 320);
  RunPlayerStep();
  EXPECT_EQ(game.world.DeathCounter, 1);
  EXPECT_EQ(host.explosionSounds, 1);
  EXPECT_EQ(host.highScoreWindowOpens, (std::vector<bool>{true}));
  // The sprite is 32 pixels square, so its top left corner is the position less 16 on both axes.
  EXPECT_TRUE(SpriteShownAt(game.sprites->ship, 224, 304));
}

TEST_F(PlayerTest, TheShipIsDrawnCentredOnItsPosition) {
  game.world.player.Set(480, 640);
  RunPlayerStep();
  EXPECT_TRUE(SpriteShownAt(game.sprites->ship, 464, 624));
  EXPECT_EQ(Pixel(0, 0), kBlack);
}

// ---- Firing -----------------------------------------------------------------------------------

TEST_F(PlayerTest, FiresIntoTheFirstFreeSlotAtTheShipsNose) {
  game.world.player.Set(0, 608);
  game.world.HeldKeys[kHeldShot] = 1;
  for (int k = 0; k < 4; ++k) SetShot(k, 1, 1);
  // Slots 2 and 4 are now both free, with 3 taken between them. The shot must go into 2, and 4
  // must stay empty.
  game.world.shotActive[2] = 0;
  FireShot(game);
  // The nose is 8 right of the ship's position and 8 above it: (0 + 8, 608 - 8).
  EXPECT_EQ(game.world.shotPos[2], PackedPoint(8, 600));
  EXPECT_TRUE(game.world.shotActive[2]);
  EXPECT_FALSE(game.world.shotActive[4]) << "one shot per call";
}

TEST_F(PlayerTest, FiresNothingWithoutTheKeyWhileDeadOrWithTenShotsInFlight) {
  FireShot(game);
  EXPECT_EQ(game.world.shotActive, (std::array<std::uint8_t, kShotCount>{}));

  game.world.HeldKeys[kHeldShot] = 1;
  game.world.DeathCounter = 1;
  FireShot(game);
  EXPECT_EQ(game.world.shotActive, (std::array<std::uint8_t, kShotCount>{}));

  game.world.DeathCounter = 0;
  // Every shot gets its own y, so a shot written over any slot would change the saved positions
  // compared below.
  for (int k = 0; k < kShotCount; ++k) SetShot(k, 100, 100 + k);
  const auto positions = game.world.shotPos;
  FireShot(game);
  EXPECT_EQ(game.world.shotPos, positions);
}

// The shot starts at (8, 600) and is drawn after its two sub-steps, from (8, 568) to (8, 584).
TEST_F(PlayerTest, AShotIsFirstDrawnInTheTickItIsFired) {
  game.world.player.Set(0, 608);
  game.world.HeldKeys[kHeldShot] = 1;
  GameTick(game);
  EXPECT_EQ(game.world.shotPos[0], PackedPoint(8, 568));
  // The scanned area reaches two pixels or more beyond the line on every side, so a line too wide,
  // too long or shifted fails as well as a missing one. The line is 3 pixels wide and 16 high,
  // with its top at the shot's position.
  for (int y = 566; y < 587; ++y) {
    for (int x = 5; x < 12; ++x) {
      const bool onLine = x >= 7 && x <= 9 && y >= 568 && y < 584;
      EXPECT_EQ(Pixel(x, y) == kGreen, onLine) << x << "," << y;
    }
  }
}

// ---- The shot pass ----------------------------------------------------------------------------

struct ShotPassCase {
  int below;  // start y less the enemy's y less 16: where the first sub-step lands
  int dx;
  bool hits;
};

void PrintTo(const ShotPassCase& c, std::ostream* out) {
  *out << "below " << c.below << " dx " << c.dx << (c.hits ? " hits" : " misses");
}

class ShotPassHitTest : public GameTest, public testing::WithParamInterface<ShotPassCase> {};

// Hit while enemy y < shot y < enemy y + 16 after a sub-step, and the shot's x within 16.
TEST_P(ShotPassHitTest, EachSubStepTestsTheBoxBelowTheEnemysCentre) {
  const ShotPassCase& c = GetParam();
  // Only the shot pass runs here, so the enemy stays at y 300 and the box is 300 < y < 316
  // throughout.
  SetEnemy(6, 1, 2, 200, 300);
  SetShot(3, 200 + c.dx, 316 + c.below);
  RunShotPass();
  EXPECT_EQ(State(6), EnemyState(c.hits ? 2 : 1, 2));
  EXPECT_EQ(game.world.score, c.hits ? 1u : 0u);
  EXPECT_EQ(host.explosionSounds, 0);
  // A hit does not use up the shot. It completes both sub-steps, 32 pixels in all, and stays in
  // flight.
  EXPECT_TRUE(game.world.shotActive[3]);
  EXPECT_EQ(game.world.shotPos[3], PackedPoint(200 + c.dx, 284 + c.below));
}

// With the enemy at 300 the sub-steps land at 300 + below and 284 + below. For 16 these are 316
// and 300, both on the excluded bounds, so the shot misses; for 17 they are 317 and 301, and the
// second hits. The two sub-steps leave this one gap between them.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ShotPassHitTest,
    testing::Values(ShotPassCase{0, 0, false},    // level with the centre, then 16 above it
                    ShotPassCase{1, 0, true},     // one pixel lower
                    ShotPassCase{15, 0, true},
                    ShotPassCase{16, 0, false},   // 16 lower, then level
                    ShotPassCase{17, 0, true},    // the second sub-step lands 1 lower
                    ShotPassCase{31, 0, true},
                    ShotPassCase{32, 0, false},
                    ShotPassCase{1, 15, true}, ShotPassCase{1, -15, true},
                    ShotPassCase{1, 16, false}, ShotPassCase{1, -16, false}));

TEST_F(PlayerTest, AShotDestroysEveryEnemyItPassesWithoutSound) {
  SetEnemy(1, 1, 0, 200, 300);
  SetEnemy(2, 1, 1, 205, 300);
  SetEnemy(3, 1, 4, 200, 284);
  SetEnemy(4, 3, 0, 200, 300);  // exploding: not hit again
  // The sub-steps land at 301 and 285. The first hits slots 1 and 2 at y 300; slot 3 at y 284 is
  // out of reach then, since 301 is not below 300, and is hit by the second.
  SetShot(0, 200, 317);
  RunShotPass();
  EXPECT_EQ(State(1), EnemyState(2, 0));
  EXPECT_EQ(State(2), EnemyState(2, 1));
  EXPECT_EQ(State(3), EnemyState(2, 4));
  // The phase is still 3 because the shot pass neither restarts an explosion nor advances it; the
  // score of 3 shows that it earned no point either.
  EXPECT_EQ(State(4), EnemyState(3, 0));
  EXPECT_EQ(game.world.score, 3u);
  EXPECT_EQ(host.explosionSounds, 0);
}

struct ShotTopCase {
  int startY;
  int endY;
  bool staysActive;
  int visibleRows;  // rows of the line on the frame, from row 0 down
};

void PrintTo(const ShotTopCase& c, std::ostream* out) {
  *out << "y " << c.startY << " -> " << c.endY << (c.staysActive ? " flies on" : " removed") << ", "
       << c.visibleRows << " rows shown";
}

class ShotTopTest : public GameTest, public testing::WithParamInterface<ShotTopCase> {};

// A shot above the frame is drawn once more, then removed; one at y 0 flies on.
TEST_P(ShotTopTest, RemovedAfterDrawingOnceItsYIsNegative) {
  const ShotTopCase& c = GetParam();
  SetShot(5, 100, c.startY);
  RunShotPass();
  // Removal clears the active flag only; the slot keeps the last position, even a negative one.
  EXPECT_EQ(game.world.shotPos[5], PackedPoint(100, c.endY));
  EXPECT_EQ(static_cast<bool>(game.world.shotActive[5]), c.staysActive);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(Pixel(100, y) == kGreen, y < c.visibleRows) << "row " << y;
  }
}

// The line hangs 16 rows down from the shot's y. Ending at -8 it covers rows -8 to 7, of which 8
// are on the frame; ending at -16 it stops at row -1 and nothing shows.
INSTANTIATE_TEST_SUITE_P(Top, ShotTopTest,
                         testing::Values(ShotTopCase{32, 0, true, 16},
                                         ShotTopCase{24, -8, false, 8},
                                         ShotTopCase{16, -16, false, 0}));

// ---- Death step and restart -------------------------------------------------------------------

// With a high-score window open nothing restarts, and the counter cycles 255 -> 1.
TEST_F(PlayerTest, DeathDiscAlternatesWithTwoSmallDiscsWhereTheCounterWraps) {
  // The open window holds back the restart that would otherwise come when the counter reaches 255,
  // which lets the wrap be seen.
  host.highScoreWindowOpen = true;
  game.world.player.Set(240, 400);
  game.world.DeathCounter = 253;
  struct Step {
    int radius;
    int counterAfter;
  };
  // In these steps an even counter on entry gives radius 16 and an odd one 8. The wrap skips 0,
  // which stands for a living ship, so 255 is followed by 1, both odd, and two small discs come in
  // a row.
  const Step steps[] = {{8, 254}, {16, 255}, {8, 1}, {8, 2}, {16, 3}};
  for (const Step& step : steps) {
    RunDeathStep();
    EXPECT_EQ(CountOnRow(400, kRed), 2 * step.radius) << "counter " << step.counterAfter;
    EXPECT_EQ(Pixel(240 - step.radius, 400), kRed);
    EXPECT_EQ(game.world.DeathCounter, step.counterAfter);
  }
  EXPECT_TRUE(host.timerLog.empty());
  EXPECT_EQ(game.world.player, PackedPoint(240, 400));
}

TEST_F(PlayerTest, RestartsByItselfWhenTheCounterReaches255) {
  // The counter is set directly, without KillPlayer, so no window opens for the score of 12 below
  // and the restart is not held back.
  game.world.DeathCounter = 253;
  RunDeathStep();
  EXPECT_TRUE(host.timerLog.empty());
  EXPECT_EQ(game.world.DeathCounter, 254);

  game.world.score = 12;
  // The reset draws the new enemies from the clock, so it needs a fixed value for the kind and
  // position expected in slot 0.
  host.clock = 1000;
  RunDeathStep();
  EXPECT_EQ(host.timerLog, (std::vector<std::string>{"stop", "start 30"}));
  EXPECT_EQ(game.world.DeathCounter, 0);
  EXPECT_EQ(game.world.score, 0u);
  EXPECT_EQ(game.world.player, PackedPoint(0, 608));
  EXPECT_EQ(State(0), EnemyState(1, 3)) << "reset from the clock";
  EXPECT_EQ(EnemyAt(0), PackedPoint(453, 13));
}

struct ModifierCase {
  WModifierState state;
  bool restarts;
};

void PrintTo(const ModifierCase& c, std::ostream* out) {
  const WModifierState& m = c.state;
  const std::pair<bool, const char*> held[] = {{m.shift, "shift"},
                                                {m.ctrl, "ctrl"},
                                                {m.alt, "alt"},
                                                {m.leftButton, "left button"},
                                                {m.middleButton, "middle button"},
                                                {m.rightButton, "right button"}};
  // The separator is also the record of whether a name has been written: it stays empty until the
  // first held key and is a space from then on.
  const char* separator = "";
  for (const auto& [down, name] : held) {
    if (!down) continue;
    *out << separator << name;
    separator = " ";
  }
  if (!*separator) *out << "nothing";
  *out << (c.restarts ? " -> restarts" : " -> waits");
}

class ShiftRestartTest : public GameTest, public testing::WithParamInterface<ModifierCase> {};

TEST_P(ShiftRestartTest, OnlyShiftAloneRestarts) {
  const ModifierCase& c = GetParam();
  host.modifiers = c.state;
  game.world.DeathCounter = 10;
  RunDeathStep();
  EXPECT_EQ(game.world.DeathCounter, c.restarts ? 0 : 11);
  // A restart logs two entries, the stop and the new start; waiting leaves the timer alone.
  EXPECT_EQ(host.timerLog.size(), c.restarts ? 2u : 0u);
}

// The arguments are passed on by position, so their order must stay that of the fields in
// WModifierState.
WModifierState Mods(bool shift, bool ctrl, bool alt, bool left, bool middle, bool right) {
  return WModifierState{shift, ctrl, alt, left, middle, right};
}

INSTANTIATE_TEST_SUITE_P(Combinations, ShiftRestartTest,
                         testing::Values(ModifierCase{Mods(1, 0, 0, 0, 0, 0), true},
                                         ModifierCase{Mods(0, 0, 0, 0, 0, 0), false},
                                         ModifierCase{Mods(1, 1, 0, 0, 0, 0), false},
                                         ModifierCase{Mods(1, 0, 1, 0, 0, 0), false},
                                         ModifierCase{Mods(1, 0, 0, 1, 0, 0), false},
                                         ModifierCase{Mods(1, 0, 0, 0, 1, 0), false},
                                         ModifierCase{Mods(1, 0, 0, 0, 0, 1), false},
                                         ModifierCase{Mods(0, 1, 1, 0, 0, 0), false}));

struct HitTickCase {
  std::uint32_t score;        // the fourth high score is 0
  bool windowAlreadyOpen;
  bool restartsInTheHitTick;
};

void PrintTo(const HitTickCase& c, std::ostream* out) {
  *out << "score " << c.score << (c.windowAlreadyOpen ? " window open" : " no window")
       << (c.restartsInTheHitTick ? " -> restarts" : " -> waits");
}

class ShiftAtTheHitTest : public GameTest, public testing::WithParamInterface<HitTickCase> {};

// Hit in the enemy pass, the first death step runs in the same tick, and Shift restarts there
// unless a high-score window is open, also one that this very hit opened.
TEST_P(ShiftAtTheHitTest, RestartsInTheSameTickUnlessAHighScoreWindowIsOpen) {
  const HitTickCase& c = GetParam();
  game.world.score = c.score;
  host.highScoreWindowOpen = c.windowAlreadyOpen;
  host.modifiers.shift = true;
  // The enemy falls 16 pixels onto the ship at (240, 320), which makes this an enemy-pass hit.
  SetEnemy(0, 1, 4, 240, 304);
  GameTick(game);

  if (c.restartsInTheHitTick) {
    EXPECT_EQ(game.world.DeathCounter, 0);
    EXPECT_EQ(host.timerLog, (std::vector<std::string>{"stop", "start 30"}));
    EXPECT_EQ(host.captions.back(), "SCORE :0");
  } else {
    // The hit sets the counter to 1 and the death step of the same tick raises it to 2.
    EXPECT_EQ(game.world.DeathCounter, 2);
    EXPECT_TRUE(host.timerLog.empty());
    EXPECT_EQ(host.captions.back(), "SCORE :" + std::to_string(c.score) + " Hit Shift Key");
  }
}

// With score 0 the hit opens no window, so only one that was open before can block the restart.
// Score 1 beats the fourth score of 0, so there the hit opens the window that blocks it.
INSTANTIATE_TEST_SUITE_P(Windows, ShiftAtTheHitTest,
                         testing::Values(HitTickCase{0, false, true}, HitTickCase{0, true, false},
                                         HitTickCase{1, false, false}));

TEST_F(PlayerTest, TheRestartTickLaunchesNoShotThoughTheKeyIsDown) {
  game.world.DeathCounter = 20;
  game.world.HeldKeys = {1, 1, 1, 1, 1};
  host.modifiers.shift = true;
  GameTick(game);
  EXPECT_EQ(game.world.DeathCounter, 0);
  // The restart must forget the held keys: a living ship with the shot key still set would fire at
  // the next FireShot.
  EXPECT_EQ(game.world.HeldKeys, (std::array<std::uint8_t, kHeldKeyCount>{}));
  EXPECT_EQ(game.world.shotActive, (std::array<std::uint8_t, kShotCount>{}));
}

// Which part of the tick finds the hit decides whether a death step still follows in that tick.
enum class HitBy { EnemyPass, PlayerStep };

struct CaptionRunCase {
  HitBy hitBy;
  int restartTick;  // counting the hit tick as 1
};

void PrintTo(const CaptionRunCase& c, std::ostream* out) {
  *out << (c.hitBy == HitBy::EnemyPass ? "EnemyPass" : "PlayerStep") << " hit, restart in tick "
       << c.restartTick;
}

class CaptionRunTest : public GameTest, public testing::WithParamInterface<CaptionRunCase> {};

// Without Shift the 254th death step restarts: it runs in the hit tick after an enemy-pass hit,
// one tick later after a player-step hit. The caption carries the Shift hint up to the tick
// before the restart.
TEST_P(CaptionRunTest, HintFromTheHitToTheTickBeforeTheRestart) {
  const CaptionRunCase& c = GetParam();
  game.world.player.Set(240, 600);
  if (c.hitBy == HitBy::EnemyPass) {
    SetEnemy(0, 1, 4, 240, 584);
  } else {
    // The offset from the ship is (-40, -40), within kind 4's collision radius of 64.
    SetEnemy(0, 2, 4, 200, 560);  // exploding: no contact, but inside its collision radius
  }

  for (int tick = 1; tick <= c.restartTick; ++tick) GameTick(game);

  // One caption is set per tick. This has to be an ASSERT, because the loop below indexes the list
  // and would read past its end if captions were missing.
  ASSERT_EQ(host.captions.size(), static_cast<std::size_t>(c.restartTick));
  for (int tick = 1; tick < c.restartTick; ++tick) {
    EXPECT_EQ(host.captions[tick - 1], "SCORE :0 Hit Shift Key") << "tick " << tick;
  }
  // The score stays 0 and so does not beat the fourth score: no high-score window opens, and the
  // ship can restart by itself.
  EXPECT_EQ(host.captions.back(), "SCORE :0");
  EXPECT_EQ(game.world.DeathCounter, 0);
  EXPECT_EQ(host.timerLog, (std::vector<std::string>{"stop", "start 30"}));
  EXPECT_EQ(host.framesShown, c.restartTick);
}

// The restart comes when the counter reaches 255. After an enemy-pass hit it stands at 2 at the
// end of tick 1, so at 255 in tick 254; after a player-step hit it ends tick 1 at 1 and needs one
// tick more.
INSTANTIATE_TEST_SUITE_P(Hits, CaptionRunTest,
                         testing::Values(CaptionRunCase{HitBy::EnemyPass, 254},
                                         CaptionRunCase{HitBy::PlayerStep, 255}));

}  // namespace
