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
// Key script, one event a line (blank lines and lines starting with '#' are skipped; a line may
// end in CR LF):
//   TICK down CODE     a key goes down (virtual-key code), through the real dispatcher
//   TICK up CODE       a key goes up
//   TICK mods LIST     the live modifier state from then on: a comma list of shift, ctrl, alt,
//                      lbutton, mbutton, rbutton, or none
// Events are applied, in file order, before tick TICK runs. A tick number counts game steps; while
// the game is paused no step runs, so the events that follow a pause are applied in order until
// the timer runs again.

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/windows/WInput.h"

struct ProgramState;

struct SimOptions {
  long ticks = 0;
  std::int64_t clockMs = 0;
  int intervalMs = 10;
  bool flash = true;
  std::uint32_t fourthScore = 300;
  std::string framesDir;  // one PPM per tick when set
};

struct SimKeyEvent {
  enum class Kind { Down, Up, Mods };
  long tick = 0;
  Kind kind = Kind::Down;
  std::uint32_t code = 0;
  WModifierState mods;
};

// Reads a key script; false with a message naming the line on the first bad line.
bool ParseKeyScript(std::istream& in, std::vector<SimKeyEvent>& events, std::string& error);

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
  std::string error;   // why the run broke off (a frame that could not be written), or empty
};

// Runs the simulation; `observe` sees the program after every tick.
SimResult RunSimulation(const SimOptions& options, const std::vector<SimKeyEvent>& events,
                        const std::function<void(const SimTick&)>& observe);

// The world after a tick as one JSON object (no line end).
void AppendWorldJson(std::string& out, const SimTick& tick);
