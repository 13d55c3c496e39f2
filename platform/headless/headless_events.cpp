// The headless backend's events: those the tests inject, delivered in order to the window each
// names; with none left, a wait runs the virtual clock to its deadline at once.

#include <deque>
#include <optional>
#include <set>

#include "platform/backend/events.h"
#include "platform/backend/input.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

// The target stays unresolved until delivery, so kMainWindow and kFocusedWindow mean the window
// that is main or focused at that moment.
struct PendingEvent {
  int target;  // a handle, kMainWindow or kFocusedWindow
  backend::Event event;
  std::optional<WModifierState> held;  // the modifier state from this event on
  bool focusGiven = false;             // a click whose window has been given the focus already
  bool rumble = false;  // ControllerAdded: the controller has motors
};

struct EventsState {
  std::deque<PendingEvent> pending;
  backend::WindowHandle focus = 0;
  std::set<std::uint32_t> keysDown;  // keys gone down and not yet up, wherever they went
};

EventsState& State() {
  static EventsState state;
  return state;
}

void Push(int window, backend::Event event) {
  State().pending.push_back({window, std::move(event)});
}

backend::WindowHandle Resolve(int target) {
  if (target == headless::kMainWindow) return headless::internal::MainHandle();
  if (target == headless::kFocusedWindow) return State().focus;
  return target;
}

// Reads the state as it is at delivery, after the event's own `held` has been applied.
unsigned KeyModifiers() {
  const WModifierState state = backend::QueryModifiers();
  return (state.shift ? backend::kModifierShift : 0u) | (state.ctrl ? backend::kModifierCtrl : 0u) |
         (state.alt ? backend::kModifierAlt : 0u);
}

int ButtonNumber(backend::MouseButton button) { return static_cast<int>(button); }

backend::MouseButton ToBackend(headless::MouseButton button) {
  switch (button) {
    case headless::MouseButton::Middle:
      return backend::MouseButton::Middle;
    case headless::MouseButton::Right:
      return backend::MouseButton::Right;
    case headless::MouseButton::Left:
      break;
  }
  return backend::MouseButton::Left;
}

backend::Event Make(backend::EventKind kind) { return backend::Event{kind}; }

}  // namespace

namespace backend {

// Loops because an event may be dropped or put back behind others; the first one that can be
// delivered ends the call. The clock moves only when the queue is empty and no message box has
// input to come.
WaitResult WaitEvent(std::int64_t deadline, Event& out) {
  auto& state = State();
  while (!state.pending.empty()) {
    PendingEvent next = std::move(state.pending.front());
    // Taken out of the queue before it is handled, since handling it may put other events at the
    // front.
    state.pending.pop_front();
    Event& event = next.event;
    event.window = Resolve(next.target);
    // Must come before the switch, where the key cases read the modifiers. The state stays set for
    // later events too.
    if (next.held) headless::SetModifiers(*next.held);
    switch (event.kind) {
      case EventKind::TextInput:
      case EventKind::TextComposition:
        // Text for a window that takes none is dropped, and the loop goes on to the next event.
        if (!headless::internal::TakesText(event.window)) continue;
        break;
      case EventKind::MouseDown:
        // Click to focus: the focus moves first, and the click follows the focus events.
        // (The window may hand the focus on at once, as the owner of a modal box does: the click
        // still goes to it, once.)
        if (!next.focusGiven && event.window != state.focus &&
            headless::internal::IsShown(event.window)) {
          // The click goes back first and SetFocus then inserts before it, so the queue reads:
          // key-ups and FocusLost for the old window, FocusGained, click. The target is now the
          // resolved handle, so the focus change can't redirect it, and `held` is empty because it
          // has been applied. The flag keeps the click from coming through here again.
          state.pending.push_front({event.window, event, std::nullopt, true});
          headless::internal::SetFocus(event.window, true);
          continue;
        }
        headless::internal::SetMouseButton(ButtonNumber(event.button), true);
        break;
      case EventKind::MouseUp:
        headless::internal::SetMouseButton(ButtonNumber(event.button), false);
        break;
      case EventKind::KeyDown:
        // A set, so repeats of a held key add nothing and one key-up is enough to clear it.
        state.keysDown.insert(event.virtualKey);
        event.modifiers = KeyModifiers();
        break;
      case EventKind::KeyUp:
        state.keysDown.erase(event.virtualKey);
        event.modifiers = KeyModifiers();
        break;
      case EventKind::ControllerAdded:
        // A controller counts as plugged in only from here on: a rumble asked for while this event
        // is still queued doesn't reach it.
        headless::internal::ControllerPlugged(event.device, next.rumble);
        event.window = 0;
        break;
      case EventKind::ControllerRemoved:
        headless::internal::ControllerPulled(event.device);
        event.window = 0;
        break;
      case EventKind::ControllerButtonDown:
      case EventKind::ControllerButtonUp:
      case EventKind::ControllerAxis:
        event.window = 0;  // a controller names no window
        break;
      default:
        break;
    }
    out = std::move(event);
    return WaitResult::GotEvent;
  }
  headless::internal::ShowWaitingFrames();
  // Something was queued, so the new call delivers it before the clock is touched. The recursion
  // ends once the message box has nothing more to give.
  if (headless::internal::FeedMessageBox(deadline < 0)) return WaitEvent(deadline, out);
  if (deadline < 0) return WaitResult::Idle;
  headless::AdvanceClockTo(deadline);
  return WaitResult::Timeout;
}

}  // namespace backend

