#pragma once
// Test control of the headless backend's displays: one 1920 x 1080 display at 0, 0 after a Reset,
// and the screen saver, allowed after a Reset.

#include <vector>

#include "platform/graphics/WResource.h"

namespace headless {

void SetDisplays(std::vector<WRect> displays);

// Whether the screen saver is allowed now, and every change the backend passed on since Reset,
// oldest first (true: allowed again); a request that changed nothing leaves no entry.
bool ScreenSaverAllowed();
const std::vector<bool>& ScreenSaverChanges();

}  // namespace headless
