#pragma once
// The file of a recorded game (app/demo.h): a header line, then the key script (app/key_script.h).
//
//   # sorakage demo 1 version=0.1 clock=1234 interval=10 flash=on fourth=300 keys=38,40,37,39,90
//   1 down 13
//   1 up 13
//   1 clock 1236 1
//   2 clock 1246 2
//   ...
//   812 down 27
//   812 close
//   812 answer yes
//   812 end
//
// "demo 1" is the format; `version` the program that recorded it, which alone plays it back, since
// any change to the rules changes what the same input makes of the world. `clock` is the clock's
// first read (the star field's, at start-up), 0 to 2^31 - 1 milliseconds since the program
// started; every later read that gave another value has a clock line with its read number (those
// may be any signed 32-bit value: the clock wraps after 24.8 days). `interval` is the tick interval as the settings file gave it
// (any byte), `flash` the screen-flash switch, `fourth` the lowest high score (the bar a new entry
// must pass), `keys` the five bindings: up, down, left, right, shot. The fields may come in any
// order; each must be there once. Standing alone, without the game, it can be tested and fuzzed.
//
// The program (--playdemo) and the headless runner (--demo) read a demo through ReadDemoFile and
// nothing else, so that a demo one of them refuses the other refuses too, with the same message;
// both then end with exit code 2.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "game/world.h"

struct DemoHeader {
  std::string version;  // of the program that recorded it
  std::int32_t clockMs = 0;
  std::uint8_t tickInterval = 10;
  bool screenFlash = true;
  std::uint32_t fourthScore = 300;
  KeyBindings bindings;
  friend bool operator==(const DemoHeader& a, const DemoHeader& b) {
    return a.version == b.version && a.clockMs == b.clockMs && a.tickInterval == b.tickInterval &&
           a.screenFlash == b.screenFlash && a.fourthScore == b.fourthScore &&
           a.bindings.keys == b.bindings.keys;
  }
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

// Reads a demo; false with a message naming the line when it is not a demo, is one of another
// format or program version, or is damaged (a bad header or line, a header value out of its range,
// no end line). `in` must be able to seek back to its start.
bool ReadDemo(std::istream& in, Demo& demo, std::string& error);

// ReadDemo of the file at `path`; false with a message when it cannot be opened either.
bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error);
