// The SDL key table against the Windows virtual-key codes, on a US layout and on the layouts that
// move letters (French, German, Dvorak, Turkish) or have none (Russian). The expected codes are
// written out as Windows defines them, not derived from the table.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace {

// One key press and the virtual-key code it must give, where an expected value of 0 means the key
// has no code and is dropped. The first field doubles as the gtest case name, so it must be unique
// within its table and hold nothing but ASCII letters, digits and underscores.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::uint32_t expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the case, pointer included, instead of
// its name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const testing::TestParamInfo<KeyCase>& info) { return info.param.name; }

// The symbols SDL gives a US layout: the printable keys their character, every other key the
// code SDL derives from its scancode.
sdlkeys::LayoutSymbols UsSymbols() {
  // Later writes win here: every key first gets its scancode-derived symbol, then the printable
  // keys are overwritten. The general loop must therefore stay ahead of the others.
  sdlkeys::LayoutSymbols symbols{};
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    // The macro sets bit 30 on the scancode. F1 is scancode 58 (0x3A), which gives 0x4000003A, the
    // value of SDLK_F1. Such symbols lie far above any Unicode character, so they cannot be
    // mistaken for a letter or a digit.
    symbols[scancode] = SDL_SCANCODE_TO_KEYCODE(scancode);
  }
  // Both SDL ranges run in alphabetical order without gaps, so one offset serves both: Q is A +
  // 16, and 'a' + 16 is 'q'.
  for (int i = 0; i < 26; ++i) symbols[SDL_SCANCODE_A + i] = SDLK_a + i;
  for (int i = 0; i < 9; ++i) symbols[SDL_SCANCODE_1 + i] = SDLK_1 + i;
  // Zero needs a line of its own because the two orders differ: its scancode comes after that of
  // 9, while its character comes before '1'.
  symbols[SDL_SCANCODE_0] = SDLK_0;
  // Printable keys outside the letters and digits, which have no common offset between scancode
  // and character and so are paired by hand.
  const std::pair<SDL_Scancode, SDL_Keycode> printable[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN},      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {SDL_SCANCODE_TAB, SDLK_TAB},
      {SDL_SCANCODE_SPACE, SDLK_SPACE},        {SDL_SCANCODE_MINUS, '-'},
      {SDL_SCANCODE_EQUALS, '='},              {SDL_SCANCODE_LEFTBRACKET, '['},
      {SDL_SCANCODE_RIGHTBRACKET, ']'},        {SDL_SCANCODE_BACKSLASH, '\\'},
      {SDL_SCANCODE_NONUSHASH, '#'},           {SDL_SCANCODE_SEMICOLON, ';'},
      {SDL_SCANCODE_APOSTROPHE, '\''},         {SDL_SCANCODE_GRAVE, '`'},
      {SDL_SCANCODE_COMMA, ','},               {SDL_SCANCODE_PERIOD, '.'},
      {SDL_SCANCODE_SLASH, '/'},               {SDL_SCANCODE_NONUSBACKSLASH, '<'},
  };
  for (const auto& [scancode, symbol] : printable) symbols[scancode] = symbol;
  return symbols;
}

// Built on first use and kept until the process ends, so the reference stays valid for every test
// that takes it, including through the default argument of Map.
const sdlkeys::KeyLayout& UsLayout() {
  static const sdlkeys::KeyLayout layout(UsSymbols());
  return layout;
}

// Puts a key press together as SDL would deliver it and asks the layout for its code. The symbol
// is passed separately and is not looked up in the layout, so a test can pair a scancode with a
// symbol of its choice, such as SDLK_UNKNOWN to shut out any answer by symbol.
std::uint32_t Map(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                  const sdlkeys::KeyLayout& layout = UsLayout()) {
  // Zeroed first so that the field of the structure not set below holds no stray value.
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return layout.VirtualKey(key);
}

