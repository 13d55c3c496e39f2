#pragma once
// A masked 32 x 32 icon taken from the program's resources.

#include <array>

#include "platform/graphics/WColor.h"
#include "platform/graphics/WResource.h"

class WIcon {
 public:
  // Takes the icon from the program's resources; an unknown number leaves the icon empty.
  bool Load(WResourceID id);
  // Takes an image that outlives the icon (one drawn by the platform itself).
  void Set(const WIconImage& image);
  bool IsEmpty() const { return image_ == nullptr; }
  const WIconImage* Image() const { return image_; }

  // The icon ready to draw, row-major: each target pixel becomes (target AND Keep) OR Colors,
  // so a transparent pixel (Keep all ones, colour 0) leaves the target as it was.
  const WPixel* Colors() const { return colors_.data(); }
  const WPixel* Keep() const { return keep_.data(); }

 private:
  const WIconImage* image_ = nullptr;
  std::array<WPixel, 32 * 32> colors_{};
  std::array<WPixel, 32 * 32> keep_{};
};
