/*
 * Merges keyboard and controller presses into the key-downs and key-ups that the dispatcher takes.
 * Each source records its key before a down is dispatched and drops the record before an up, so
 * Held then finds only the other holders. B bypasses this path and changes just the shift flag.
 */
#include "input/key_sources.h"

#include "game/game.h"
#include "input/keyboard.h"
#include "platform/windows/WInput.h"

std::optional<std::uint32_t> KeySources::KeyOf(const Game& game, WControllerButton button) {
  const auto& keys = game.bindings.keys;
  switch (button) {
    case WControllerButton::DpadUp: return keys[kHeldUp];
    case WControllerButton::DpadDown: return keys[kHeldDown];
    case WControllerButton::DpadLeft: return keys[kHeldLeft];
    case WControllerButton::DpadRight: return keys[kHeldRight];
    case WControllerButton::A: return keys[kHeldShot];
    case WControllerButton::Start: return vk::kReturn;
    case WControllerButton::Back: return vk::kEscape;
    default: return std::nullopt;
  }
}

bool KeySources::Held(std::uint32_t key, int except) const {
  if (keyboard_.count(key)) return true;
  for (int button = 0; button < kControllerButtonCount; ++button) {
    // A released button's empty optional equals no key, not even 0, so it never counts as a
    // holder.
    if (button != except && pressed_[button] == key) return true;
  }
  return false;
}

void KeySources::KeyboardDown(Game& game, ProgramHost& program, std::uint32_t key) {
  keyboard_.insert(key);
  KeyDownDispatch(game, program, key);
}

void KeySources::KeyboardUp(Game& game, std::uint32_t key) {
  keyboard_.erase(key);
  if (!Held(key, -1)) KeyUpDispatch(game, key);
}

void KeySources::ControllerDown(Game& game, ProgramHost& program, WControllerButton button) {
  if (button == WControllerButton::B) {
    shift_ = true;
    return;
  }
  const std::optional<std::uint32_t> key = KeyOf(game, button);
  if (!key) return;
  pressed_[static_cast<int>(button)] = key;
  KeyDownDispatch(game, program, *key);
}

void KeySources::ControllerUp(Game& game, WControllerButton button) {
  if (button == WControllerButton::B) {
    shift_ = false;
    return;
  }
  const int index = static_cast<int>(button);
  const std::optional<std::uint32_t> key = pressed_[index];
  if (!key) return;
  pressed_[index].reset();
  // With up and shot both bound to 90, letting go of A while d-pad up still holds 90 sends no
  // key-up.
  if (!Held(*key, index)) KeyUpDispatch(game, *key);
}
