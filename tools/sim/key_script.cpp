/*
 * Turns the text of a key script into checked events, one line at a time. ParseKeyScript splits a
 * line into three words, compares the tick with that of the event before, and picks by the second
 * word which check the third must pass: ReadNumber for key codes, ParseMods for modifier lists,
 * PrintableUtf8 for typed text. An event is appended only once its whole line has passed.
 */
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
  // from_chars leaves the value alone when it fails, so the error test comes before the range
  // test; stopping short of the end refuses "12x".
  return fault == std::errc() && stop == end && value >= low && value <= high;
}

// Flags set earlier in mods are cleared first. "none" counts only as the whole list: "none,shift"
// fails. A refused list can leave some flags set, but the caller then drops the event.
bool ParseMods(std::string_view list, WModifierState& mods) {
  mods = WModifierState{};
  if (list == "none") return true;
  // Every item is a name: "shift,", ",shift" and "shift,,ctrl" are refused.
  for (;;) {
    // With "shift,ctrl" the comma is at 5, the item is "shift" and six characters go, leaving
    // "ctrl"; there find gives npos and substr takes the rest.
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

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without control
// characters: what a keyboard or an input method can commit.
bool PrintableUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned lead = byte(i);
    int length = 0;
    char32_t point = 0;
    if (lead < 0x80) length = 1, point = lead;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2, point = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, point = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, point = lead & 0x07;
    else return false;
    // A sequence cut off by the end of the text is refused before the loop below reads its
    // continuation bytes.
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
      point = point << 6 | (byte(i + k) & 0x3F);
    }
    // Smallest code point by length, to refuse overlong forms: E0 80 80 decodes to 0, under 0x800.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        point < 0x20 || point == 0x7F || (point >= 0x80 && point < 0xA0)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

bool ParseKeyScript(std::istream& in, std::vector<SimKeyEvent>& events, std::string& error) {
  std::string line;
  long lastTick = 1;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    // A blank CR LF line would otherwise have '\r' as its first character and be read as an event.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    // Made anew for each line, so fields its kind does not use keep their defaults.
    SimKeyEvent event;
    std::string tick, kind, value, rest;
    // The read into rest must fail: a fourth word makes the line an error.
    if (!(fields >> tick >> kind >> value) || (fields >> rest) ||
        !ReadNumber(tick, 1, std::numeric_limits<long>::max(), event.tick)) {
      error = where + "expected TICK down|up CODE or TICK mods LIST";
      return false;
    }
    // Equal ticks pass, so several events can share one tick.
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
    } else if (kind == "answer") {
      event.kind = SimKeyEvent::Kind::Answer;
      if (value != "yes" && value != "no") {
        error = where + "the answer is yes or no";
        return false;
      }
      event.code = value == "yes" ? 6 : 7;
    } else if (kind == "text") {
      event.kind = SimKeyEvent::Kind::Text;
      if (value.size() > kMaxTypedBytes || !PrintableUtf8(value)) {
        error = where + "typed text must be printable UTF-8 of at most " +
                std::to_string(kMaxTypedBytes) + " bytes";
        return false;
      }
      event.text = value;
    } else if (kind == "window") {
      if (value != "ok" && value != "close") {
        error = where + "a window event is ok or close";
        return false;
      }
      event.kind = value == "ok" ? SimKeyEvent::Kind::WindowOk : SimKeyEvent::Kind::WindowClose;
    } else if (kind == "scores") {
      if (value != "zero") {
        error = where + "the scores event is: scores zero";
        return false;
      }
      event.kind = SimKeyEvent::Kind::ScoresZero;
    } else {
      error = where + "unknown event '" + kind + "'";
      return false;
    }
    lastTick = event.tick;
    events.push_back(event);
  }
  return true;
}
