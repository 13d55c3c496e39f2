#include "platform/graphics/WBitmap.h"

#include <cstddef>
#include <cstdint>

#include "platform/graphics/WCanvas.h"

namespace {

// Sizes beyond these are taken as damage rather than pictures; they also keep every size
// computation below far from overflow. 2^25 pixels are 128 MiB of 32-bit pixels.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

}  // namespace

bool WBitmap::CreateCompatible(const WDisplayCanvas& model, int width, int height) {
  pixels_.clear();
  width_ = height_ = 0;
  if (!model.IsAttached() || !SizeAllowed(width, height)) return false;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), WRgb(0, 0, 0));
  width_ = width;
  height_ = height;
  return true;
}
