// Writes the seed demos of the demo target into the folder given. They carry this build's version,
// which a stored seed could not: a demo of another version stops at its header.

#include <cstdio>
#include <string>

#include "app/demo_file.h"

namespace {

bool Put(const std::string& folder, const char* name, const std::string& text) {
  // Binary mode keeps the line ends as given; text mode on Windows would turn the "\r\n" of
  // crlf.demo into "\r\r\n".
  std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The file is closed first, so a short write does not leave it open. The result of closing
  // counts, because buffered bytes may fail only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Demo demo;
  demo.header.version = DemoProgramVersion();
  demo.header.clockMs = 1234;
  // Events are appended in tick order, and several may share a tick.
  demo.events = {{1, KeyScriptEvent::Kind::Down, 13}, {1, KeyScriptEvent::Kind::Up, 13}};
  KeyScriptEvent clock{1, KeyScriptEvent::Kind::Clock};
  // Ten milliseconds after the header's clock of 1234.
  clock.clockMs = 1244;
  clock.read = 2;
  demo.events.push_back(clock);
  KeyScriptEvent mods{40, KeyScriptEvent::Kind::Mods};
  mods.mods.shift = true;
  demo.events.push_back(mods);
  KeyScriptEvent pad{40, KeyScriptEvent::Kind::PadDown};
  pad.button = WControllerButton::DpadLeft;
  demo.events.push_back(pad);
  // The same event is reused, so the release names the button that was pressed.
  pad.kind = KeyScriptEvent::Kind::PadUp;
  pad.tick = 41;
  demo.events.push_back(pad);
  demo.events.push_back({41, KeyScriptEvent::Kind::Close});
  KeyScriptEvent answer{41, KeyScriptEvent::Kind::Answer};
  demo.events.push_back(answer);
  demo.events.push_back({60, KeyScriptEvent::Kind::Down, 27});
  answer.tick = 60;
  answer.yes = true;
  demo.events.push_back(answer);
  // The end goes last, since no event may follow it.
  demo.events.push_back({60, KeyScriptEvent::Kind::End});
  const std::string full = WriteDemo(demo);
  Demo empty;
  empty.header.version = DemoProgramVersion();
  empty.header.screenFlash = false;
  empty.events = {{1, KeyScriptEvent::Kind::End}};
  // The same demo with each "\n" made "\r\n", built from the finished text so that the two differ
  // in line ends alone.
  const std::string crlf = [&] {
    std::string text;
    for (char c : full) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
  }();
  return Put(argv[1], "game.demo", full) && Put(argv[1], "empty.demo", WriteDemo(empty)) &&
                 Put(argv[1], "crlf.demo", crlf)
             ? 0
             : 1;
}
