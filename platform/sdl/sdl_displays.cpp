#include <SDL.h>

#include "platform/backend/windows.h"
#include "platform/sdl/sdl_internal.h"

namespace {

// SDL keeps the screen saver off from the start of its video unless told otherwise; the hint set
// as video starts keeps it allowed until the program asks.
bool& ScreenSaverAllowed() {
  static bool allowed = true;
  return allowed;
}

void ApplyScreenSaver(bool allowed) {
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace

namespace sdl {

void VideoStarted() {
  if (!ScreenSaverAllowed()) ApplyScreenSaver(false);
}

}  // namespace sdl

namespace backend {

std::vector<WRect> DisplayBounds() {
  std::vector<WRect> displays;
  // Video starts with the first window; before that no display is known.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
  }
  return displays;
}

void AllowScreenSaver(bool allow) {
  if (allow == ScreenSaverAllowed()) return;
  ScreenSaverAllowed() = allow;
  // Before video starts there is nothing to tell: VideoStarted applies it then.
  if (sdl::VideoReady()) ApplyScreenSaver(allow);
}

}  // namespace backend
