#pragma once
// The help panel that Return and F1 show over a paused game: a black box with a thick white
// border at (10, 10, 350, 330) and fifteen lines of white text on black at (20, 20), (20, 40), ...
// (20, 300). The background mode stays at its default, opaque, so each line stands on a black
// box. The lines name the default keys (arrows and Z) whatever the bindings are. The panel is
// drawn over the last frame and covers nothing beyond its rectangle and the outer half of its
// border.
//
// DrawHelpPanel draws on an open FrameCanvas; opening, closing and showing the frame are the
// caller's.

#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/text/WString.h"

void DrawHelpPanel(WCanvas& canvas);

// The panel's fifteen lines (code page 932), top to bottom.
const std::vector<WString>& HelpPanelLines();
