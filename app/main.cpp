// sorakage: the game. With --record FILE it also writes the game down as a demo when it ends;
// with --playdemo FILE it plays such a demo back in the window. FILE is named from the working
// directory (the installed launcher makes it absolute before it changes into the player's folder).
// --help and --version answer on standard output, a wrong command line on standard error, each
// before the game makes or opens anything.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/demo.h"
#include "app/resources.h"
#include "platform/files/WFiles.h"

namespace {

constexpr const char kUsage[] = "Usage: sorakage [--record FILE | --playdemo FILE]\n";

// What --help prints. The manual page sorakage(6) says the same at length.
constexpr const char kHelp[] =
    "       sorakage --help | --version\n"
    "\n"
    "A small arcade shooter: steer the ship, fire at the falling enemies and set off\n"
    "chains of explosions. The best four scores are kept with the players' names.\n"
    "\n"
    "Options:\n"
    "  --record FILE    play, and write the game into FILE as a recorded game\n"
    "  --playdemo FILE  play the recorded game in FILE back; nothing is saved\n"
    "  --help           print this help and exit\n"
    "  --version        print the version and exit\n"
    "\n"
    "Keys:\n"
    "  arrows, Z        move, fire (F7 rebinds the five)\n"
    "  Return, F1       start from the title; pause over the help panel; resume\n"
    "  Shift            new game once the ship is destroyed\n"
    "  F2, F3           background music, sound effects on or off\n"
    "  F4               high scores\n"
    "  F5               game speed: tick interval 10, 20, 30, 40, 50 ms\n"
    "  F6               screen flash on or off\n"
    "  F7               rebind the keys up, down, left, right and fire\n"
    "  Alt+Enter        full-screen view on or off\n"
    "  Esc              quit (asks first)\n"
    "\n"
    "Files, in the working directory; the launcher of an install makes that the\n"
    "player's folder $XDG_DATA_HOME/sorakage (~/.local/share/sorakage):\n"
    "  WINDOW.DAT       window, options and keys: read at start, written at quit\n"
    "  SCORE.DAT        the high scores: read at start, written at quit\n"
    "  Title.ask, BAKUON.wav, BGM.mid\n"
    "                   title picture, explosion sound, music: read; the launcher\n"
    "                   links the installed ones in\n"
    "A recorded game's FILE is read or written where it is named.\n"
    "More in the manual page sorakage(6).\n";

int Help() {
  std::fputs(kUsage, stdout);
  std::fputs(kHelp, stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int Version() {
  std::printf("sorakage %s\n", SORAKAGE_VERSION);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// A wrong command line: what is wrong, then where to look.
int Wrong(const std::string& what) {
  std::fprintf(stderr, "sorakage: %s\nTry 'sorakage --help' for more information.\n",
               what.c_str());
  return 2;
}

int Play(ProgramInput* input = nullptr) {
  RegisterProgramResources();
  ApplicationClass application;
  if (input) application.State().input = input;
  return application.Execute();
}

int Record(const std::string& file) {
  // Refused before the game rather than lost after it.
  std::error_code fault;
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (!std::filesystem::is_directory(folder.empty() ? "." : folder, fault)) {
    std::fprintf(stderr, "sorakage: cannot record into %s: no folder %s\n", file.c_str(),
                 folder.c_str());
    return 1;
  }
  DemoRecorder recorder;
  const int code = Play(&recorder);
  if (code == -1) return code;  // the game never came up: there is nothing to record
  const std::string text = WriteDemo(recorder.Recording());
  if (!WSaveFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
    std::fprintf(stderr, "sorakage: the demo could not be written to %s\n", file.c_str());
    return code != 0 ? code : 1;
  }
  return code;
}

// A demo refused ends with 2, as in sorakage-sim; one that goes out of step with 1, as there.
int PlayDemo(const std::string& file) {
  Demo demo;
  std::string error;
  if (!ReadDemoFile(file, demo, error)) {
    std::fprintf(stderr, "sorakage: %s: %s\n", file.c_str(), error.c_str());
    return 2;
  }
  // A playback is not the player's game: it starts from the built-in settings and high scores,
  // the demo's own options over them, and what it would save stays in memory.
  WMemoryFileSystem files;
  WSetFileSystem(&files);
  DemoPlayer player(std::move(demo));
  const int code = Play(&player);
  WSetFileSystem(nullptr);
  if (!player.Error().empty()) {
    std::fprintf(stderr, "sorakage: %s: %s\n", file.c_str(), player.Error().c_str());
    return 1;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Left to right, as the options come: --help and --version answer where they stand, a wrong
  // argument before them is reported instead.
  std::string_view mode;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return Help();
    if (arg == "--version") return Version();
    if (arg == "--record" || arg == "--playdemo") {
      if (!mode.empty()) return Wrong("only one --record or --playdemo may be given");
      if (i + 1 == argc) return Wrong("option '" + std::string(arg) + "' needs a FILE");
      mode = arg;
      file = argv[++i];
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Wrong("unknown option '" + std::string(arg) + "'");
    } else {
      return Wrong("unexpected argument '" + std::string(arg) + "'");
    }
  }
  if (mode == "--record") return Record(file);
  if (mode == "--playdemo") return PlayDemo(file);
  return Play();
}
