#include "input/keyboard.h"

#include <vector>

#include "game/game.h"
#include "input/key_config.h"
#include "platform/graphics/WColor.h"
#include "platform/windows/WInput.h"
#include "render/frame.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

// The help panel's lines, drawn from y 20 at 20-pixel steps. They name the default keys whatever
// the bindings are.
constexpr const char* kHelpLines[] = {
    "F1    :一時停止",
    "F2    :ＢＧＭのＯＮ ＯＦＦ",
    "F3    :効果音のＯＮ ＯＦＦ",
    "F4    :ハイスコア",
    "F5    :ゲーム速度変更",
    "F6    :画面フラッシュのＯＮ ＯＦＦ",
    "F7    :キーコンフィグ",
    "↑    :上移動",
    "↓    :下移動",
    "←    :左移動",
    "→    :右移動",
    "Z     :弾を撃つ",
    "Return :F1と同じ",
    "Shift :リスタート",
    "ESC :ゲーム終了",
};

// The first action bound to `key`, or -1.
int BoundAction(const Game& game, std::uint32_t key) {
  for (int action = 0; action < kHeldKeyCount; ++action) {
    if (game.bindings.keys[action] == key) return action;
  }
  return -1;
}

CaptionSetter SetCaption(Game& game) {
  return [&game](const WString& caption) { game.host->SetCaption(caption); };
}

}  // namespace

void KeyDownDispatch(Game& game, std::uint32_t key) {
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
      if (game.music) MusicKey(*game.music, game.options, game.random, SetCaption(game));
      break;
    case vk::kF3:
      SoundEffectKey(game.options, SetCaption(game));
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
      game.host->PostCloseRequest();
      break;
    default:
      break;
  }
}

void KeyUpDispatch(Game& game, std::uint32_t key) {
  if (const int action = BoundAction(game, key); action >= 0) game.world.HeldKeys[action] = 0;
}

void PauseOrResume(Game& game) {
  if (game.host->StopTimer()) {
    DrawHelpPanel(game);
  } else {
    game.host->StartTimer(game.options.tickInterval);
  }
}

const std::vector<WString>& HelpPanelLines() {
  static const auto lines = [] {
    std::vector<WString> converted;
    for (const char* line : kHelpLines) converted.push_back(WString::FromUtf8(line));
    return converted;
  }();
  return lines;
}

void DrawHelpPanel(Game& game) {
  WCanvas& canvas = game.frame->Open();
  canvas.SetPen(WPen{WColor(standard_color::kWhite), 5});
  canvas.SetBrush(SolidBrush(standard_color::kBlack));
  canvas.Rectangle(10, 10, 350, 330, true);
  // The background mode stays at its default, opaque: each line stands on a black box.
  canvas.SetBackColor(WColor(standard_color::kBlack));
  canvas.SetTextColor(WColor(standard_color::kWhite));
  canvas.SetFont(PanelFont());
  int y = 20;
  for (const WString& line : HelpPanelLines()) {
    canvas.DrawText(20, y, line);
    y += 20;
  }
  game.frame->Close();
  game.host->ShowFrame();
}

void GameSpeedKey(Game& game) {
  std::uint8_t& interval = game.options.tickInterval;
  interval = interval == 50 ? 10 : static_cast<std::uint8_t>(interval + 10);
  // The running timer keeps its expiry; the new period applies from its next start.
  game.host->SetCaption(WString::Format("Interval = %d [msec]", interval));
}

void ScreenFlashKey(Game& game) {
  game.options.screenFlashOn = game.options.screenFlashOn ? 0 : 1;
  WString caption = WString::FromUtf8("画面フラッシュ ");
  caption += game.options.screenFlashOn ? "ON" : "OFF";
  game.host->SetCaption(caption);
}
