#pragma once
// The armed timers, for the message loop. Internal to platform/.

#include <cstdint>

#include "platform/core/WTimer.h"

struct WTimerQueue {
  static void Arm(WTimer& timer);
  static void Disarm(WTimer& timer);
  // The armed timer that falls due first (the earliest armed among equals), or nullptr.
  static WTimer* Earliest();
  static void Clear();
};
