/*
 * Reads and writes the key script. The parser takes one line at a time: it splits it into words,
 * finds the kind in a table that also gives the word count, checks the order against the lines
 * before, then reads the fields that kind has. The writer uses the same name tables, so both
 * directions spell kinds and buttons alike. A new kind needs a table entry and a case in both
 * switches.
 */
#include "app/key_script.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

namespace {

using Kind = KeyScriptEvent::Kind;

// The whole word as a decimal number from `low` to `high`; no plus sign, no trailing bytes.
bool ReadNumber(std::string_view word, long low, long high, long& value) {
  // from_chars reports overflow as a fault and stops at the first byte that is no digit, so "12x"
  // fails the end check. The value may be written even when the range refuses it: "300" against 0
  // to 255 leaves 300 behind, so callers use it only after true.
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  return fault == std::errc() && stop == end && value >= low && value <= high;
}

bool ParseMods(std::string_view list, WModifierState& mods) {
  // Starting from an empty state makes the line the whole modifier state, not a change to the last
  // one.
  mods = WModifierState{};
  // "none" counts only alone; "shift,none" falls through to the names and is refused.
  if (list == "none") return true;
  // Every item is a name: "shift,", ",shift" and "shift,,ctrl" are refused.
  for (;;) {
    const std::size_t comma = list.find(',');
    // For "shift,ctrl" the comma is at 5: the item is "shift", six bytes are dropped and "ctrl" is
    // left. Without a comma, substr takes the whole rest. A name given twice is accepted and
    // changes nothing.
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

void AppendMods(std::string& out, const WModifierState& mods) {
  // The string already holds the tick and the kind, so commas and "none" are judged from where the
  // list starts. Names come in a fixed order: "alt,shift" read in is written back as "shift,alt".
  const std::size_t start = out.size();
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (out.size() != start) out += ',';
    out += name;
  };
  add(mods.shift, "shift");
  add(mods.ctrl, "ctrl");
  add(mods.alt, "alt");
  add(mods.leftButton, "lbutton");
  add(mods.middleButton, "mbutton");
  add(mods.rightButton, "rbutton");
  if (out.size() == start) out += "none";
}

// In the order of WControllerButton.
constexpr const char* kButtonNames[kControllerButtonCount] = {
    "a",      "b",      "x",         "y",         "back", "guide", "start", "lstick",
    "rstick", "lshoulder", "rshoulder", "up", "down", "left", "right",
};

bool ParseButton(std::string_view name, WControllerButton& button) {
  // The index is the enum value, so a name moved in the table would silently give another button.
  // Spelling must match exactly, lower case included.
  for (int i = 0; i < kControllerButtonCount; ++i) {
    if (name == kButtonNames[i]) {
      button = static_cast<WControllerButton>(i);
      return true;
    }
  }
  return false;
}

// "pad" stands here twice. A search by name stops at the PadDown entry, and the parser then sets
// the kind from the third word, so both entries must keep the same word count. A search by kind
// tells them apart.
constexpr struct {
  Kind kind;
  const char* name;
  std::size_t words;  // the tick and the kind included
} kKinds[] = {
    {Kind::Down, "down", 3},   {Kind::Up, "up", 3},
    {Kind::PadDown, "pad", 4}, {Kind::PadUp, "pad", 4},     {Kind::Mods, "mods", 3},
    {Kind::Text, "text", 3},   {Kind::ScoresClosed, "scores-closed", 2},
    {Kind::Close, "close", 2}, {Kind::Answer, "answer", 3}, {Kind::Clock, "clock", 4},
    {Kind::End, "end", 2},
};

constexpr const char* kForms =
    "expected TICK down|up CODE, TICK pad down|up BUTTON, TICK mods LIST, TICK text WORD, TICK scores-closed, TICK close, "
    "TICK answer yes|no, TICK clock MS READ or TICK end";

}  // namespace

const char* KeyScriptKindName(Kind kind) {
  for (const auto& entry : kKinds) {
    if (entry.kind == kind) return entry.name;
  }
  return "?";
}

const char* KeyScriptButtonName(WControllerButton button) {
  // Indexes the table unchecked: the button must be one of the kControllerButtonCount named ones.
  return kButtonNames[static_cast<int>(button)];
}

// The order checks start afresh with each call and do not look at events already in the list. On
// failure the bad line adds nothing, because an event is appended only after all its checks.
bool ParseKeyScript(std::istream& in, std::vector<KeyScriptEvent>& events, std::string& error) {
  std::string line;
  long lastTick = 1;
  // One below the lowest read number, so that read 0 passes the check for rising reads.
  long lastRead = -1;
  bool ended = false;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    // Taken off before the blank test: in a file with CR LF ends an empty line would otherwise
    // seem to hold a word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;

    std::istringstream fields(line);
    std::vector<std::string> words;
    // One word more than the longest form is enough to tell a line that is too long.
    for (std::string word; words.size() < 5 && fields >> word;) words.push_back(word);
    // Made anew for each line, so fields that its kind does not use keep their defaults and events
    // compare equal by what the line said.
    KeyScriptEvent event;
    const auto known = words.size() >= 2 ? std::find_if(std::begin(kKinds), std::end(kKinds),
                                                         [&](const auto& entry) {
                                                           return words[1] == entry.name;
                                                         })
                                         : std::end(kKinds);
    // This message needs a good tick: "5 jump" is told that 'jump' is unknown, while "x jump" gets
    // the list of forms below.
    if (words.size() >= 2 && known == std::end(kKinds) &&
        ReadNumber(words[0], 1, std::numeric_limits<long>::max(), event.tick)) {
      error = where + "unknown event '" + words[1] + "'";
      return false;
    }
    // The test for an unknown kind must come first, since the word count is read through the found
    // entry.
    if (known == std::end(kKinds) || words.size() != known->words ||
        !ReadNumber(words[0], 1, std::numeric_limits<long>::max(), event.tick)) {
      error = where + kForms;
      return false;
    }
    // A second end line is refused here too; blank lines and comments were skipped earlier and may
    // still follow.
    if (ended) {
      error = where + "an event after the end line";
      return false;
    }
    // Equal ticks are fine, as several events can belong to one step: 3, 3, 5 passes, while a 3
    // after the 5 is refused.
    if (event.tick < lastTick) {
      error = where + "tick " + std::to_string(event.tick) + " comes after tick " +
              std::to_string(lastTick) + "; the ticks must not go down";
      return false;
    }
    event.kind = known->kind;
    switch (event.kind) {
      case Kind::Down:
      case Kind::Up: {
        long code = 0;
        if (!ReadNumber(words[2], 0, 255, code)) {
          error = where + "key code must be 0 to 255";
          return false;
        }
        event.code = static_cast<std::uint32_t>(code);
        break;
      }
      case Kind::PadDown:
      case Kind::PadUp:
        if ((words[2] != "down" && words[2] != "up") || !ParseButton(words[3], event.button)) {
          error = where + "a controller line is TICK pad down|up BUTTON, BUTTON one of a, b, x, y, "
                          "back, guide, start, lstick, rstick, lshoulder, rshoulder, up, down, left, "
                          "right";
          return false;
        }
        // The table search gave PadDown for either direction; the third word decides.
        event.kind = words[2] == "down" ? Kind::PadDown : Kind::PadUp;
        break;
      case Kind::Mods:
        if (!ParseMods(words[2], event.mods)) {
          error = where + "modifiers are a comma list of shift, ctrl, alt, lbutton, mbutton, rbutton or none";
          return false;
        }
        break;
      case Kind::Text:
        event.text = words[2];
        break;
      case Kind::Answer:
        if (words[2] != "yes" && words[2] != "no") {
          error = where + "an answer is yes or no";
          return false;
        }
        event.yes = words[2] == "yes";
        break;
      case Kind::Clock: {
        long clock = 0;
        // Read as long and held to the 32-bit range, so the cast below loses nothing.
        if (!ReadNumber(words[2], std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), clock) ||
            !ReadNumber(words[3], 0, std::numeric_limits<long>::max(), event.read)) {
          error = where + "a clock line is TICK clock MS READ: MS a signed 32-bit number, READ from 0";
          return false;
        }
        // Unlike ticks, read numbers may not repeat: 0, 4, 9 passes, a second 4 does not. A gap
        // means the clock kept its value, so after lines for reads 4 and 9, reads 5 to 8 give what
        // read 4 gave.
        if (event.read <= lastRead) {
          error = where + "clock read " + std::to_string(event.read) + " comes after read " +
                  std::to_string(lastRead) + "; the reads must go up";
          return false;
        }
        event.clockMs = static_cast<std::int32_t>(clock);
        lastRead = event.read;
        break;
      }
      case Kind::ScoresClosed:
      case Kind::Close:
        break;
      case Kind::End:
        ended = true;
        break;
    }
    lastTick = event.tick;
    events.push_back(event);
  }
  return true;
}

