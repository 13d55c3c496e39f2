#include "platform/graphics/WCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Shapes are worked out in 64-bit coordinates so that x + w and the widened pen bands of any int
// arguments never overflow.
using Coord = std::int64_t;

struct Box {
  Coord x, y, w, h;
  bool Empty() const { return w <= 0 || h <= 0; }
  Box Grown(Coord by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
};

// The part of `box` within `area`.
WRect Within(const WRect& area, const Box& box) {
  const Coord x0 = std::max<Coord>(box.x, area.x), y0 = std::max<Coord>(box.y, area.y);
  const Coord x1 = std::min<Coord>(box.x + std::max<Coord>(box.w, 0), Coord{area.x} + area.w);
  const Coord y1 = std::min<Coord>(box.y + std::max<Coord>(box.h, 0), Coord{area.y} + area.h);
  if (x1 <= x0 || y1 <= y0) return WRect{area.x, area.y, 0, 0};
  return WRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
               static_cast<int>(y1 - y0)};
}

// A view of the target's pixels within the area one operation may paint: its bounds, within the
// canvas's clip on the target. That area is what the target notes as written, and no pixel
// outside it is. SetPixel is the one clipping pixel setter; FillSpan and FillBlock clip a whole
// span or block once. The Unchecked... members are the fast paths beneath them and trust their
// callers to stay inside the area.
class Surface {
 public:
  Surface(WBitmap& bitmap, const WRect& paintArea, const Box& bounds)
      : Surface(bitmap, Within(paintArea, bounds)) {}

  // The paintable columns and rows, as half-open ranges.
  Coord Left() const { return left_; }
  Coord Top() const { return top_; }
  Coord Right() const { return right_; }
  Coord Bottom() const { return bottom_; }

  void SetPixel(Coord x, Coord y, WPixel color) {
    if (x >= left_ && y >= top_ && x < right_ && y < bottom_) {
      UncheckedRow(static_cast<int>(y))[x] = color;
    }
  }

  // Columns x0..x1 of row y, both inclusive.
  void FillSpan(Coord x0, Coord x1, Coord y, WPixel color) {
    if (y < top_ || y >= bottom_) return;
    x0 = std::max<Coord>(x0, left_);
    x1 = std::min<Coord>(x1, right_ - 1);
    if (x0 > x1) return;
    UncheckedFillSpan(static_cast<int>(x0), static_cast<int>(x1 - x0 + 1), static_cast<int>(y),
                      color);
  }

  // Columns x0..x1 and rows y0..y1, all inclusive.
  void FillBlock(Coord x0, Coord y0, Coord x1, Coord y1, WPixel color) {
    x0 = std::max<Coord>(x0, left_);
    y0 = std::max<Coord>(y0, top_);
    x1 = std::min<Coord>(x1, right_ - 1);
    y1 = std::min<Coord>(y1, bottom_ - 1);
    if (x0 > x1 || y0 > y1) return;
    const int count = static_cast<int>(x1 - x0 + 1);
    UncheckedFillSpan(static_cast<int>(x0), count, static_cast<int>(y0), color);
    // The other rows copy the first one: the library's block copy outruns a loop of stores.
    const WPixel* first = UncheckedRow(static_cast<int>(y0)) + x0;
    for (Coord y = y0 + 1; y <= y1; ++y) {
      std::memcpy(UncheckedRow(static_cast<int>(y)) + x0, first, static_cast<std::size_t>(count) * sizeof(WPixel));
    }
  }

  WPixel* UncheckedRow(int y) { return pixels_ + static_cast<std::size_t>(y) * stride_; }
  void UncheckedFillSpan(int x, int count, int y, WPixel color) {
    std::fill_n(UncheckedRow(y) + x, count, color);
  }

 private:
  Surface(WBitmap& bitmap, const WRect& area)
      : pixels_(bitmap.PixelsWithin(area)), stride_(bitmap.Width()), left_(area.x), top_(area.y),
        right_(area.x + area.w), bottom_(area.y + area.h) {}

  WPixel* pixels_;
  int stride_;
  Coord left_, top_, right_, bottom_;
};

