// The headless backend's clock: virtual, standing still inside handlers; the events service moves
// it to the deadline when the loop waits with nothing to deliver.

#include <algorithm>

#include "platform/backend/time.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {
std::int64_t& Clock() {
  static std::int64_t micros = 0;
  return micros;
}
}  // namespace

namespace backend {
std::int64_t NowMicros() { return Clock(); }
}  // namespace backend

namespace headless {

std::int64_t ClockMicros() { return Clock(); }

void AdvanceClockTo(std::int64_t micros) { Clock() = std::max(Clock(), micros); }

void internal::ResetClock(std::int64_t startMicros) { Clock() = startMicros; }

}  // namespace headless
