#pragma once
// The SDL key of a keyboard event as the Windows virtual-key code that the game's key handlers and
// WINDOW.DAT's key bindings speak.
//
// The physical key (SDL's scancode) decides first, named by the key it carries on a US PC keyboard,
// so a French or German layout does not move the game keys: the key right of Tab is 'Q' (0x51)
// everywhere. The layout's key symbol is used only where the scancode says nothing (an unknown
// scancode carrying a letter or a digit).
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
// Keys without a virtual-key code give 0; the backend does not deliver those.

#include <SDL_keyboard.h>

#include <cstdint>

namespace sdlkeys {

std::uint32_t VirtualKeyFromSdl(const SDL_Keysym& key);

}  // namespace sdlkeys
