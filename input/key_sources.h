#pragma once
// The main window's keys from everything that presses them: the keyboard, and the game
// controllers (platform/windows/WControllers.h), whose buttons stand for keys:
//
//   d-pad, left stick   the bound up, down, left and right keys (KeyBindings)
//   A (south)           the bound shot key
//   B (east)            Shift, while held: no key, but the modifier the restart reads
//   Start               Return
//   Back                Esc
//
// A button presses its key through the main window's one dispatcher (input/keyboard.h), so the
// key configuration captures it, Return pauses and Esc asks to quit, as from the keyboard. Every
// press is a key-down, from whichever source, as a key already down repeats; the key goes up only
// when the last source holding it lets go, so a key held on the keyboard and on a controller is
// one key. A button releases the key it pressed, whatever the key configuration has bound since,
// as a key of the keyboard does.

#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "platform/core/WEvent.h"

struct Game;
class ProgramHost;

class KeySources {
 public:
  void KeyboardDown(Game& game, ProgramHost& program, std::uint32_t key);
  void KeyboardUp(Game& game, std::uint32_t key);
  void ControllerDown(Game& game, ProgramHost& program, WControllerButton button);
  void ControllerUp(Game& game, WControllerButton button);

  // B is held: Shift, for GameHost::ShiftAloneHeld.
  bool ShiftHeld() const { return shift_; }

  // The key a button stands for now, if any.
  static std::optional<std::uint32_t> KeyOf(const Game& game, WControllerButton button);

 private:
  // Whether a source other than the button `except` (none: -1) holds `key`.
  bool Held(std::uint32_t key, int except) const;

  std::set<std::uint32_t> keyboard_;  // keys down on the keyboard
  std::array<std::optional<std::uint32_t>, kControllerButtonCount> pressed_;  // each button's key
  bool shift_ = false;
};
