// The SDL backend's events: keys, mouse buttons, typed text and window events from SDL's queue,
// waited for until a deadline. SDL_QUIT is ignored: closing a window arrives as that window's close
// request, which the game answers with its quit question. When the keyboard leaves a window, SDL
// itself first releases the keys still held in it. Game controllers are sdl_controllers.cpp's.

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

unsigned Modifiers(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? backend::kModifierShift : 0u) |
         ((mod & KMOD_CTRL) ? backend::kModifierCtrl : 0u) |
         ((mod & (KMOD_ALT | KMOD_MODE)) ? backend::kModifierAlt : 0u);
}

bool MouseButtonOf(Uint8 button, backend::MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT: out = backend::MouseButton::Left; return true;
    case SDL_BUTTON_MIDDLE: out = backend::MouseButton::Middle; return true;
    case SDL_BUTTON_RIGHT: out = backend::MouseButton::Right; return true;
    default: return false;
  }
}

// A composition's caret counted in characters: SDL counts them as code points.
backend::Event Composition(backend::WindowHandle handle, const char* text, int start) {
  backend::Event out{backend::EventKind::TextComposition, handle};
  out.textUtf8 = text ? text : "";
  out.cursor = start;
  return out;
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
      out.modifiers = Modifiers(event.key.keysym.mod);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const backend::WindowHandle handle = sdl::HandleOfWindowId(event.button.windowID);
      backend::MouseButton button;
      if (!handle || event.button.which == SDL_TOUCH_MOUSEID ||
          !MouseButtonOf(event.button.button, button)) {
        return false;
      }
      out = backend::Event{event.type == SDL_MOUSEBUTTONDOWN ? backend::EventKind::MouseDown
                                                             : backend::EventKind::MouseUp,
                           handle};
      out.x = event.button.x;
      out.y = event.button.y;
      out.button = button;
      return true;
    }
    case SDL_TEXTINPUT: {
      const backend::WindowHandle handle = sdl::HandleOfWindowId(event.text.windowID);
      if (!handle || !sdl::TakesText(handle)) return false;
      out = backend::Event{backend::EventKind::TextInput, handle};
      out.textUtf8 = event.text.text;
      return true;
    }
    case SDL_TEXTEDITING: {
      const backend::WindowHandle handle = sdl::HandleOfWindowId(event.edit.windowID);
      if (!handle || !sdl::TakesText(handle)) return false;
      out = Composition(handle, event.edit.text, event.edit.start);
      return true;
    }
    case SDL_TEXTEDITING_EXT: {
      // A composition too long for SDL_TEXTEDITING's 32 bytes, in memory SDL gives away.
      const backend::WindowHandle handle = sdl::HandleOfWindowId(event.editExt.windowID);
      const bool wanted = handle && sdl::TakesText(handle);
      if (wanted) out = Composition(handle, event.editExt.text, event.editExt.start);
      SDL_free(event.editExt.text);
      return wanted;
    }
    case SDL_WINDOWEVENT:
      return sdl::TranslateWindowEvent(event, out);
    case SDL_RENDER_DEVICE_RESET:
      sdl::RenderersLost();
      return false;
    case SDL_KEYMAPCHANGED:
      sdlkeys::ForgetLayout();
      return false;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return sdl::TranslateControllerEvent(event, out);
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
  // Long compositions (a Japanese phrase is soon over 32 bytes) whole, as SDL_TEXTEDITING_EXT.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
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
    if (sdl::StartControllersIfIdle(deadline < 0 ? -1 : deadline - NowMicros())) continue;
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