namespace headless {

void PushKeyDown(int window, std::uint32_t virtualKey) {
  backend::Event event = Make(backend::EventKind::KeyDown);
  event.virtualKey = virtualKey;
  Push(window, event);
}

void PushKeyDown(int window, std::uint32_t virtualKey, const WModifierState& held) {
  backend::Event event = Make(backend::EventKind::KeyDown);
  event.virtualKey = virtualKey;
  // The modifiers travel with the event, so events queued ahead of it still see the earlier state.
  State().pending.push_back({window, event, held});
}

void PushKeyRepeat(int window, std::uint32_t virtualKey) {
  backend::Event event = Make(backend::EventKind::KeyDown);
  event.virtualKey = virtualKey;
  event.repeat = true;
  Push(window, event);
}

void PushKeyUp(int window, std::uint32_t virtualKey) {
  backend::Event event = Make(backend::EventKind::KeyUp);
  event.virtualKey = virtualKey;
  Push(window, event);
}

void PushCloseRequest(int window) { Push(window, Make(backend::EventKind::CloseRequest)); }

void PushMouseDown(int window, int x, int y, MouseButton button) {
  backend::Event event = Make(backend::EventKind::MouseDown);
  event.x = x;
  event.y = y;
  event.button = ToBackend(button);
  Push(window, event);
}

void PushMouseUp(int window, int x, int y, MouseButton button) {
  backend::Event event = Make(backend::EventKind::MouseUp);
  event.x = x;
  event.y = y;
  event.button = ToBackend(button);
  Push(window, event);
}

void PushText(int window, std::string utf8) {
  backend::Event event = Make(backend::EventKind::TextInput);
  event.textUtf8 = std::move(utf8);
  Push(window, event);
}

void PushComposition(int window, std::string utf8, int cursor) {
  backend::Event event = Make(backend::EventKind::TextComposition);
  event.textUtf8 = std::move(utf8);
  event.cursor = cursor;
  Push(window, event);
}

// A controller's events name no window.
void PushControllerAdded(int device, bool rumble) {
  backend::Event event = Make(backend::EventKind::ControllerAdded);
  event.device = device;
  State().pending.push_back({0, event, std::nullopt, false, rumble});
}

void PushControllerRemoved(int device) {
  backend::Event event = Make(backend::EventKind::ControllerRemoved);
  event.device = device;
  Push(0, event);
}

void PushControllerButton(int device, WControllerButton button, bool down) {
  backend::Event event = Make(down ? backend::EventKind::ControllerButtonDown
                                   : backend::EventKind::ControllerButtonUp);
  event.device = device;
  event.controllerButton = button;
  Push(0, event);
}

void PushControllerAxis(int device, WControllerAxis axis, int value) {
  backend::Event event = Make(backend::EventKind::ControllerAxis);
  event.device = device;
  event.axis = axis;
  event.axisValue = value;
  Push(0, event);
}

void PushKeyDown(std::uint32_t virtualKey) { PushKeyDown(kMainWindow, virtualKey); }
void PushKeyUp(std::uint32_t virtualKey) { PushKeyUp(kMainWindow, virtualKey); }
void PushCloseRequest() { PushCloseRequest(kMainWindow); }
bool HasPendingEvents() { return !State().pending.empty(); }

// If the press moves the focus, the focus events go in front of it and the release still comes
// last.
void ClickAt(int window, int x, int y) {
  PushMouseDown(window, x, y);
  PushMouseUp(window, x, y);
}

int FocusedWindow() { return State().focus; }

void FocusWindow(int window) { internal::SetFocus(window); }

namespace internal {

void ResetEvents() { State() = EventsState{}; }

backend::WindowHandle Focus() { return State().focus; }

void PushEvent(const backend::Event& event) { Push(event.window, event); }

void SetFocus(backend::WindowHandle window, bool first) {
  auto& state = State();
  // A hidden or unknown window can't take the focus, and giving it to its present holder sends
  // nothing. Window 0 passes, to clear the focus.
  if (window == state.focus || (window != 0 && !IsShown(window))) return;
  // Collected apart so that the events keep their order when inserted at the front; pushing them
  // there one by one would reverse them.
  std::deque<PendingEvent> sent;
  if (state.focus != 0) {
    // Key-ups go out in ascending key order: with 65 and 17 held, 17, then 65, then FocusLost.
    for (std::uint32_t key : state.keysDown) {
      backend::Event up = Make(backend::EventKind::KeyUp);
      up.virtualKey = key;
      sent.push_back({state.focus, up});
    }
    // Emptied so that the next focus change doesn't release the same keys again. Without a focused
    // window this is skipped and held keys stay in the set.
    state.keysDown.clear();
    sent.push_back({state.focus, Make(backend::EventKind::FocusLost)});
  }
  // The focus moves at once though its events are only queued: a kFocusedWindow event already
  // waiting will go to the new window, possibly ahead of its FocusGained.
  state.focus = window;
  if (window != 0) sent.push_back({window, Make(backend::EventKind::FocusGained)});
  if (first) {
    state.pending.insert(state.pending.begin(), sent.begin(), sent.end());
  } else {
    state.pending.insert(state.pending.end(), sent.begin(), sent.end());
  }
}

// Does nothing unless this window has the focus. Held keys stay in the set, and kFocusedWindow
// events resolve to 0 until another window is focused.
void ForgetFocus(backend::WindowHandle window) {
  if (State().focus == window) State().focus = 0;
}

}  // namespace internal

}  // namespace headless
