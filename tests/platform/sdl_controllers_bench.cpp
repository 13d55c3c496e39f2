// The program's start-up on the SDL backend (StartEvent to the title screen shown, and EndEvent),
// as it is, against the same start-up with SDL's game controller layer started inside it, as an
// eager start would have it. The program starts that layer only at its first wait with time to
// spare, once the title screen is up (platform/sdl/sdl_controllers.cpp), so the first figure is
// what the player waits for; the line printed gives both and their ratio.
// Run with SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy; on a machine without any controller
// the layer's start is what it costs to look for none.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/application.h"
#include "app/resources.h"

namespace {

void StartUp() {
  ApplicationClass application;
  application.CallEventHandlers(WEventID::Start);
  application.CallEventHandlers(WEventID::End);
}

double Millis(void (*run)()) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  std::filesystem::current_path(SORAKAGE_RUN_DIR);  // the title picture and the sounds
  RegisterProgramResources();
  StartUp();  // SDL's video and the fonts once, as a running program has them
  // The two alternate, so that a busy machine slows both alike.
  constexpr int kRounds = 41;
  std::vector<double> lazy, eager;
  for (int round = 0; round < kRounds; ++round) {
    lazy.push_back(Millis(StartUp));
    eager.push_back(Millis([] {
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
      StartUp();
    }));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  const double asIs = Median(lazy), withLayer = Median(eager);
  std::printf("start-up (median of %d) %.2f ms; with the controller layer in it %.2f ms: %.2fx "
              "(the layer %.2f ms, which the program takes once the title is up)\n",
              kRounds, asIs, withLayer, withLayer / asIs, withLayer - asIs);
  return 0;
}
