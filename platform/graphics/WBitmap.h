#pragma once
// A bitmap: 32-bit 0x00RRGGBB pixels, row-major, row 0 at the top.

#include <cstdint>
#include <vector>

#include "platform/graphics/WColor.h"

class WDisplayCanvas;

// Bytes held for the library's bitmap constructors.
using WBuffer = std::vector<std::uint8_t>;

class WBitmap {
 public:
  // A blank (black) bitmap of the display's pixel format.
  bool CreateCompatible(const WDisplayCanvas& model, int width, int height);
  // A packed Windows bitmap, as a BMP file holds it: an optional 14-byte file header ("BM", whose
  // pixel-data offset is then used), otherwise the information header first; that header of 40 or
  // 12 bytes and no other. Our check of these forms comes first, then SDL's own BMP reader builds
  // the picture (1, 4, 8, 16, 24 or 32 bits per pixel, bit fields, run-length rows, top-down
  // rows). Anything
  // else, or data too short for what its headers describe, leaves the bitmap empty and gives false.
  bool CreateFromPacked(const WBuffer& bytes);

  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  WPixel* Pixels() { return pixels_.data(); }
  const WPixel* Pixels() const { return pixels_.data(); }
  WPixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<WPixel> pixels_;
};
