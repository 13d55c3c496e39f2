#pragma once
// Drawing surfaces. A WDisplayCanvas stands for a window's screen and is only the model from which
// bitmaps and memory canvases are made compatible. A WCanvas is a memory surface with one bitmap
// selected as its target; each opening starts from the default state (black 1-pixel pen, white
// solid brush, black text on white, opaque mode, left alignment, no font).
//
// Pixel rules (boxes are x, y, width, height and cover columns x..x+w-1, rows y..y+h-1):
// - Rectangle: the outline runs along the box's edge; a 1-pixel pen draws it on the outermost
//   pixels, a wider pen of width p covers -(p-1)/2 .. p/2 about each edge line. When filled, the
//   inside (the box less its outermost pixels) takes the brush first, then the outline is drawn.
// - Ellipse: the ellipse inscribed in the box; a pixel belongs to it when its centre lies inside or
//   on the ellipse. Filled, it takes the brush; its outline is the set of its pixels with a 4-
//   neighbour outside it, in the pen colour (wider pens: a band of the pen's width centred on the
//   boundary).
// - Line: the Bresenham path from the first point to the last, the last point itself left out; a
//   pen of width p widens each path pixel across the major axis, -(p-1)/2 .. p/2.
// - Icon: 32 x 32 at its top-left corner through its mask; transparent pixels leave the target.
// - Text: see DrawText. Text belongs to the text layer (platform/text/), which defines SetFont
//   and DrawText and holds the fonts; graphics alone links without any font library.
// - Scaled bitmap: the whole source stretched or shrunk to the box (nearest pixel), replacing the
//   target's pixels.
// Every operation clips at the target's edges and reports success; with no bitmap selected, or a
// closed canvas, it draws nothing and reports false.

#include <memory>

#include "platform/graphics/WBitmap.h"
#include "platform/graphics/WIcon.h"
#include "platform/graphics/WPen.h"

class WFont;
class WString;
class WWindow;

class WDisplayCanvas {
 public:
  // The window's screen; fails for a window that does not exist. Defined by the window layer.
  bool Attach(WWindow& window);
  bool AttachScreen();           // the whole screen (tools and tests draw off-screen with it)
  bool IsAttached() const { return attached_; }

 private:
  bool attached_ = false;
};

enum class WTextAlign { Left, Center };
enum class WBackMode { Opaque, Transparent };

class WCanvas {
 public:
  // Makes a fresh memory surface compatible with `model`, in the default state.
  bool CreateCompatible(const WDisplayCanvas& model);
  // Selects the target bitmap (shared, not copied).
  bool SelectBitmap(WBitmap& target);
  // Deselects the bitmap and frees the surface; the canvas is closed until created again.
  void Release();
  bool IsOpen() const { return target_ != nullptr; }

  void SetPen(const WPen& pen) { pen_ = pen; }
  void SetBrush(const WBrush& brush) { brush_ = brush; }
  void SetTextColor(WColor color) { textColor_ = color; }
  void SetBackColor(WColor color) { backColor_ = color; }
  void SetBackMode(WBackMode mode) { backMode_ = mode; }
  void SetTextAlign(WTextAlign align) { textAlign_ = align; }
  void SetFont(const WFont& font);  // a copy of `font`

  bool Rectangle(int x, int y, int w, int h, bool filled);
  bool Ellipse(int x, int y, int w, int h, bool filled);
  bool Line(int x1, int y1, int x2, int y2);
  bool DrawIcon(const WIcon& icon, int x, int y);
  // The whole string in the current font. Left alignment: (x, y) is the text's top-left corner;
  // centred: the middle of its top edge (x less half the width, rounded down). Opaque mode first
  // fills the text cell (the string's width x the font's cell height) with the back colour;
  // transparent mode draws only the glyphs. Without a valid font, nothing is drawn and false.
  bool DrawText(int x, int y, const WString& text);
  bool DrawBitmapScaled(const WBitmap& source, int x, int y, int w, int h);

  WBitmap* Target() const { return target_; }

 private:
  void ResetState();

  WBitmap* target_ = nullptr;
  bool created_ = false;
  WPen pen_;
  WBrush brush_{WColor(standard_color::kWhite)};
  WColor textColor_{standard_color::kBlack};
  WColor backColor_{standard_color::kWhite};
  WBackMode backMode_ = WBackMode::Opaque;
  WTextAlign textAlign_ = WTextAlign::Left;
  std::shared_ptr<const WFont> font_;
};
