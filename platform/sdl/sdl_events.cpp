// The SDL backend's events: keys and window events from SDL's queue, waited for until a deadline.
// SDL_QUIT is ignored: closing a window arrives as that window's close request, which the game
// answers with its quit question.

#include <SDL.h>

#include "platform/backend/events.h"
#include "platform/backend/time.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_keys.h"

namespace {

struct EventsState {
  bool hintsSet = false;
  bool ready = false, failed = false;
};

EventsState& State() {
  static EventsState state;
  return state;
}

// Turns an SDL event into one for the portable code; false for events it does not see.
bool Translate(const SDL_Event& event, backend::Event& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (sdl::TakeWindowKey(event.key)) return false;
      const backend::WindowHandle handle = sdl::HandleOfWindowId(event.key.windowID);
      const std::uint32_t key = sdlkeys::VirtualKeyFromEvent(event.key.keysym);
      if (!handle || !key) return false;
      // Auto-repeats are key-downs like the first, as Windows sends them.
      out = backend::Event{event.type == SDL_KEYDOWN ? backend::EventKind::KeyDown
                                                     : backend::EventKind::KeyUp,
                           handle, key};
      return true;
    }
    case SDL_WINDOWEVENT:
      return sdl::TranslateWindowEvent(event, out);
    case SDL_RENDER_DEVICE_RESET:
      sdl::RenderersLost();
      return false;
    case SDL_KEYMAPCHANGED:
      sdlkeys::ForgetLayout();
      return false;
    default:
      return false;
  }
}

}  // namespace

namespace sdl {

void SetHints() {
  auto& state = State();
  if (state.hintsSet) return;
  state.hintsSet = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

bool EnsureEvents() {
  auto& state = State();
  if (state.ready || state.failed) return state.ready;
  SetHints();
  state.ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  state.failed = !state.ready;
  return state.ready;
}

}  // namespace sdl

namespace backend {

WaitResult WaitEvent(std::int64_t deadline, Event& out) {
  // The bulk of a wait sleeps in SDL until about kSpinMicros before the deadline; the rest is
  // finished on the counter with yields, because SDL's sleeps are only good to a millisecond.
  constexpr std::int64_t kSpinMicros = 1500;
  constexpr std::int64_t kMarginMicros = 2000;  // what a millisecond sleep may overshoot, and more

  if (!sdl::EnsureEvents()) {
    if (deadline < 0) return WaitResult::Idle;  // no event can ever come
    while (NowMicros() < deadline) SDL_Delay(deadline - NowMicros() > kSpinMicros ? 1 : 0);
    return WaitResult::Timeout;
  }

  SDL_Event event;
  for (;;) {
    while (SDL_PollEvent(&event)) {
      if (Translate(event, out)) return WaitResult::GotEvent;
    }
    if (deadline < 0) {
      if (SDL_WaitEvent(&event)) {
        if (Translate(event, out)) return WaitResult::GotEvent;
      } else {
        SDL_Delay(1);
      }
      continue;
    }
    const std::int64_t remaining = deadline - NowMicros();
    if (remaining <= 0) return WaitResult::Timeout;
    if (remaining > kSpinMicros + kMarginMicros) {
      const int sleepMs = static_cast<int>((remaining - kMarginMicros) / 1000);
      if (SDL_WaitEventTimeout(&event, sleepMs) && Translate(event, out)) {
        return WaitResult::GotEvent;
      }
    } else if (remaining > kSpinMicros) {
      SDL_Delay(1);
    } else {
      SDL_Delay(0);
    }
  }
}

}  // namespace backend
