// The SDL backend's clock: SDL's performance counter from the first reading on.

#include <SDL.h>

#include "platform/backend/time.h"

namespace {

// The epoch of NowMicros: the first reading, taken during static initialisation at the latest.
Uint64 EpochCounter() {
  static const Uint64 epoch = SDL_GetPerformanceCounter();
  return epoch;
}
[[maybe_unused]] const Uint64 kEpochAtStart = EpochCounter();

}  // namespace

namespace backend {

std::int64_t NowMicros() {
  static const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 ticks = SDL_GetPerformanceCounter() - EpochCounter();
  // Split so that ticks x 1e6 cannot overflow, whatever the counter's rate.
  return static_cast<std::int64_t>((ticks / frequency) * 1000000 +
                                   (ticks % frequency) * 1000000 / frequency);
}

}  // namespace backend
