#pragma once
// The SDL key of a keyboard event as the Windows virtual-key code that the game's key handlers and
// WINDOW.DAT's key bindings speak.
//
// As in Windows, the letter keys follow the keyboard layout and everything else follows the
// physical key (SDL's scancode, named by the key it carries on a US PC keyboard):
// - A key that types a Latin letter gives that letter's code, wherever the layout puts it: on a
//   French board the key right of Tab types 'a' and gives 'A' (0x41), the key right of L types
//   'm' and gives 'M'; on a German board the key left of X gives 'Y' and the one right of T 'Z'.
//   So the default shot key 'Z' is the key labelled Z on every Latin layout. SDL reports the
//   layout's unshifted character as the key's symbol (SDL_GetKeyFromScancode); only 'a' to 'z'
//   count, as Windows has codes for the plain Latin letters only.
// - The digit row gives '0' to '9' (0x30-0x39) by position on every layout, though a French board
//   types "&", "é", ... on it without Shift: Windows's French layout maps those keys to VK_1 ...
//   VK_0 too, whatever symbol SDL reports for them.
// - A layout without Latin letters (Russian, Greek, ...) leaves every letter key at its US
//   position, 'Q' for the key right of Tab, as the Windows layouts for those languages do.
// - A letter key whose letter the layout moved to another key, and which types something else
//   (the French ',' where US boards have M; most of Dvorak's top row), takes the position code
//   of the key that now types its letter, following the moves along until a free code: the French
//   ',' gives VK_OEM_1 (0xBA), the code of the key that types 'm'. Windows gives such keys codes
//   from each layout's own table; this rule keeps what matters, that no two keys share a code.
// The layout is read whole, once, and again when SDL reports a change; KeyLayout holds it.
//
// Choices where Windows itself has more than one answer:
// - Shift, Ctrl and Alt on either side give the generic codes VK_SHIFT, VK_CONTROL and VK_MENU, as
//   Windows sends them in WM_KEYDOWN; AltGr reported as a mode key counts as Alt.
// - Keypad Enter is Return (0x0D), as in WM_KEYDOWN without the extended-key bit.
// - The keypad follows NumLock as Windows does: with NumLock on (KMOD_NUM in the key's modifiers)
//   the digits and the decimal point give VK_NUMPAD0-9 (0x60-0x69) and VK_DECIMAL (0x6E); with it
//   off they give the navigation keys printed under them (Insert, End, Down, Page Down, Left,
//   VK_CLEAR for 5, Right, Home, Up, Page Up, Delete). The operators and Enter do not depend on it.
//   Windows' trick of Shift turning a NumLock keypad back into navigation keys is not copied.
// - The key left of 1 is VK_OEM_3 (0xC0), the ISO key between left Shift and Z is VK_OEM_102
//   (0xE2), and the Japanese keyboard's "ro" and yen keys give VK_OEM_102 and VK_OEM_5 as Windows
//   gives them for a JIS layout.
//
// A key without a known scancode gives its symbol's code when that is a letter or a digit. Keys
// without a virtual-key code give 0; the backend does not deliver those.

#include <SDL_keyboard.h>

#include <array>
#include <cstdint>

namespace sdlkeys {

// The layout's unshifted symbol of each scancode, as SDL_GetKeyFromScancode reports it.
using LayoutSymbols = std::array<SDL_Keycode, SDL_NUM_SCANCODES>;

class KeyLayout {
 public:
  // No layout known: every key by position, which gives the US codes.
  KeyLayout();
  explicit KeyLayout(const LayoutSymbols& symbols);
  // The layout SDL reports now (SDL's video must be running for it to know one).
  static KeyLayout FromSdl();

  std::uint32_t VirtualKey(const SDL_Keysym& key) const;
  // The symbol the layout was made with; SDLK_UNKNOWN outside the scancode range.
  SDL_Keycode Symbol(SDL_Scancode scancode) const;

 private:
  LayoutSymbols symbols_{};
  std::array<std::uint8_t, SDL_NUM_SCANCODES> codes_{};  // 0 where the scancode alone says nothing
};

// For the backend's key events: the code under the layout SDL reports, read on the first key,
// after ForgetLayout (SDL_KEYMAPCHANGED), and whenever an event's symbol shows that the layout
// changed unannounced.
std::uint32_t VirtualKeyFromEvent(const SDL_Keysym& key);
void ForgetLayout();

}  // namespace sdlkeys
