// How precisely the real message loop delivers one-shot timer expiries: 500 expiries of a timer
// re-armed at 10 ms from its own handler, as the game's tick loop does. Each expiry's lateness is
// the clock reading in its TimerEvent handler less the due time the timer was armed with.
//
// The goal is an expiry that is never early and late by under 0.2 ms at the 99th
// percentile. Runs on the SDL backend without a display: only SDL's events are needed.
//
// Exit code: 1 when any expiry came early (a broken promise), 0 otherwise; the lateness figures
// only inform, since they depend on the machine's load.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/core/WTimer.h"

namespace {

constexpr int kExpiries = 500;
constexpr unsigned kIntervalMs = 10;
constexpr std::int64_t kGoalP99Micros = 200;

std::int64_t Percentile(const std::vector<std::int64_t>& sorted, int percent) {
  const std::size_t rank = (sorted.size() * static_cast<std::size_t>(percent) + 99) / 100;
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

int main() {
  WTimer timer;
  std::vector<std::int64_t> lateness;
  lateness.reserve(kExpiries);
  std::int64_t due = 0;

  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                             lateness.push_back(WClockMicros() - due);
                             if (static_cast<int>(lateness.size()) < kExpiries) {
                               timer.Start(kIntervalMs);
                               due = timer.DueMicros();
                             }
                             return false;
                           }}});

  timer.Start(kIntervalMs);
  due = timer.DueMicros();
  while (static_cast<int>(lateness.size()) < kExpiries) {
    if (!WProcessNextMessage(-1) && !timer.IsArmed()) break;
  }
  if (lateness.empty()) {
    std::fprintf(stderr, "timer_precision: no expiry was delivered\n");
    return 1;
  }

  const int early = static_cast<int>(
      std::count_if(lateness.begin(), lateness.end(), [](std::int64_t late) { return late < 0; }));
  std::vector<std::int64_t> sorted = lateness;
  std::sort(sorted.begin(), sorted.end());
  const std::int64_t p50 = Percentile(sorted, 50), p99 = Percentile(sorted, 99);

  std::printf("timer_precision: %zu one-shot expiries at %u ms\n", sorted.size(), kIntervalMs);
  std::printf("lateness p50 %lld us, p99 %lld us, max %lld us, min %lld us\n",
              static_cast<long long>(p50), static_cast<long long>(p99),
              static_cast<long long>(sorted.back()), static_cast<long long>(sorted.front()));
  std::printf("early expiries: %d\n", early);
  std::printf("goal: never early, p99 under %lld us: %s\n", static_cast<long long>(kGoalP99Micros),
              early == 0 && p99 < kGoalP99Micros ? "met" : "missed");
  return early == 0 ? 0 : 1;
}
