#include "app/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// How far apart two rectangles are (0 when they overlap), squared. Each gap is capped at 2^30
// pixels, far beyond any screen, so that the squares stay within 64 bits.
std::int64_t GapSquared(const WRect& a, const WRect& b) {
  auto gap = [](std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
    return std::min<std::int64_t>(std::max<std::int64_t>({0, lowB - highA, lowA - highB}), 1 << 30);
  };
  const std::int64_t dx = gap(a.x, std::int64_t{a.x} + a.w, b.x, std::int64_t{b.x} + b.w);
  const std::int64_t dy = gap(a.y, std::int64_t{a.y} + a.h, b.y, std::int64_t{b.y} + b.h);
  return dx * dx + dy * dy;
}

bool Overlap(const WRect& a, const WRect& b) {
  auto spans = [](std::int64_t lowA, std::int64_t sizeA, std::int64_t lowB, std::int64_t sizeB) {
    return lowA < lowB + sizeB && lowB < lowA + sizeA;
  };
  return spans(a.x, a.w, b.x, b.w) && spans(a.y, a.h, b.y, b.h);
}

// The start of a span of `size` moved as little as it takes into [low, low + room), or to `low`
// when it does not fit.
int Fit(int start, int size, int low, int room) {
  if (size >= room) return low;
  return static_cast<int>(std::clamp<std::int64_t>(start, low, std::int64_t{low} + room - size));
}

}  // namespace

WindowPlacement PlaceOnDisplays(const WRect& outer, std::span<const WRect> displays,
                                int captionHeight) {
  const WindowPlacement stored{outer.x, outer.y};
  const WRect caption{outer.x, outer.y, outer.w, std::min(captionHeight, outer.h)};
  const WRect* nearest = nullptr;
  std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
  for (const WRect& display : displays) {
    if (display.w <= 0 || display.h <= 0) continue;
    if (Overlap(caption, display)) return stored;
    const std::int64_t gap = GapSquared(caption, display);
    if (gap < nearestGap) {
      nearestGap = gap;
      nearest = &display;
    }
  }
  if (!nearest) return stored;
  return {Fit(outer.x, outer.w, nearest->x, nearest->w),
          Fit(outer.y, outer.h, nearest->y, nearest->h)};
}
