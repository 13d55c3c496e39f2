#pragma once
// Recorded games. A demo is everything a game read from outside while it ran, so that playing it
// back gives the same world, tick for tick: the options that matter as they stood when the first
// input came, and then each key, controller button and close request with the tick it came
// before, each answer to the quit question, each closing of the high-score window by its own OK
// or close box (which lifts the hold on the restart; the name typed is not kept: a playback saves
// nothing), the modifier state the restart read and the clock wherever the rules read it.
// `sorakage --record FILE` writes one when the program ends; `sorakage --playdemo FILE` plays it
// in the window and `sorakage-sim --demo FILE` headless. Its file is app/demo_file.h.
//
// Recorder and player sit where the input comes in, and nowhere else: the program's ProgramInput
// (app/program_input.h) for the clock, the modifiers and the quit answer, and a tap of their own on
// the main window (InputWindow) for the keys, the controllers' buttons, the close requests and the
// count of ticks. The game's code does not know it is being recorded or played. A controller's
// button is kept as the main window heard it, before it stands for a key: played back, it presses
// the key its button stands for then, as it did. The recorder is demo_recorder.cpp, the player
// demo_player.cpp, and their tap on the main window demo_tap.h: a new input to keep is a line of
// the key script and a case of the tap, not a change to the window.

#include <memory>
#include <string>

#include "app/demo_file.h"
#include "app/program_input.h"

struct DemoWindowTap;

// Records what the program reads while it runs: set it as the program's input before the
// application starts. It passes every read on to `source` and keeps what it gave.
class DemoRecorder final : public ProgramInput {
 public:
  explicit DemoRecorder(ProgramInput& source = LiveProgramInput());
  ~DemoRecorder() override;

  void MainWindowCreated(InputWindow& window) override;
  std::int32_t GameClock() override;
  WModifierState Modifiers() override;
  WString AnswerQuitQuestion(const std::function<WString()>& ask) override;

  // The demo of the run so far, closed with its end line.
  Demo Recording() const;

 private:
  long Tick() const;

  ProgramInput& source_;
  std::unique_ptr<DemoWindowTap> tap_;
  Demo demo_;
  bool headerTaken_ = false;
  long reads_ = 0;
  std::int32_t lastClock_ = 0;
  WModifierState lastMods_;
};

// Plays a demo back: set it as the program's input before the application starts. Once the main
// window exists it takes the options from the header and then gives the program the demo's keys,
// controllers' buttons, close requests, answers, modifiers and clock, each where the recording had
// it. The keys of the keyboard and the controllers' buttons do nothing meanwhile, but Esc and Back,
// which ask to quit as always; the close box asks too.
// The end of the demo closes the window, as the recorded game ended; a quit answered Yes must come
// right before the end line, at its tick, or the demo is out of step.
class DemoPlayer final : public ProgramInput {
 public:
  explicit DemoPlayer(Demo demo);
  ~DemoPlayer() override;

  void MainWindowCreated(InputWindow& window) override;
  std::int32_t GameClock() override;
  WModifierState Modifiers() override;
  WString AnswerQuitQuestion(const std::function<WString()>& ask) override;

  // The end line was reached.
  bool Finished() const { return finished_; }
  // Why the playback broke off, or empty: the game asked for what the demo does not have where
  // it has it, as when the rules of the program that recorded it differ from these.
  const std::string& Error() const { return error_; }

 private:
  const KeyScriptEvent* Head() const;
  long Tick() const;
  void TickStarts();
  void InjectNext();
  void OutOfStep(const std::string& what);
  void EndPlayback();

  Demo demo_;
  std::unique_ptr<DemoWindowTap> tap_;
  std::size_t next_ = 0;
  long reads_ = 0;
  std::int32_t clock_ = 0;
  WModifierState mods_;
  bool questionFromDemo_ = false;
  std::size_t closePostedFor_ = static_cast<std::size_t>(-1);
  bool finished_ = false;
  std::string error_;
};
