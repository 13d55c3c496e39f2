#include "platform/sdl/sdl_keys.h"

#include <array>
#include <optional>

namespace sdlkeys {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  std::uint8_t virtualKey;
};

// Every key whose code does not depend on NumLock. Windows names in the comments where the code
// is not the key's own character.
constexpr ScancodeKey kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_RETURN2, 0x0D},
    {SDL_SCANCODE_ESCAPE, 0x1B},       {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, 0x09},          {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_MINUS, 0xBD},         // VK_OEM_MINUS
    {SDL_SCANCODE_EQUALS, 0xBB},        // VK_OEM_PLUS
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},   // VK_OEM_4
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},  // VK_OEM_6
    {SDL_SCANCODE_BACKSLASH, 0xDC},     // VK_OEM_5
    {SDL_SCANCODE_NONUSHASH, 0xDC},     // the same physical key on ISO boards
    {SDL_SCANCODE_SEMICOLON, 0xBA},     // VK_OEM_1
    {SDL_SCANCODE_APOSTROPHE, 0xDE},    // VK_OEM_7
    {SDL_SCANCODE_GRAVE, 0xC0},         // VK_OEM_3
    {SDL_SCANCODE_COMMA, 0xBC},         // VK_OEM_COMMA
    {SDL_SCANCODE_PERIOD, 0xBE},        // VK_OEM_PERIOD
    {SDL_SCANCODE_SLASH, 0xBF},         // VK_OEM_2
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},  // VK_OEM_102
    {SDL_SCANCODE_INTERNATIONAL1, 0xE2},  // JIS "ro"
    {SDL_SCANCODE_INTERNATIONAL3, 0xDC},  // JIS yen
    {SDL_SCANCODE_INTERNATIONAL2, 0x15},  // katakana/hiragana: VK_KANA
    {SDL_SCANCODE_INTERNATIONAL4, 0x1C},  // henkan: VK_CONVERT
    {SDL_SCANCODE_INTERNATIONAL5, 0x1D},  // muhenkan: VK_NONCONVERT
    {SDL_SCANCODE_LANG1, 0x15},           // VK_KANA / VK_HANGUL
    {SDL_SCANCODE_LANG2, 0x19},           // VK_KANJI / VK_HANJA
    {SDL_SCANCODE_CAPSLOCK, 0x14},      {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D},        {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_HOME, 0x24},          {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_PAGEUP, 0x21},        {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_LEFT, 0x25},          {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},         {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},  {SDL_SCANCODE_CLEAR, 0x0C},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},   {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_COMMA, 0x6C},      // VK_SEPARATOR
    {SDL_SCANCODE_KP_MINUS, 0x6D},      {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_LSHIFT, 0x10},        {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},         {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, 0x12},          {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_MODE, 0x12},
    {SDL_SCANCODE_LGUI, 0x5B},          {SDL_SCANCODE_RGUI, 0x5C},
    {SDL_SCANCODE_APPLICATION, 0x5D},   {SDL_SCANCODE_MENU, 0x5D},
    {SDL_SCANCODE_SELECT, 0x29},        {SDL_SCANCODE_EXECUTE, 0x2B},
    {SDL_SCANCODE_HELP, 0x2F},          {SDL_SCANCODE_SLEEP, 0x5F},
    {SDL_SCANCODE_MUTE, 0xAD},          {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},      {SDL_SCANCODE_AUDIONEXT, 0xB0},
    {SDL_SCANCODE_AUDIOPREV, 0xB1},     {SDL_SCANCODE_AUDIOSTOP, 0xB2},
    {SDL_SCANCODE_AUDIOPLAY, 0xB3},     {SDL_SCANCODE_MAIL, 0xB4},
    {SDL_SCANCODE_MEDIASELECT, 0xB5},   {SDL_SCANCODE_COMPUTER, 0xB6},
    {SDL_SCANCODE_CALCULATOR, 0xB7},    {SDL_SCANCODE_AC_BACK, 0xA6},
    {SDL_SCANCODE_AC_FORWARD, 0xA7},    {SDL_SCANCODE_AC_REFRESH, 0xA8},
    {SDL_SCANCODE_AC_STOP, 0xA9},       {SDL_SCANCODE_AC_SEARCH, 0xAA},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},  {SDL_SCANCODE_AC_HOME, 0xAC},
    {SDL_SCANCODE_WWW, 0xAC},
};

