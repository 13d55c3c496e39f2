/*
 * Keeps one bitmap that outlives the screens and hands out a canvas on it, along with the brushes,
 * font and box that the panels share. One of the two create calls must succeed before Open, which
 * takes the display canvas as its model.
 */
#include "render/frame.h"

#include <array>

#include "platform/graphics/WColor.h"
#include "platform/text/WFont.h"

bool FrameSurface::Create(WWindow& window) {
  // The && stops at a failed attach, so the bitmap is not made from an unattached canvas.
  return displayCanvas.Attach(window) &&
         FrameBitmap.CreateCompatible(displayCanvas, kFrameBitmapWidth, kFrameBitmapHeight);
}

bool FrameSurface::CreateOffscreen() {
  return displayCanvas.AttachScreen() &&
         FrameBitmap.CreateCompatible(displayCanvas, kFrameBitmapWidth, kFrameBitmapHeight);
}

WCanvas& FrameSurface::Open() {
  FrameCanvas.CreateCompatible(displayCanvas);
  FrameCanvas.SelectBitmap(FrameBitmap);
  return FrameCanvas;
}

const WBrush& SolidBrush(int standardColor) {
  // Numbers outside the table share one hollow brush; a hollow brush is any number outside 1-43.
  static const std::array<WBrush, 45> brushes = [] {
    std::array<WBrush, 45> made;
    for (int n = 0; n < 45; ++n) made[n] = WBrush{WColor(n)};
    return made;
  }();
  // Entries 0 and 44 are both hollow, so -1 or 45 can fall back to entry 0.
  if (standardColor < 0 || standardColor > 44) return brushes[0];
  return brushes[standardColor];
}

const WFont& PanelFont() {
  static const WFont font(WString::FromUtf8("16.ＭＳ Ｐゴシック.Bold.CharSet=128"));
  return font;
}

void DrawPanelBox(WCanvas& canvas, int x, int y, int w, int h) {
  canvas.SetPen(WPen{WColor(standard_color::kWhite), 5});
  canvas.SetBrush(SolidBrush(standard_color::kBlack));
  canvas.Rectangle(x, y, w, h, true);
  canvas.SetBackColor(WColor(standard_color::kBlack));
  canvas.SetTextColor(WColor(standard_color::kWhite));
  canvas.SetFont(PanelFont());
}
