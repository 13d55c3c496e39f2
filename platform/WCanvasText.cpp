/*
 * Draws a string straight into the canvas's bitmap without blending: a pixel gets the full ink,
 * the full background colour or nothing. DrawText measures the laid-out text, shifts x when
 * centring, then paints background, glyphs and underline or strike-out in that order, since each
 * may cover what came before. Both helpers clip to the bitmap, so text may lie partly or wholly
 * outside it.
 */
#include <algorithm>

#include "platform/WCanvas.h"

namespace {

// Fills the part of the box (x, y, w, h) that lies on the bitmap.
void FillClipped(WBitmap& target, int x, int y, int w, int h, WPixel color) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, target.Width());
  const int y0 = std::max(y, 0), y1 = std::min(y + h, target.Height());
  for (int row = y0; row < y1; ++row) {
    WPixel* line = target.Pixels() + static_cast<std::size_t>(row) * target.Width();
    // A box wholly beside the bitmap gives x1 below x0, as x = -10 and w = 4 give 0 and -6; the
    // max makes that an empty range.
    std::fill(line + x0, line + std::max(x0, x1), color);
  }
}

void DrawGlyph(WBitmap& target, const WGlyph& glyph, int originX, int originY, WPixel color) {
  const int left = originX + glyph.left, top = originY + glyph.top;
  // The bounds are in glyph columns: with left at -3 the loop starts at column 3, which lands on
  // bitmap column 0.
  const int col0 = std::max(0, -left), col1 = std::min(glyph.width, target.Width() - left);
  const int row0 = std::max(0, -top), row1 = std::min(glyph.height, target.Height() - top);
  for (int row = row0; row < row1; ++row) {
    const std::uint8_t* mask = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    WPixel* line = target.Pixels() + static_cast<std::size_t>(top + row) * target.Width();
    for (int col = col0; col < col1; ++col) {
      if (mask[col]) line[left + col] = color;
    }
  }
}

}  // namespace

bool WCanvas::DrawText(int x, int y, const WString& text) {
  if (!IsOpen() || !font_ || !font_->IsValid()) return false;
  WBitmap& target = *target_;
  const std::vector<WFont::Placed> placed = font_->Layout(text);
  int width = 0;
  if (!placed.empty()) width = placed.back().penX + placed.back().glyph->advance;
  const int height = font_->CellHeight();
  if (textAlign_ == WTextAlign::Center) x -= width / 2;

  if (backMode_ == WBackMode::Opaque) FillClipped(target, x, y, width, height, backColor_.DrawValue());
  const WPixel ink = textColor_.DrawValue();
  for (const WFont::Placed& p : placed) DrawGlyph(target, *p.glyph, x + p.penX, y, ink);
  if (font_->Spec().underline) FillClipped(target, x, y + font_->UnderlineRow(), width, 1, ink);
  if (font_->Spec().strikeOut) FillClipped(target, x, y + font_->StrikeOutRow(), width, 1, ink);
  return true;
}
