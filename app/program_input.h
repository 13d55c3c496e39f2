#pragma once
// What the program reads from outside while it runs, apart from its files: the clock the rules
// read, the live modifier keys the restart reads, and the answer to the quit question. Keys and
// close requests arrive as events on the main window. The live source reads the platform; a
// recorded game's recorder and player (app/demo.h) take its place, the one writing down what the
// live source gave, the other giving it back.

#include <cstdint>
#include <functional>

#include "platform/text/WString.h"
#include "platform/windows/WInput.h"

class Form1;

class ProgramInput {
 public:
  virtual ~ProgramInput() = default;
  // Called by the application once the main window exists, before its message loop runs: a
  // source that follows the window's events attaches to them here.
  virtual void MainWindowCreated(Form1& form) { (void)form; }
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