// A canvas draws only while it holds a bitmap with pixels.
WBitmap* DrawTarget(WBitmap* target) { return target && !target->IsEmpty() ? target : nullptr; }

// The colour a pen draws with, or nothing for a pen style that draws no line.
std::optional<WPixel> PenColor(const WPen& pen) {
  if (pen.style != 0) return std::nullopt;
  return pen.color.DrawValue();
}

// A pen below one pixel still draws one pixel, as the thinnest line does.
Coord PenWidth(const WPen& pen) { return std::max(1, pen.width); }

// A pen of width p covers the offsets -Before(p) .. After(p) about the line it draws.
Coord Before(Coord width) { return (width - 1) / 2; }
Coord After(Coord width) { return width / 2; }

// Inclusive columns; empty when left > right.
struct Span {
  Coord left = 0, right = -1;
  bool Empty() const { return left > right; }
};

// Up to this size the ellipse test is exact in 64-bit integers; beyond it (no screen is that
// large) it is evaluated in floating point.
constexpr Coord kExactEllipseSide = 32768;

// The columns of `row` whose pixel centres lie inside or on the ellipse inscribed in `box`.
// In doubled coordinates a pixel (i, row) has u = 2i + 1 - (2x + w) and v = 2row + 1 - (2y + h)
// from the centre, and belongs when u^2 h^2 + v^2 w^2 <= w^2 h^2.
Span EllipseRow(const Box& box, Coord row) {
  if (box.Empty()) return {};
  const Coord v = 2 * row + 1 - (2 * box.y + box.h);
  if (std::llabs(v) > box.h) return {};
  const Coord w = box.w, h = box.h;
  Coord t;  // the largest |u| inside
  if (w <= kExactEllipseSide && h <= kExactEllipseSide) {
    const Coord rhs = w * w * (h * h - v * v);
    const Coord h2 = h * h;
    t = static_cast<Coord>(std::sqrt(static_cast<double>(rhs) / static_cast<double>(h2)));
    while (t > 0 && t * t * h2 > rhs) --t;
    while ((t + 1) * (t + 1) * h2 <= rhs) ++t;
  } else {
    const double ratio = static_cast<double>(v) / static_cast<double>(h);
    t = static_cast<Coord>(std::floor(static_cast<double>(w) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio))));
  }
  // u always has the parity of w + 1.
  if (((t - (w + 1)) & 1) != 0) --t;
  if (t < 0) return {};
  const Coord twiceCentre = 2 * box.x + box.w - 1;
  return {(twiceCentre - t) / 2, (twiceCentre + t) / 2};
}

Span Intersect(Span a, Span b) { return {std::max(a.left, b.left), std::min(a.right, b.right)}; }

// Paints `outer` less `inner` (which lies within it) on row y.
void FillRingSpan(Surface& surface, Span outer, Span inner, Coord y, WPixel color) {
  if (outer.Empty()) return;
  if (inner.Empty()) {
    surface.FillSpan(outer.left, outer.right, y, color);
    return;
  }
  surface.FillSpan(outer.left, inner.left - 1, y, color);
  surface.FillSpan(inner.right + 1, outer.right, y, color);
}

// Rows of `box` that lie on the surface, as a half-open range.
void VisibleRows(const Surface& surface, const Box& box, Coord& first, Coord& end) {
  first = std::max<Coord>(box.y, surface.Top());
  end = std::min<Coord>(box.y + box.h, surface.Bottom());
}

// Lines whose points lie further out than this are first cut down to this square; it is far
// beyond any bitmap, so the visible pixels keep their path, and the step arithmetic stays in range.
constexpr Coord kLineLimit = Coord{1} << 24;

// Cuts the segment to the square |x|, |y| <= kLineLimit; false when nothing of it is inside.
bool CutToLineLimit(Coord& ax, Coord& ay, Coord& bx, Coord& by) {
  const double limit = static_cast<double>(kLineLimit);
  const double x0 = static_cast<double>(ax), y0 = static_cast<double>(ay);
  const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + limit, limit - x0, y0 + limit, limit - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  if (t0 > t1) return false;
  const Coord nax = std::llround(x0 + t0 * dx), nay = std::llround(y0 + t0 * dy);
  const Coord nbx = std::llround(x0 + t1 * dx), nby = std::llround(y0 + t1 * dy);
  ax = nax;
  ay = nay;
  bx = nbx;
  by = nby;
  return true;
}

}  // namespace

