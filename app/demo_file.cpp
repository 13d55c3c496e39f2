/*
 * Turns a recorded game into text and back, checking the header strictly on the way in. Writing
 * formats the header line and appends one key-script line for each event. Reading goes over the
 * stream twice: the first line is parsed and checked as the header, then the stream is rewound and
 * the whole of it goes to the key-script parser. The first failure stops the read and leaves its
 * message in `error`, and the caller's Demo may by then be partly filled.
 */
#include "app/demo_file.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using Kind = KeyScriptEvent::Kind;

// The trailing space belongs to the prefix: what follows it is the format word, split off by its
// length.
constexpr const char* kMagic = "# sorakage demo ";
constexpr const char* kFormat = "1";

// Accepts a word only if it is a decimal number from end to end: "12a" stops at the 'a' and fails,
// as do an empty word and one with a leading space or '+'. `value` may have been overwritten even
// when this returns false.
bool ReadNumber(const std::string& word, long low, long high, long& value) {
  const char* end = word.data() + word.size();
  const auto [stop, fault] = std::from_chars(word.data(), end, value);
  return fault == std::errc() && stop == end && value >= low && value <= high;
}

bool ParseBindings(const std::string& list, KeyBindings& bindings) {
  std::size_t start = 0;
  for (int i = 0; i < kHeldKeyCount; ++i) {
    const std::size_t comma = list.find(',', start);
    // A comma must follow every code but the last. With five keys, "38,40" fails at i = 1 for want
    // of one, and a sixth code fails at i = 4 because one is still there.
    if ((comma == std::string::npos) != (i == kHeldKeyCount - 1)) return false;
    long code = 0;
    // For the last code `comma` is npos, so the length is huge and substr cuts it to the rest of
    // the list.
    if (!ReadNumber(list.substr(start, comma - start), 0, 255, code)) return false;
    bindings.keys[i] = static_cast<std::uint32_t>(code);
    start = comma + 1;
  }
  return true;
}

// Every value a header may hold is one that both the program and the headless runner play: the
// first clock read is the runner's start time too, and both count it from the program's start.
bool ParseHeaderFields(const std::string& line, DemoHeader& header, std::string& error) {
  if (line.rfind(kMagic, 0) != 0) {
    error = "not a sorakage demo: its first line is not \"# sorakage demo ...\"";
    return false;
  }
  std::istringstream words(line.substr(std::char_traits<char>::length(kMagic)));
  std::string format;
  words >> format;
  if (format != kFormat) {
    error = "a demo of format '" + format + "'; this program reads format " + kFormat;
    return false;
  }
  std::map<std::string, std::string> fields;
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    // Splits at the first '='. emplace refuses a name already in the map, so a repeated field
    // counts as damage instead of overriding the first.
    if (equals == std::string::npos || !fields.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
      error = "damaged header: '" + word + "'";
      return false;
    }
  }
  const auto version = fields.find("version");
  if (version == fields.end()) {
    error = "damaged header: no version";
    return false;
  }
  // Checked before the other fields, so that a demo of another version is reported as such and not
  // as damaged when its fields differ.
  if (version->second != DemoProgramVersion()) {
    error = "recorded by sorakage " + version->second + "; this is sorakage " +
            DemoProgramVersion() + ", which plays only demos of its own version";
    return false;
  }
  header.version = version->second;
  fields.erase(version);

  long number = 0;
  // Each field taken is erased, so whatever remains after the chain is unknown. The && chain stops
  // at the first failure, which keeps that field's message in `error`.
  auto take = [&](const char* name, const char* range, auto&& parse) {
    const auto field = fields.find(name);
    if (field == fields.end()) {
      error = std::string("damaged header: no ") + name;
      return false;
    }
    if (!parse(field->second)) {
      error = std::string("damaged header: ") + name + "=" + field->second + " (" + range + ")";
      return false;
    }
    fields.erase(field);
    return true;
  };
  const bool ok =
      take("clock", "the first clock read, 0 to 2147483647 ms since the program started",
           [&](const std::string& value) {
             if (!ReadNumber(value, 0, INT32_MAX, number)) return false;
             header.clockMs = static_cast<std::int32_t>(number);
             return true;
           }) &&
      take("interval", "0 to 255 ms",
           [&](const std::string& value) {
             // The range is checked before the narrowing cast: 300 would otherwise wrap to 44 and
             // pass for a valid interval.
             if (!ReadNumber(value, 0, 255, number)) return false;
             header.tickInterval = static_cast<std::uint8_t>(number);
             return true;
           }) &&
      take("flash", "on or off",
           [&](const std::string& value) {
             header.screenFlash = value == "on";
             return value == "on" || value == "off";
           }) &&
      take("fourth", "0 to 4294967295",
           [&](const std::string& value) {
             if (!ReadNumber(value, 0, UINT32_MAX, number)) return false;
             header.fourthScore = static_cast<std::uint32_t>(number);
             return true;
           }) &&
      take("keys", "five key codes 0 to 255, separated by commas",
           [&](const std::string& value) { return ParseBindings(value, header.bindings); });
  if (!ok) return false;
  if (!fields.empty()) {
    error = "damaged header: unknown field '" + fields.begin()->first + "'";
    return false;
  }
  return true;
}

// The header's errors name its line, as the key script's name theirs.
bool ParseHeader(const std::string& line, DemoHeader& header, std::string& error) {
  if (!ParseHeaderFields(line, header, error)) {
    error = "line 1: " + error;
    return false;
  }
  return true;
}

}  // namespace

const char* DemoProgramVersion() { return SORAKAGE_VERSION; }

std::string WriteDemo(const Demo& demo) {
  const DemoHeader& h = demo.header;
  char header[200];
  std::snprintf(header, sizeof header,
                "%s%s version=%s clock=%d interval=%u flash=%s fourth=%u keys=%u,%u,%u,%u,%u\n",
                kMagic, kFormat, h.version.c_str(), h.clockMs, h.tickInterval,
                h.screenFlash ? "on" : "off", h.fourthScore, h.bindings.keys[0], h.bindings.keys[1],
                h.bindings.keys[2], h.bindings.keys[3], h.bindings.keys[4]);
  std::string text = header;
  // No end line is added here; it must already be the last event, or ReadDemo will refuse the
  // text.
  for (const KeyScriptEvent& event : demo.events) AppendKeyScriptLine(text, event);
  return text;
}

bool ReadDemo(std::istream& in, Demo& demo, std::string& error) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!ParseHeader(line, demo.header, error)) return false;
  // The body is a key script; its reader skips the header as a comment and counts the lines of
  // the whole file.
  in.clear();
  in.seekg(0);
  if (!in) {
    error = "cannot read the demo a second time";
    return false;
  }
  // Events the caller's Demo already held must not pass for this file's.
  demo.events.clear();
  if (!ParseKeyScript(in, demo.events, error)) return false;
  // A file cut after "812 close" parses line by line but ends in a Close event, and is refused
  // here.
  if (demo.events.empty() || demo.events.back().kind != Kind::End) {
    error = "cut short: the demo has no end line";
    return false;
  }
  return true;
}


bool ReadDemoFile(const std::string& path, Demo& demo, std::string& error) {
  // Binary mode leaves line endings as they are in the file, which is why ReadDemo strips a '\r'
  // from the header itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the demo";
    return false;
  }
  return ReadDemo(in, demo, error);
}
