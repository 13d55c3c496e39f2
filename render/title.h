#pragma once
// The title screen: the title picture from "Title.ask" in the working directory, drawn scaled to the
// whole 480 x 640 frame over black, and "Hit Return Key" over its lower part (top edge at y 505,
// centred on x 240, white, transparent background). It stays until the first game step redraws the
// frame. The picture and its decoded bytes are released before the function returns.
//
// When the file is missing or unreadable, its bitmap cannot be built or it cannot be drawn,
// `cannotOpenTitle` runs at that point, before the title line is drawn: the caller shows its
// "Cannot Open Title" message there, and the frame stays black under the line.
//
// DrawTitleScreen draws on an open FrameCanvas; opening, closing and showing the frame are the
// caller's, as for every screen.

#include <functional>

#include "platform/graphics/WCanvas.h"

inline constexpr char kTitleFileName[] = "Title.ask";

void DrawTitleScreen(WCanvas& canvas, const std::function<void()>& cannotOpenTitle);