bool WDisplayCanvas::AttachScreen() {
  attached_ = true;
  return true;
}

bool WCanvas::CreateCompatible(const WDisplayCanvas& model) {
  target_ = nullptr;
  ResetState();
  created_ = model.IsAttached();
  return created_;
}

bool WCanvas::SelectBitmap(WBitmap& target) {
  if (!created_ || target.IsEmpty()) return false;
  target_ = &target;
  return true;
}

void WCanvas::Release() {
  target_ = nullptr;
  created_ = false;
  ResetState();
}

void WCanvas::ResetState() {
  pen_ = WPen{};
  brush_ = WBrush{WColor(standard_color::kWhite)};
  textColor_ = WColor(standard_color::kBlack);
  backColor_ = WColor(standard_color::kWhite);
  backMode_ = WBackMode::Opaque;
  textAlign_ = WTextAlign::Left;
  font_.reset();
  originX_ = originY_ = 0;
  clip_.reset();
}

void WCanvas::SetOrigin(int x, int y) {
  originX_ = x;
  originY_ = y;
}

void WCanvas::SetClip(const WRect& clip) { clip_ = clip; }

void WCanvas::IntersectClip(const WRect& rect) {
  const WRect clip =
      Within(PaintArea(), Box{Coord{rect.x} + originX_, Coord{rect.y} + originY_, rect.w, rect.h});
  clip_ = clip.IsEmpty() ? WRect{} : clip;
}

WRect WCanvas::PaintArea() const {
  if (!target_) return {};
  const WRect target{0, 0, target_->Width(), target_->Height()};
  const WRect area = clip_ ? target.Intersect(*clip_) : target;
  return area.IsEmpty() ? WRect{} : area;
}

bool WCanvas::Rectangle(int x, int y, int w, int h, bool filled) {
  WBitmap* target = DrawTarget(target_);
  if (!target) return false;
  if (w <= 0 || h <= 0) return true;

  const Coord left = Coord{x} + originX_, top = Coord{y} + originY_;
  const Coord right = left + w - 1, bottom = top + h - 1;
  const std::optional<WPixel> fill = filled ? brush_.color.FillValue() : std::nullopt;
  const std::optional<WPixel> line = PenColor(pen_);
  const Coord width = PenWidth(pen_);
  const Coord before = Before(width), after = After(width);
  const WRect paintArea = PaintArea();
  const bool oneBlock = fill && line && width == 1 && *fill == *line;
  if (oneBlock &&
      Within(paintArea, Box{left, top, w, h}) == WRect{0, 0, target->Width(), target->Height()}) {
    // The background of every game step: the whole bitmap in one colour.
    target->Fill(*fill);
    return true;
  }
  Surface surface(*target, paintArea,
                  Box{left - before, top - before, w + before + after, h + before + after});
  if (oneBlock) {
    surface.FillBlock(left, top, right, bottom, *fill);
    return true;
  }
  if (fill) surface.FillBlock(left + 1, top + 1, right - 1, bottom - 1, *fill);
  if (line) {
    const WPixel c = *line;
    surface.FillBlock(left - before, top - before, right + after, top + after, c);
    surface.FillBlock(left - before, bottom - before, right + after, bottom + after, c);
    surface.FillBlock(left - before, top - before, left + after, bottom + after, c);
    surface.FillBlock(right - before, top - before, right + after, bottom + after, c);
  }
  return true;
}

