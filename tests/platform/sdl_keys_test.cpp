// The SDL key table against the Windows virtual-key codes. The expected codes are written out as
// Windows defines them, not derived from the table.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sdl/sdl_keys.h"

namespace {

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::uint32_t expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

std::uint32_t Map(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return sdlkeys::VirtualKeyFromSdl(key);
}

class SdlKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyTable, GivesTheWindowsVirtualKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(Map(c.scancode, c.sym, c.mod), c.expected) << c.name;
}

// The game's own keys first: default bindings, Return, Esc, F1-F7, Shift.
const KeyCase kGameKeys[] = {
    {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 38},
    {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 40},
    {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 37},
    {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 39},
    {"Z", SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 90},
    {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 13},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, 13},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 112},
    {"F7", SDL_SCANCODE_F7, SDLK_F7, KMOD_NONE, 118},
    {"LeftShift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0x10},
};
INSTANTIATE_TEST_SUITE_P(GameKeys, SdlKeyTable, testing::ValuesIn(kGameKeys), CaseName);

const KeyCase kCharacterKeys[] = {
    {"A", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0x41},
    {"M", SDL_SCANCODE_M, SDLK_m, KMOD_NONE, 0x4D},
    {"ShiftedA", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 0x41},
    {"CapsLockA", SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 0x41},
    {"Digit1", SDL_SCANCODE_1, SDLK_1, KMOD_NONE, 0x31},
    {"Digit9", SDL_SCANCODE_9, SDLK_9, KMOD_NONE, 0x39},
    {"Digit0", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, 0x30},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0x20},
    {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 0x09},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 0x08},
};
INSTANTIATE_TEST_SUITE_P(Characters, SdlKeyTable, testing::ValuesIn(kCharacterKeys), CaseName);

// A French board reports the key right of Tab as 'a' and a German one the key left of X as 'y':
// the physical key wins, so the game keys stay where they are.
const KeyCase kLayouts[] = {
    {"AzertyQPosition", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 0x51},
    {"AzertyAPosition", SDL_SCANCODE_A, SDLK_q, KMOD_NONE, 0x41},
    {"QwertzZPosition", SDL_SCANCODE_Z, SDLK_y, KMOD_NONE, 0x5A},
    {"AzertyDigitRow", SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_NONE, 0x31},
    {"UnknownScancodeLetter", SDL_SCANCODE_UNKNOWN, SDLK_x, KMOD_NONE, 0x58},
    {"UnknownScancodeDigit", SDL_SCANCODE_UNKNOWN, SDLK_7, KMOD_NONE, 0x37},
};
INSTANTIATE_TEST_SUITE_P(Layouts, SdlKeyTable, testing::ValuesIn(kLayouts), CaseName);

