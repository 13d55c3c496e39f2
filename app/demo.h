#pragma once
// Recorded games. A demo is everything a game read from outside while it ran, so that playing it
// back gives the same world, tick for tick: the options that matter as they stood when the first
// input came, and then in the key script's lines (app/key_script.h) each key and close request
// with the tick it came before, each answer to the quit question, the modifier state the restart
// read and the clock wherever the rules read it. `sorakage --record FILE` writes one when the
// program ends; `sorakage --playdemo FILE` plays it in the window and `sorakage-sim --demo FILE`
// headless.
//
// The file is the key script with a header line in front:
//
//   # sorakage demo 1 version=0.1 clock=1234 interval=10 flash=on fourth=300 keys=38,40,37,39,90
//   1 down 13
//   1 up 13
//   1 clock 1236 1
//   2 clock 1246 2
//   ...
//   812 down 27
//   812 answer yes
//   812 end
//
// "demo 1" is the format; `version` the program that recorded it, which alone plays it back, since
// any change to the rules changes what the same input makes of the world. `clock` is the clock's
// first read (the star field's, at start-up); every later read that gave another value has a
// clock line with its read number. `interval` is the tick interval as the settings file gave it
// (any byte), `flash` the screen-flash switch, `fourth` the lowest high score (the bar a new entry
// must pass), `keys` the five bindings: up, down, left, right, shot.
//
// Recorder and player sit where the input comes in, and nowhere else: the program's ProgramInput
// (app/program_input.h) for the clock, the modifiers and the quit answer, and handlers of their own
// on the main window and its timer for the keys, the close requests and the count of ticks. The
// game's code does not know it is being recorded or played.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "app/program_input.h"
#include "game/world.h"

struct DemoHeader {
  std::string version;  // of the program that recorded it
  std::int32_t clockMs = 0;
  std::uint8_t tickInterval = 10;
  bool screenFlash = true;
  std::uint32_t fourthScore = 300;
  KeyBindings bindings;
  friend bool operator==(const DemoHeader&, const DemoHeader&) = default;
};

struct Demo {
  DemoHeader header;
  std::vector<KeyScriptEvent> events;  // in file order; the last is the end line
  friend bool operator==(const Demo&, const Demo&) = default;
};

// This program's version, as demos carry it.
const char* DemoProgramVersion();

// The whole file: the header line, then one line an event.
std::string WriteDemo(const Demo& demo);

// Reads a demo; false with a message when it is not a demo, is one of another format or program
// version, or is damaged (a bad header or line, no end line). `in` must be able to seek back to
// its start.
bool ReadDemo(std::istream& in, Demo& demo, std::string& error);

class Form1;
struct DemoWindowTap;

// Records what the program reads while it runs: set it as the program's input before the
// application starts. It passes every read on to `source` and keeps what it gave.
class DemoRecorder final : public ProgramInput {
 public:
  explicit DemoRecorder(ProgramInput& source = LiveProgramInput());
  ~DemoRecorder() override;

  void MainWindowCreated(Form1& form) override;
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
// close requests, answers, modifiers and clock, each where the recording had it. The keys of the
// keyboard do nothing meanwhile, but Esc, which asks to quit as always; the close box asks too.
// The end of the demo closes the window, as the recorded game ended.
class DemoPlayer final : public ProgramInput {
 public:
  explicit DemoPlayer(Demo demo);
  ~DemoPlayer() override;

  void MainWindowCreated(Form1& form) override;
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
  bool injecting_ = false;
  bool questionFromDemo_ = false;
  std::size_t closePostedFor_ = static_cast<std::size_t>(-1);
  bool finished_ = false;
  std::string error_;
};
