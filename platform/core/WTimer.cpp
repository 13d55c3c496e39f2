/*
 * Keeps a timer's armed flag in step with its place in the message loop's queue.
 */
#include "platform/core/WTimer.h"

#include <algorithm>

#include "platform/core/WClock.h"
#include "platform/core/internal/timer_queue.h"

WTimer::~WTimer() { Stop(); }

bool WTimer::Start(unsigned intervalMs, int count) {
  if (count != 1) return false;
  Stop();
  armed_ = true;
  // An interval of 3 is raised to 10, so the expiry falls due 10000 microseconds from now.
  dueMicros_ = WClockMicros() + static_cast<std::int64_t>(std::max(intervalMs, kMinimumTimerIntervalMs)) * 1000;
  WTimerQueue::Arm(*this);
  return true;
}

bool WTimer::Stop() {
  const bool wasArmed = armed_;
  if (armed_) WTimerQueue::Disarm(*this);
  armed_ = false;
  return wasArmed;
}
