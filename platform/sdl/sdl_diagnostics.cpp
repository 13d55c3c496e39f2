// What the SDL backend tells the player on standard error about a system it cannot use as it is,
// each with its remedy. The game runs on without the service, as it would on a machine that lacks
// it.

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/sdl_internal.h"

namespace sdl {

void ReportNoAudioDevice(const char* why) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fprintf(stderr,
               "no audio device (%s), so the game plays no sound; install pulseaudio or "
               "pipewire-pulse, or name a working driver in SDL_AUDIODRIVER (alsa, pulseaudio, "
               "pipewire)\n",
               why && *why ? why : "SDL could not open one");
}

}  // namespace sdl
