#pragma once
// A one-shot window timer run by the message loop. Start arms exactly one expiry; the timer is
// disarmed before its TimerEvent is raised, so one start gives at most one event.

#include <cstdint>

#include "platform/core/WEvent.h"

class WTimer : public WObject {
 public:
  WTimer() = default;
  ~WTimer() override;  // deleting a timer disarms it

  // Drops any pending expiry and arms one `intervalMs` milliseconds from now. Only a count of 1
  // (one expiry) is supported; any other count changes nothing and returns false.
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
