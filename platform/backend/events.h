#pragma once
// The backend's input events, each naming the window it is for.

#include <cstdint>

#include "platform/backend/windows.h"

namespace backend {

enum class EventKind { KeyDown, KeyUp, CloseRequest };

struct Event {
  EventKind kind;
  WindowHandle window = 0;
  std::uint32_t virtualKey = 0;
};

enum class WaitResult { GotEvent, Timeout, Idle };  // Idle (headless): nothing can happen any more

// The message loop: the next event into `out` (GotEvent), or Timeout once NowMicros() reaches
// `deadline` (negative: no limit), never before it.
WaitResult WaitEvent(std::int64_t deadline, Event& out);

}  // namespace backend