// An empty fixture that carries the parameter type. The tables below each instantiate it under a
// prefix of their own, so one test body serves them all and a failure names its table and its key.
class SdlKeyTable : public testing::TestWithParam<KeyCase> {};

// Runs on the US layout, since the call to Map leaves the layout out. Keys whose code depends on
// the layout are covered by SdlKeyLayouts.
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

// Letters and digits have virtual-key codes equal to their upper-case ASCII: the symbol 'a' is
// 0x61, the code 0x41. SDL's symbol does not change with Shift or Caps Lock, so those two rows
// keep SDLK_a and differ from the plain one in the modifier alone.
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

// A key SDL has no scancode for still gives a letter or a digit by its symbol.
const KeyCase kUnknownScancodes[] = {
    {"UnknownScancodeLetter", SDL_SCANCODE_UNKNOWN, SDLK_x, KMOD_NONE, 0x58},
    {"UnknownScancodeDigit", SDL_SCANCODE_UNKNOWN, SDLK_7, KMOD_NONE, 0x37},
};
// Here the symbol is the sole source of the code: SDLK_x is 0x78 and must come out as the
// upper-case 0x58, while SDLK_7 is already 0x37.
INSTANTIATE_TEST_SUITE_P(UnknownScancodes, SdlKeyTable, testing::ValuesIn(kUnknownScancodes),
                         CaseName);

// The codes run on from 0x70 for F1, so F13 is 0x70 + 12 = 0x7C and F24 is 0x70 + 23 = 0x87. SDL's
// scancodes do not run on: F12 is 69 and F13 is 104. The rows on both sides of that gap catch a
// table that uses a single offset.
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
// The two Windows keys are the exception to the generic codes: they keep 0x5B and 0x5C apart,
// while both Shift keys share 0x10.
INSTANTIATE_TEST_SUITE_P(Modifiers, SdlKeyTable, testing::ValuesIn(kModifiers), CaseName);

// These are the dedicated keys. The keypad with NumLock off must give the same codes, for example
// 0x2D for both Insert and keypad 0.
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
// With NumLock the digits are 0x60 plus the digit, so 9 gives 0x69. Keypad 5 has no navigation key
// underneath and gives 0x0C when NumLock is off. The row for 8 with KMOD_CAPS checks that Caps
// Lock is not taken for NumLock, and the row for 8 with Shift that an extra modifier does not hide
// it.
INSTANTIATE_TEST_SUITE_P(Keypad, SdlKeyTable, testing::ValuesIn(kKeypad), CaseName);

// Position decides for these keys, not the symbol. The US backslash, JisRo and JisYen all carry
// SDLK_BACKSLASH, yet JisRo must give 0xE2 and the other two 0xDC. Codes can thus repeat among the
// punctuation keys, which is why the range test below counts letters, digits and function keys
// only.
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
// The accent row uses 0xE9, a letter in Unicode but not one of A to Z, so the fallback by symbol
// must refuse it just as it refuses the semicolon.
INSTANTIATE_TEST_SUITE_P(Unknown, SdlKeyTable, testing::ValuesIn(kUnknown), CaseName);

