#include "tools/sim/key_script.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

namespace {

// The whole word as a decimal number from `low` to `high`; no sign, no trailing bytes.
bool ReadNumber(std::string_view word, long low, long high, long& value) {
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  return fault == std::errc() && stop == end && value >= low && value <= high;
}

bool ParseMods(std::string_view list, WModifierState& mods) {
  mods = WModifierState{};
  if (list == "none") return true;
  // Every item is a name: "shift,", ",shift" and "shift,,ctrl" are refused.
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    if (item == "shift") mods.shift = true;
    else if (item == "ctrl") mods.ctrl = true;
    else if (item == "alt") mods.alt = true;
    else if (item == "lbutton") mods.leftButton = true;
    else if (item == "mbutton") mods.middleButton = true;
    else if (item == "rbutton") mods.rightButton = true;
    else return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

bool ParseKeyScript(std::istream& in, std::vector<SimKeyEvent>& events, std::string& error) {
  std::string line;
  long lastTick = 1;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    SimKeyEvent event;
    std::string tick, kind, value, rest;
    if (!(fields >> tick >> kind >> value) || (fields >> rest) ||
        !ReadNumber(tick, 1, std::numeric_limits<long>::max(), event.tick)) {
      error = where + "expected TICK down|up CODE or TICK mods LIST";
      return false;
    }
    if (event.tick < lastTick) {
      error = where + "tick " + std::to_string(event.tick) + " comes after tick " +
              std::to_string(lastTick) + "; the ticks must not go down";
      return false;
    }
    if (kind == "down" || kind == "up") {
      event.kind = kind == "down" ? SimKeyEvent::Kind::Down : SimKeyEvent::Kind::Up;
      long code = 0;
      if (!ReadNumber(value, 0, 255, code)) {
        error = where + "key code must be 0 to 255";
        return false;
      }
      event.code = static_cast<std::uint32_t>(code);
    } else if (kind == "mods") {
      event.kind = SimKeyEvent::Kind::Mods;
      if (!ParseMods(value, event.mods)) {
        error = where + "modifiers are a comma list of shift, ctrl, alt, lbutton, mbutton, rbutton or none";
        return false;
      }
    } else {
      error = where + "unknown event '" + kind + "'";
      return false;
    }
    lastTick = event.tick;
    events.push_back(event);
  }
  return true;
}
