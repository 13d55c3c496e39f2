#pragma once
// The pictures of the program's icons, held as character grids so that a person can read and edit
// them in the source: 32 rows of 32 characters, row 0 at the top, one character per pixel.
//
//   '.' transparent        'K' black     'W' white     'L' light grey
//   'R' red     'G' green  'Y' yellow    'C' cyan
//   'B' the body colour, allowed only in a grid that is drawn in several body colours
//
// The creature is drawn once and instantiated per body colour (program icon and enemy kinds 0-3
// and 5); the ship and enemy kind 4 are drawn in fixed colours. sprite_art.cpp checks every grid at
// compile time, so a malformed grid never reaches the program.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/graphics/WResource.h"

using SpriteGrid = std::array<std::string_view, 32>;

constexpr char kBodyColorMark = 'B';

// kIconPalette indexes of the colours the sprites are drawn in; no other index is used.
namespace icon_color {
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kLightGrey = 8;
constexpr std::uint8_t kRed = 9;
constexpr std::uint8_t kGreen = 10;
constexpr std::uint8_t kYellow = 11;
constexpr std::uint8_t kCyan = 14;
constexpr std::uint8_t kWhite = 15;
}  // namespace icon_color

extern const SpriteGrid kCreatureGrid;  // with body-colour pixels
extern const SpriteGrid kShipGrid;
extern const SpriteGrid kKindFourGrid;

// The palette index a grid character stands for: 0-15, kGridTransparent for '.', kGridBody for
// the body-colour mark, kGridUnknown for anything else.
constexpr int kGridTransparent = -1;
constexpr int kGridBody = -2;
constexpr int kGridUnknown = -3;
constexpr int SpriteGridColor(char c) {
  switch (c) {
    case '.': return kGridTransparent;
    case kBodyColorMark: return kGridBody;
    case 'K': return icon_color::kBlack;
    case 'W': return icon_color::kWhite;
    case 'L': return icon_color::kLightGrey;
    case 'R': return icon_color::kRed;
    case 'G': return icon_color::kGreen;
    case 'Y': return icon_color::kYellow;
    case 'C': return icon_color::kCyan;
    default: return kGridUnknown;
  }
}

// Why `grid` cannot be made into an image (a row that is not 32 characters long, an unknown
// character, a body-colour mark where `bodyAllowed` is false), or nullptr when it is well-formed.
constexpr const char* SpriteGridProblem(const SpriteGrid& grid, bool bodyAllowed) {
  for (std::string_view row : grid) {
    if (row.size() != 32) return "a row is not 32 characters long";
    for (char c : row) {
      int color = SpriteGridColor(c);
      if (color == kGridUnknown) return "unknown character";
      if (color == kGridBody && !bodyAllowed) return "body-colour mark in a fixed-colour grid";
    }
  }
  return nullptr;
}

// The image a well-formed grid draws, its body-colour pixels in palette index `body`. Transparent
// pixels get colour 0, so that the masked drawing never inverts the frame beneath. (Characters a
// malformed grid lacks or does not know come out transparent.)
constexpr WIconImage SpriteFromGrid(const SpriteGrid& grid, std::uint8_t body) {
  WIconImage image{};
  for (std::size_t r = 0; r < 32; ++r) {
    for (std::size_t c = 0; c < 32; ++c) {
      int color = c < grid[r].size() ? SpriteGridColor(grid[r][c]) : kGridTransparent;
      if (color == kGridBody) color = body;
      std::size_t i = r * 32 + c;
      image.mask[i] = color < 0 ? 1 : 0;
      image.color[i] = color < 0 ? 0 : static_cast<std::uint8_t>(color);
    }
  }
  return image;
}
