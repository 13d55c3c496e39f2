#pragma once
// Text on a canvas, in the canvas's text state (font, colours, mode, alignment).

#include "platform/graphics/WCanvas.h"
#include "platform/text/WFont.h"
#include "platform/text/WString.h"

// A text-drawing object: setting its colours, mode, alignment and font sets them on the canvas it
// is attached to; Draw draws one string there.
class WDrawText {
 public:
  explicit WDrawText(WCanvas& canvas) : canvas_(canvas) {}
  void SetTextColor(WColor color) { canvas_.SetTextColor(color); }
  void SetBackMode(WBackMode mode) { canvas_.SetBackMode(mode); }
  void SetAlignment(WTextAlign align) { canvas_.SetTextAlign(align); }
  void SetFont(const WFont& font) { canvas_.SetFont(font); }
  bool Draw(int x, int y, const WString& text) { return canvas_.DrawText(x, y, text); }

 private:
  WCanvas& canvas_;
};
