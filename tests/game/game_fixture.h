#pragma once
// The game's rules under test: a scripted GameHost, an off-screen frame, the real sprites and a
// quiet world in which every enemy slot is free, the ship stands in the middle of the field and
// the stars keep to a column at the right edge where no test looks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/graphics/WCanvas.h"
#include "platform/windows/WInput.h"
#include "render/frame.h"
#include "render/sprites.h"
#include "tests/support/test_support.h"

// A GameHost whose answers the test sets and whose calls it records.
class ScriptedHost : public GameHost {
 public:
  std::int32_t clock = 0;
  std::int32_t clockStepPerRead = 0;  // to let milliseconds pass between two reads of one tick
  WModifierState modifiers;
  std::uint32_t fourthHighScore = 0;
  bool highScoreWindowOpen = false;
  bool timerArmed = true;

  int explosionSounds = 0;
  std::vector<std::string> timerLog;       // "stop", "start 30", oldest first
  std::vector<bool> highScoreWindowOpens;  // the newEntry flag of each opening
  std::vector<std::string> captions;       // code page 932 bytes, oldest first
  int framesShown = 0;

  std::int32_t GameClock() override {
    const std::int32_t now = clock;
    clock += clockStepPerRead;
    return now;
  }
  void PlayExplosionSound() override { ++explosionSounds; }
  bool ShiftAloneHeld() override { return ShiftAlone(modifiers); }
  bool StopTimer() override {
    timerLog.push_back("stop");
    const bool wasArmed = timerArmed;
    timerArmed = false;
    return wasArmed;
  }
  void StartTimer(unsigned intervalMs) override {
    timerLog.push_back("start " + std::to_string(intervalMs));
    timerArmed = true;
  }
  std::uint32_t FourthHighScore() override { return fourthHighScore; }
  bool HighScoreWindowOpen() override { return highScoreWindowOpen; }
  void OpenHighScoreWindow(bool newEntry) override {
    highScoreWindowOpens.push_back(newEntry);
    highScoreWindowOpen = true;
  }
  void ShowFrame() override { ++framesShown; }
  void SetCaption(const WString& caption) override { captions.push_back(caption.Bytes()); }
};

class GameTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(frame.CreateOffscreen());
    sprites.ship.Load(WResourceID{kShipIconId});
    for (int kind = 0; kind < 6; ++kind) {
      sprites.enemy[kind].Load(WResourceID{kFirstEnemyIconId + kind});
    }
    game.host = &host;
    game.frame = &frame;
    game.sprites = &sprites;
    game.world.player.Set(240, 320);
    for (int i = 0; i < kStarCount; ++i) game.world.starPos[i].Set(470, 10 + 30 * i);
  }

  void SetEnemy(int slot, int phase, int kind, int x, int y) {
    game.world.enemyState[slot] = EnemyState(phase, kind);
    game.world.enemyPos[slot].Set(x, y);
  }
  void SetShot(int slot, int x, int y) {
    game.world.shotActive[slot] = 1;
    game.world.shotPos[slot].Set(x, y);
  }
  std::uint8_t State(int slot) const { return game.world.enemyState[slot]; }
  PackedPoint EnemyAt(int slot) const { return game.world.enemyPos[slot]; }

  // Runs one pass on an open canvas over a black frame, as GameTick would after the background.
  template <class Pass>
  void OnBlackFrame(Pass pass) {
    WCanvas& canvas = frame.Open();
    canvas.SetPen(WPen{WColor(7), 1});
    canvas.SetBrush(SolidBrush(7));
    canvas.Rectangle(0, 0, kFrameBitmapWidth, kFrameBitmapHeight, true);
    pass(canvas);
    frame.Close();
  }
  void RunEnemyPass() { OnBlackFrame([&](WCanvas& c) { EnemyPass(game, c); }); }
  void RunPlayerStep() { OnBlackFrame([&](WCanvas& c) { PlayerStep(game, c); }); }
  void RunDeathStep() { OnBlackFrame([&](WCanvas& c) { DeathStep(game, c); }); }
  void RunShotPass() { OnBlackFrame([&](WCanvas& c) { ShotPass(game, c); }); }

  WPixel Pixel(int x, int y) const { return frame.FrameBitmap.At(x, y); }
  int CountOnRow(int y, WPixel color) const {
    return CountPixels(frame.FrameBitmap, color, 0, y, kFrameBitmapWidth, 1);
  }

  // Every opaque pixel of `sprite` placed at (left, top) that falls on the frame shows its colour;
  // `rows` limits the check to the sprite's top rows.
  testing::AssertionResult SpriteShownAt(const WIcon& sprite, int left, int top,
                                         int rows = 32) const {
    const WIconImage* image = sprite.Image();
    if (image == nullptr) return testing::AssertionFailure() << "the sprite is empty";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 32; ++c) {
        const int x = left + c, y = top + r;
        if (image->mask[r * 32 + c] != 0 || x < 0 || y < 0 || x >= kFrameBitmapWidth ||
            y >= kFrameBitmapHeight) {
          continue;
        }
        if (Pixel(x, y) != kIconPalette[image->color[r * 32 + c]]) {
          return testing::AssertionFailure() << "sprite pixel " << c << "," << r << " differs";
        }
      }
    }
    return testing::AssertionSuccess();
  }

  ScriptedHost host;
  FrameSurface frame;
  SpriteSet sprites;
  Game game;
};
