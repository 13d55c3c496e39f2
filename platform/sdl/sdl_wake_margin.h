#pragma once
// How early to end a sleep before a deadline. The system wakes a sleeping thread late by its
// scheduling latency, a tenth of a millisecond or more on a virtual machine: a timer slept out to
// its due time runs that much late, every step. So the last stretch before a deadline is slept
// short by the margin and the rest spent watching the clock. The margin follows the lateness of
// the recent wake-ups (the 95th percentile of the last 64), so that the watching stays short where
// the system wakes promptly. Internal to platform/sdl/.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace sdl {

class WakeMargin {
 public:
  static constexpr std::int64_t kLeastMicros = 20, kMostMicros = 1000;
  static constexpr std::size_t kKept = 64;

  std::int64_t Micros() const { return margin_; }

  // A sleep asked to end at some time ended `lateMicros` after it.
  void Observe(std::int64_t lateMicros) {
    recent_[next_] = std::clamp<std::int64_t>(lateMicros, 0, kMostMicros);
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
    std::array<std::int64_t, kKept> sorted{};
    std::copy_n(recent_.begin(), count_, sorted.begin());
    const std::size_t rank = (count_ * 95 + 99) / 100 - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank),
                     sorted.begin() + static_cast<std::ptrdiff_t>(count_));
    margin_ = std::clamp(sorted[rank], kLeastMicros, kMostMicros);
  }

 private:
  std::array<std::int64_t, kKept> recent_{};
  std::size_t next_ = 0, count_ = 0;
  std::int64_t margin_ = 200;  // before any wake-up was seen
};

}  // namespace sdl
