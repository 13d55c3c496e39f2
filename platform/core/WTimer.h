#pragma once
// A one-shot window timer run by the message loop. Start arms exactly one expiry; the timer is
// disarmed before its TimerEvent is raised, so one start gives at most one event.
//
// As with the window timer of 32-bit Windows, no interval is shorter than kMinimumTimerIntervalMs:
// a start with less (0 among them, which a settings byte or the speed key's 8-bit wrap can give)
// arms an expiry that minimum from now. And the timer's event is the lowest of all: the message
// loop delivers a due expiry only when no posted message and no input event waits, so a short
// interval slows the game but never shuts out the keys or the close box.

#include <cstdint>

#include "platform/core/WEvent.h"

constexpr unsigned kMinimumTimerIntervalMs = 10;

class WTimer : public WObject {
 public:
  WTimer() = default;
  ~WTimer() override;  // deleting a timer disarms it

  // Drops any pending expiry and arms one `intervalMs` milliseconds from now (at least
  // kMinimumTimerIntervalMs). Only a count of 1 (one expiry) is supported; any other count changes
  // nothing and returns false.
  bool Start(unsigned intervalMs, int count = 1);
  // Disarms the timer; returns whether an expiry was pending.
  bool Stop();

  bool IsArmed() const { return armed_; }
  std::int64_t DueMicros() const { return dueMicros_; }

 private:
  friend struct WTimerQueue;
  bool armed_ = false;
  std::int64_t dueMicros_ = 0;
  std::uint64_t sequence_ = 0;  // orders timers that fall due at the same moment
};
