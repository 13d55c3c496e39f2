// The key-script reader, the body of the runner's key files and of recorded games. Whatever the
// bytes, it either reads every line or names the first bad one; the events it gives are in tick
// order, of a known kind with fields that fit it, clock reads going up and nothing after an end,
// and read back the same when written out again, by the writer here and by the library's own,
// which must agree byte for byte.

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_script.h"
#include "fuzz/fuzz_support.h"

namespace {

using Kind = KeyScriptEvent::Kind;

// The names go out in this fixed order because the result has to match the library's own writer
// byte for byte. Shift and alt together give "shift,alt", and no modifier at all gives "none", so
// the field is never empty.
std::string ModsList(const WModifierState& mods) {
  std::string list;
  auto add = [&list](bool on, const char* name) {
    if (!on) return;
    if (!list.empty()) list += ',';
    list += name;
  };
  add(mods.shift, "shift");
  add(mods.ctrl, "ctrl");
  add(mods.alt, "alt");
  add(mods.leftButton, "lbutton");
  add(mods.middleButton, "mbutton");
  add(mods.rightButton, "rbutton");
  return list.empty() ? "none" : list;
}

// The controller's buttons in the order of WControllerButton, as the script spells them.
constexpr const char* kButtons[] = {"a",      "b",         "x",         "y",  "back",
                                    "guide",  "start",     "lstick",    "rstick",
                                    "lshoulder", "rshoulder", "up", "down", "left", "right"};
// Write indexes the table by the enum's value, so a button added without a spelling stops the
// build here instead of reading past the end. The assertion covers the count only, not the order.
static_assert(std::size(kButtons) == kControllerButtonCount);

// One line for each event: the tick, the word for the kind, then its fields, with single spaces
// between. It does not call AppendKeyScriptLine, so a slip there that the reader would still
// accept shows up as a difference in bytes. The button must already be in range, which the target
// checks before it gets here.
std::string Write(const std::vector<KeyScriptEvent>& events) {
  std::string text;
  for (const KeyScriptEvent& event : events) {
    text += std::to_string(event.tick);
    switch (event.kind) {
      case Kind::Down: text += " down " + std::to_string(event.code); break;
      case Kind::Up: text += " up " + std::to_string(event.code); break;
      case Kind::PadDown: text += std::string(" pad down ") + kButtons[static_cast<int>(event.button)]; break;
      case Kind::PadUp: text += std::string(" pad up ") + kButtons[static_cast<int>(event.button)]; break;
      case Kind::Mods: text += " mods " + ModsList(event.mods); break;
      case Kind::Text: text += " text " + event.text; break;
      case Kind::ScoresClosed: text += " scores-closed"; break;
      case Kind::Close: text += " close"; break;
      case Kind::Answer: text += event.yes ? " answer yes" : " answer no"; break;
      // The milliseconds come before the read number, as in "1 clock 1244 2".
      case Kind::Clock:
        text += " clock " + std::to_string(event.clockMs) + " " + std::to_string(event.read);
        break;
      case Kind::End: text += " end"; break;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Text(data, size));
  std::istringstream in(text);
  std::vector<KeyScriptEvent> events;
  std::string error;
  const bool ok = ParseKeyScript(in, events, error);

  FUZZ_CHECK(ok == error.empty());
  // rfind with position 0 can match only at the start, so this tests for the prefix without
  // searching the whole message.
  FUZZ_CHECK(ok || error.rfind("line ", 0) == 0);
  // Starting at 1 makes the first check demand a tick of at least 1. Later events may share a tick
  // but not go back.
  long lastTick = 1;
  // Starting at -1 lets the first clock read be number 0. After that each must be strictly higher,
  // whatever other events stand between.
  long lastRead = -1;
  // This runs after a failed parse too, so the events it leaves behind have to keep the same
  // rules.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const KeyScriptEvent& event = events[i];
    FUZZ_CHECK(event.tick >= lastTick);
    lastTick = event.tick;
    // Only the tick and the kind are set. Each case below copies in the fields its kind uses and
    // compares the whole event, so a value left in a field that belongs to another kind aborts.
    const KeyScriptEvent bare{event.tick, event.kind};
    switch (event.kind) {
      case Kind::Down:
      case Kind::Up:
        FUZZ_CHECK(event.code <= 255);
        FUZZ_CHECK((KeyScriptEvent{event.tick, event.kind, event.code}) == event);
        break;
      case Kind::PadDown:
      case Kind::PadUp: {
        FUZZ_CHECK(static_cast<int>(event.button) >= 0 &&
                   static_cast<int>(event.button) < kControllerButtonCount);
        KeyScriptEvent expected = bare;
        expected.button = event.button;
        FUZZ_CHECK(expected == event);
        break;
      }
      case Kind::Mods: {
        KeyScriptEvent expected = bare;
        expected.mods = event.mods;
        FUZZ_CHECK(expected == event);
        break;
      }
      case Kind::Answer: {
        KeyScriptEvent expected = bare;
        expected.yes = event.yes;
        FUZZ_CHECK(expected == event);
        break;
      }
      case Kind::Text: {
        KeyScriptEvent expected = bare;
        expected.text = event.text;
        FUZZ_CHECK(expected == event);
        // Write puts the text out as it is, as the last word of the line; a blank or a line break
        // in it would split it, and an empty one would leave the field out.
        FUZZ_CHECK(!event.text.empty() && event.text.find_first_of(" \t\n\r") == std::string::npos);
        break;
      }
      case Kind::Clock: {
        FUZZ_CHECK(event.read > lastRead);
        lastRead = event.read;
        KeyScriptEvent expected = bare;
        expected.clockMs = event.clockMs;
        expected.read = event.read;
        FUZZ_CHECK(expected == event);
        break;
      }
      case Kind::End:
        // An end must be the last event. It then shares the check below, since it carries no
        // fields either.
        FUZZ_CHECK(i + 1 == events.size());
        [[fallthrough]];
      case Kind::ScoresClosed:
      case Kind::Close:
        FUZZ_CHECK(bare == event);
        break;
      default:
        // A string literal is never null, so the negation is false and this aborts, with the words
        // in the message.
        FUZZ_CHECK(!"an event of no known kind");
    }
  }

  const std::string written = Write(events);
  std::string library;
  for (const KeyScriptEvent& event : events) AppendKeyScriptLine(library, event);
  FUZZ_CHECK(library == written);
  std::istringstream again(written);
  std::vector<KeyScriptEvent> reread;
  std::string rereadError;
  // Even when the input had a bad line, the events taken from it must form a script that reads in
  // full.
  FUZZ_CHECK(ParseKeyScript(again, reread, rereadError));
  FUZZ_CHECK(reread == events);
  return 0;
}
