/*
 * Hands display and screen saver calls straight to the backend, keeping no state here.
 */
#include "platform/windows/WDisplays.h"

#include "platform/backend/windows.h"

std::vector<WRect> WDisplayBounds() { return backend::DisplayBounds(); }

void WAllowScreenSaver(bool allow) { backend::AllowScreenSaver(allow); }