const KeyCase kFunctionKeys[] = {
    {"F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, 0x71},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, 0x7B},
    {"F13", SDL_SCANCODE_F13, SDLK_F13, KMOD_NONE, 0x7C},
    {"F24", SDL_SCANCODE_F24, SDLK_F24, KMOD_NONE, 0x87},
};
INSTANTIATE_TEST_SUITE_P(FunctionKeys, SdlKeyTable, testing::ValuesIn(kFunctionKeys), CaseName);

// Either side gives the generic code, as in WM_KEYDOWN.
const KeyCase kModifiers[] = {
    {"RightShift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, 0x10},
    {"LeftCtrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, 0x11},
    {"RightCtrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, 0x11},
    {"LeftAlt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, 0x12},
    {"RightAlt", SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, 0x12},
    {"LeftWindows", SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_NONE, 0x5B},
    {"RightWindows", SDL_SCANCODE_RGUI, SDLK_RGUI, KMOD_NONE, 0x5C},
    {"Menu", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, KMOD_NONE, 0x5D},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, 0x14},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, 0x90},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_NONE, 0x91},
};
INSTANTIATE_TEST_SUITE_P(Modifiers, SdlKeyTable, testing::ValuesIn(kModifiers), CaseName);

const KeyCase kNavigation[] = {
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, 0x2D},
    {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 0x2E},
    {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, 0x24},
    {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, 0x23},
    {"PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, 0x21},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, 0x22},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, 0x13},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 0x2C},
};
INSTANTIATE_TEST_SUITE_P(Navigation, SdlKeyTable, testing::ValuesIn(kNavigation), CaseName);

// With NumLock the digits; without it the keys printed underneath, as Windows does. Operators
// ignore NumLock. Other modifiers do not confuse the NumLock test.
const KeyCase kKeypad[] = {
    {"Pad0On", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 0x60},
    {"Pad5On", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 0x65},
    {"Pad9On", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 0x69},
    {"PadPeriodOn", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
    {"Pad8OnWithShift", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x68},
    {"Pad0Off", SDL_SCANCODE_KP_0, SDLK_INSERT, KMOD_NONE, 0x2D},
    {"Pad1Off", SDL_SCANCODE_KP_1, SDLK_END, KMOD_NONE, 0x23},
    {"Pad2Off", SDL_SCANCODE_KP_2, SDLK_DOWN, KMOD_NONE, 0x28},
    {"Pad3Off", SDL_SCANCODE_KP_3, SDLK_PAGEDOWN, KMOD_NONE, 0x22},
    {"Pad4Off", SDL_SCANCODE_KP_4, SDLK_LEFT, KMOD_NONE, 0x25},
    {"Pad5Off", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, 0x0C},
    {"Pad6Off", SDL_SCANCODE_KP_6, SDLK_RIGHT, KMOD_NONE, 0x27},
    {"Pad7Off", SDL_SCANCODE_KP_7, SDLK_HOME, KMOD_NONE, 0x24},
    {"Pad8Off", SDL_SCANCODE_KP_8, SDLK_UP, KMOD_CAPS, 0x26},
    {"Pad9Off", SDL_SCANCODE_KP_9, SDLK_PAGEUP, KMOD_NONE, 0x21},
    {"PadPeriodOff", SDL_SCANCODE_KP_PERIOD, SDLK_DELETE, KMOD_NONE, 0x2E},
    {"PadMultiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NONE, 0x6A},
    {"PadPlus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NUM, 0x6B},
    {"PadMinus", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NONE, 0x6D},
    {"PadDivide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NUM, 0x6F},
    {"PadEnterNumLock", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 0x0D},
};
INSTANTIATE_TEST_SUITE_P(Keypad, SdlKeyTable, testing::ValuesIn(kKeypad), CaseName);

const KeyCase kPunctuation[] = {
    {"Semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, 0xBA},
    {"Equals", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_NONE, 0xBB},
    {"Comma", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, 0xBC},
    {"Minus", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, 0xBD},
    {"Period", SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_NONE, 0xBE},
    {"Slash", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, 0xBF},
    {"Grave", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_NONE, 0xC0},
    {"LeftBracket", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_NONE, 0xDB},
    {"Backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_NONE, 0xDC},
    {"RightBracket", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_NONE, 0xDD},
    {"Apostrophe", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, 0xDE},
    {"IsoBackslash", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, KMOD_NONE, 0xE2},
    {"JisRo", SDL_SCANCODE_INTERNATIONAL1, SDLK_BACKSLASH, KMOD_NONE, 0xE2},
    {"JisYen", SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, KMOD_NONE, 0xDC},
};
INSTANTIATE_TEST_SUITE_P(Punctuation, SdlKeyTable, testing::ValuesIn(kPunctuation), CaseName);

// Keys with no virtual-key code are dropped; a layout symbol alone is not enough unless it is a
// letter or a digit.
const KeyCase kUnknown[] = {
    {"Unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, KMOD_NONE, 0},
    {"UnknownScancodeAccent", SDL_SCANCODE_UNKNOWN, 0xE9 /* e acute */, KMOD_NONE, 0},
    {"UnknownScancodePunctuation", SDL_SCANCODE_UNKNOWN, SDLK_SEMICOLON, KMOD_NONE, 0},
    {"KeypadEquals", SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, KMOD_NONE, 0},
    {"Undo", SDL_SCANCODE_UNDO, SDLK_UNDO, KMOD_NONE, 0},
};
INSTANTIATE_TEST_SUITE_P(Unknown, SdlKeyTable, testing::ValuesIn(kUnknown), CaseName);

// The whole scancode range: no code outside a byte (bindings are saved one byte each), and every
// letter, digit and function key reachable from exactly one physical key.
TEST(SdlKeyTableRange, EveryScancodeGivesAByteAndTheCharacterKeysAreUnique) {
  std::multiset<std::uint32_t> seen;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    for (Uint16 mod : {Uint16{KMOD_NONE}, Uint16{KMOD_NUM}}) {
      const std::uint32_t vk = Map(static_cast<SDL_Scancode>(scancode), SDLK_UNKNOWN, mod);
      EXPECT_LT(vk, 256u) << "scancode " << scancode;
      if (mod == KMOD_NONE && vk != 0) seen.insert(vk);
    }
  }
  for (std::uint32_t vk = 0x41; vk <= 0x5A; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
  for (std::uint32_t vk = 0x30; vk <= 0x39; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
  for (std::uint32_t vk = 0x70; vk <= 0x87; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
}

// Out-of-range scancodes from a confused driver must not read outside the table.
TEST(SdlKeyTableRange, OutOfRangeScancodeFallsBackToTheSymbol) {
  EXPECT_EQ(Map(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), SDLK_b), 0x42u);
}

}  // namespace
