// The SDL backend's events: keys, mouse buttons, typed text and window events from SDL's queue,
// waited for until a deadline; the frames handed over to the windows are shown whenever the queue
// is found empty, before the wait. SDL_QUIT is ignored: closing a window arrives as that window's close
// request, which the game answers with its quit question. When the keyboard leaves a window, SDL
// itself first releases the keys still held in it. Game controllers are sdl_controllers.cpp's.

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <chrono>
#include <set>
#include <thread>

#include "platform/backend/events.h"
#include "platform/backend/time.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_wake_margin.h"
#include "platform/sdl/sdl_x11_image.h"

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

// Keys held since before a window took the keyboard. SDL forgets every held key when the keyboard
// leaves one of its windows (it sends their key-ups there), so the next auto-repeat of a key still
// held reaches the window that took the keyboard as a new press, and its text with it: the fire
// key held through a death would type into the high-score window's name box. On X11 the keys
// physically down as a window gains the keyboard are read from the server; until each goes up
// (seen in its key-up, or in the server's state while any is left), its key-downs count as
// repeats. Only keys of the keyboard's first level that SDL names by the same code as X are
// known (letters, digits, punctuation, space, Return, Tab, Esc, Backspace): the keys that type.
class HeldOverKeys {
 public:
  void FocusGained(Uint32 windowId) { keys_ = PhysicallyDown(windowId); }
  void KeyUp(SDL_Keycode key) { keys_.erase(key); }
  bool IsHeldOver(const SDL_KeyboardEvent& key) {
    if (keys_.empty()) return false;
    const std::set<SDL_Keycode> down = PhysicallyDown(key.windowID);
    std::erase_if(keys_, [&down](SDL_Keycode held) { return !down.contains(held); });
    return keys_.contains(key.keysym.sym);
  }

 private:
  static std::set<SDL_Keycode> PhysicallyDown(Uint32 windowId) {
    std::set<SDL_Keycode> down;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
      return down;
    char keys[32];
    XQueryKeymap(info.info.x11.display, keys);
    for (int code = 8; code < 256; ++code) {
      if (!(keys[code / 8] & (1 << (code % 8)))) continue;
      const KeySym sym = XkbKeycodeToKeysym(info.info.x11.display, static_cast<KeyCode>(code), 0, 0);
      if (sym > 0 && sym < 0x100) {
        down.insert(static_cast<SDL_Keycode>(sym));
      } else if (sym == XK_Return || sym == XK_Tab || sym == XK_Escape || sym == XK_BackSpace) {
        down.insert(static_cast<SDL_Keycode>(sym & 0xFF));
      }
    }
#else
    (void)windowId;
#endif
    return down;
  }

  std::set<SDL_Keycode> keys_;
};

HeldOverKeys& HeldOver() {
  static HeldOverKeys keys;
  return keys;
}

// A composition's caret counted in characters: SDL counts them as code points.
backend::Event Composition(backend::WindowHandle handle, const char* text, int start) {
  backend::Event out{backend::EventKind::TextComposition, handle};
  out.textUtf8 = text ? text : "";
  out.cursor = start;
  return out;
}

// SDL's event wait counts whole milliseconds and may overshoot one: it sleeps until about this
// long before a deadline, and the system's fine sleep does the rest.
constexpr std::int64_t kMarginMicros = 2000;

// The system's fine sleep until the wake-up margin before `deadline` (sdl_wake_margin.h).
void SleepToMargin(std::int64_t deadline) {
  static sdl::WakeMargin margin;
  const std::int64_t wake = deadline - margin.Micros();
  if (const std::int64_t now = backend::NowMicros(); wake > now) {
    std::this_thread::sleep_for(std::chrono::microseconds(wake - now));
    margin.Observe(backend::NowMicros() - wake);
  }
}

// The clock watched until it reaches `deadline`. The processor is kept meanwhile: one given away
// (sched_yield) goes to whatever else is ready for as long as the scheduler likes, milliseconds on
// a busy machine.
void WatchClockUntil(std::int64_t deadline) {
  while (backend::NowMicros() < deadline) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

// Sleeps until the clock reaches `deadline`, never less.
void SleepUntil(std::int64_t deadline) {
  SleepToMargin(deadline);
  WatchClockUntil(deadline);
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
      if (event.type == SDL_KEYUP) {
        HeldOver().KeyUp(event.key.keysym.sym);
      } else {
        out.repeat = event.key.repeat != 0 || HeldOver().IsHeldOver(event.key);
      }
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
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) HeldOver().FocusGained(event.window.windowID);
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
#if defined(__linux__)
  // The system lets a sleep of this thread run late by its timer slack (50 us by default), on top
  // of the wake-up; the timers ask for the least it grants.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
  state.ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  state.failed = !state.ready;
  return state.ready;
}

}  // namespace sdl

namespace backend {

WaitResult WaitEvent(std::int64_t deadline, Event& out) {
  if (!sdl::EnsureEvents()) {
    if (deadline < 0) return WaitResult::Idle;  // no event can ever come
    SleepUntil(deadline);
    return WaitResult::Timeout;
  }

  SDL_Event event;
  bool lastLook = false;  // the queue was looked at once more within the wake-up margin
  bool looked = false;    // SDL's own wait has just found the queue empty until it timed out
  for (;;) {
    // Each look at the queue asks the window system (and the controllers) for news: a step's
    // wait makes as few as it can.
    while (!looked && SDL_PollEvent(&event)) {
      if (Translate(event, out)) return WaitResult::GotEvent;
    }
    looked = false;
    // Nothing waits: the frames handed over since the last wait reach the screen first (the
    // window system paints while the loop waits). What the show brings is found by the wait.
    sdl::ShowWaitingFrames();
    sdl::FlushX11Sends();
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
    if (remaining >= kMarginMicros + 1000) {
      const int sleepMs = static_cast<int>((remaining - kMarginMicros) / 1000);
      if (SDL_WaitEventTimeout(&event, sleepMs)) {
        if (Translate(event, out)) return WaitResult::GotEvent;
      } else {
        looked = true;
      }
    } else if (!lastLook) {
      // The last stretch on the system's fine sleep to the wake-up margin, then a last look at
      // the queue (above), and the rest on the clock, so that the deadline is met to the
      // microsecond where the system woke in time.
      SleepToMargin(deadline);
      lastLook = true;
    } else {
      WatchClockUntil(deadline);
      return WaitResult::Timeout;
    }
  }
}

}  // namespace backend
