// Drawing at an origin with a clip: the canvas of the controls. The pixel rules are those of the
// shapes (raster_test.cpp); here the origin only moves what they paint and the clip only cuts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "platform/graphics/WIcon.h"
#include "platform/graphics/WResource.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr WPixel kBlack = WRgb(0, 0, 0);
constexpr WPixel kRed = WRgb(255, 0, 0);
constexpr WPixel kGreen = WRgb(0, 255, 0);
constexpr WPixel kWhite = WRgb(255, 255, 255);

// The rectangle's edge rule, settled once: the far edges are outside. The hit tests of the
// controls and the canvas's paint area stand on it.
TEST(RectTest, ContainsItsNearEdgesAndNotItsFarOnes) {
  const WRect r{2, 3, 4, 5};  // x 2 to 5, y 3 to 7
  struct Point {
    int x, y;
    bool inside;
  };
  for (const Point p : {Point{2, 3, true}, {5, 7, true}, {6, 3, false}, {2, 8, false},
                        {1, 4, false}, {3, 2, false}, {INT_MAX, INT_MAX, false}}) {
    EXPECT_EQ(r.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  }
  EXPECT_FALSE((WRect{0, 0, 0, 5}.Contains(0, 0))) << "an empty rectangle holds nothing";
  EXPECT_FALSE((WRect{INT_MAX - 1, 0, INT_MAX, 1}.Contains(INT_MIN, 0))) << "no overflow";
}

TEST(RectTest, IntersectGivesTheOverlapOrAnEmptyRectangle) {
  struct Case {
    WRect a, b, overlap;
  };
  for (const Case& c : {Case{{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
                        Case{{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
                        Case{{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},  // touching edges
                        Case{{4, 4, 10, 10}, {0, 0, 2, 2}, {4, 4, 0, 0}},
                        Case{{0, 0, INT_MAX, INT_MAX}, {INT_MAX - 2, 1, INT_MAX, 3},
                             {INT_MAX - 2, 1, 2, 3}}}) {
    EXPECT_EQ(c.a.Intersect(c.b), c.overlap);
    EXPECT_EQ(c.b.Intersect(c.a).IsEmpty(), c.overlap.IsEmpty());
  }
}

WIconImage MakeIcon() {
  WIconImage image;
  for (int i = 0; i < 32 * 32; ++i) {
    image.mask[i] = i % 5 == 0 ? 1 : 0;
    image.color[i] = static_cast<std::uint8_t>((i * 7) % 16);
  }
  return image;
}
const WIconImage kIcon = MakeIcon();
const WIconImage* FindIcon(int id) { return id == 77 ? &kIcon : nullptr; }

class Frame {
 public:
  Frame() {
    screen_.AttachScreen();
    EXPECT_TRUE(bitmap_.CreateCompatible(screen_, kWidth, kHeight));
    Open();
  }
  void Open() {
    canvas_.CreateCompatible(screen_);
    canvas_.SelectBitmap(bitmap_);
  }
  WCanvas& canvas() { return canvas_; }
  const WBitmap& bitmap() const { return bitmap_; }
  WBitmap& bitmapToWrite() { return bitmap_; }
  const WDisplayCanvas& screen() const { return screen_; }
  std::vector<WPixel> Pixels() const {
    return {bitmap_.Pixels(), bitmap_.Pixels() + kWidth * kHeight};
  }

 private:
  WDisplayCanvas screen_;
  WBitmap bitmap_;
  WCanvas canvas_;
};

// One drawing, with its positions moved by (dx, dy).
struct Drawing {
  const char* name;
  std::function<void(WCanvas&, int dx, int dy, const WIcon& icon, const WBitmap& picture)> draw;
};

void PrintTo(const Drawing& d, std::ostream* out) { *out << d.name; }

void Pen(WCanvas& canvas, int color, int width) {
  canvas.SetPen(WPen{WColor(color), width});
  canvas.SetBrush(WBrush{WColor(color == 1 ? 2 : 1)});
}

const Drawing kDrawings[] = {
    {"FilledRectangleThinPen",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap&) {
       Pen(c, 8, 1);
       c.Rectangle(-3 + dx, 2 + dy, 20, 15, true);
     }},
    {"RectangleWidePenSpreadingOutwards",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap&) {
       Pen(c, 1, 5);
       c.Rectangle(2 + dx, 1 + dy, 25, 12, true);
     }},
    {"EllipseOutlineAndFill",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap&) {
       Pen(c, 8, 1);
       c.Ellipse(-5 + dx, -4 + dy, 33, 27, true);
     }},
    {"EllipseWidePen",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap&) {
       Pen(c, 2, 4);
       c.Ellipse(4 + dx, 3 + dy, 30, 22, false);
     }},
    {"LinesThinAndWide",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap&) {
       Pen(c, 8, 1);
       c.Line(-10 + dx, 3 + dy, 50 + dx, 29 + dy);
       Pen(c, 2, 3);
       c.Line(30 + dx, -6 + dy, 11 + dx, 40 + dy);
     }},
    {"IconThroughItsMask",
     [](WCanvas& c, int dx, int dy, const WIcon& icon, const WBitmap&) { c.DrawIcon(icon, -9 + dx, 5 + dy); }},
    {"ScaledBitmap",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap& picture) {
       c.DrawBitmapScaled(picture, 3 + dx, -2 + dy, 37, 29);
     }},
    {"UnscaledBitmap",
     [](WCanvas& c, int dx, int dy, const WIcon&, const WBitmap& picture) {
       c.DrawBitmapScaled(picture, -4 + dx, 6 + dy, picture.Width(), picture.Height());
     }},
};

