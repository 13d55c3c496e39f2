#pragma once
// The backend's view of the keyboard's modifier keys and the mouse buttons.

#include "platform/windows/WInput.h"

namespace backend {

// WQueryModifierState: the state at the moment of the call, not at the last event dispatched.
WModifierState QueryModifiers();

}  // namespace backend
