#pragma once
// Packed Windows bitmaps built byte by byte from a picture, at any depth the title picture may
// use, for the bitmap, AskImage and title-screen tests.

#include <cstdint>
#include <vector>

#include "platform/graphics/WColor.h"

struct TestPicture {
  int width = 0, height = 0;
  std::vector<WPixel> pixels;  // row 0 at the top
  WPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct BmpForm {
  int bitsPerPixel = 24;    // 1, 4, 8 (a palette of the picture's colours), 16 (5-6-5), 24, 32
  bool fileHeader = true;   // the 14-byte "BM" header, or the information header first
  bool coreHeader = false;  // the 12-byte core header instead of the 40-byte one (1, 4, 8, 24)
  bool topDown = false;     // rows top first (40-byte header only)
};

// The BMP bytes of `picture` in `form`. An indexed form needs at most 2^bits distinct colours; a
// 16-bit form keeps 5-6-5 of each colour (use colours that survive that).
std::vector<std::uint8_t> BuildBmp(const TestPicture& picture, const BmpForm& form);

// Test pictures: a pattern with `colours` distinct colours (at most 256) in blocks, stripes and a
// diagonal, so that it holds repeats at many distances and some literal runs.
TestPicture PatternPicture(int width, int height, int colours, std::uint32_t seed);
// Smooth colour ramps with a little noise: hard for the encoder, as photographs are.
TestPicture GradientPicture(int width, int height, std::uint32_t seed);
