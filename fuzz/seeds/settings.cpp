// Writes the seed files of the settings target into the folder given: WINDOW.DAT as the game writes
// it, for the defaults and for settings that exercise its layout (a Return binding written as 0x0D,
// negative and wide window places, switches off, the slowest interval).

#include <cstdio>
#include <string>
#include <vector>

#include "records/settings.h"

namespace {

struct Seed {
  const char* name;
  int left, top;
  GameOptions options;
  KeyBindings bindings;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const Seed seeds[] = {
      {"defaults.dat", 200, 20, {}, {}},
      {"return-bound-switches-off.dat", -1200, 3000, {0, 0, 0, 50}, {{13, 10, 26, 32, 13}}},
      {"letters-flash-only.dat", 32767, -32768, {0, 0, 1, 30}, {{87, 83, 65, 68, 74}}},
  };
  for (const Seed& seed : seeds) {
    const std::vector<std::uint8_t> bytes = SettingsFileBytes(seed.left, seed.top, seed.options, seed.bindings);
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
