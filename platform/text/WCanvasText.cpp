#include <algorithm>
#include <cstdint>

#include "platform/graphics/WCanvas.h"
#include "platform/text/WFont.h"
#include "platform/text/WString.h"

namespace {

// Text boxes are placed and clipped in 64-bit coordinates, as shapes are, so that a text at any
// int position, however far off the bitmap, never overflows.
using Coord = std::int64_t;

// Fills the part of the box (x, y, w, h) that lies in the paint area of `target`, whose pixels
// are `pixels`.
void FillClipped(const WBitmap& target, WPixel* pixels, const WRect& area, Coord x, Coord y, Coord w, Coord h,
                 WPixel color) {
  const Coord x0 = std::max<Coord>(x, area.x), x1 = std::min<Coord>(x + w, Coord{area.x} + area.w);
  const Coord y0 = std::max<Coord>(y, area.y), y1 = std::min<Coord>(y + h, Coord{area.y} + area.h);
  if (x0 >= x1) return;
  for (Coord row = y0; row < y1; ++row) {
    WPixel* line = pixels + static_cast<std::size_t>(row) * target.Width();
    std::fill(line + x0, line + x1, color);
  }
}

void DrawGlyph(const WBitmap& target, WPixel* pixels, const WRect& area, const WGlyph& glyph, Coord originX,
               Coord originY, WPixel color) {
  const Coord left = originX + glyph.left, top = originY + glyph.top;
  const Coord col0 = std::max<Coord>(0, area.x - left);
  const Coord col1 = std::min<Coord>(glyph.width, Coord{area.x} + area.w - left);
  const Coord row0 = std::max<Coord>(0, area.y - top);
  const Coord row1 = std::min<Coord>(glyph.height, Coord{area.y} + area.h - top);
  for (Coord row = row0; row < row1; ++row) {
    const std::uint8_t* mask = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    WPixel* line = pixels + static_cast<std::size_t>(top + row) * target.Width();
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
  Coord left = Coord{x} + originX_;
  const Coord top = Coord{y} + originY_;
  if (textAlign_ == WTextAlign::Center) left -= width / 2;
  const WRect area = PaintArea();
  // Glyphs may reach out of the text cell: the whole paint area is noted as written.
  WPixel* pixels = target.PixelsWithin(area);

  if (backMode_ == WBackMode::Opaque) {
    FillClipped(target, pixels, area, left, top, width, height, backColor_.DrawValue());
  }
  const WPixel ink = textColor_.DrawValue();
  for (const WFont::Placed& p : placed) {
    DrawGlyph(target, pixels, area, *p.glyph, left + p.penX, top, ink);
  }
  if (font_->Spec().underline) {
    FillClipped(target, pixels, area, left, top + font_->UnderlineRow(), width, 1, ink);
  }
  if (font_->Spec().strikeOut) {
    FillClipped(target, pixels, area, left, top + font_->StrikeOutRow(), width, 1, ink);
  }
  return true;
}
