#pragma once
// The backend's clock: real monotonic time on the SDL backend, a virtual clock on the headless one
// that stands still inside handlers and jumps to the next deadline when the loop waits.

#include <cstdint>

namespace backend {

// WClockMicros and the message loop: microseconds since the program started, never going back.
std::int64_t NowMicros();

}  // namespace backend
