/*
 * Turns key events into changes of game state. Bound keys set and clear entries of HeldKeys, which
 * a later game step reads, while fixed keys act at once on the timer, the options or the music.
 * The option keys answer through the caption, which the next game step overwrites with the score.
 */
#include "input/keyboard.h"

#include "game/game.h"
#include "input/key_config.h"
#include "platform/windows/WInput.h"
#include "render/frame.h"
#include "render/help_panel.h"
#include "sound/music.h"

namespace {

// The first action bound to `key`, or -1.
int BoundAction(const Game& game, std::uint32_t key) {
  // When two actions share a key, both the down and the up find the lower index, so the flag that
  // was set is also the one cleared.
  for (int action = 0; action < kHeldKeyCount; ++action) {
    if (game.bindings.keys[action] == key) return action;
  }
  return -1;
}

// An option switch's key: inverts the switch and shows its name (UTF-8) with "ON" or "OFF".
void InvertSwitch(Game& game, std::uint8_t& option, const char* nameUtf8) {
  // Any nonzero value counts as on and becomes 0, so after the first press the switch holds
  // exactly 0 or 1.
  option = option ? 0 : 1;
  WString caption = WString::FromUtf8(nameUtf8);
  caption += option ? "ON" : "OFF";
  game.host->SetCaption(caption);
}

}  // namespace

void KeyDownDispatch(Game& game, ProgramHost& program, std::uint32_t key) {
  if (game.InputMode != 0) {
    KeyConfigCapture(game, key);
    return;
  }
  if (const int action = BoundAction(game, key); action >= 0) {
    game.world.HeldKeys[action] = 1;
    return;
  }
  switch (key) {
    case vk::kReturn:
    case vk::kF1:
      PauseOrResume(game);
      break;
    case vk::kF2:
      MusicKey(game);
      break;
    case vk::kF3:
      SoundEffectKey(game);
      break;
    case vk::kF4:
      game.host->OpenHighScoreWindow(false);
      break;
    case vk::kF5:
      GameSpeedKey(game);
      break;
    case vk::kF6:
      ScreenFlashKey(game);
      break;
    case vk::kF7:
      StartKeyConfig(game);
      break;
    case vk::kEscape:
      program.PostCloseRequest();
      break;
    default:
      break;
  }
}

void KeyUpDispatch(Game& game, std::uint32_t key) {
  if (const int action = BoundAction(game, key); action >= 0) game.world.HeldKeys[action] = 0;
}

void PauseOrResume(Game& game) {
  // The call stops the timer and also tells whether the game was running, so one press can never
  // both pause and resume.
  if (game.host->StopTimer()) {
    DrawHelpPanel(game.frame->Open());
    game.frame->Close();
    game.host->ShowFrame();
  } else {
    game.host->StartTimer(game.options.tickInterval);
  }
}

void MusicKey(Game& game) {
  if (!game.music) return;
  StopMusic(*game.music);
  InvertSwitch(game, game.options.musicOn, "BGM ");
  if (game.options.musicOn) MusicStartSequence(*game.music, game.options, game.random);
}

void SoundEffectKey(Game& game) { InvertSwitch(game, game.options.soundEffectsOn, "効果音 "); }

void GameSpeedKey(Game& game) {
  std::uint8_t& interval = game.options.tickInterval;
  // The wrap tests for exactly 50, so the cycle relies on an interval that is a multiple of ten up
  // to 50: 40 gives 50, then 10.
  interval = interval == 50 ? 10 : static_cast<std::uint8_t>(interval + 10);
  // The running timer keeps its expiry; the new period applies from its next start.
  game.host->SetCaption(WString::Format("Interval = %d [msec]", interval));
}

void ScreenFlashKey(Game& game) { InvertSwitch(game, game.options.screenFlashOn, "画面フラッシュ "); }