// Nothing is checked here. The caller must supply values the parser accepts; a text that is empty
// or holds a blank, for instance, gives a line with the wrong number of words.
void AppendKeyScriptLine(std::string& out, const KeyScriptEvent& event) {
  out += std::to_string(event.tick);
  out += ' ';
  out += KeyScriptKindName(event.kind);
  switch (event.kind) {
    case Kind::Down:
    case Kind::Up:
      out += ' ';
      out += std::to_string(event.code);
      break;
    case Kind::PadDown:
    case Kind::PadUp:
      // Both pad kinds are spelled "pad", so the direction goes in as a word of its own, as in "7
      // pad down start".
      out += event.kind == Kind::PadDown ? " down " : " up ";
      out += KeyScriptButtonName(event.button);
      break;
    case Kind::Mods:
      out += ' ';
      AppendMods(out, event.mods);
      break;
    case Kind::Text:
      out += ' ';
      out += event.text;
      break;
    case Kind::Answer:
      out += event.yes ? " yes" : " no";
      break;
    case Kind::Clock:
      out += ' ';
      out += std::to_string(event.clockMs);
      out += ' ';
      out += std::to_string(event.read);
      break;
    case Kind::ScoresClosed:
    case Kind::Close:
    case Kind::End:
      break;
  }
  out += '\n';
}
