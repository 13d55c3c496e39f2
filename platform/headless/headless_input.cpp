// The headless backend's modifier keys and mouse buttons: what the test last set.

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

}  // namespace headless
