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
// The run's memory does not grow with its length: the records that the headless backend keeps for
// tests are let go as it runs.
//
// The key script is described in key_script.h. A tick number counts game steps; while the game
// is paused no step runs, so the events that follow a pause are applied in order until the timer
// runs again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows/WInput.h"
#include "tools/sim/key_script.h"

struct ProgramState;

struct SimOptions {
  long ticks = 0;
  std::int64_t clockMs = 0;
  int intervalMs = 10;
  bool flash = true;
  std::uint32_t fourthScore = 300;
  std::string framesDir;  // one PPM per tick when set
  bool checkRanges = false;  // the run breaks off at the first tick that leaves a range broken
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
  std::string error;   // why the run broke off (a frame that could not be written, a broken
                       // range), or empty
};

// Runs the simulation; `observe` sees the program after every tick.
SimResult RunSimulation(const SimOptions& options, const std::vector<SimKeyEvent>& events,
                        const std::function<void(const SimTick&)>& observe);

// The world after a tick as one JSON object (no line end).
void AppendWorldJson(std::string& out, const SimTick& tick);
