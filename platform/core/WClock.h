#pragma once
// The backend's monotonic clock: real time on the SDL backend, a virtual clock on the headless one.

#include <cstdint>

// Microseconds since the program started.
std::int64_t WClockMicros();

// Milliseconds since the program started, as a signed 32-bit value (the game's clock).
inline std::int32_t WClockMillis() { return static_cast<std::int32_t>(WClockMicros() / 1000); }
