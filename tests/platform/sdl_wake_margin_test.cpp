// How early the SDL backend ends its sleep before a deadline: the 95th percentile of the last 64
// wake-ups' lateness, within 20 us and 1 ms.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_wake_margin.h"

namespace {

std::int64_t MarginAfter(const std::vector<std::int64_t>& lateness) {
  sdl::WakeMargin margin;
  for (std::int64_t late : lateness) margin.Observe(late);
  return margin.Micros();
}

std::vector<std::int64_t> Repeated(std::int64_t late, int count) {
  return std::vector<std::int64_t>(static_cast<std::size_t>(count), late);
}

std::vector<std::int64_t> operator+(std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WakeMargin, FollowsTheRecentWakeUpsButNotTheirRareOutliers) {
  EXPECT_EQ(sdl::WakeMargin{}.Micros(), 200) << "before any wake-up";
  EXPECT_EQ(MarginAfter(Repeated(100, 64)), 100);
  // Three late wake-ups in 64 are under 5 %: the margin stays; a fourth moves it.
  EXPECT_EQ(MarginAfter(Repeated(100, 61) + Repeated(900, 3)), 100);
  EXPECT_EQ(MarginAfter(Repeated(100, 60) + Repeated(900, 4)), 900);
  // Only the last 64 count: a slow spell passes.
  EXPECT_EQ(MarginAfter(Repeated(900, 64) + Repeated(60, 64)), 60);
  // Within its bounds, whatever the system does.
  EXPECT_EQ(MarginAfter(Repeated(0, 64)), sdl::WakeMargin::kLeastMicros);
  EXPECT_EQ(MarginAfter(Repeated(-5, 64)), sdl::WakeMargin::kLeastMicros);
  EXPECT_EQ(MarginAfter(Repeated(50'000, 64)), sdl::WakeMargin::kMostMicros);
}

}  // namespace
