#pragma once
// The live state of the modifier keys and mouse buttons, read at the moment of the call.

struct WModifierState {
  bool shift = false, ctrl = false, alt = false;
  bool leftButton = false, middleButton = false, rightButton = false;
  friend bool operator==(const WModifierState&, const WModifierState&) = default;
};

WModifierState WQueryModifierState();

// Windows virtual-key codes used by name in the program.
namespace vk {
constexpr unsigned kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                   kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20,
                   kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
                   kRight = 0x27, kDown = 0x28, kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E,
                   kF1 = 0x70, kF2 = 0x71, kF3 = 0x72, kF4 = 0x73, kF5 = 0x74, kF6 = 0x75,
                   kF7 = 0x76, kF8 = 0x77, kF24 = 0x87, kNumpad0 = 0x60;
}  // namespace vk
