// How precisely the real message loop delivers one-shot timer expiries: 500 expiries of a timer
// re-armed at 10 ms from its own handler, as the game's tick loop does. Each expiry's lateness is
// the clock reading in its TimerEvent handler less the due time the timer was armed with.
//
// The goal is an expiry that is never early and late by under 0.2 ms at the 99th
// percentile. Runs on the SDL backend without a display: only SDL's events are needed.
//
// The baseline, measured in the same run: the system's own sleep to a time point 1.5 ms ahead,
// after 8.5 ms of waiting (the last stretch of a tick's wait), 500 times. Its lateness is how late
// a program that sleeps out its deadlines wakes on this machine; the loop's watch of the clock
// over the last stretch is what brings the expiries under it.
//
// Exit code: 1 when any expiry came early (a broken promise), 0 otherwise; the lateness figures
// only inform, since they depend on the machine's load.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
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

// The lateness of the system's own sleeps, sorted.
std::vector<std::int64_t> SleepLateness() {
  using Clock = std::chrono::steady_clock;
  std::vector<std::int64_t> late;
  for (int i = 0; i < kExpiries; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(8500));
    const Clock::time_point due = Clock::now() + std::chrono::microseconds(1500);
    std::this_thread::sleep_until(due);
    late.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - due).count());
  }
  std::sort(late.begin(), late.end());
  return late;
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
  const std::vector<std::int64_t> sleeps = SleepLateness();
  const std::int64_t sleepP50 = Percentile(sleeps, 50), sleepP99 = Percentile(sleeps, 99);
  std::printf("baseline, the system's own sleep: lateness p50 %lld us, p99 %lld us\n",
              static_cast<long long>(sleepP50), static_cast<long long>(sleepP99));
  std::printf("timer against the baseline: p50 %.2f, p99 %.2f\n",
              static_cast<double>(p50) / static_cast<double>(std::max<std::int64_t>(sleepP50, 1)),
              static_cast<double>(p99) / static_cast<double>(std::max<std::int64_t>(sleepP99, 1)));
  std::printf("early expiries: %d\n", early);
  std::printf("goal: never early, p99 under %lld us: %s\n", static_cast<long long>(kGoalP99Micros),
              early == 0 && p99 < kGoalP99Micros ? "met" : "missed");
  return early == 0 ? 0 : 1;
}