// The whole scancode range: no code outside a byte (bindings are saved one byte each), and every
// letter, digit and function key reachable from exactly one physical key.
TEST(SdlKeyTableRange, EveryScancodeGivesAByteAndTheCharacterKeysAreUnique) {
  // A multiset keeps repeats, so a code given by two keys shows up as a count of 2. A plain set
  // would hide it.
  std::multiset<std::uint32_t> seen;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    // Both NumLock states are tried because the keypad keys give different codes in each, and both
    // codes have to fit in a byte.
    for (Uint16 mod : {Uint16{KMOD_NONE}, Uint16{KMOD_NUM}}) {
      // The unknown symbol forces the answer to come from the scancode, so a gap in the table
      // cannot be covered up by the fallback to the symbol.
      const std::uint32_t vk = Map(static_cast<SDL_Scancode>(scancode), SDLK_UNKNOWN, mod);
      EXPECT_LT(vk, 256u) << "scancode " << scancode;
      // Only the pass without NumLock is counted. Counting both would give each letter twice and
      // fail the checks for exactly one.
      if (mod == KMOD_NONE && vk != 0) seen.insert(vk);
    }
  }
  // The three ranges are A to Z, 0 to 9 and F1 to F24. The keypad digits do not upset the second
  // one, because their codes start at 0x60 and not at 0x30.
  for (std::uint32_t vk = 0x41; vk <= 0x5A; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
  for (std::uint32_t vk = 0x30; vk <= 0x39; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
  for (std::uint32_t vk = 0x70; vk <= 0x87; ++vk) EXPECT_EQ(seen.count(vk), 1u) << vk;
}

// Out-of-range scancodes from a confused driver must not read outside the table.
TEST(SdlKeyTableRange, OutOfRangeScancodeFallsBackToTheSymbol) {
  // SDL_NUM_SCANCODES is the first value past the end of the range. The symbol 'b' (0x62) then
  // decides, giving 0x42.
  EXPECT_EQ(Map(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES), SDLK_b), 0x42u);
}

// Keyboard layouts as SDL reports them: the unshifted symbol of each key that differs from the US
// layout. Non-ASCII symbols are their Unicode code points, as SDL gives them.
struct Layout {
  const char* name;
  // Keys not listed keep their US symbol. The entries are written in order over the US symbols, so
  // a key listed twice would end up with its last symbol.
  std::vector<std::pair<SDL_Scancode, SDL_Keycode>> changes;
};

// No changes, so this is the US layout itself, taken through the same path as the others as a
// baseline.
const Layout kQwerty{"Qwerty", {}};
// A and Q, and Z and W, trade places, and M moves to the semicolon key. The digit row types no
// digit without Shift, so its keys must get their digit codes from their position.
const Layout kAzerty{"Azerty",
                     {{SDL_SCANCODE_Q, 'a'},         {SDL_SCANCODE_A, 'q'},
                      {SDL_SCANCODE_W, 'z'},         {SDL_SCANCODE_Z, 'w'},
                      {SDL_SCANCODE_SEMICOLON, 'm'}, {SDL_SCANCODE_M, ','},
                      {SDL_SCANCODE_COMMA, ';'},     {SDL_SCANCODE_PERIOD, ':'},
                      {SDL_SCANCODE_SLASH, '!'},     {SDL_SCANCODE_APOSTROPHE, 0xF9},
                      {SDL_SCANCODE_LEFTBRACKET, '^'}, {SDL_SCANCODE_RIGHTBRACKET, '$'},
                      {SDL_SCANCODE_BACKSLASH, '*'}, {SDL_SCANCODE_GRAVE, 0xB2},
                      {SDL_SCANCODE_MINUS, ')'},     {SDL_SCANCODE_1, '&'},
                      {SDL_SCANCODE_2, 0xE9},        {SDL_SCANCODE_3, '"'},
                      {SDL_SCANCODE_4, '\''},        {SDL_SCANCODE_5, '('},
                      {SDL_SCANCODE_6, '-'},         {SDL_SCANCODE_7, 0xE8},
                      {SDL_SCANCODE_8, '_'},         {SDL_SCANCODE_9, 0xE7},
                      {SDL_SCANCODE_0, 0xE0}}};
// Y and Z trade places. The keys with umlauts and sharp s type characters outside A to Z, so they
// count as keys without a letter and keep the codes of their positions.
const Layout kQwertz{"Qwertz",
                     {{SDL_SCANCODE_Y, 'z'},           {SDL_SCANCODE_Z, 'y'},
                      {SDL_SCANCODE_MINUS, 0xDF},      {SDL_SCANCODE_EQUALS, 0xB4},
                      {SDL_SCANCODE_LEFTBRACKET, 0xFC}, {SDL_SCANCODE_RIGHTBRACKET, '+'},
                      {SDL_SCANCODE_SEMICOLON, 0xF6},  {SDL_SCANCODE_APOSTROPHE, 0xE4},
                      {SDL_SCANCODE_BACKSLASH, '#'},   {SDL_SCANCODE_GRAVE, '^'},
                      {SDL_SCANCODE_SLASH, '-'}}};
