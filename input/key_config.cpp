/*
 * Runs the capture as a small state machine in which InputMode is both the step counter and the
 * sign that keys are diverted, with the timer stopped at entry and started after the last step.
 */
#include "input/key_config.h"

#include "game/game.h"
#include "render/frame.h"
#include "render/key_config_panel.h"

void StartKeyConfig(Game& game) {
  game.host->StopTimer();
  game.InputMode = 1;
  DrawKeyConfigPanel(game.frame->Open());
  game.frame->Close();
  game.host->ShowFrame();
}

void KeyConfigCapture(Game& game, std::uint32_t key) {
  const int step = game.InputMode;
  if (step >= 1 && step < kKeyConfigItemCount) {
    WCanvas& canvas = game.frame->Open();
    DrawKeyConfigItem(canvas, step, false);
    DrawKeyConfigItem(canvas, step + 1, true);
    game.frame->Close();
    game.host->ShowFrame();
    // Steps count from 1 and the bindings from 0, so step 3 stores its key in keys[2], the left
    // key.
    game.bindings.keys[step - 1] = key;
    game.InputMode = static_cast<std::uint8_t>(step + 1);
    return;
  }
  game.InputMode = 0;
  game.bindings.keys[kHeldShot] = key;
  game.host->StartTimer(game.options.tickInterval);
}
