// What the SDL backend tells the player on standard error about a system it cannot use as it is,
// each with its remedy. The game runs on without the service, as it would on a machine that lacks
// it.

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace sdl {

void ReportNoAudioDevice(const char* why, const std::string& alsaSaid) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::string reason = why && *why ? why : "SDL could not open one";
  if (!alsaSaid.empty()) reason += "; ALSA's library: " + alsaSaid;
  std::fprintf(stderr,
               "no audio device (%s), so the game plays no sound; install pulseaudio or "
               "pipewire-pulse, or name a working driver in SDL_AUDIODRIVER (alsa, pulseaudio, "
               "pipewire)\n",
               reason.c_str());
}

std::string DescribeDisplays() {
  std::string said;
  const char* x11 = std::getenv("DISPLAY");
  if (!x11 || !*x11) {
    said = "X11: DISPLAY is not set";
  } else {
#if defined(SDL_VIDEO_DRIVER_X11)
    // A second attempt of our own, as SDL made it: the display named, through Xlib. A server that
    // refuses the client says why on standard error itself (Xlib prints the server's reason).
    errno = 0;
    if (Display* display = XOpenDisplay(x11)) {
      XCloseDisplay(display);
      said = std::string("X11: display ") + x11 +
             " did not let SDL in but opens now (a server starting or resetting)";
    } else {
      const int error = errno;
      said = std::string("X11: cannot open display ") + x11 + " (" +
             (error ? std::strerror(error) : "the server closed the connection") + ")";
    }
#else
    said = std::string("X11: this SDL has no X11 driver for display ") + x11;
#endif
  }
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  said += wayland && *wayland ? std::string("; Wayland: display ") + wayland + " refused SDL"
                              : std::string("; Wayland: WAYLAND_DISPLAY is not set");
  return said;
}

}  // namespace sdl
