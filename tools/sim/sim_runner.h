#pragma once
// The headless runner: plays the real program on the headless backend for a number of ticks from
// a given clock and interval, with keys from a script, and reports the world after every tick.
//
// The clock reads `clockMs` through start-up, so the star field and the first game are both seeded
// with it; a Return pressed at that moment starts the first game, so tick 1 runs at clock +
// interval and every later tick one armed interval after the one before. The interval is any
// byte, as the settings file may hold it; one under 10 ms (0 among them, where F5 wraps from 246)
// runs at 10 ms, as the window timer does. The clock stands still within a tick.
//
// The key script is described in app/key_script.h. A tick number counts game steps; while the
// game is paused no step runs, so the events that follow a pause are applied in order until the
// timer runs again. A close line is a close request, an answer line answers the next quit question
// (without one the question takes its default, Yes); clock and end lines belong to recorded games.
// Pad lines press the buttons of a controller that the first of them plugs in, through the
// platform like a real one's: to the window with the keyboard.
//
// The run's memory does not grow with its length: the records that the headless backend keeps for
// tests are let go as it runs.
//
// A recorded game (app/demo.h) is played instead of all that: its header gives the clock through
// start-up, the interval, the flash switch, the fourth score and the bindings, and its lines every
// input, so that the run makes the world the recorded one made, tick for tick.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows/WInput.h"
#include "app/key_script.h"

struct Demo;
class DemoRecorder;
struct ProgramState;

struct SimOptions {
  long ticks = 0;
  std::int64_t clockMs = 0;
  int intervalMs = 10;
  bool flash = true;
  std::uint32_t fourthScore = 300;
  std::string framesDir;  // one PPM per tick when set
  std::string lastFrameFile;  // when set, a PPM of the frame as the run leaves it
  // Plays this demo instead of the options above and the key script; the run ends where the
  // recording did, or after `ticks` if that comes first.
  const Demo* demo = nullptr;
  // Writes the run down as a demo while it plays.
  DemoRecorder* recorder = nullptr;
  bool checkRanges = false;  // the run breaks off at the first tick that leaves a range broken
  // When not 0, every score of the high-score table is set to 0 (the names stay) before every
  // tick whose number it divides, as from a SCORE.DAT of zeros: deaths with points qualify again,
  // which in a long run would otherwise grow rare as the table fills with its best.
  long zeroScoresEvery = 0;
};

struct SimTick {
  long tick;
  std::int64_t clockMs;
  const ProgramState& state;
  const std::string& captionUtf8;
};

struct SimResult {
  long ticks = 0;      // less than asked when the game stopped for good: paused with no events
                       // left, or the window closed (Esc answered Yes)
  bool started = false;
  bool stalled = false;  // the timer never fired with nothing else pending: the runner's own fault
  std::string error;   // why the run broke off (a frame that could not be written, a demo that
                       // went out of step, a broken range), or empty
};

// Runs the simulation; `observe` sees the program after every tick.
SimResult RunSimulation(const SimOptions& options, const std::vector<KeyScriptEvent>& events,
                        const std::function<void(const SimTick&)>& observe);

// The world after a tick as one JSON object (no line end).
void AppendWorldJson(std::string& out, const SimTick& tick);
