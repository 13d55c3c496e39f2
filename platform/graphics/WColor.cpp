#include "platform/graphics/WColor.h"

#include <array>

namespace {

constexpr WPixel kWhite = WRgb(255, 255, 255);

// Numbers 1-16: the fixed colours.
constexpr std::array<WPixel, 16> kFixedColors = {
    WRgb(255, 0, 0),      // 1 red
    WRgb(0, 255, 0),      // 2 green
    WRgb(0, 0, 255),      // 3 blue
    WRgb(128, 0, 0),      // 4 dark red
    WRgb(0, 128, 0),      // 5 dark green
    WRgb(0, 0, 128),      // 6 dark blue
    WRgb(0, 0, 0),        // 7 black
    WRgb(255, 255, 255),  // 8 white
    WRgb(128, 128, 128),  // 9 grey
    WRgb(192, 192, 192),  // 10 light grey
    WRgb(255, 0, 255),    // 11 magenta
    WRgb(128, 0, 128),    // 12 dark magenta
    WRgb(255, 255, 0),    // 13 yellow
    WRgb(128, 128, 0),    // 14 olive
    WRgb(0, 255, 255),    // 15 cyan
    WRgb(0, 128, 128),    // 16 dark cyan
};

// Numbers 17-43: the system's colour scheme. We have no live scheme to ask, so these are the
// colours of the classic grey "Windows Standard" look, in the order of the system colour indexes
// (scroll bar first). The index between the info background and the hot-track colour has no
// meaning there and is skipped, so 42 and 43 are the hot-track and active-caption gradient colours.
constexpr std::array<WPixel, 27> kSchemeColors = {
    WRgb(192, 192, 192),  // 17 scroll bar
    WRgb(0, 128, 128),    // 18 desktop
    WRgb(0, 0, 128),      // 19 active caption
    WRgb(128, 128, 128),  // 20 inactive caption
    WRgb(192, 192, 192),  // 21 menu
    WRgb(255, 255, 255),  // 22 window
    WRgb(0, 0, 0),        // 23 window frame
    WRgb(0, 0, 0),        // 24 menu text
    WRgb(0, 0, 0),        // 25 window text
    WRgb(255, 255, 255),  // 26 caption text
    WRgb(192, 192, 192),  // 27 active border
    WRgb(192, 192, 192),  // 28 inactive border
    WRgb(128, 128, 128),  // 29 application workspace
    WRgb(0, 0, 128),      // 30 highlight
    WRgb(255, 255, 255),  // 31 highlighted text
    WRgb(192, 192, 192),  // 32 button face
    WRgb(128, 128, 128),  // 33 button shadow
    WRgb(128, 128, 128),  // 34 grey (disabled) text
    WRgb(0, 0, 0),        // 35 button text
    WRgb(192, 192, 192),  // 36 inactive caption text
    WRgb(255, 255, 255),  // 37 button highlight
    WRgb(0, 0, 0),        // 38 3-D dark shadow
    WRgb(192, 192, 192),  // 39 3-D light
    WRgb(0, 0, 0),        // 40 tooltip text
    WRgb(255, 255, 225),  // 41 tooltip background
    WRgb(0, 0, 255),      // 42 hot-tracked item
    WRgb(16, 132, 208),   // 43 active caption gradient
};

}  // namespace

std::optional<WPixel> StandardColorValue(int number) {
  if (number >= 1 && number <= 16) return kFixedColors[number - 1];
  if (number >= 17 && number <= 43) return kSchemeColors[number - 17];
  return std::nullopt;
}

WPixel WColor::DrawValue() const { return StandardColorValue(number_).value_or(kWhite); }

const WPixel kIconPalette[16] = {
    WRgb(0, 0, 0),        // 0 black
    WRgb(128, 0, 0),      // 1 dark red
    WRgb(0, 128, 0),      // 2 dark green
    WRgb(128, 128, 0),    // 3 olive
    WRgb(0, 0, 128),      // 4 dark blue
    WRgb(128, 0, 128),    // 5 purple
    WRgb(0, 128, 128),    // 6 teal
    WRgb(128, 128, 128),  // 7 grey
    WRgb(192, 192, 192),  // 8 light grey
    WRgb(255, 0, 0),      // 9 red
    WRgb(0, 255, 0),      // 10 green
    WRgb(255, 255, 0),    // 11 yellow
    WRgb(0, 0, 255),      // 12 blue
    WRgb(255, 0, 255),    // 13 magenta
    WRgb(0, 255, 255),    // 14 cyan
    WRgb(255, 255, 255),  // 15 white
};
