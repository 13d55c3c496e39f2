// The headless backend's modifier keys and mouse buttons: what the test last set, with the mouse
// buttons moved by the button events it injects.

#include "platform/backend/input.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {
WModifierState& Modifiers() {
  static WModifierState state;
  return state;
}
}  // namespace

namespace backend {
WModifierState QueryModifiers() { return Modifiers(); }
}  // namespace backend

namespace headless {

void SetModifiers(const WModifierState& state) { Modifiers() = state; }

void internal::ResetInput() { Modifiers() = WModifierState{}; }

void internal::SetMouseButton(int button, bool down) {
  WModifierState& state = Modifiers();
  (button == 0 ? state.leftButton : button == 1 ? state.middleButton : state.rightButton) = down;
}

}  // namespace headless