// The hardest case, with long chains of moves. The Q key types an apostrophe, and the code Q
// belongs to the X key, X to the B key, then on through N, L, P, R, O and S to the semicolon key,
// which types s. That leaves 0xBA free, the code expected below for the Q key. In the same way the
// W, E and Z keys end at 0xBC, 0xBE and 0xBF.
const Layout kDvorak{"Dvorak",
                     {{SDL_SCANCODE_MINUS, '['},       {SDL_SCANCODE_EQUALS, ']'},
                      {SDL_SCANCODE_Q, '\''},          {SDL_SCANCODE_W, ','},
                      {SDL_SCANCODE_E, '.'},           {SDL_SCANCODE_R, 'p'},
                      {SDL_SCANCODE_T, 'y'},           {SDL_SCANCODE_Y, 'f'},
                      {SDL_SCANCODE_U, 'g'},           {SDL_SCANCODE_I, 'c'},
                      {SDL_SCANCODE_O, 'r'},           {SDL_SCANCODE_P, 'l'},
                      {SDL_SCANCODE_LEFTBRACKET, '/'}, {SDL_SCANCODE_RIGHTBRACKET, '='},
                      {SDL_SCANCODE_S, 'o'},           {SDL_SCANCODE_D, 'e'},
                      {SDL_SCANCODE_F, 'u'},           {SDL_SCANCODE_G, 'i'},
                      {SDL_SCANCODE_H, 'd'},           {SDL_SCANCODE_J, 'h'},
                      {SDL_SCANCODE_K, 't'},           {SDL_SCANCODE_L, 'n'},
                      {SDL_SCANCODE_SEMICOLON, 's'},   {SDL_SCANCODE_APOSTROPHE, '-'},
                      {SDL_SCANCODE_Z, ';'},           {SDL_SCANCODE_X, 'q'},
                      {SDL_SCANCODE_C, 'j'},           {SDL_SCANCODE_V, 'k'},
                      {SDL_SCANCODE_B, 'x'},           {SDL_SCANCODE_N, 'b'},
                      {SDL_SCANCODE_COMMA, 'w'},       {SDL_SCANCODE_PERIOD, 'v'},
                      {SDL_SCANCODE_SLASH, 'z'}}};
// All 26 letter keys type Cyrillic, so the symbols offer no Latin letter and each letter code has
// to come from the position.
const Layout kRussian{"Russian",
                      {{SDL_SCANCODE_Q, 0x439},  {SDL_SCANCODE_W, 0x446},  {SDL_SCANCODE_E, 0x443},
                       {SDL_SCANCODE_R, 0x43A},  {SDL_SCANCODE_T, 0x435},  {SDL_SCANCODE_Y, 0x43D},
                       {SDL_SCANCODE_U, 0x433},  {SDL_SCANCODE_I, 0x448},  {SDL_SCANCODE_O, 0x449},
                       {SDL_SCANCODE_P, 0x437},  {SDL_SCANCODE_A, 0x444},  {SDL_SCANCODE_S, 0x44B},
                       {SDL_SCANCODE_D, 0x432},  {SDL_SCANCODE_F, 0x430},  {SDL_SCANCODE_G, 0x43F},
                       {SDL_SCANCODE_H, 0x440},  {SDL_SCANCODE_J, 0x43E},  {SDL_SCANCODE_K, 0x43B},
                       {SDL_SCANCODE_L, 0x434},  {SDL_SCANCODE_Z, 0x44F},  {SDL_SCANCODE_X, 0x447},
                       {SDL_SCANCODE_C, 0x441},  {SDL_SCANCODE_V, 0x43C},  {SDL_SCANCODE_B, 0x438},
                       {SDL_SCANCODE_N, 0x442},  {SDL_SCANCODE_M, 0x44C},
                       {SDL_SCANCODE_LEFTBRACKET, 0x445}, {SDL_SCANCODE_RIGHTBRACKET, 0x44A},
                       {SDL_SCANCODE_SEMICOLON, 0x436},   {SDL_SCANCODE_APOSTROPHE, 0x44D},
                       {SDL_SCANCODE_COMMA, 0x431},       {SDL_SCANCODE_PERIOD, 0x44E},
                       {SDL_SCANCODE_SLASH, '.'},         {SDL_SCANCODE_GRAVE, 0x451}}};
