#include <SDL.h>

#include "platform/backend/windows.h"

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

}  // namespace backend