struct Placement {
  const char* name;
  int originX, originY;
  WRect clip;
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

const Placement kPlacements[] = {
    {"OriginInside_ClipAroundIt", 13, 9, {13, 9, 30, 20}},
    {"ClipNotAtTheOrigin", 5, 4, {11, 7, 17, 31}},
    {"ClipPastTheTargetsEdges", 40, 30, {30, 20, 100, 100}},
    {"NegativeOrigin_ClipOnTheTopLeft", -6, -3, {-20, -20, 25, 24}},
    {"OneColumnClip", 7, 2, {20, 0, 1, kHeight}},
    {"EmptyClip", 7, 2, {20, 10, 0, 5}},
};

class OriginAndClip : public testing::TestWithParam<std::tuple<Drawing, Placement>> {
 protected:
  void SetUp() override { WRegisterResources(WResourceTable{nullptr, &FindIcon}); }
};

// At origin (ox, oy) with clip C, a drawing paints exactly what it paints at (0, 0) with its
// positions moved by (ox, oy), inside C, and nothing outside C.
TEST_P(OriginAndClip, PaintsTheDrawingMovedAndCutAndNothingElse) {
  const auto& [drawing, placement] = GetParam();
  WIcon icon;
  ASSERT_TRUE(icon.Load(WResourceID{77}));
  Frame moved, reference;
  WBitmap picture;
  ASSERT_TRUE(picture.CreateCompatible(moved.screen(), 21, 13));
  for (int i = 0; i < 21 * 13; ++i) picture.Pixels()[i] = WRgb(i % 251, 200 - i % 200, 1 + i % 97);

  moved.canvas().SetOrigin(placement.originX, placement.originY);
  moved.canvas().SetClip(placement.clip);
  drawing.draw(moved.canvas(), 0, 0, icon, picture);
  drawing.draw(reference.canvas(), placement.originX, placement.originY, icon, picture);

  const WRect& c = placement.clip;
  int painted = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= c.x && y >= c.y && x < c.x + c.w && y < c.y + c.h;
      const WPixel want = inside ? reference.bitmap().At(x, y) : kBlack;
      ASSERT_EQ(moved.bitmap().At(x, y), want) << "pixel (" << x << ", " << y << ")";
      painted += moved.bitmap().At(x, y) != kBlack;
    }
  }
  if (std::string(placement.name) == kPlacements[0].name) {
    EXPECT_GT(painted, 0) << "the drawing shows nothing";
  }
}

// A drawing notes where it may have painted, and every pixel it changed lies there; filling the
// bitmap with the colour it was filled with before refills just those rectangles, and that is
// enough to make the whole bitmap that colour again.
TEST_P(OriginAndClip, NotesWhereItPaintsAndARefillUndoesItThere) {
  const auto& [drawing, placement] = GetParam();
  WIcon icon;
  ASSERT_TRUE(icon.Load(WResourceID{77}));
  Frame frame;
  WBitmap picture;
  ASSERT_TRUE(picture.CreateCompatible(frame.screen(), 21, 13));
  for (int i = 0; i < 21 * 13; ++i) picture.Pixels()[i] = WRgb(i % 251, 200 - i % 200, 1 + i % 97);
  WBitmap& bitmap = frame.bitmapToWrite();
  bitmap.Fill(kBlack);

  const WBitmapMark before = bitmap.Mark();
  frame.canvas().SetOrigin(placement.originX, placement.originY);
  frame.canvas().SetClip(placement.clip);
  drawing.draw(frame.canvas(), 0, 0, icon, picture);
  std::vector<WRect> drawn;
  ASSERT_TRUE(bitmap.ChangesSince(before, drawn));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (bitmap.At(x, y) == kBlack) continue;
      const bool noted = std::any_of(drawn.begin(), drawn.end(),
                                     [x, y](const WRect& r) { return r.Contains(x, y); });
      ASSERT_TRUE(noted) << "pixel (" << x << ", " << y << ") changed where nothing was noted";
    }
  }

  const WBitmapMark afterDrawing = bitmap.Mark();
  bitmap.Fill(kBlack);
  EXPECT_EQ(frame.Pixels(), std::vector<WPixel>(kWidth * kHeight, kBlack));
  std::vector<WRect> refilled;
  ASSERT_TRUE(bitmap.ChangesSince(afterDrawing, refilled));
  EXPECT_EQ(refilled, drawn) << "the refill covers what was drawn, not the whole bitmap";
}

