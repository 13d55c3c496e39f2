#pragma once
// The displays of the window system, for placing windows where the player can reach them, and
// the screen saver that blanks them.

#include <vector>

#include "platform/graphics/WResource.h"

// The bounds of every display in screen pixels, the primary display first. Empty when the window
// system is not reached (no window opened yet). The headless backend has one 1920 x 1080 display
// at 0, 0 unless a test sets others.
std::vector<WRect> WDisplayBounds();

// Whether the screen saver (and the display's power saving) may start while the program runs.
// Allowed until told otherwise; the backend passes on changes only, so calling this with the
// value it already has costs nothing.
void WAllowScreenSaver(bool allow);
