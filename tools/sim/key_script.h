#pragma once
// The runner's key script: one event a line, read from a file the user writes by hand.
//
//   TICK down CODE     a key goes down (virtual-key code 0 to 255), through the real dispatcher
//   TICK up CODE       a key goes up
//   TICK mods LIST     the live modifier state from then on: a comma list of shift, ctrl, alt,
//                      lbutton, mbutton, rbutton, or none
//   TICK answer yes|no the answer of the next message box (the quit question); without one a box
//                      answers its default button
//   TICK text WORD     WORD (printable UTF-8, at most 64 bytes) typed into the high-score window
//   TICK window ok     a click on the high-score window's OK button
//   TICK window close  a click on the high-score window's close box
//   TICK scores zero   every score of the high-score table set to 0 (the names stay), as from a
//                      SCORE.DAT of zeros: the next deaths with points qualify again, which in a
//                      long run would otherwise grow rare as the table fills with its best
//
// Typed text and the window's clicks are dropped while no high-score window is open.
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
  enum class Kind { Down, Up, Mods, Answer, Text, WindowOk, WindowClose, ScoresZero };
  long tick = 0;
  Kind kind = Kind::Down;
  std::uint32_t code = 0;  // Down and Up: the key; Answer: the button (6 Yes, 7 No)
  WModifierState mods;     // Mods only
  std::string text;        // Text only
  friend bool operator==(const SimKeyEvent&, const SimKeyEvent&) = default;
};

constexpr std::size_t kMaxTypedBytes = 64;

// Reads a key script, appending its events; false with a message naming the line on the first bad
// line (the events before it are kept).
bool ParseKeyScript(std::istream& in, std::vector<SimKeyEvent>& events, std::string& error);
