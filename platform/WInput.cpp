/*
 * Passes the modifier-key query straight to the backend and caches nothing.
 */
#include "platform/WInput.h"

#include "platform/backend.h"

WModifierState WQueryModifierState() { return backend::QueryModifiers(); }
