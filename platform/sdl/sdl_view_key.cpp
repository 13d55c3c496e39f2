/*
 * Sorts Return and keypad Enter events, remembering for each key whether its press switched, so
 * that repeats and the release follow that press.
 */
#include "platform/sdl/sdl_view_key.h"

namespace sdlkeys {

ViewKeyFilter::Action ViewKeyFilter::Filter(const SDL_KeyboardEvent& key) {
  bool* taken = nullptr;
  if (key.keysym.scancode == SDL_SCANCODE_RETURN) taken = &returnTaken_;
  if (key.keysym.scancode == SDL_SCANCODE_KP_ENTER) taken = &keypadEnterTaken_;
  if (!taken) return Action::Pass;
  if (key.type == SDL_KEYUP) {
    // The release follows the flag, not the modifiers: Alt may already be up.
    const bool wasTaken = *taken;
    *taken = false;
    return wasTaken ? Action::Take : Action::Pass;
  }
  if (key.type != SDL_KEYDOWN) return Action::Pass;
  // A repeat belongs to its press, whichever keys are held by now.
  if (key.repeat) return *taken ? Action::Take : Action::Pass;
  // Alt+Return gives Switch; Ctrl+Alt+Return passes and clears the flag.
  const Uint16 mod = key.keysym.mod;
  *taken = (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_GUI));
  return *taken ? Action::Switch : Action::Pass;
}

}  // namespace sdlkeys
