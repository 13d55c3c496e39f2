// The runner's key-script reader. Whatever the bytes, it either reads every line or names the first
// bad one; the events it gives are in tick order, of a known kind with a code that fits a byte (a
// message-box answer: Yes or No), typed text that is one word of printable UTF-8 within its limit,
// and read back the same when written out again.

#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/sim/key_script.h"

namespace {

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

std::string Write(const std::vector<SimKeyEvent>& events) {
  std::string text;
  for (const SimKeyEvent& event : events) {
    text += std::to_string(event.tick);
    switch (event.kind) {
      case SimKeyEvent::Kind::Down: text += " down " + std::to_string(event.code); break;
      case SimKeyEvent::Kind::Up: text += " up " + std::to_string(event.code); break;
      case SimKeyEvent::Kind::Mods: text += " mods " + ModsList(event.mods); break;
      case SimKeyEvent::Kind::Answer: text += event.code == 6 ? " answer yes" : " answer no"; break;
      case SimKeyEvent::Kind::Text: text += " text " + event.text; break;
      case SimKeyEvent::Kind::WindowOk: text += " window ok"; break;
      case SimKeyEvent::Kind::WindowClose: text += " window close"; break;
      case SimKeyEvent::Kind::ScoresZero: text += " scores zero"; break;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Text(data, size));
  std::istringstream in(text);
  std::vector<SimKeyEvent> events;
  std::string error;
  const bool ok = ParseKeyScript(in, events, error);

  FUZZ_CHECK(ok == error.empty());
  FUZZ_CHECK(ok || error.rfind("line ", 0) == 0);
  long lastTick = 1;
  for (const SimKeyEvent& event : events) {
    FUZZ_CHECK(event.tick >= lastTick);
    lastTick = event.tick;
    FUZZ_CHECK(event.kind == SimKeyEvent::Kind::Mods || event.mods == WModifierState{});
    FUZZ_CHECK(event.kind == SimKeyEvent::Kind::Text || event.text.empty());
    switch (event.kind) {
      case SimKeyEvent::Kind::Down:
      case SimKeyEvent::Kind::Up:
        FUZZ_CHECK(event.code <= 255);
        break;
      case SimKeyEvent::Kind::Answer:
        FUZZ_CHECK(event.code == 6 || event.code == 7);
        break;
      case SimKeyEvent::Kind::Text:
        FUZZ_CHECK(!event.text.empty() && event.text.size() <= kMaxTypedBytes);
        for (const unsigned char c : event.text) FUZZ_CHECK(c > 0x20 && c != 0x7F && c != 0xC0 && c != 0xC1 && c < 0xF5);
        FUZZ_CHECK(event.code == 0);
        break;
      case SimKeyEvent::Kind::Mods:
      case SimKeyEvent::Kind::WindowOk:
      case SimKeyEvent::Kind::WindowClose:
      case SimKeyEvent::Kind::ScoresZero:
        FUZZ_CHECK(event.code == 0);
        break;
      default:
        FUZZ_CHECK(!"an event of no known kind");
    }
  }

  std::istringstream again(Write(events));
  std::vector<SimKeyEvent> reread;
  std::string rereadError;
  FUZZ_CHECK(ParseKeyScript(again, reread, rereadError));
  FUZZ_CHECK(reread == events);
  return 0;
}