// Turkish Q: dotless i on the I key, the dotted i where US boards have the apostrophe.
const Layout kTurkish{"TurkishQ",
                      {{SDL_SCANCODE_I, 0x131},           {SDL_SCANCODE_APOSTROPHE, 'i'},
                       {SDL_SCANCODE_LEFTBRACKET, 0x11F}, {SDL_SCANCODE_RIGHTBRACKET, 0xFC},
                       {SDL_SCANCODE_SEMICOLON, 0x15F},   {SDL_SCANCODE_COMMA, 0xF6},
                       {SDL_SCANCODE_PERIOD, 0xE7},       {SDL_SCANCODE_SLASH, '.'}}};
// Pointers rather than copies, because Built below uses the address of a layout as its key.
const Layout* const kAllLayouts[] = {&kQwerty, &kAzerty, &kQwertz, &kDvorak, &kRussian, &kTurkish};

// Builds each layout once and hands out the same object afterwards. The key is the address, so the
// argument must be an object that outlives the cache's use of it, such as the constants above, and
// not a temporary. References returned earlier stay valid when further layouts are added, since a
// std::map does not move its elements.
const sdlkeys::KeyLayout& Built(const Layout& layout) {
  static std::map<const Layout*, sdlkeys::KeyLayout> built;
  auto it = built.find(&layout);
  if (it == built.end()) {
    // Starts from the full US symbols, because a layout lists only its differences.
    sdlkeys::LayoutSymbols symbols = UsSymbols();
    for (const auto& [scancode, symbol] : layout.changes) symbols[scancode] = symbol;
    it = built.emplace(&layout, sdlkeys::KeyLayout(symbols)).first;
  }
  return it->second;
}

// Has no symbol field, unlike KeyCase: the test reads the symbol from the layout, so scancode and
// symbol cannot disagree.
struct LayoutKeyCase {
  const char* name;
  const Layout* layout;
  SDL_Scancode scancode;
  std::uint32_t expected;
};
void PrintTo(const LayoutKeyCase& c, std::ostream* os) { *os << c.name; }

class SdlKeyLayouts : public testing::TestWithParam<LayoutKeyCase> {};

TEST_P(SdlKeyLayouts, LettersFollowTheLayoutAndTheRestThePosition) {
  const LayoutKeyCase& c = GetParam();
  const sdlkeys::KeyLayout& layout = Built(*c.layout);
  // The symbol is the one the layout itself holds for the key, as a real key event on that layout
  // would carry it.
  EXPECT_EQ(Map(c.scancode, layout.Symbol(c.scancode), KMOD_NONE, layout), c.expected);
  EXPECT_EQ(Map(c.scancode, layout.Symbol(c.scancode), KMOD_LSHIFT | KMOD_CAPS, layout), c.expected)
      << "Shift and Caps Lock change the character, not the code";
}

