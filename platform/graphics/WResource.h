#pragma once
// The program's own resources, as an executable carries them: window templates and icon images.
// The program registers its table once at start-up (tests register theirs). The templates
// themselves belong to the window layer; here they are only looked up.

#include <array>
#include <cstdint>

struct WResourceID {
  int id = 0;
};

// A rectangle of pixels with exclusive far edges: {2, 3, 4, 5} holds x 2 to 5 and y 3 to 7.
struct WRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WRect&, const WRect&) = default;

  bool IsEmpty() const { return w <= 0 || h <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px - x < w && py - y < h; }
  // The overlap of the two, or an empty rectangle at this one's corner when they do not overlap.
  WRect Intersect(const WRect& other) const {
    const long long left = x > other.x ? x : other.x, top = y > other.y ? y : other.y;
    const long long right = Right() < other.Right() ? Right() : other.Right();
    const long long bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
    if (right <= left || bottom <= top) return WRect{x, y, 0, 0};
    return WRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
  }

 private:
  long long Right() const { return static_cast<long long>(x) + (w > 0 ? w : 0); }
  long long Bottom() const { return static_cast<long long>(y) + (h > 0 ? h : 0); }
};

// A 32 x 32 icon: one 4-bit index into kIconPalette per pixel and one mask bit per pixel
// (1 = transparent). Row-major, row 0 at the top.
struct WIconImage {
  std::array<std::uint8_t, 32 * 32> color{};
  std::array<std::uint8_t, 32 * 32> mask{};
};

struct WFormTemplate;  // a window template: platform/windows/WFormTemplate.h

struct WResourceTable {
  const WFormTemplate* (*findForm)(int id) = nullptr;
  const WIconImage* (*findIcon)(int id) = nullptr;
};

void WRegisterResources(const WResourceTable& table);
const WFormTemplate* WFindFormTemplate(WResourceID id);
const WIconImage* WFindIconImage(WResourceID id);
