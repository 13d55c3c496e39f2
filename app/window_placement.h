#pragma once
// Where the main window opens: the position stored in WINDOW.DAT, unless that would leave the
// window out of the player's reach.
//
// A stored position is kept exactly while any part of the window's caption bar lies on a display,
// since the player can then grab the window and move it. Otherwise (a display removed since the
// last run, or an edited file) the window moves onto the display nearest to its caption bar, as
// little as it takes to lie wholly on that display, or, when it is larger than the display, with
// its top-left corner at the display's. Nothing is moved when no display is known.

#include <span>

#include "platform/graphics/WResource.h"

struct WindowPlacement {
  int left = 0;
  int top = 0;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// `outer` is the window's outer rectangle at the stored position; its caption bar is its top
// `captionHeight` rows. Displays of no area count as absent; ties go to the earlier display.
WindowPlacement PlaceOnDisplays(const WRect& outer, std::span<const WRect> displays,
                                int captionHeight);
