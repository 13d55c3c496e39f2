#include <algorithm>
#include <cstdint>

#include "platform/graphics/WCanvas.h"
#include "platform/text/WFont.h"
#include "platform/text/WString.h"

namespace {

// Text boxes are placed and clipped in 64-bit coordinates, as shapes are, so that a text at any
// int position, however far off the bitmap, never overflows.
using Coord = std::int64_t;

// Fills the part of the box (x, y, w, h) that lies on the bitmap.
void FillClipped(WBitmap& target, Coord x, Coord y, Coord w, Coord h, WPixel color) {
  const Coord x0 = std::max<Coord>(x, 0), x1 = std::min<Coord>(x + w, target.Width());
  const Coord y0 = std::max<Coord>(y, 0), y1 = std::min<Coord>(y + h, target.Height());
  if (x0 >= x1) return;
  for (Coord row = y0; row < y1; ++row) {
    WPixel* line = target.Pixels() + static_cast<std::size_t>(row) * target.Width();
    std::fill(line + x0, line + x1, color);
  }
}

void DrawGlyph(WBitmap& target, const WGlyph& glyph, Coord originX, Coord originY, WPixel color) {
  const Coord left = originX + glyph.left, top = originY + glyph.top;
  const Coord col0 = std::max<Coord>(0, -left), col1 = std::min<Coord>(glyph.width, target.Width() - left);
  const Coord row0 = std::max<Coord>(0, -top), row1 = std::min<Coord>(glyph.height, target.Height() - top);
  for (Coord row = row0; row < row1; ++row) {
    const std::uint8_t* mask = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    WPixel* line = target.Pixels() + static_cast<std::size_t>(top + row) * target.Width();
    for (Coord col = col0; col < col1; ++col) {
      if (mask[col]) line[left + col] = color;
    }
  }
}

}  // namespace

void WCanvas::SetFont(const WFont& font) { font_ = std::make_shared<const WFont>(font); }

bool WCanvas::DrawText(int x, int y, const WString& text) {
  if (!IsOpen() || !font_ || !font_->IsValid()) return false;
  WBitmap& target = *target_;
  const std::vector<WFont::Placed> placed = font_->Layout(text);
  Coord width = 0;
  if (!placed.empty()) width = Coord{placed.back().penX} + placed.back().glyph->advance;
  const Coord height = font_->CellHeight();
  Coord left = x;
  const Coord top = y;
  if (textAlign_ == WTextAlign::Center) left -= width / 2;

  if (backMode_ == WBackMode::Opaque) FillClipped(target, left, top, width, height, backColor_.DrawValue());
  const WPixel ink = textColor_.DrawValue();
  for (const WFont::Placed& p : placed) DrawGlyph(target, *p.glyph, left + p.penX, top, ink);
  if (font_->Spec().underline) FillClipped(target, left, top + font_->UnderlineRow(), width, 1, ink);
  if (font_->Spec().strikeOut) FillClipped(target, left, top + font_->StrikeOutRow(), width, 1, ink);
  return true;
}