INSTANTIATE_TEST_SUITE_P(Drawings, OriginAndClip,
                         testing::Combine(testing::ValuesIn(kDrawings), testing::ValuesIn(kPlacements)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The edge pixels of one control's box: a 1-pixel white rectangle over the whole control at
// origin (10, 20), clipped to the control, and a red one of the same size drawn 3 pixels up and
// left of it, whose outline lies partly outside.
struct EdgeProbe {
  int x, y;  // target pixels
  WPixel want;
};

TEST(ControlCanvas, EdgePixelsOfAControlsBox) {
  Frame frame;
  WCanvas& canvas = frame.canvas();
  canvas.SetOrigin(10, 20);
  canvas.SetClip(WRect{10, 20, 8, 6});
  Pen(canvas, 1, 1);
  canvas.Rectangle(-3, -3, 8, 6, false);
  Pen(canvas, 8, 1);
  canvas.Rectangle(0, 0, 8, 6, false);
  const EdgeProbe probes[] = {
      {10, 20, kWhite}, {17, 20, kWhite}, {10, 25, kWhite}, {17, 25, kWhite},  // the corners
      {9, 20, kBlack},  {18, 20, kBlack}, {10, 19, kBlack}, {10, 26, kBlack},  // one beyond
      {11, 22, kRed},   {14, 21, kRed},   {14, 22, kRed},                       // red, inside
      {11, 23, kBlack}, {15, 21, kBlack},                                       // past the red
      {7, 17, kBlack},  {8, 22, kBlack},                                        // red, cut off
  };
  for (const EdgeProbe& p : probes) {
    EXPECT_EQ(frame.bitmap().At(p.x, p.y), p.want) << "pixel (" << p.x << ", " << p.y << ")";
  }
}

TEST(ControlCanvas, TheClipNarrowsInTheOriginsCoordinatesAndAReleaseForgetsBoth) {
  Frame frame;
  WCanvas& canvas = frame.canvas();
  EXPECT_EQ(canvas.PaintArea(), (WRect{0, 0, kWidth, kHeight})) << "no clip: the whole target";
  canvas.SetOrigin(10, 20);
  canvas.SetClip(WRect{10, 20, 30, 40});
  EXPECT_EQ(canvas.PaintArea(), (WRect{10, 20, 30, 28})) << "cut at the target's bottom edge";
  canvas.IntersectClip(WRect{1, 1, 28, 100});
  EXPECT_EQ(canvas.PaintArea(), (WRect{11, 21, 28, 27}));
  canvas.IntersectClip(WRect{100, 0, 5, 5});
  EXPECT_EQ(canvas.PaintArea(), (WRect{})) << "disjoint: nothing left";
  Pen(canvas, 8, 1);
  canvas.Rectangle(-50, -50, 200, 200, true);
  EXPECT_EQ(frame.Pixels(), std::vector<WPixel>(kWidth * kHeight, kBlack));

  canvas.Release();
  frame.Open();
  EXPECT_EQ(canvas.OriginX(), 0);
  EXPECT_EQ(canvas.PaintArea(), (WRect{0, 0, kWidth, kHeight}));
  Pen(canvas, 2, 1);
  canvas.Rectangle(0, 0, 1, 1, true);
  EXPECT_EQ(frame.bitmap().At(0, 0), kGreen) << "a new opening starts at origin 0 without a clip";
}

// Far positions stay far: an origin and a position that together leave the int range draw
// nothing and break nothing.
TEST(ControlCanvas, AnOriginFarOutAddsWithoutOverflow) {
  Frame frame;
  WCanvas& canvas = frame.canvas();
  WIcon icon;
  WRegisterResources(WResourceTable{nullptr, &FindIcon});
  ASSERT_TRUE(icon.Load(WResourceID{77}));
  canvas.SetOrigin(INT_MAX, INT_MIN);
  Pen(canvas, 8, 3);
  EXPECT_TRUE(canvas.Rectangle(INT_MAX, INT_MIN, INT_MAX, INT_MAX, true));
  EXPECT_TRUE(canvas.Ellipse(INT_MAX, INT_MAX, 100, 100, true));
  EXPECT_TRUE(canvas.Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_TRUE(canvas.DrawIcon(icon, INT_MAX, INT_MAX));
  EXPECT_EQ(frame.Pixels(), std::vector<WPixel>(kWidth * kHeight, kBlack));
  canvas.SetOrigin(-INT_MAX, INT_MAX);
  Pen(canvas, 8, 1);
  EXPECT_TRUE(canvas.Rectangle(INT_MAX, INT_MIN + 5, 2, 2, true));
  // x: INT_MAX - INT_MAX = 0; y: INT_MAX + INT_MIN + 5 = 4.
  EXPECT_EQ(frame.bitmap().At(0, 4), kWhite);
  EXPECT_EQ(frame.bitmap().At(1, 5), kWhite);
  EXPECT_EQ(frame.bitmap().At(0, 6), kBlack);
}

}  // namespace
