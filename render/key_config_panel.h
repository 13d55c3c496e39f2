#pragma once
// The key configuration's panel: a black box with a thick white border at (10, 10, 150, 160), the
// title "キーコンフィグ" at (20, 20), and the five actions one under the other at (40, 60),
// (40, 80), ... (40, 140): up, down, left, right, shot. The action waiting for its key is
// highlighted, light grey text on a white box; the others are white on black. Text is drawn
// opaque, so each string stands on a box of its background colour and redrawing an item in the
// other colours replaces it exactly; this is what lets each capture step redraw only the two items
// that change. The text cell (22 pixels with IPA P Gothic) is taller than the 20-pixel pitch, so a
// box drawn later covers the top rows of the next item's box; the drawing order decides, as it
// does for the help panel. The panel is drawn over whatever the frame holds and covers nothing
// beyond its rectangle and the outer half of its border.
//
// These functions draw on an open FrameCanvas; opening, closing and showing the frame are the
// caller's.

#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/text/WString.h"

constexpr int kKeyConfigItemCount = 5;

// The panel, its title, item 1 highlighted and items 2 to 5 normal.
void DrawKeyConfigPanel(WCanvas& canvas);
// Item 1 to 5 in the panel's font, highlighted or normal. Other numbers draw nothing.
void DrawKeyConfigItem(WCanvas& canvas, int item, bool highlighted);

// The title and the five item texts (code page 932).
const WString& KeyConfigTitle();
const std::vector<WString>& KeyConfigItemTexts();
