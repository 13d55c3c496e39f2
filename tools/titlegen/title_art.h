#pragma once
// The program's own title picture, drawn from nothing but our fonts, our sprites and arithmetic:
// a deep-space backdrop with a faint nebula, a star field, the name "Sorakage" in large glowing
// letters, a formation of creatures from the game's sprites under fire from the ship, and a dark
// lane around y 505 where the title screen writes "Hit Return Key". Everything is deterministic,
// so the same build makes the same file.

#include <cstdint>
#include <vector>

#include "platform/graphics/WBitmap.h"

constexpr int kTitleArtWidth = 480;
constexpr int kTitleArtHeight = 640;
// The rows the title line takes (its top edge at 505, a 16-point cell) and a margin around them
// that the picture keeps dark and empty.
constexpr int kTitleLaneTop = 495;
constexpr int kTitleLaneBottom = 535;

// Draws the picture; needs the headless platform for the fonts (an off-screen canvas).
WBitmap DrawTitleArt();

// The bitmap as a BMP file: the 14-byte file header, a 40-byte information header and 24-bit
// rows, bottom-up.
std::vector<std::uint8_t> EncodeBmp24(const WBitmap& bitmap);
