#pragma once
// Pens and brushes: light values made at the point of use and selected into a canvas, which keeps
// what is selected until another is selected or the canvas is closed.

#include "platform/graphics/WColor.h"

struct WPen {
  WColor color;
  int width = 1;  // pixels
  int style = 0;  // 0 = solid, the only style drawn
};

struct WBrush {
  WColor color;  // a number outside 1-43 makes a hollow brush that fills nothing
};
