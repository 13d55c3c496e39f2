#pragma once
// The displays of the window system, for placing windows where the player can reach them.

#include <vector>

#include "platform/graphics/WResource.h"

// The bounds of every display in screen pixels, the primary display first. Empty when the window
// system is not reached (no window opened yet). The headless backend has one 1920 x 1080 display
// at 0, 0 unless a test sets others.
std::vector<WRect> WDisplayBounds();