bool WCanvas::Ellipse(int x, int y, int w, int h, bool filled) {
  WBitmap* target = DrawTarget(target_);
  if (!target) return false;
  const Box box{Coord{x} + originX_, Coord{y} + originY_, w, h};
  if (box.Empty()) return true;

  const std::optional<WPixel> fill = filled ? brush_.color.FillValue() : std::nullopt;
  const std::optional<WPixel> line = PenColor(pen_);
  const Coord width = PenWidth(pen_);
  // A wider pen's band reaches out of the box by its outer part.
  Surface surface(*target, PaintArea(), line ? box.Grown(Before(width)) : box);
  Coord first, end;

  if (fill) {
    VisibleRows(surface, box, first, end);
    for (Coord row = first; row < end; ++row) {
      const Span span = EllipseRow(box, row);
      if (!span.Empty()) surface.FillSpan(span.left, span.right, row, *fill);
    }
  }
  if (!line) return true;

  if (width == 1) {
    // A 1-pixel outline lies on pixels of the ellipse itself: over a fill of its own colour it
    // changes nothing (the explosions are drawn so, many rows each step).
    if (fill && *fill == *line) return true;
    // The outline is every pixel of the ellipse with a 4-neighbour outside it. The rows of an
    // ellipse are nested runs, so the pixels whose four neighbours are all inside form one run.
    VisibleRows(surface, box, first, end);
    for (Coord row = first; row < end; ++row) {
      const Span span = EllipseRow(box, row);
      if (span.Empty()) continue;
      Span inner = Intersect(Span{span.left + 1, span.right - 1},
                             Intersect(EllipseRow(box, row - 1), EllipseRow(box, row + 1)));
      FillRingSpan(surface, span, inner, row, *line);
    }
    return true;
  }

  // A wider pen paints the band between the ellipse grown by the pen's outer part and the one
  // shrunk by its inner part, so that across the top and bottom it covers the same rows as the
  // border of the box's rectangle would.
  const Box outer = box.Grown(Before(width));
  const Box inner = box.Grown(-(width - Before(width)));
  VisibleRows(surface, outer, first, end);
  for (Coord row = first; row < end; ++row) {
    FillRingSpan(surface, EllipseRow(outer, row), EllipseRow(inner, row), row, *line);
  }
  return true;
}

bool WCanvas::Line(int x1, int y1, int x2, int y2) {
  WBitmap* target = DrawTarget(target_);
  if (!target) return false;
  const std::optional<WPixel> line = PenColor(pen_);
  if (!line) return true;

  // The path is worked out from the given points, so that the origin only moves it: the limit cut
  // (which can round a far point) and the stepping both run before the move.
  Coord ax = x1, ay = y1, bx = x2, by = y2;
  if (std::llabs(ax) > kLineLimit || std::llabs(ay) > kLineLimit || std::llabs(bx) > kLineLimit ||
      std::llabs(by) > kLineLimit) {
    if (!CutToLineLimit(ax, ay, bx, by)) return true;
  }
  const Coord dx = bx - ax, dy = by - ay;
  if (dx == 0 && dy == 0) return true;  // the only point is the last one, which is left out
  // The path stays within its end points' box, which a wider pen widens.
  const Coord width = PenWidth(pen_);
  const Coord before = Before(width), after = After(width);
  Surface surface(*target, PaintArea(),
                  Box{std::min(ax, bx) + originX_ - before, std::min(ay, by) + originY_ - before,
                      std::llabs(dx) + 1 + before + after, std::llabs(dy) + 1 + before + after});

  // Step k of n along the major axis moves the minor coordinate by k * minor / n, rounded to
  // the nearest pixel (halves away from the start): the Bresenham path in closed form, which lets
  // the loop start at the first step that lands in the paint area.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const Coord n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const Coord minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const Coord shiftX = originX_, shiftY = originY_;
  const Coord majorStart = (xMajor ? ax : ay) + (xMajor ? shiftX : shiftY);
  const Coord minorStart = (xMajor ? ay : ax) + (xMajor ? shiftY : shiftX);
  const Coord majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const Coord minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
  const Coord majorLow = xMajor ? surface.Left() : surface.Top();
  const Coord majorHigh = (xMajor ? surface.Right() : surface.Bottom()) - 1;

  Coord kFirst = 0, kLast = n - 1;
  if (majorStep > 0) {
    kFirst = std::max(kFirst, majorLow - majorStart);
    kLast = std::min(kLast, majorHigh - majorStart);
  } else {
    kFirst = std::max(kFirst, majorStart - majorHigh);
    kLast = std::min(kLast, majorStart - majorLow);
  }

  for (Coord k = kFirst; k <= kLast; ++k) {
    const Coord major = majorStart + majorStep * k;
    const Coord across = minorStart + minorStep * ((2 * k * minor + n) / (2 * n));
    const Coord px = xMajor ? major : across, py = xMajor ? across : major;
    if (width == 1) {
      surface.SetPixel(px, py, *line);
    } else if (xMajor) {
      surface.FillBlock(px, py - before, px, py + after, *line);
    } else {
      surface.FillSpan(px - before, px + after, py, *line);
    }
  }
  return true;
}

