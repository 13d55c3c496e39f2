/*
 * Passes the query straight to the backend and keeps no copy of the answer.
 */
#include "platform/windows/WInput.h"

#include "platform/backend/input.h"

WModifierState WQueryModifierState() { return backend::QueryModifiers(); }
