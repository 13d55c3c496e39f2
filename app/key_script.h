#pragma once
// The key script: what a game reads from outside, one event a line. Written by hand for the
// headless runner (its --keys file), and by the program itself as the body of a recorded game
// (app/demo.h), which the runner and the program play back.
//
//   TICK down CODE        a key goes down (virtual-key code 0 to 255), through the real dispatcher
//                         of the main window, whichever window has the keyboard
//   TICK up CODE          a key goes up
//   TICK pad down BUTTON  a game controller's button goes down, as the controllers together press
//                         it (platform/windows/WControllers.h): a, b, x, y, back, guide, start,
//                         lstick, rstick, lshoulder, rshoulder, or up, down, left, right (the
//                         d-pad's, which the left stick presses too); it goes to the window that
//                         has the keyboard, as a controller's does
//   TICK pad up BUTTON    it goes up
//   TICK mods LIST        the live modifier state from then on: a comma list of shift, ctrl, alt,
//                         lbutton, mbutton, rbutton, or none
//   TICK text WORD        WORD typed (UTF-8, one word: no blank in it), as the keyboard's or an input
//                         method's text; it goes where typed text goes, a text box with the focus
//   TICK scores-closed    the high-score window closes by its OK or its close box: the runner
//                         presses OK (the name typed is stored); a recorded game's player closes
//                         the window there
//   TICK close            a close request from outside the game's keys: the close box, the system
//                         menu, the window manager (Esc makes its own through the dispatcher)
//   TICK answer yes|no    the answer to the next quit question, whatever asked it
//   TICK clock MS READ    the clock the rules read: read number READ since start-up (0 is the
//                         first) gives MS, a signed 32-bit number, and so does every read after it
//                         until the next clock line
//   TICK end              the run ended before tick TICK; nothing may follow it
//
// An event is applied before tick TICK runs, or read inside it: TICK is a decimal number from 1,
// the number of the game step that the event comes before or falls in (the start-up's reads count
// to tick 1). Each field is one word; a line holds exactly the fields its kind has. Blank lines and
// lines whose first word starts with '#' are skipped; a line may end in CR LF. Events are applied
// in file order, so the ticks must never go down from one line to the next: a line that names an
// earlier tick than the line before it is an error rather than an event applied late. For the same
// reason the READ numbers of the clock lines must go up.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/WEvent.h"
#include "platform/windows/WInput.h"

struct KeyScriptEvent {
  enum class Kind { Down, Up, PadDown, PadUp, Mods, Text, ScoresClosed, Close, Answer, Clock, End };
  long tick = 0;
  Kind kind = Kind::Down;
  std::uint32_t code = 0;  // Down and Up only
  WModifierState mods;     // Mods only
  std::string text;        // Text only: the word, UTF-8
  bool yes = false;        // Answer only: yes quits, no goes on
  std::int32_t clockMs = 0;  // Clock only
  long read = 0;             // Clock only
  WControllerButton button = WControllerButton::A;  // PadDown and PadUp only
  friend bool operator==(const KeyScriptEvent&, const KeyScriptEvent&) = default;
};

// Reads a key script, appending its events; false with a message naming the line on the first bad
// line (the events before it are kept).
bool ParseKeyScript(std::istream& in, std::vector<KeyScriptEvent>& events, std::string& error);

// Appends the event as one line, with its line end, in the form ParseKeyScript reads back.
void AppendKeyScriptLine(std::string& out, const KeyScriptEvent& event);

// The name of a kind as the script spells it ("down", "pad", "clock", ...).
const char* KeyScriptKindName(KeyScriptEvent::Kind kind);
// A controller's button as the script spells it ("a", "start", "up", ...).
const char* KeyScriptButtonName(WControllerButton button);
