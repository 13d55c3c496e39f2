#pragma once
// What the program reads from outside while it runs, apart from its files: the clock the rules
// read, the live modifier keys the restart reads, and the answer to the quit question. Keys,
// controllers' buttons and close requests arrive as events on the main window, which a source of
// input sees through InputWindow. The live source reads the platform; a recorded game's recorder
// and player (app/demo.h) take its place, the one writing down what the live source gave, the
// other giving it back.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/WEvent.h"
#include "platform/text/WString.h"
#include "platform/windows/WInput.h"

struct ProgramState;
class HighScoreWindow;

// The main window as a source of input sees it, and no more.
class InputWindow {
 public:
  // What a tap sees of the window's inputs, each before the game hears it: a key or a
  // controller's button (an event of KeyDown, KeyUp, ControllerDown or ControllerUp; true keeps
  // it from the game), a close request (before the quit question), a timer event (before its
  // step).
  struct Tap {
    std::function<bool(const WEventData&)> input;
    std::function<void()> close;
    std::function<void()> tick;
  };
  // Shows the window's inputs to `tap` for as long as it lives, before the taps added earlier.
  virtual void AddTap(std::weak_ptr<const Tap> tap) = 0;
  // Expires when the window object is deleted.
  virtual std::weak_ptr<const void> Life() const = 0;
  // Whether the window is still open (its native window lives).
  virtual bool IsOpen() const = 0;
  // A key or a controller's button to the game, past every tap, as if it had come in.
  virtual void Input(const WEventData& event) = 0;
  // The window closes once the current handler has returned (through the quit question).
  virtual void PostCloseRequest() = 0;
  // Whether the game runs: the window timer is armed.
  virtual bool Running() const = 0;
  // The options and the high scores, as a recorded game's header has them.
  virtual ProgramState& State() = 0;
  // The high-score window: whether it is open, its closing, its own closings, its hold.
  virtual HighScoreWindow& HighScores() = 0;

 protected:
  ~InputWindow() = default;
};

class ProgramInput {
 public:
  virtual ~ProgramInput() = default;
  // Called by the application once the main window exists, before its message loop runs: a
  // source that follows the window's inputs taps them here.
  virtual void MainWindowCreated(InputWindow& window) { (void)window; }
  // GameHost::GameClock: milliseconds since the program started.
  virtual std::int32_t GameClock() = 0;
  // What GameHost::ShiftAloneHeld tests: the state at the moment of the call.
  virtual WModifierState Modifiers() = 0;
  // The quit question: `ask` puts it to the player and gives the pressed button's name.
  virtual WString AnswerQuitQuestion(const std::function<WString()>& ask) = 0;
};

// The platform's clock, modifier state and message box; what the program uses unless told
// otherwise.
ProgramInput& LiveProgramInput();
