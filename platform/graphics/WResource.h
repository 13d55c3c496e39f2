#pragma once
// The program's own resources, as an executable carries them: window templates and icon images.
// The program registers its table once at start-up (tests register theirs). The templates
// themselves belong to the window layer; here they are only looked up.

#include <array>
#include <cstdint>

struct WResourceID {
  int id = 0;
};

struct WRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const WRect&, const WRect&) = default;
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
