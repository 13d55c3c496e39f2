#pragma once
// One game: its world, options, bindings and random source, and the rules of one game step.
// The rules take what they need of the program around them through a GameHost: the main window
// supplies it when the game runs, tests supply their own.

#include <cstdint>

#include "game/random.h"
#include "game/world.h"
#include "platform/text/WString.h"

class WCanvas;
struct BackgroundMusic;
struct FrameSurface;
struct SpriteSet;
struct WModifierState;

class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual std::int32_t GameClock() = 0;        // milliseconds since the program started
  virtual void PlayExplosionSound() = 0;       // called only while sound effects are on
  // With the ship's explosion sound, so the effects switch covers it too: the controllers rumble.
  virtual void RumbleShipExplosion() {}
  virtual bool ShiftAloneHeld() = 0;           // live: Shift down; Ctrl, Alt, mouse buttons up
  virtual bool StopTimer() = 0;                // the main window's timer; true if it was armed
  virtual void StartTimer(unsigned intervalMs) = 0;
  virtual std::uint32_t FourthHighScore() = 0;  // the lowest entry of the high-score table
  virtual bool HighScoreWindowOpen() = 0;
  virtual void OpenHighScoreWindow(bool newEntry) = 0;
  virtual void ShowFrame() = 0;                 // hands the FrameBitmap to the picture box
  virtual void SetCaption(const WString& caption) = 0;
};

struct Game {
  GameWorld world;
  GameOptions options;
  KeyBindings bindings;
  GameRandom random;
  std::uint8_t InputMode = 0;  // 0 playing; 1-5 the key configuration awaits that action's key

  GameHost* host = nullptr;
  FrameSurface* frame = nullptr;
  const SpriteSet* sprites = nullptr;
  BackgroundMusic* music = nullptr;  // for the music key; the rules never touch it
};

// Starts a new game (the star field is not touched).
void GameReset(Game& game);
// Places the twenty stars; once, at start-up.
void SeedStarField(Game& game);
// One game step: draws the whole frame, runs the passes, shows the frame, sets the caption.
// Called only by the timer handler, with the timer stopped.
void GameTick(Game& game);

// The passes of one step, in the order GameTick runs them.
void EnemyPass(Game& game, WCanvas& canvas);
void PlayerStep(Game& game, WCanvas& canvas);
void DeathStep(Game& game, WCanvas& canvas);
void FireShot(Game& game);
void ShotPass(Game& game, WCanvas& canvas);
// The common death routine; only ever called while DeathCounter is 0.
void KillPlayer(Game& game);
// The restart's modifier test, for GameHost::ShiftAloneHeld: Shift down while Ctrl, Alt and all
// three mouse buttons are up.
bool ShiftAlone(const WModifierState& state);