// Windows's own layouts give the same codes for these keys, except where noted: a key that types
// no letter and whose letter moved takes the code left free by the move.
const LayoutKeyCase kLayoutKeys[] = {
    {"QwertyQ", &kQwerty, SDL_SCANCODE_Q, 'Q'},
    {"QwertyZ", &kQwerty, SDL_SCANCODE_Z, 'Z'},
    {"QwertySemicolon", &kQwerty, SDL_SCANCODE_SEMICOLON, 0xBA},
    {"AzertyA", &kAzerty, SDL_SCANCODE_Q, 'A'},
    {"AzertyQ", &kAzerty, SDL_SCANCODE_A, 'Q'},
    {"AzertyZ", &kAzerty, SDL_SCANCODE_W, 'Z'},
    {"AzertyW", &kAzerty, SDL_SCANCODE_Z, 'W'},
    {"AzertyM", &kAzerty, SDL_SCANCODE_SEMICOLON, 'M'},
    {"AzertyCommaWhereUsHasM", &kAzerty, SDL_SCANCODE_M, 0xBA},  // Windows: VK_OEM_COMMA
    {"AzertySemicolonKey", &kAzerty, SDL_SCANCODE_COMMA, 0xBC},  // Windows: VK_OEM_PERIOD
    {"AzertyUGrave", &kAzerty, SDL_SCANCODE_APOSTROPHE, 0xDE},    // Windows: VK_OEM_3
    {"AzertyAmpersandIs1", &kAzerty, SDL_SCANCODE_1, '1'},
    {"AzertyEAcuteIs2", &kAzerty, SDL_SCANCODE_2, '2'},
    {"AzertyAGraveIs0", &kAzerty, SDL_SCANCODE_0, '0'},
    {"QwertzZ", &kQwertz, SDL_SCANCODE_Y, 'Z'},
    {"QwertzY", &kQwertz, SDL_SCANCODE_Z, 'Y'},
    {"QwertzSharpS", &kQwertz, SDL_SCANCODE_MINUS, 0xBD},       // Windows: VK_OEM_4
    {"QwertzODiaeresis", &kQwertz, SDL_SCANCODE_SEMICOLON, 0xBA},  // Windows: VK_OEM_3
    {"QwertzDigit7", &kQwertz, SDL_SCANCODE_7, '7'},
    {"DvorakZ", &kDvorak, SDL_SCANCODE_SLASH, 'Z'},
    {"DvorakS", &kDvorak, SDL_SCANCODE_SEMICOLON, 'S'},
    {"DvorakQ", &kDvorak, SDL_SCANCODE_X, 'Q'},
    {"DvorakApostropheKey", &kDvorak, SDL_SCANCODE_Q, 0xBA},  // Windows: VK_OEM_7
    {"DvorakCommaKey", &kDvorak, SDL_SCANCODE_W, 0xBC},       // as Windows: VK_OEM_COMMA
    {"DvorakPeriodKey", &kDvorak, SDL_SCANCODE_E, 0xBE},      // as Windows: VK_OEM_PERIOD
    {"DvorakSemicolonKey", &kDvorak, SDL_SCANCODE_Z, 0xBF},   // Windows: VK_OEM_1
    {"DvorakSlashKey", &kDvorak, SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {"RussianShortI", &kRussian, SDL_SCANCODE_Q, 'Q'},
    {"RussianYa", &kRussian, SDL_SCANCODE_Z, 'Z'},
    {"RussianZhe", &kRussian, SDL_SCANCODE_SEMICOLON, 0xBA},
    {"RussianYo", &kRussian, SDL_SCANCODE_GRAVE, 0xC0},
    {"TurkishDottedI", &kTurkish, SDL_SCANCODE_APOSTROPHE, 'I'},
    {"TurkishDotlessI", &kTurkish, SDL_SCANCODE_I, 0xDE},
    {"TurkishArrowsStay", &kTurkish, SDL_SCANCODE_UP, 0x26},
};
// CaseName takes the parameter type KeyCase, so this table needs a name function of its own.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyLayouts, testing::ValuesIn(kLayoutKeys),
                         [](const testing::TestParamInfo<LayoutKeyCase>& info) {
                           return std::string(info.param.name);
                         });

