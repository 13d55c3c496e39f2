#pragma once
// Colours. Pixels are 32-bit 0x00RRGGBB values. A StandardColor is a number that names a colour:
// 1-16 the fixed colours, 17-43 the system's colour scheme. Any other number reads as white where a
// colour is drawn (pen, text) and as hollow where it fills (brush).

#include <cstdint>
#include <optional>

using WPixel = std::uint32_t;

constexpr WPixel WRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (WPixel{r} << 16) | (WPixel{g} << 8) | WPixel{b};
}

// The colour of standard colour `number`, or nothing for a number outside 1-43.
std::optional<WPixel> StandardColorValue(int number);

// The fixed StandardColor numbers by name. These are numbers for WColor and SolidBrush, not pixels
// and not kIconPalette indexes.
namespace standard_color {
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr int kBlue = 3;
constexpr int kDarkRed = 4;
constexpr int kDarkGreen = 5;
constexpr int kDarkBlue = 6;
constexpr int kBlack = 7;
constexpr int kWhite = 8;
constexpr int kGrey = 9;
constexpr int kLightGrey = 10;
constexpr int kMagenta = 11;
constexpr int kDarkMagenta = 12;
constexpr int kYellow = 13;
constexpr int kOlive = 14;
constexpr int kCyan = 15;
constexpr int kDarkCyan = 16;
}  // namespace standard_color

class WColor {
 public:
  constexpr WColor() = default;
  constexpr explicit WColor(int standardColor) : number_(standardColor) {}

  int Number() const { return number_; }
  // The colour drawn by a pen or text: white for a number outside 1-43.
  WPixel DrawValue() const;
  // The colour a brush fills with, or nothing (hollow) for a number outside 1-43.
  std::optional<WPixel> FillValue() const { return StandardColorValue(number_); }

 private:
  int number_ = standard_color::kBlack;
};

// The sixteen colours of the 4-bit sprite images, by palette index (not StandardColor numbers).
extern const WPixel kIconPalette[16];
