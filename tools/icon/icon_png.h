#pragma once
// The program icon (icon 100) as the PNG files of a desktop icon theme. The desktop shows icons far
// larger than the game's 32 x 32 picture, so each size is made by repeating pixels (nearest pixel,
// no smoothing): every pixel of the icon stays a flat block of one of its palette colours, and
// the mask becomes full transparency. At sizes that are not a multiple of 32 the blocks are one
// pixel uneven, which keeps the picture sharp where smoothing would blur its one-pixel lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/WResource.h"

// Straight (not premultiplied) red, green, blue and alpha bytes, row-major from the top row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The icon at `size` x `size` pixels: output pixel (x, y) shows the icon pixel whose scaled area
// holds the centre of (x, y). Mask pixels are transparent black, every other pixel opaque.
RgbaImage ScaleIcon(const WIconImage& icon, int size);

// The image as a PNG file's bytes: 8-bit RGBA, no interlacing, deflate-compressed rows.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

// Writes the program icon at `size` pixels to `path`. Returns why it failed (and leaves no partial
// file behind), or nothing on success.
std::optional<std::string> WriteProgramIconPng(const std::string& path, int size);
