// The tick skeleton: background or flash, the star field, the drawing order, frame and caption.

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

using TickTest = GameTest;

TEST_F(TickTest, ShowsOneClosedFrameAndTheScoreCaption) {
  game.world.score = 4294967295u;
  GameTick(game);
  EXPECT_FALSE(frame.FrameCanvas.IsOpen());
  EXPECT_EQ(host.framesShown, 1);
  EXPECT_EQ(host.captions, (std::vector<std::string>{"SCORE :4294967295"}));
  EXPECT_TRUE(host.timerLog.empty());
}

struct StarEdgeCase {
  int index;
  int y;
  int expectedY;  // -1: respawned at the top
};

void PrintTo(const StarEdgeCase& c, std::ostream* out) {
  *out << "star " << c.index << " at y " << c.y << " -> ";
  if (c.expectedY >= 0) {
    *out << "y " << c.expectedY;
  } else {
    *out << "respawned";
  }
}

class StarEdgeTest : public GameTest, public testing::WithParamInterface<StarEdgeCase> {};

TEST_P(StarEdgeTest, MovesDownAndRespawnsPast640) {
  const StarEdgeCase& c = GetParam();
  game.world.starPos[c.index].Set(123, c.y);
  host.clock = 5000;
  GameTick(game);

  const PackedPoint star = game.world.starPos[c.index];
  if (c.expectedY >= 0) {
    EXPECT_EQ(star, PackedPoint(123, c.expectedY));
  } else {
    GameRandom handRun;
    handRun.Seed(5000);
    EXPECT_EQ(star, PackedPoint(handRun.Next() % 480, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, StarEdgeTest,
                         testing::Values(StarEdgeCase{0, 635, 640}, StarEdgeCase{0, 636, -1},
                                         StarEdgeCase{0, 640, -1}, StarEdgeCase{1, 634, 640},
                                         StarEdgeCase{1, 635, -1}, StarEdgeCase{2, 0, 5},
                                         StarEdgeCase{3, 0, 6}));

TEST_F(TickTest, StarsRespawningInOneMillisecondShareTheirX) {
  game.world.starPos[4].Set(10, 639);
  game.world.starPos[7].Set(20, 639);
  host.clock = 90000;
  GameTick(game);
  GameRandom handRun;
  handRun.Seed(90000);
  const int x = handRun.Next() % 480;
  EXPECT_EQ(game.world.starPos[4], PackedPoint(x, 0));
  EXPECT_EQ(game.world.starPos[7], PackedPoint(x, 0));
}

TEST_F(TickTest, EachStarRespawnReadsTheClockAgain) {
  game.world.starPos[4].Set(10, 639);
  game.world.starPos[7].Set(20, 639);
  host.clock = 90000;
  host.clockStepPerRead = 1;
  GameTick(game);
  GameRandom first, second;
  first.Seed(90000);
  second.Seed(90001);
  EXPECT_EQ(game.world.starPos[4], PackedPoint(first.Next() % 480, 0));
  EXPECT_EQ(game.world.starPos[7], PackedPoint(second.Next() % 480, 0));
}

// The enemy respawns of the same tick draw on from the seed the star respawn set.
TEST_F(TickTest, EnemyRespawnsContinueFromTheStarSeed) {
  game.world.starPos[0].Set(10, 639);
  host.clock = 31337;
  GameTick(game);
  GameRandom handRun;
  handRun.Seed(31337);
  handRun.Next();  // the star's x
  EXPECT_EQ(EnemyAt(0).X(), handRun.Next() % 448);
  EXPECT_EQ(EnemyAt(1).X(), handRun.Next() % 448);
}

TEST_F(TickTest, StarsAreDrawnWhereTheyStoodBeforeTheMove) {
  game.world.starPos[0].Set(100, 200);
  game.world.starPos[1].Set(150, 250);
  GameTick(game);
  for (int y = 198; y < 205; ++y) {
    for (int x = 98; x < 105; ++x) {
      const bool inStar = x >= 100 && x < 102 && y >= 200 && y < 202;
      EXPECT_EQ(Pixel(x, y), inStar ? kWhite : kBlack) << x << "," << y;
    }
  }
  for (int y = 248; y < 256; ++y) {
    for (int x = 148; x < 155; ++x) {
      const bool inStar = x >= 150 && x < 153 && y >= 250 && y < 253;
      EXPECT_EQ(Pixel(x, y), inStar ? kWhite : kBlack) << x << "," << y;
    }
  }
}

struct FlashCase {
  bool flashOn;
  int kind;
  int phase;
  bool flashes;
};

void PrintTo(const FlashCase& c, std::ostream* out) {
  *out << "flash " << (c.flashOn ? "on" : "off") << " kind " << c.kind << " phase " << c.phase
       << (c.flashes ? " -> white" : " -> black");
}

class FlashTest : public GameTest, public testing::WithParamInterface<FlashCase> {};

// A full-size kind-5 explosion left by the previous tick flashes the frame white and holds the
// stars; otherwise the background is black and the stars move on.
TEST_P(FlashTest, WhiteFrameAndStillStarsOnlyForAFullSizeKind5Explosion) {
  const FlashCase& c = GetParam();
  game.options.screenFlashOn = c.flashOn;
  SetEnemy(3, c.phase, c.kind, 300, 500);
  const auto stars = game.world.starPos;
  GameTick(game);

  EXPECT_EQ(Pixel(100, 100), c.flashes ? kWhite : kBlack);
  EXPECT_EQ(Pixel(0, 639), c.flashes ? kWhite : kBlack);
  if (c.flashes) {
    EXPECT_EQ(game.world.starPos, stars);
  } else {
    EXPECT_EQ(game.world.starPos[0], PackedPoint(stars[0].X(), stars[0].Y() + 5));
    EXPECT_EQ(game.world.starPos[1], PackedPoint(stars[1].X(), stars[1].Y() + 6));
  }
  // The explosion itself is drawn over either background.
  EXPECT_EQ(Pixel(300, 500), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FlashTest,
    testing::Values(FlashCase{true, 5, 2, false}, FlashCase{true, 5, 3, true},
                    FlashCase{true, 5, 4, false}, FlashCase{true, 5, 5, true},
                    FlashCase{true, 5, 6, false}, FlashCase{true, 5, 7, true},
                    FlashCase{false, 5, 3, false}, FlashCase{false, 5, 7, false},
                    FlashCase{true, 4, 3, false}, FlashCase{true, 0, 5, false}));

// Back to front: background, stars, enemies and explosions, the ship, the shots.
TEST_F(TickTest, DrawsStarsEnemiesShipAndShotsBackToFront) {
  game.world.starPos[0].Set(215, 318);  // inside the explosion, outside the ship
  SetEnemy(0, 2, 4, 240, 320);          // drawn at radius 32, kills the ship at radius 64
  SetShot(0, 248, 360);                 // ends at 328, over the ship's lower rows
  GameTick(game);

  EXPECT_EQ(Pixel(215, 318), kRed);
  EXPECT_EQ(Pixel(210, 320), kRed);
  EXPECT_TRUE(SpriteShownAt(game.sprites->ship, 224, 304, 24)) << "ship over the explosion";
  EXPECT_EQ(Pixel(248, 330), kGreen);
  EXPECT_EQ(Pixel(248, 340), kGreen);
  EXPECT_EQ(game.world.DeathCounter, 1);
}

}  // namespace
