// The SDL backend's modifier keys and mouse buttons, read live.

#include <SDL.h>

#include "platform/backend/input.h"
#include "platform/sdl/sdl_internal.h"

namespace backend {

WModifierState QueryModifiers() {
  // Pumping brings SDL's key state up to the moment; the events stay queued for the loop.
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  WModifierState state;
  state.shift = keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
  state.ctrl = keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL];
  state.alt = keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT] || keys[SDL_SCANCODE_MODE];
  // The pointer's buttons as the window system has them now, over any window.
  const Uint32 buttons = sdl::VideoReady() ? SDL_GetGlobalMouseState(nullptr, nullptr) : 0;
  state.leftButton = (buttons & SDL_BUTTON_LMASK) != 0;
  state.middleButton = (buttons & SDL_BUTTON_MMASK) != 0;
  state.rightButton = (buttons & SDL_BUTTON_RMASK) != 0;
  return state;
}

}  // namespace backend
