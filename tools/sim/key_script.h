#pragma once
// The runner's key script: one event a line, read from a file the user writes by hand.
//
//   TICK down CODE     a key goes down (virtual-key code 0 to 255), through the real dispatcher
//   TICK up CODE       a key goes up
//   TICK mods LIST     the live modifier state from then on: a comma list of shift, ctrl, alt,
//                      lbutton, mbutton, rbutton, or none
//
// TICK is a decimal number from 1; each field is one word and a line holds exactly three. Blank
// lines and lines whose first word starts with '#' are skipped; a line may end in CR LF. The events
// are applied in file order, each before its tick runs, so the ticks must never go down from one
// line to the next: a line that names an earlier tick than the line before it is an error rather
// than an event applied late.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/windows/WInput.h"

struct SimKeyEvent {
  enum class Kind { Down, Up, Mods };
  long tick = 0;
  Kind kind = Kind::Down;
  std::uint32_t code = 0;  // Down and Up only
  WModifierState mods;     // Mods only
  friend bool operator==(const SimKeyEvent&, const SimKeyEvent&) = default;
};

// Reads a key script, appending its events; false with a message naming the line on the first bad
// line (the events before it are kept).
bool ParseKeyScript(std::istream& in, std::vector<SimKeyEvent>& events, std::string& error);
