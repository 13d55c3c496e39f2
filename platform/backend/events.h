#pragma once
// The backend's input events, each naming the window it is for.
//
// Keys carry the Windows virtual-key code and the modifiers held with them. Mouse buttons go down
// and up at a point of the window's client area. Typed text arrives as UTF-8, committed (TextInput)
// or still being composed by an input method (TextComposition, its caret counted in characters;
// empty text ends the composition); the backend sends either only to a window that has switched
// text input on (windows.h). Focus events tell a window that it gained or lost the keyboard; a
// window that loses it is first sent a key-up for every key still held, so that no key stays down
// in a window that no longer hears the keyboard.
//
// Game controllers name their device, not a window: a number the backend gives a controller when
// it opens it, kept while it stays plugged in and never reused for another in the same run. Each
// controller the backend opens, present at start or plugged in later, is announced by
// ControllerAdded before any of its buttons or axes; one pulled out is closed and announced by
// ControllerRemoved, after which nothing more comes from it. The portable code decides which
// window hears a controller (platform/windows/WControllers.h).

#include <cstdint>
#include <string>

#include "platform/backend/windows.h"
#include "platform/core/WEvent.h"

namespace backend {

enum class EventKind {
  KeyDown,
  KeyUp,
  CloseRequest,
  MouseDown,
  MouseUp,
  TextInput,
  TextComposition,
  FocusGained,
  FocusLost,
  ControllerAdded,
  ControllerRemoved,
  ControllerButtonDown,
  ControllerButtonUp,
  ControllerAxis,
};

using MouseButton = WMouseButton;
using ControllerButton = WControllerButton;
using ControllerAxis = WControllerAxis;
using ControllerId = int;
using ::kModifierAlt;
using ::kModifierCtrl;
using ::kModifierShift;

struct Event {
  EventKind kind;
  WindowHandle window = 0;
  std::uint32_t virtualKey = 0;  // KeyDown, KeyUp
  unsigned modifiers = 0;        // KeyDown, KeyUp: kModifier... bits (WEvent.h)
  // KeyDown: an auto-repeat, or the first key-down this window hears of a key that was already
  // held when the window took the keyboard.
  bool repeat = false;
  int x = 0, y = 0;              // MouseDown, MouseUp: client pixels
  MouseButton button = MouseButton::Left;
  std::string textUtf8;          // TextInput, TextComposition
  int cursor = 0;                // TextComposition: the caret, in characters from its start
  ControllerId device = 0;       // Controller...: the controller
  ControllerButton controllerButton = ControllerButton::A;  // ControllerButtonDown, ...Up
  ControllerAxis axis = ControllerAxis::LeftX;              // ControllerAxis
  int axisValue = 0;  // ControllerAxis: -32768 to 32767 (the sticks: left and up negative), or
                      // 0 to 32767 (the triggers)
};

enum class WaitResult { GotEvent, Timeout, Idle };  // Idle (headless): nothing can happen any more

// The message loop: the next event into `out` (GotEvent), or Timeout once NowMicros() reaches
// `deadline` (negative: no limit), never before it. Whenever it finds no event waiting, it first
// shows the frames handed over since (windows.h, Present), then waits: so a frame reaches the
// screen before the loop waits and before a due timer runs the next step.
WaitResult WaitEvent(std::int64_t deadline, Event& out);

}  // namespace backend
