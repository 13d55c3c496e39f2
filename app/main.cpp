// sorakage: the game. With --record FILE it also writes the game down as a demo when it ends;
// with --playdemo FILE it plays such a demo back in the window. FILE is named from the working
// directory (the installed launcher makes it absolute before it changes into the player's folder).

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/demo.h"
#include "app/resources.h"
#include "platform/files/WFiles.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: sorakage [--record FILE | --playdemo FILE]\n");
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
  if (argc == 1) return Play();
  if (argc != 3) return Usage();
  const std::string_view option = argv[1];
  if (option == "--record") return Record(argv[2]);
  if (option == "--playdemo") return PlayDemo(argv[2]);
  return Usage();
}