// On every layout the letter block and the digit row give each letter and each digit exactly
// once, and no two of their keys share a code, so a binding made with one key is that key alone.
class SdlKeyLayoutWhole : public testing::TestWithParam<const Layout*> {};

// Checks each layout as a whole, where the table above samples single keys. A key moved onto a
// code that another key still holds shows up here even if no row names it.
TEST_P(SdlKeyLayoutWhole, GivesEveryLetterAndDigitOnceAndNoCodeTwice) {
  const sdlkeys::KeyLayout& layout = Built(*GetParam());
  std::vector<SDL_Scancode> keys;
  for (int i = 0; i < 26; ++i) keys.push_back(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i));
  // Ten steps from the key 1 end on the key 0, whose scancode follows that of 9.
  for (int i = 0; i < 10; ++i) keys.push_back(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i));
  // Punctuation keys that may take part in letter moves, which brings the list to 48 keys. The two
  // JIS keys are left out on purpose of the no-repeat check, since their codes 0xE2 and 0xDC equal
  // those of the ISO key and the backslash.
  for (SDL_Scancode key :
       {SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
        SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE,
        SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_NONUSBACKSLASH}) {
    keys.push_back(key);
  }
  std::map<std::uint32_t, int> seen;
  for (const SDL_Scancode key : keys) {
    const std::uint32_t code = Map(key, layout.Symbol(key), KMOD_NONE, layout);
    EXPECT_NE(code, 0u) << "scancode " << key;
    // A code not met before starts at 0 and becomes 1, so the first key to give it passes and a
    // second one makes it 2 and fails. The switch back to std::dec is needed because std::hex
    // stays in force on the stream.
    EXPECT_EQ(++seen[code], 1) << "code " << std::hex << code << " twice, again at scancode "
                               << std::dec << key;
  }
  // Over the whole scancode range too: codes fit a byte, and no other key gives a letter or digit.
  std::multiset<std::uint32_t> all;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const auto key = static_cast<SDL_Scancode>(scancode);
    // NumLock is off here, so the keypad gives its navigation codes. Keys without a code add 0 to
    // the set, which does no harm because the counts below look at letters and digits alone.
    const std::uint32_t code = Map(key, layout.Symbol(key), KMOD_NONE, layout);
    EXPECT_LT(code, 256u) << "scancode " << scancode;
    all.insert(code);
  }
  // The character constants serve directly as virtual-key codes, as the two agree for A to Z and 0
  // to 9.
  for (std::uint32_t code = 'A'; code <= 'Z'; ++code) EXPECT_EQ(all.count(code), 1u) << char(code);
  for (std::uint32_t code = '0'; code <= '9'; ++code) EXPECT_EQ(all.count(code), 1u) << char(code);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SdlKeyLayoutWhole, testing::ValuesIn(kAllLayouts),
                         [](const testing::TestParamInfo<const Layout*>& info) {
                           return std::string(info.param->name);
                         });

// Without a layout (SDL's video not started) every key goes by position: the US codes.
TEST(SdlKeyLayoutUnknown, GivesThePositionCodes) {
  // Default-constructed, so it has been given no symbols at all.
  const sdlkeys::KeyLayout none;
  // Starts at 1 because scancode 0 is SDL_SCANCODE_UNKNOWN, which stands for no position on the
  // keyboard.
  for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const auto key = static_cast<SDL_Scancode>(scancode);
    // The US layout serves as the reference because each letter there sits on the key of the same
    // name. The unknown symbol on both sides keeps the comparison to what the scancode alone
    // gives.
    EXPECT_EQ(Map(key, SDLK_UNKNOWN, KMOD_NONE, none),
              Map(key, SDLK_UNKNOWN, KMOD_NONE, UsLayout()))
        << "scancode " << scancode;
  }
}

}  // namespace
