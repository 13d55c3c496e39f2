#pragma once
// The recorder's and the player's own tap on the main window (app/demo.h): keys, controllers'
// buttons and close requests before the game hears them, and the count of ticks. A tick's number
// counts the timer events; what comes between two ticks belongs to the next one, what the rules
// read inside one to that one. The tap is the one place where a recorded game meets the window
// (InputWindow, app/program_input.h); the lines it keeps are the key script's (app/key_script.h).

#include <functional>
#include <memory>

#include "app/key_script.h"
#include "app/program_input.h"

struct DemoWindowTap {
  struct Hooks {
    std::function<bool(const WEventData&)> input;  // true: the game does not hear it
    std::function<void()> close;
    std::function<void()> tickStarts;
    std::function<void()> tickEnded;  // after the game's step, before the next input
  };

  DemoWindowTap(InputWindow& window, Hooks hooks);

  // The main window while it is open; nullptr once it has been closed.
  InputWindow* Window() const { return !life_.expired() && window_->IsOpen() ? window_ : nullptr; }

  // The tick an event belongs to now.
  long Tick() const { return inTick ? ticks : ticks + 1; }

  // Runs `call` after the current handler, unless the tap is gone by then.
  void Post(std::function<void()> call);

  long ticks = 0;
  bool inTick = false;

 private:
  InputWindow* window_;
  std::weak_ptr<const void> life_;
  Hooks hooks_;
  std::shared_ptr<InputWindow::Tap> tap_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A key or a controller's button the tap saw, as the line of tick `tick` that keeps it.
KeyScriptEvent DemoLineOf(long tick, const WEventData& input);
// The input a down, up or pad line gives back.
WEventData DemoInputOf(const KeyScriptEvent& line);
