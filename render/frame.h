#pragma once
// The off-screen frame every screen is drawn into. The FrameBitmap (480 x 640) is made once at
// start-up and kept for the whole run; its pixels persist from one screen to the next. The
// FrameCanvas is opened on it for each screen and closed before the screen is shown: open, draw,
// close, show.

#include "platform/graphics/WCanvas.h"

class WWindow;

constexpr int kFrameBitmapWidth = 480;
constexpr int kFrameBitmapHeight = 640;

struct FrameSurface {
  FrameSurface() = default;
  // The canvas points into this object's bitmap: a copy would draw into the original.
  FrameSurface(const FrameSurface&) = delete;
  FrameSurface& operator=(const FrameSurface&) = delete;

  WDisplayCanvas displayCanvas;  // the main window's; only a model for the others
  WBitmap FrameBitmap;
  WCanvas FrameCanvas;

  // Opens the display canvas on `window` and makes the FrameBitmap compatible with it.
  bool Create(WWindow& window);
  // The same on a display canvas of the whole screen, for tools and tests without a window.
  bool CreateOffscreen();
  // Opens the FrameCanvas on the FrameBitmap in its default state.
  WCanvas& Open();
  void Close() { FrameCanvas.Release(); }
};

// A solid brush of each standard colour, made once and shared for the rest of the run.
const WBrush& SolidBrush(int standardColor);

// "16.ＭＳ Ｐゴシック.Bold.CharSet=128": the title line, the help panel and the key configuration.
const WFont& PanelFont();

// The box of the help panel and of the key configuration: filled black with a 5-pixel white
// border centred on the edge of (x, y, w, h). Leaves the canvas set for their text: white on
// black, opaque, in the panel font.
void DrawPanelBox(WCanvas& canvas, int x, int y, int w, int h);