// The keypad keys that print a digit and a navigation key: {NumLock on, NumLock off}.
struct KeypadKey {
  SDL_Scancode scancode;
  std::uint8_t withNumLock, withoutNumLock;
};
constexpr KeypadKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_0, 0x60, 0x2D}, {SDL_SCANCODE_KP_1, 0x61, 0x23},
    {SDL_SCANCODE_KP_2, 0x62, 0x28}, {SDL_SCANCODE_KP_3, 0x63, 0x22},
    {SDL_SCANCODE_KP_4, 0x64, 0x25}, {SDL_SCANCODE_KP_5, 0x65, 0x0C},
    {SDL_SCANCODE_KP_6, 0x66, 0x27}, {SDL_SCANCODE_KP_7, 0x67, 0x24},
    {SDL_SCANCODE_KP_8, 0x68, 0x26}, {SDL_SCANCODE_KP_9, 0x69, 0x21},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x2E},
};

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeFixedTable() {
  std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>('A' + i);
  // SDL numbers the digit row 1 to 9, then 0.
  for (int i = 0; i < 9; ++i) table[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>('1' + i);
  table[SDL_SCANCODE_0] = '0';
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(0x70 + i);
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(0x7C + i);
  for (const ScancodeKey& key : kFixedKeys) table[key.scancode] = key.virtualKey;
  return table;
}
constexpr auto kFixedTable = MakeFixedTable();

// The keys where a layout may put letters: the letter block and the punctuation around it. The
// digit row is not among them: it keeps its digits on every layout.
constexpr SDL_Scancode kTypingKeys[] = {
    SDL_SCANCODE_MINUS,          SDL_SCANCODE_EQUALS,         SDL_SCANCODE_LEFTBRACKET,
    SDL_SCANCODE_RIGHTBRACKET,   SDL_SCANCODE_BACKSLASH,      SDL_SCANCODE_NONUSHASH,
    SDL_SCANCODE_SEMICOLON,      SDL_SCANCODE_APOSTROPHE,     SDL_SCANCODE_GRAVE,
    SDL_SCANCODE_COMMA,          SDL_SCANCODE_PERIOD,         SDL_SCANCODE_SLASH,
    SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_INTERNATIONAL3,
};

// 0 to 25 for 'a' to 'z', else -1.
int LatinLetter(SDL_Keycode sym) { return sym >= SDLK_a && sym <= SDLK_z ? sym - SDLK_a : -1; }

bool InRange(int scancode) {
  return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES;
}

std::uint32_t FromKeycode(SDL_Keycode sym) {
  const int letter = LatinLetter(sym);
  if (letter >= 0) return static_cast<std::uint32_t>('A' + letter);
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<std::uint32_t>(sym);
  return 0;
}

}  // namespace

KeyLayout::KeyLayout() : codes_(kFixedTable) {}

KeyLayout::KeyLayout(const LayoutSymbols& symbols) : symbols_(symbols), codes_(kFixedTable) {
  // The key that types each letter; the letter block goes first, so where a layout types a letter
  // on two keys, the letter key keeps it.
  std::array<int, 26> typedBy;
  typedBy.fill(-1);
  auto claim = [&](int scancode) {
    const int letter = LatinLetter(symbols_[scancode]);
    if (letter >= 0 && typedBy[letter] < 0) typedBy[letter] = scancode;
  };
  for (int i = 0; i < 26; ++i) claim(SDL_SCANCODE_A + i);
  for (const SDL_Scancode scancode : kTypingKeys) claim(scancode);

  std::array<bool, SDL_NUM_SCANCODES> typesALetter{};
  for (int letter = 0; letter < 26; ++letter) {
    if (typedBy[letter] < 0) continue;
    codes_[typedBy[letter]] = static_cast<std::uint8_t>('A' + letter);
    typesALetter[typedBy[letter]] = true;
  }
  // A letter key that types no letter keeps its own letter unless another key types it; then it
  // takes that key's position code, and so on along the chain. Each letter is typed by one key and
  // each key has its own position code, so a chain never comes back to where it passed, and ends
  // on a code that no other key has: the codes of the letter block are only shuffled.
  for (int i = 0; i < 26; ++i) {
    const int scancode = SDL_SCANCODE_A + i;
    if (typesALetter[scancode]) continue;
    std::uint8_t code = kFixedTable[scancode];
    for (int hops = 0; hops <= 26 && code >= 'A' && code <= 'Z' && typedBy[code - 'A'] >= 0;
         ++hops) {
      code = kFixedTable[typedBy[code - 'A']];
    }
    codes_[scancode] = code;
  }
}

KeyLayout KeyLayout::FromSdl() {
  LayoutSymbols symbols{};
  for (int scancode = SDL_SCANCODE_UNKNOWN + 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
    symbols[scancode] = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  }
  return KeyLayout(symbols);
}

SDL_Keycode KeyLayout::Symbol(SDL_Scancode scancode) const {
  return InRange(scancode) ? symbols_[scancode] : SDLK_UNKNOWN;
}

std::uint32_t KeyLayout::VirtualKey(const SDL_Keysym& key) const {
  const int scancode = key.scancode;
  if (InRange(scancode)) {
    for (const KeypadKey& pad : kKeypadKeys) {
      if (pad.scancode == scancode) {
        return (key.mod & KMOD_NUM) ? pad.withNumLock : pad.withoutNumLock;
      }
    }
    if (codes_[scancode] != 0) return codes_[scancode];
  }
  return FromKeycode(key.sym);
}

namespace {
std::optional<KeyLayout> currentLayout;
}  // namespace

std::uint32_t VirtualKeyFromEvent(const SDL_Keysym& key) {
  if (!currentLayout || (InRange(key.scancode) && currentLayout->Symbol(key.scancode) != key.sym)) {
    currentLayout = KeyLayout::FromSdl();
  }
  return currentLayout->VirtualKey(key);
}

void ForgetLayout() { currentLayout.reset(); }

}  // namespace sdlkeys
