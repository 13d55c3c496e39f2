#include "platform/windows/WInput.h"

#include "platform/backend/windows.h"

WModifierState WQueryModifierState() { return backend::QueryModifiers(); }