bool WCanvas::DrawIcon(const WIcon& icon, int x, int y) {
  WBitmap* target = DrawTarget(target_);
  if (!target) return false;
  const WIconImage* image = icon.Image();
  if (!image) return false;

  constexpr int kSide = 32;
  const Coord left = Coord{x} + originX_, top = Coord{y} + originY_;
  Surface surface(*target, PaintArea(), Box{left, top, kSide, kSide});
  // The square is clipped once; inside it the pixels are written unchecked.
  const Coord c0 = std::max<Coord>(0, surface.Left() - left);
  const Coord c1 = std::min<Coord>(kSide, surface.Right() - left);
  const Coord r0 = std::max<Coord>(0, surface.Top() - top);
  const Coord r1 = std::min<Coord>(kSide, surface.Bottom() - top);
  if (c0 >= c1 || r0 >= r1) return true;
  // Branch-free, so that the compiler can take several pixels at a time. Every pointer starts at
  // the first visible column: one at column x itself would lie outside the pixels when x < 0.
  const auto count = static_cast<std::size_t>(c1 - c0);
  for (Coord r = r0; r < r1; ++r) {
    WPixel* out = surface.UncheckedRow(static_cast<int>(top + r)) + (left + c0);
    const WPixel* colors = icon.Colors() + (r * kSide + c0);
    const WPixel* keep = icon.Keep() + (r * kSide + c0);
    for (std::size_t i = 0; i < count; ++i) out[i] = (out[i] & keep[i]) | colors[i];
  }
  return true;
}

bool WCanvas::DrawBitmapScaled(const WBitmap& source, int x, int y, int w, int h) {
  WBitmap* target = DrawTarget(target_);
  if (!target || source.IsEmpty()) return false;
  if (w <= 0 || h <= 0) return true;

  // Drawing a bitmap onto itself reads from a copy, so that no source pixel is overwritten first.
  WBitmap copy;
  const WBitmap* from = &source;
  if (&source == target) {
    copy = source;
    from = &copy;
  }
  const Coord left = Coord{x} + originX_, top = Coord{y} + originY_;
  Surface surface(*target, PaintArea(), Box{left, top, w, h});
  const Coord sw = from->Width(), sh = from->Height();
  const Coord c0 = std::max<Coord>(0, surface.Left() - left);
  const Coord c1 = std::min<Coord>(w, surface.Right() - left);
  const Coord r0 = std::max<Coord>(0, surface.Top() - top);
  const Coord r1 = std::min<Coord>(h, surface.Bottom() - top);
  if (c0 >= c1 || r0 >= r1) return true;

  // Each target pixel takes the source pixel under its centre.
  std::vector<int> sourceColumn(static_cast<std::size_t>(c1 - c0));
  for (Coord c = c0; c < c1; ++c) sourceColumn[c - c0] = static_cast<int>((2 * c + 1) * sw / (2 * Coord{w}));
  const auto count = static_cast<std::size_t>(c1 - c0);
  for (Coord r = r0; r < r1; ++r) {
    const Coord sy = (2 * r + 1) * sh / (2 * Coord{h});
    const WPixel* in = from->Pixels() + sy * sw;
    WPixel* out = surface.UncheckedRow(static_cast<int>(top + r)) + (left + c0);  // as in DrawIcon
    if (sw == w) {
      std::memcpy(out, in + c0, count * sizeof(WPixel));
    } else {
      for (std::size_t i = 0; i < count; ++i) out[i] = in[sourceColumn[i]];
    }
  }
  return true;
}
