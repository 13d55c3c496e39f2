#pragma once
// The program's own resources, as an executable carries them: window templates and icon images.
// The program registers its table once at start-up (tests register theirs).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text/WString.h"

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

enum class WControlKind { PictureBox, Label, TextBox, CommandButton };

struct WControlTemplate {
  int id = 0;
  WControlKind kind = WControlKind::PictureBox;
  WRect rect;  // in the parent's client pixels
  bool visible = true;
};

struct WFormTemplate {
  int id = 0;
  WString caption;
  WRect rect;  // design-time outer rectangle, usually replaced at start-up
  bool toolWindow = false;  // small title bar, no task-bar button
  bool sizingBorder = true;
  bool systemMenu = true;   // with a close box
  bool minimizeBox = true;
  bool maximizeBox = true;
  int iconId = 0;           // 0: no icon of its own
  std::vector<WControlTemplate> controls;

  const WControlTemplate* FindControl(int controlId) const;
};

struct WResourceTable {
  const WFormTemplate* (*findForm)(int id) = nullptr;
  const WIconImage* (*findIcon)(int id) = nullptr;
};

void WRegisterResources(const WResourceTable& table);
const WFormTemplate* WFindFormTemplate(WResourceID id);
const WIconImage* WFindIconImage(WResourceID id);
