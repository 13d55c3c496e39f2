// The pixel rules of the software rasteriser: colours, rectangles, ellipses, lines, icons and
// scaled bitmaps, each edge pinned on a 480 x 640 frame that starts black.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "platform/graphics/WIcon.h"
#include "platform/graphics/WResource.h"

namespace {

// Draws through WCanvas into an off-screen bitmap and reads the pixels back. The fixture attaches
// a screen, makes the frame from it, then opens the canvas on the frame; a test sets pen and
// brush, draws, and judges the result as a box and count per colour, as a small text picture, as a
// whole-frame copy or against the rule recomputed pixel by pixel. Tables of cases feed the
// parameterised tests for rectangles, ellipses, lines and icons. A test that needs a second black
// frame makes the bitmap again and reopens the canvas, and must then set pen and brush again,
// because opening resets them.
constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr WPixel kBlack = WRgb(0, 0, 0);
constexpr WPixel kWhite = WRgb(255, 255, 255);
constexpr WPixel kRed = WRgb(255, 0, 0);
constexpr WPixel kGreen = WRgb(0, 255, 0);

// Pen and brush numbers used below.
constexpr int kRedNumber = 1;
constexpr int kGreenNumber = 2;
// These are the 1-based numbers StandardColorValue takes, so black is the seventh entry of the
// list checked in StandardColorTest and white the eighth.
constexpr int kBlackNumber = 7;
constexpr int kWhiteNumber = 8;

// The zero defaults make {} the empty region. ExtentOf returns exactly that when a colour is
// absent, so {} in a case table demands that no such pixel exists.
struct Region {
  int x = 0, y = 0, w = 0, h = 0;  // w == 0: no pixel
  friend bool operator==(const Region&, const Region&) = default;
};

// Lets a failed EXPECT_EQ print both regions as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Region& r) {
  return out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

// Where and how often `color` occurs in the bitmap.
struct ColorExtent {
  // Smallest box holding every match. The count says how full it is: the outline of a 5 x 4
  // rectangle has a box of 20 pixels but a count of 14.
  Region box;
  long count = 0;
};

ColorExtent ExtentOf(const WBitmap& bitmap, WPixel color) {
  // The bounds start inverted, so the first match sets all four. They hold nonsense until then,
  // and INT_MIN - INT_MAX would overflow, which is why a zero count returns before the sizes are
  // worked out.
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  long count = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At(x, y) != color) continue;
      ++count;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (count == 0) return {};
  // x1 and y1 are inclusive, hence the + 1: columns 10 to 14 give a width of 5.
  return {{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, count};
}

// A part of the bitmap as text, one character per pixel: '.' black, '#' white, 'r' red, 'g' green.
std::vector<std::string> Picture(const WBitmap& bitmap, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int r = y; r < y + h; ++r) {
    std::string line;
    for (int c = x; c < x + w; ++c) {
      const WPixel p = bitmap.At(c, r);
      // A colour outside the four known ones becomes '?', which no expected picture contains, so
      // it fails the comparison instead of passing for a neighbour.
      line += p == kBlack ? '.' : p == kWhite ? '#' : p == kRed ? 'r' : p == kGreen ? 'g' : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

class RasterTest : public ::testing::Test {
 protected:
  // The order matters: the frame is made compatible with the attached screen, and the canvas needs
  // both. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(screen_.AttachScreen());
    ASSERT_TRUE(frame_.CreateCompatible(screen_, kWidth, kHeight));
    Open();
  }

  // Called again after frame_ is remade or canvas_ released. The canvas comes back with a black
  // 1-pixel pen and a white brush, so UsePen and UseBrush belong after this call, not before it.
  void Open() {
    ASSERT_TRUE(canvas_.CreateCompatible(screen_));
    ASSERT_TRUE(canvas_.SelectBitmap(frame_));
  }

  // The last field is the pen style; 0 is the solid one, and OnlyTheSolidPenStyleDraws shows that
  // style 1 leaves no mark.
  void UsePen(int color, int width) { canvas_.SetPen(WPen{WColor(color), width, 0}); }
  // A number with no colour, such as 0 or 44, gives a hollow brush that leaves the inside alone.
  void UseBrush(int color) { canvas_.SetBrush(WBrush{WColor(color)}); }

  // Every pixel gets a distinct colour, so that any change shows.
  void FillWithPattern() {
    for (int y = 0; y < kHeight; ++y) {
      // Red and green hold the low bytes of x and y, and blue holds the rest: x >> 8 in bit 0, y
      // >> 8 from bit 2 up. Pixel (479, 639) becomes (223, 127, 9), since 479 = 256 + 223, 639 = 2
      // * 256 + 127 and 1 | 2 << 2 = 9.
      for (int x = 0; x < kWidth; ++x) frame_.Pixels()[y * kWidth + x] = WRgb(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 2);
    }
  }

  std::vector<WPixel> Snapshot() const {
    // Reads kWidth * kHeight pixels whatever size frame_ has, so it must not be called while a
    // test has remade the frame smaller.
    return {frame_.Pixels(), frame_.Pixels() + static_cast<std::size_t>(kWidth) * kHeight};
  }

  // Members are destroyed in reverse order, so canvas_ goes before the frame_ it has selected.
  // Keep this order: the canvas refers to the bitmap itself, not to a copy.
  WDisplayCanvas screen_;
  WBitmap frame_;
  WCanvas canvas_;
};

// --- Colours ---------------------------------------------------------------------------------

TEST(StandardColorTest, FixedColoursAndTheSchemeRangeAndWhiteOutsideIt) {
  const WPixel fixed[16] = {
      WRgb(255, 0, 0),     WRgb(0, 255, 0),     WRgb(0, 0, 255),   WRgb(128, 0, 0),
      WRgb(0, 128, 0),     WRgb(0, 0, 128),     WRgb(0, 0, 0),     WRgb(255, 255, 255),
      WRgb(128, 128, 128), WRgb(192, 192, 192), WRgb(255, 0, 255), WRgb(128, 0, 128),
      WRgb(255, 255, 0),   WRgb(128, 128, 0),   WRgb(0, 255, 255), WRgb(0, 128, 128),
  };
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(StandardColorValue(n), fixed[n - 1]) << n;
    EXPECT_EQ(WColor(n).DrawValue(), fixed[n - 1]) << n;
  }
  // The scheme colours have no pinned values; the test asks only that each number has one and that
  // a fill uses the same value.
  for (int n = 17; n <= 43; ++n) {
    EXPECT_TRUE(StandardColorValue(n).has_value()) << n;
    EXPECT_EQ(WColor(n).FillValue(), StandardColorValue(n)) << n;
  }
  // Both neighbours of the valid range 1 to 43 and the extremes. Filling and drawing part ways
  // here: a brush gets no colour and so stays hollow, while a pen falls back to white and still
  // draws.
  for (int n : {0, 44, -1, 255, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(StandardColorValue(n).has_value()) << n;
    EXPECT_FALSE(WColor(n).FillValue().has_value()) << n;
    EXPECT_EQ(WColor(n).DrawValue(), kWhite) << n;
  }
  EXPECT_EQ(WColor().Number(), kBlackNumber);
}

TEST(IconPaletteTest, IsTheStandardSixteenColourPalette) {
  // The order differs from the numbered colours above: index 1 is dark red here, while number 1 is
  // full red. An icon's colour index therefore can't be used as a WColor number.
  const WPixel expected[16] = {
      WRgb(0, 0, 0),       WRgb(128, 0, 0),     WRgb(0, 128, 0),   WRgb(128, 128, 0),
      WRgb(0, 0, 128),     WRgb(128, 0, 128),   WRgb(0, 128, 128), WRgb(128, 128, 128),
      WRgb(192, 192, 192), WRgb(255, 0, 0),     WRgb(0, 255, 0),   WRgb(255, 255, 0),
      WRgb(0, 0, 255),     WRgb(255, 0, 255),   WRgb(0, 255, 255), WRgb(255, 255, 255),
  };
  for (int i = 0; i < 16; ++i) EXPECT_EQ(kIconPalette[i], expected[i]) << i;
}

// --- Rectangles ------------------------------------------------------------------------------

// White pen, a brush of the given number; the frame starts black.
struct RectCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // characters GoogleTest accepts in names.
  const char* name;
  int x, y, w, h;
  int penWidth;
  int brush;  // 8 white (as the pen), 1 red, 0 hollow
  bool filled;
  Region whiteBox;
  // Counted apart from the box, so that a hole or a stray pixel inside the right box still fails.
  long whiteCount;
  Region redBox;
  long redCount;
};

// GoogleTest finds this overload by the argument's type and shows the case name in its messages.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

// With a 1-pixel pen the border lies inside the box: 5 x 4 gives 20 - 6 = 14 white pixels around a
// 3 x 2 fill. A wider pen is centred on that outermost row: at width 5 a 350-wide box grows by 2
// on each side to 354 and leaves 350 - 6 = 344 for the brush. Clipping removes pixels without
// moving edges: the 10 x 10 box at (-5, -5) ends at (4, 4), so column 4 and row 4 show as 9 white
// pixels around a 4 x 4 fill.
const RectCase kRectCases[] = {
    {"Block2x2", 5, 5, 2, 2, 1, kWhiteNumber, true, {5, 5, 2, 2}, 4, {}, 0},
    {"Block3x3", 5, 5, 3, 3, 1, kWhiteNumber, true, {5, 5, 3, 3}, 9, {}, 0},
    {"SinglePixel", 7, 9, 1, 1, 1, kRedNumber, true, {7, 9, 1, 1}, 1, {}, 0},
    {"OutlineOnOutermostPixels", 10, 10, 5, 4, 1, kRedNumber, true, {10, 10, 5, 4}, 14, {11, 11, 3, 2}, 6},
    {"NotFilled", 10, 10, 5, 4, 1, kRedNumber, false, {10, 10, 5, 4}, 14, {}, 0},
    {"HollowBrush", 10, 10, 5, 4, 1, 0, true, {10, 10, 5, 4}, 14, {}, 0},
    {"HollowBrush44", 10, 10, 5, 4, 1, 44, true, {10, 10, 5, 4}, 14, {}, 0},
    // Width 5 is centred on the edge: rows 8..12 at the top, 337..341 at the bottom.
    {"Pen5Centred", 10, 10, 350, 330, 5, kRedNumber, true, {8, 8, 354, 334}, 354L * 334 - 344L * 324,
     {13, 13, 344, 324}, 344L * 324},
    {"Pen3Centred", 20, 20, 10, 10, 3, kRedNumber, true, {19, 19, 12, 12}, 144 - 36, {22, 22, 6, 6}, 36},
    // An even width puts its extra pixel on the side of larger coordinates at every edge.
    {"Pen2", 20, 20, 10, 10, 2, kRedNumber, true, {20, 20, 11, 11}, 121 - 49, {22, 22, 7, 7}, 49},
    {"ZeroWidthPenDrawsOnePixel", 10, 10, 5, 4, 0, kRedNumber, true, {10, 10, 5, 4}, 14, {11, 11, 3, 2}, 6},
    {"EmptyBoxWidth", 10, 10, 0, 5, 1, kRedNumber, true, {}, 0, {}, 0},
    {"NegativeBox", 10, 10, -5, 5, 1, kRedNumber, true, {}, 0, {}, 0},
    {"ClippedTopLeft", -5, -5, 10, 10, 1, kRedNumber, true, {0, 0, 5, 5}, 9, {0, 0, 4, 4}, 16},
    {"ClippedBottomRight", 475, 635, 10, 10, 1, kRedNumber, true, {475, 635, 5, 5}, 9, {476, 636, 4, 4}, 16},
    {"ClippedLeftEdgeOnly", -3, 100, 5, 3, 1, kRedNumber, true, {0, 100, 2, 3}, 5, {0, 101, 1, 1}, 1},
    {"WidePenOutsideTheFrame", -10, -10, 5, 5, 5, kRedNumber, true, {}, 0, {}, 0},
    {"WidePenReachesIn", -10, 100, 12, 10, 5, kRedNumber, true, {0, 98, 4, 14}, 4 * 14 - 0, {}, 0},
    {"FullFrame", 0, 0, 480, 640, 1, kWhiteNumber, true, {0, 0, 480, 640}, 480L * 640, {}, 0},
    {"Outside", 500, 10, 20, 20, 1, kRedNumber, true, {}, 0, {}, 0},
    {"HugeBox", -1000000000, -1000000000, 2000000000, 2000000000, 1, kRedNumber, true, {}, 0,
     {0, 0, 480, 640}, 480L * 640},
    // The far edges lie at INT_MAX - 2; only the 9-pixel border of the near edges shows.
    {"LargestInts", -1, -1, INT_MAX, INT_MAX, 9, kRedNumber, true, {0, 0, 480, 640}, 4 * 640 + 4 * 480 - 16,
     {4, 4, 476, 636}, 476L * 636},
};

// WithParamInterface adds GetParam without a second ::testing::Test base, which RasterTest already
// brings.
class RectangleEdges : public RasterTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectangleEdges, CoverExactlyTheirPixels) {
  const RectCase& c = GetParam();
  UsePen(kWhiteNumber, c.penWidth);
  UseBrush(c.brush);
  // True is expected in every row, even where the box is empty or off the frame. The result tells
  // whether the canvas could draw, not whether a pixel changed.
  EXPECT_TRUE(canvas_.Rectangle(c.x, c.y, c.w, c.h, c.filled));
  const ColorExtent white = ExtentOf(frame_, kWhite), red = ExtentOf(frame_, kRed);
  EXPECT_EQ(white.box, c.whiteBox);
  EXPECT_EQ(white.count, c.whiteCount);
  EXPECT_EQ(red.box, c.redBox);
  EXPECT_EQ(red.count, c.redCount);
}

// The generator replaces the running index with the case name, giving tests such as
// Rectangle/RectangleEdges.CoverExactlyTheirPixels/Pen2.
INSTANTIATE_TEST_SUITE_P(Rectangle, RectangleEdges, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterTest, WidePenRowsAndColumnsAtEveryEdge) {
  UsePen(kWhiteNumber, 5);
  UseBrush(kRedNumber);
  ASSERT_TRUE(canvas_.Rectangle(10, 10, 350, 330, true));
  // Down the middle column and along the middle row: black, five pen pixels, then brush.
  const int midX = 180, midY = 170;
  // Row 10 is the outermost row of the box; two pixels to either side give 8 to 12. The scan runs
  // three pixels past the band both ways, so both colour changes are pinned.
  for (int y = 5; y <= 15; ++y) EXPECT_EQ(frame_.At(midX, y), y < 8 ? kBlack : y <= 12 ? kWhite : kRed) << y;
  for (int y = 334; y <= 344; ++y) EXPECT_EQ(frame_.At(midX, y), y < 337 ? kRed : y <= 341 ? kWhite : kBlack) << y;
  for (int x = 5; x <= 15; ++x) EXPECT_EQ(frame_.At(x, midY), x < 8 ? kBlack : x <= 12 ? kWhite : kRed) << x;
  // The last column of the box is 10 + 350 - 1 = 359, which puts the band on 357 to 361.
  for (int x = 354; x <= 364; ++x) EXPECT_EQ(frame_.At(x, midY), x < 357 ? kRed : x <= 361 ? kWhite : kBlack) << x;
}

TEST_F(RasterTest, PenOutsideTheNumberedColoursDrawsWhite) {
  for (int number : {0, 44, -3}) {
    // The counts below cover the whole frame, so each number needs a black one without the marks
    // of the round before.
    frame_.CreateCompatible(screen_, kWidth, kHeight);
    Open();
    UsePen(number, 1);
    UseBrush(kRedNumber);
    ASSERT_TRUE(canvas_.Rectangle(10, 10, 3, 3, true));
    ASSERT_TRUE(canvas_.Line(50, 50, 60, 50));
    // The 3 x 3 outline has 8 pixels; the line from 50 to 60 has 10, as its end point is left out.
    EXPECT_EQ(ExtentOf(frame_, kWhite).count, 8 + 10) << number;
    EXPECT_EQ(frame_.At(11, 11), kRed) << number;
  }
}

TEST_F(RasterTest, OnlyTheSolidPenStyleDraws) {
  canvas_.SetPen(WPen{WColor(kWhiteNumber), 1, 1});
  UseBrush(kRedNumber);
  ASSERT_TRUE(canvas_.Rectangle(10, 10, 5, 5, true));
  ASSERT_TRUE(canvas_.Line(50, 50, 60, 50));
  EXPECT_EQ(ExtentOf(frame_, kWhite).count, 0);
  // The fill keeps to the inside of the border even though no border is drawn: 3 x 3 from (11,
  // 11), not the full 5 x 5.
  EXPECT_EQ(ExtentOf(frame_, kRed).box, (Region{11, 11, 3, 3}));
}

// --- Ellipses --------------------------------------------------------------------------------

// The rule in its plainest form, pixel by pixel in doubled coordinates: the pixel centre lies inside
// or on the ellipse inscribed in the box.
bool InsideEllipse(long long x, long long y, long long w, long long h, long long px, long long py) {
  // An empty box holds no pixel; without this line the comparison below could hold as 0 <= 0.
  if (w <= 0 || h <= 0) return false;
  // Doubling keeps the half-pixel centres in whole numbers: u and v are twice the distance from
  // the pixel's centre to the box's centre. The test (u / w)² + (v / h)² <= 1 is then multiplied
  // out to avoid division. In a 4 x 4 box, pixel (0, 0) has u = v = -3 and 144 + 144 = 288 > 256,
  // so it is outside; pixel (1, 0) has u = -1 and 16 + 144 = 160, so it is inside.
  const long long u = 2 * px + 1 - (2 * x + w), v = 2 * py + 1 - (2 * y + h);
  return u * u * h * h + v * v * w * w <= w * w * h * h;
}

// Carries no expected values: the test works them out from InsideEllipse for every pixel of the
// frame.
struct EllipseCase {
  const char* name;
  int x, y, w, h;
};

void PrintTo(const EllipseCase& c, std::ostream* out) { *out << c.name; }

// The thin boxes are all outline: in OnePixelWide each pixel has an outside neighbour to its left,
// so no red is expected. LargerThanFrame is the opposite: its boundary misses the frame entirely,
// so all of it must be red.
const EllipseCase kEllipseCases[] = {
    {"Circle16", 184, 284, 32, 32}, {"Circle1", 30, 30, 2, 2},     {"OddBox", 10, 10, 7, 5},
    {"Tall", 60, 20, 9, 41},         {"OnePixelWide", 50, 50, 1, 9}, {"OnePixelHigh", 50, 80, 9, 1},
    {"Wide", 100, 400, 301, 30},     {"ClippedTopLeft", -10, -7, 25, 20},
    {"ClippedBottomRight", 470, 630, 21, 17}, {"LargerThanFrame", -100, -200, 680, 1040},
};

class EllipseRule : public RasterTest, public ::testing::WithParamInterface<EllipseCase> {};

// A filled ellipse in a red brush and a white 1-pixel pen: every pixel of the ellipse with a
// 4-neighbour outside it is white, the others red, all else untouched.
TEST_P(EllipseRule, MatchesThePixelCentreRuleAndItsFourNeighbourOutline) {
  const EllipseCase& c = GetParam();
  UsePen(kWhiteNumber, 1);
  UseBrush(kRedNumber);
  ASSERT_TRUE(canvas_.Ellipse(c.x, c.y, c.w, c.h, true));
  long mismatches = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      WPixel expected = kBlack;
      if (InsideEllipse(c.x, c.y, c.w, c.h, px, py)) {
        // The neighbours are put to the rule, not looked up in the frame, so pixels beyond the
        // frame count as well. An ellipse cut off by the frame's edge therefore gets no white
        // outline along the cut.
        const bool edge = !InsideEllipse(c.x, c.y, c.w, c.h, px - 1, py) ||
                          !InsideEllipse(c.x, c.y, c.w, c.h, px + 1, py) ||
                          !InsideEllipse(c.x, c.y, c.w, c.h, px, py - 1) ||
                          !InsideEllipse(c.x, c.y, c.w, c.h, px, py + 1);
        expected = edge ? kWhite : kRed;
      }
      // Every mismatch is counted but only the first five are reported, so a wrong shape doesn't
      // flood the log; the total appears in the check after the loops.
      if (frame_.At(px, py) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "pixel (" << px << ", " << py << ")";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Ellipse, EllipseRule, ::testing::ValuesIn(kEllipseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterTest, SmallCirclesPixelForPixel) {
  UsePen(kWhiteNumber, 1);
  UseBrush(kRedNumber);
  ASSERT_TRUE(canvas_.Ellipse(10, 10, 4, 4, true));  // radius 2 about (12, 12)
  // The top row is four pixels wide: in a 6 x 6 box the corner gives 900 + 900 = 1800 > 1296 and
  // is outside, while its right neighbour gives 324 + 900 = 1224 and is inside.
  ASSERT_TRUE(canvas_.Ellipse(20, 10, 6, 6, true));  // radius 3 about (23, 13)
  // The picture starts one pixel outside the box, so its black rim also shows that nothing spills
  // over.
  EXPECT_EQ(Picture(frame_, 9, 9, 6, 6), (std::vector<std::string>{
                                             "......",
                                             "..##..",
                                             ".#rr#.",
                                             ".#rr#.",
                                             "..##..",
                                             "......",
                                         }));
  EXPECT_EQ(Picture(frame_, 19, 9, 8, 8), (std::vector<std::string>{
                                              "........",
                                              "..####..",
                                              ".#rrrr#.",
                                              ".#rrrr#.",
                                              ".#rrrr#.",
                                              ".#rrrr#.",
                                              "..####..",
                                              "........",
                                          }));
}

TEST_F(RasterTest, CircleCoversItsColumnsAndIsSymmetric) {
  const int cx = 200, cy = 300;
  for (int r : {1, 2, 5, 16, 17, 40}) {
    frame_.CreateCompatible(screen_, kWidth, kHeight);
    Open();
    UsePen(kWhiteNumber, 1);
    // Pen and brush share a colour, so the box and the symmetry checks see the whole disc as one
    // shape.
    UseBrush(kWhiteNumber);
    ASSERT_TRUE(canvas_.Ellipse(cx - r, cy - r, 2 * r, 2 * r, true));
    EXPECT_EQ(ExtentOf(frame_, kWhite).box, (Region{cx - r, cy - r, 2 * r, 2 * r})) << r;
    for (int y = cy - r; y < cy + r; ++y) {
      for (int x = cx - r; x < cx + r; ++x) {
        // The centre lies on the corner between pixels, so column cx - 1 mirrors to cx: 2 * 200 -
        // 1 - 199 = 200. The third check swaps the x and y offsets, which covers the diagonal.
        ASSERT_EQ(frame_.At(x, y), frame_.At(2 * cx - 1 - x, y)) << r << " at " << x << "," << y;
        ASSERT_EQ(frame_.At(x, y), frame_.At(x, 2 * cy - 1 - y)) << r << " at " << x << "," << y;
        ASSERT_EQ(frame_.At(x, y), frame_.At(cx + (y - cy), cy + (x - cx))) << r << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(RasterTest, EllipseOutlineWithHollowBrushLeavesTheInside) {
  UsePen(kWhiteNumber, 1);
  UseBrush(0);
  // The fill is asked for, but brush number 0 has no colour, so only the outline appears.
  ASSERT_TRUE(canvas_.Ellipse(20, 10, 6, 6, true));
  EXPECT_EQ(Picture(frame_, 20, 10, 6, 6), (std::vector<std::string>{
                                                ".####.",
                                                "#....#",
                                                "#....#",
                                                "#....#",
                                                "#....#",
                                                ".####.",
                                            }));
}

TEST_F(RasterTest, WidePenEllipseIsCentredOnTheBoundaryAtTheAxes) {
  const int cx = 200, cy = 300, r = 20;
  UsePen(kWhiteNumber, 5);
  UseBrush(kRedNumber);
  ASSERT_TRUE(canvas_.Ellipse(cx - r, cy - r, 2 * r, 2 * r, true));
  // Like the rectangle's border: two pixels outside the outermost row, two inside it.
  for (int y = cy - r - 4; y <= cy - r + 4; ++y) {
    // With cy = 300 and r = 20 the outermost row is 280: rows 276 and 277 are black, 278 to 282
    // white, 283 and 284 red. An even width has two middle columns, so both cx - 1 and cx are
    // checked.
    const WPixel expected = y < cy - r - 2 ? kBlack : y <= cy - r + 2 ? kWhite : kRed;
    EXPECT_EQ(frame_.At(cx, y), expected) << y;
    EXPECT_EQ(frame_.At(cx - 1, y), expected) << y;
  }
  EXPECT_EQ(ExtentOf(frame_, kWhite).box, (Region{cx - r - 2, cy - r - 2, 2 * r + 4, 2 * r + 4}));
  // No gap in the band: along each row the pen is one or two runs with the brush between them.
  for (int y = cy - r - 2; y < cy + r + 2; ++y) {
    std::string row;
    // Here '.' means anything but white, whether brush inside the band or black outside it.
    for (int x = cx - r - 3; x < cx + r + 3; ++x) row += frame_.At(x, y) == kWhite ? '#' : '.';
    const auto first = row.find('#'), last = row.rfind('#');
    // Must stop the test when a row has no white, as substr throws when its start is npos.
    ASSERT_NE(first, std::string::npos) << y;
    const std::string inside = row.substr(first, last - first + 1);
    const auto gap = inside.find('.');
    if (gap != std::string::npos) {
      // The first '#' after the first '.' must directly follow the last '.', which allows one gap
      // at most. In "##...##" the gap starts at 2, the next '#' is at 5 and the last '.' at 4, so
      // 5 = 4 + 1 holds.
      EXPECT_EQ(inside.find('#', gap), inside.find_last_of('.') + 1) << row;
    }
  }
}

TEST_F(RasterTest, EllipsesFarLargerThanTheFrameStayWhole) {
  UsePen(kWhiteNumber, 1);
  UseBrush(kRedNumber);
  // The box is centred on (240, 320), the middle of the frame, so its boundary is far out of view
  // and every visible pixel is brush. Multiplied out as in InsideEllipse, w * w * h * h is about
  // 1.6e21, too large for 64 bits.
  ASSERT_TRUE(canvas_.Ellipse(-100000, -100000, 200480, 200640, true));
  EXPECT_EQ(ExtentOf(frame_, kRed).count, kWidth * kHeight);
  UsePen(kWhiteNumber, 7);
  EXPECT_TRUE(canvas_.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, true));
  EXPECT_TRUE(canvas_.Ellipse(-1, -1, INT_MAX, INT_MAX, false));
  // Both lie off the frame: the first ends at -2, the second passes far from its box's corner.
  EXPECT_EQ(ExtentOf(frame_, kRed).count, kWidth * kHeight);
}

// --- Lines -----------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  int penWidth;
  Region box;
  long count;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// The last point is left out, so direction matters: 100 to 116 covers rows 100 to 115, but 116 to
// 100 covers 101 to 116, and a line to its own start covers nothing. A width of 3 adds one pixel
// on each side; ShotAtTheLeftEdge loses column -1 and keeps 2 * 16 = 32. HugeHorizontal spans
// 4000000000 columns, more than an int holds.
const LineCase kLineCases[] = {
    {"VerticalDown", 100, 100, 100, 116, 1, {100, 100, 1, 16}, 16},
    {"VerticalUp", 100, 116, 100, 100, 1, {100, 101, 1, 16}, 16},
    {"Horizontal", 10, 20, 30, 20, 1, {10, 20, 20, 1}, 20},
    {"HorizontalLeft", 30, 20, 10, 20, 1, {11, 20, 20, 1}, 20},
    {"Diagonal", 0, 0, 10, 10, 1, {0, 0, 10, 10}, 10},
    {"SinglePoint", 5, 5, 5, 5, 1, {}, 0},
    {"Shot3", 100, 100, 100, 116, 3, {99, 100, 3, 16}, 48},
    {"Horizontal3", 10, 20, 30, 20, 3, {10, 19, 20, 3}, 60},
    {"Vertical5", 100, 100, 100, 110, 5, {98, 100, 5, 10}, 50},
    {"Vertical2", 50, 50, 50, 60, 2, {50, 50, 2, 10}, 20},
    {"ClippedLeft", -10, 50, 10, 50, 1, {0, 50, 10, 1}, 10},
    {"ShotLeavingTheTop", 240, -8, 240, 8, 3, {239, 0, 3, 8}, 24},
    {"ShotAtTheLeftEdge", 0, 300, 0, 316, 3, {0, 300, 2, 16}, 32},
    {"EndsOnTheLastRow", 10, 630, 10, 640, 1, {10, 630, 1, 10}, 10},
    {"OutsideTheFrame", 500, 10, 600, 20, 3, {}, 0},
    {"HugeHorizontal", -2000000000, 320, 2000000000, 320, 1, {0, 320, 480, 1}, 480},
    {"HugeVertical", 7, INT_MIN, 7, INT_MAX, 1, {7, 0, 1, 640}, 640},
};

class LineEdges : public RasterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEdges, LeaveTheLastPointOutAndWidenAcrossTheMajorAxis) {
  const LineCase& c = GetParam();
  UsePen(kWhiteNumber, c.penWidth);
  EXPECT_TRUE(canvas_.Line(c.x1, c.y1, c.x2, c.y2));
  const ColorExtent white = ExtentOf(frame_, kWhite);
  EXPECT_EQ(white.box, c.box);
  EXPECT_EQ(white.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Line, LineEdges, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterTest, LinePathRoundsHalfStepsTowardTheEnd) {
  UsePen(kWhiteNumber, 1);
  // The ideal y at x = 1, 2, 3 is 0.5, 1 and 1.5; the halves go up, giving rows 1, 1 and 2. The
  // end point (4, 2) is not drawn.
  ASSERT_TRUE(canvas_.Line(0, 0, 4, 2));
  // A steep line steps along y: x is 10.25, 10.5 and 10.75 on rows 1 to 3, so the half on row 2
  // already moves to column 11.
  ASSERT_TRUE(canvas_.Line(10, 0, 11, 4));
  EXPECT_EQ(Picture(frame_, 0, 0, 12, 4), (std::vector<std::string>{
                                              "#.........#.",
                                              ".##.......#.",
                                              "...#.......#",
                                              "...........#",
                                          }));
}

TEST_F(RasterTest, DiagonalPathIsIdenticalWhereverItStartsOffTheFrame) {
  UsePen(kWhiteNumber, 1);
  ASSERT_TRUE(canvas_.Line(0, 0, 300, 100));
  const std::vector<WPixel> direct = Snapshot();
  frame_.CreateCompatible(screen_, kWidth, kHeight);
  Open();
  // Needed again after Open, whose default black pen would leave no trace on the black frame.
  UsePen(kWhiteNumber, 1);
  // This line runs exactly through (0, 0) with the same slope of 1/3, so its visible part must
  // match the direct one. Moving the start to the frame's edge without keeping the fraction of a
  // step would shift some pixels.
  ASSERT_TRUE(canvas_.Line(-3000, -1000, 300, 100));
  EXPECT_EQ(Snapshot(), direct);
}

// --- Icons -----------------------------------------------------------------------------------

// A test image: opaque where (c + r) % 3 != 0, in every palette colour (index 0 included), and
// transparent with colour 0 elsewhere.
WIconImage MakeTestIcon() {
  WIconImage image;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      const int i = r * 32 + c;
      const bool opaque = (c + r) % 3 != 0;
      // A mask value of 1 means transparent. Opaque pixels of colour index 0 hold the same colour
      // byte as transparent ones, so only the mask tells them apart, for example at c = 16, r = 0.
      image.mask[i] = opaque ? 0 : 1;
      image.color[i] = opaque ? static_cast<std::uint8_t>((c * 7 + r) % 16) : 0;
    }
  }
  return image;
}

const WIconImage kTestIcon = MakeTestIcon();
constexpr int kTestIconId = 901;

// The lookup handed to WRegisterResources. It returns a pointer to a global that lives for the
// whole run, and null for every other id.
const WIconImage* FindTestIcon(int id) { return id == kTestIconId ? &kTestIcon : nullptr; }

struct IconCase {
  const char* name;
  int x, y;
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

// Positions are the icon's top-left corner. LeftHalfOff and BottomHalfOff cut 16 pixels,
// TopRightCorner leaves 10 columns and 27 rows, and the INT_MAX cases would overflow an int if 32
// were added to them.
const IconCase kIconCases[] = {
    {"Inside", 10, 10},        {"LeftHalfOff", -16, 100},  {"BottomHalfOff", 200, 624},
    {"TopRightCorner", 470, -5}, {"AtTheBottomRight", 448, 608}, {"FullyOutside", 480, 100},
    {"FarOutside", INT_MIN, INT_MAX}, {"TopLeftCorner", -7, -5}, {"FarRight", INT_MAX, 0},
};

class IconDrawing : public RasterTest, public ::testing::WithParamInterface<IconCase> {
 protected:
  void SetUp() override {
    RasterTest::SetUp();
    // Registered before Load, which looks the id up through this table.
    WRegisterResources(WResourceTable{nullptr, &FindTestIcon});
    ASSERT_TRUE(icon_.Load(WResourceID{kTestIconId}));
  }
  WIcon icon_;
};

TEST_P(IconDrawing, OpaquePixelsTakeThePaletteAndTransparentOnesShowTheFrame) {
  const IconCase& c = GetParam();
  UsePen(kGreenNumber, 1);
  UseBrush(kGreenNumber);
  // A green frame makes a wrongly drawn transparent pixel visible: palette index 0 is black and
  // would not show on the initial frame.
  ASSERT_TRUE(canvas_.Rectangle(0, 0, kWidth, kHeight, true));
  EXPECT_TRUE(canvas_.DrawIcon(icon_, c.x, c.y));
  long mismatches = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Wide arithmetic is needed for FarOutside: 0 - INT_MIN does not fit an int.
      const long long col = static_cast<long long>(x) - c.x, row = static_cast<long long>(y) - c.y;
      WPixel expected = kGreen;
      if (col >= 0 && col < 32 && row >= 0 && row < 32) {
        const int i = static_cast<int>(row * 32 + col);
        if (kTestIcon.mask[i] == 0) expected = kIconPalette[kTestIcon.color[i]];
      }
      if (frame_.At(x, y) != expected && ++mismatches <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Icon, IconDrawing, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RasterTest, EmptyIconLeavesTheFrame) {
  FillWithPattern();
  const std::vector<WPixel> before = Snapshot();
  WIcon empty;
  // An icon with no image fails, unlike a loaded one that lies wholly off the frame, which
  // succeeds without drawing.
  EXPECT_FALSE(canvas_.DrawIcon(empty, 10, 10));
  EXPECT_EQ(Snapshot(), before);
}

// --- Scaled bitmaps --------------------------------------------------------------------------

WBitmap PatternBitmap(const WDisplayCanvas& screen, int w, int h) {
  WBitmap bitmap;
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void.
  EXPECT_TRUE(bitmap.CreateCompatible(screen, w, h));
  for (int y = 0; y < h; ++y) {
    // Each component lies between 1 and 255, so no pixel is black. The tests rely on this when
    // they count black pixels to find what was left undrawn.
    for (int x = 0; x < w; ++x) bitmap.Pixels()[y * w + x] = WRgb(1 + x % 255, 1 + y % 255, 1 + (x * 3 + y * 5) % 255);
  }
  return bitmap;
}

TEST_F(RasterTest, SameSizeBitmapIsCopiedPixelForPixel) {
  const WBitmap picture = PatternBitmap(screen_, kWidth, kHeight);
  ASSERT_TRUE(canvas_.DrawBitmapScaled(picture, 0, 0, kWidth, kHeight));
  EXPECT_EQ(Snapshot(), std::vector<WPixel>(picture.Pixels(), picture.Pixels() + kWidth * kHeight));
}

TEST_F(RasterTest, OtherSizesFillTheWholeBoxWithTheNearestPixel) {
  struct Size { int w, h; };
  // Covers enlarging, shrinking and, with 640 x 480, shrinking across while enlarging down.
  for (const Size s : {Size{2, 2}, Size{3, 3}, Size{7, 5}, Size{640, 480}, Size{1000, 1300}, Size{1, 1}}) {
    frame_.CreateCompatible(screen_, kWidth, kHeight);
    Open();
    const WBitmap picture = PatternBitmap(screen_, s.w, s.h);
    ASSERT_TRUE(canvas_.DrawBitmapScaled(picture, 0, 0, kWidth, kHeight));
    EXPECT_EQ(ExtentOf(frame_, kBlack).count, 0) << s.w << "x" << s.h;
    // The centre of each target pixel picks the source pixel under it.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The target centre x + 1/2 is scaled by s.w / kWidth, with both sides doubled to stay in
        // integers. For a source 2 wide, x = 239 gives 958 / 960 = 0 and x = 240 gives 962 / 960 =
        // 1, so the change falls in the middle.
        ASSERT_EQ(frame_.At(x, y), picture.At((2 * x + 1) * s.w / (2 * kWidth), (2 * y + 1) * s.h / (2 * kHeight)))
            << s.w << "x" << s.h << " at " << x << "," << y;
      }
    }
  }
  // Three source columns over ten target columns split as 3, 4, 3.
  frame_.CreateCompatible(screen_, kWidth, kHeight);
  Open();
  const WBitmap three = PatternBitmap(screen_, 3, 1);
  ASSERT_TRUE(canvas_.DrawBitmapScaled(three, 5, 5, 10, 1));
  // From (2 * i + 1) * 3 / 20: i = 2 gives 15 / 20 = 0, i = 3 gives 21 / 20 = 1, i = 6 gives 39 /
  // 20 = 1 and i = 7 gives 45 / 20 = 2.
  const WPixel expected[10] = {three.At(0, 0), three.At(0, 0), three.At(0, 0), three.At(1, 0), three.At(1, 0),
                               three.At(1, 0), three.At(1, 0), three.At(2, 0), three.At(2, 0), three.At(2, 0)};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frame_.At(5 + i, 5), expected[i]) << i;
  EXPECT_EQ(frame_.At(4, 5), kBlack);
  EXPECT_EQ(frame_.At(15, 5), kBlack);
}

TEST_F(RasterTest, ScaledBitmapClipsAtEveryEdge) {
  const WBitmap picture = PatternBitmap(screen_, kWidth, kHeight);
  ASSERT_TRUE(canvas_.DrawBitmapScaled(picture, -240, -320, kWidth, kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The scale is one to one, so the offset just moves the picture: its lower right quarter
      // lands in the frame's upper left, and the rest stays black.
      const WPixel expected = (x < 240 && y < 320) ? picture.At(x + 240, y + 320) : kBlack;
      ASSERT_EQ(frame_.At(x, y), expected) << x << "," << y;
    }
  }
  frame_.CreateCompatible(screen_, kWidth, kHeight);
  Open();
  ASSERT_TRUE(canvas_.DrawBitmapScaled(picture, 400, 600, 160, 160));  // only 80 x 40 visible
  EXPECT_EQ(ExtentOf(frame_, kBlack).count, kWidth * kHeight - 80 * 40);
  // The picture shrinks to 160 x 160, and the first target pixel reads column 480 / 320 = 1 and
  // row 640 / 320 = 2.
  EXPECT_EQ(frame_.At(400, 600), picture.At(1, 2));
  // The box ends at -2 in both directions, so nothing shows, yet the call succeeds as other
  // off-frame drawing does.
  EXPECT_TRUE(canvas_.DrawBitmapScaled(picture, INT_MIN, INT_MIN, INT_MAX, INT_MAX));
}

TEST_F(RasterTest, ScaledBitmapOntoItselfReadsTheOriginal) {
  FillWithPattern();
  // Taken before drawing, as the reference for the check below; it must keep its own pixels while
  // frame_ changes.
  const WBitmap original = frame_;
  // Enlarged, each row reads a row above it, which a copy in place would already have overwritten.
  ASSERT_TRUE(canvas_.DrawBitmapScaled(frame_, 0, 0, 2 * kWidth, 2 * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(frame_.At(x, y), original.At(x / 2, y / 2)) << x << "," << y;
  }
}

TEST_F(RasterTest, EmptyBitmapFailsAndDrawsNothing) {
  FillWithPattern();
  const std::vector<WPixel> before = Snapshot();
  WBitmap empty;
  EXPECT_FALSE(canvas_.DrawBitmapScaled(empty, 0, 0, kWidth, kHeight));
  EXPECT_EQ(Snapshot(), before);
}

// --- Canvas life cycle -----------------------------------------------------------------------

// Every drawing operation except text, which its own tests cover.
const std::pair<const char*, std::function<bool(WCanvas&)>> kOperations[] = {
    {"Rectangle", [](WCanvas& c) { return c.Rectangle(0, 0, kWidth, kHeight, true); }},
    {"Ellipse", [](WCanvas& c) { return c.Ellipse(0, 0, kWidth, kHeight, true); }},
    {"Line", [](WCanvas& c) { return c.Line(0, 0, kWidth, kHeight); }},
    {"Icon", [](WCanvas& c) {
       WIcon icon;
       // The test must have registered the icon table first. With an empty icon, DrawIcon would
       // return false for that reason and say nothing about the canvas.
       icon.Load(WResourceID{kTestIconId});
       return c.DrawIcon(icon, 10, 10);
     }},
    {"ScaledBitmap", [](WCanvas& c) {
       // The lambda captures nothing, so it builds its own source bitmap; that bitmap must not be
       // empty, since an empty one fails on any canvas.
       WDisplayCanvas screen;
       screen.AttachScreen();
       WBitmap picture;
       picture.CreateCompatible(screen, 4, 4);
       return c.DrawBitmapScaled(picture, 0, 0, kWidth, kHeight);
     }},
};

TEST_F(RasterTest, ClosedOrUnboundCanvasDrawsNothingAndFails) {
  WRegisterResources(WResourceTable{nullptr, &FindTestIcon});
  FillWithPattern();
  const std::vector<WPixel> before = Snapshot();
  canvas_.Release();
  EXPECT_FALSE(canvas_.IsOpen());
  WCanvas neverOpened;
  WCanvas noBitmap;
  // The third state: compatible with a screen but with no bitmap selected. The other two are a
  // released canvas and one that was never opened.
  ASSERT_TRUE(noBitmap.CreateCompatible(screen_));
  for (const auto& [name, draw] : kOperations) {
    UsePen(kWhiteNumber, 3);
    UseBrush(kRedNumber);
    EXPECT_FALSE(draw(canvas_)) << name;
    EXPECT_FALSE(draw(neverOpened)) << name;
    EXPECT_FALSE(draw(noBitmap)) << name;
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RasterTest, OpeningNeedsAnAttachedModelAndABitmap) {
  WDisplayCanvas detached;
  WCanvas canvas;
  EXPECT_FALSE(canvas.CreateCompatible(detached));
  // frame_ itself is valid; the selection fails because the canvas has not been made compatible
  // with an attached screen.
  EXPECT_FALSE(canvas.SelectBitmap(frame_));
  EXPECT_FALSE(canvas.IsOpen());
  ASSERT_TRUE(canvas.CreateCompatible(screen_));
  WBitmap empty;
  EXPECT_FALSE(canvas.SelectBitmap(empty));
  // Neither step alone opens a canvas: CreateCompatible succeeded, but the empty bitmap was
  // refused. The refusal isn't final, as the next selection shows.
  EXPECT_FALSE(canvas.IsOpen());
  EXPECT_TRUE(canvas.SelectBitmap(frame_));
  EXPECT_TRUE(canvas.IsOpen());
  // The target is the caller's own bitmap, not a copy, so the bitmap has to outlive its use by the
  // canvas.
  EXPECT_EQ(canvas.Target(), &frame_);
}

TEST_F(RasterTest, OpenDrawNothingCloseLeavesTheBitmap) {
  FillWithPattern();
  const std::vector<WPixel> before = Snapshot();
  canvas_.Release();
  // Selecting a bitmap must not clear it: the pattern has to survive a second opening.
  Open();
  canvas_.Release();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(RasterTest, EachOpeningStartsFromTheDefaultPenAndBrush) {
  UsePen(kRedNumber, 5);
  UseBrush(kGreenNumber);
  ASSERT_TRUE(canvas_.Rectangle(0, 0, kWidth, kHeight, true));  // green frame, red border
  canvas_.Release();
  Open();
  // Default: a black 1-pixel pen and a white solid brush.
  ASSERT_TRUE(canvas_.Rectangle(100, 100, 4, 3, true));
  // '.' is the default black pen here. The 4 x 3 outline leaves two inner pixels for the white
  // brush, and the green rim shows that the earlier 5-pixel pen is gone.
  EXPECT_EQ(Picture(frame_, 99, 99, 6, 5), (std::vector<std::string>{
                                               "gggggg",
                                               "g....g",
                                               "g.##.g",
                                               "g....g",
                                               "gggggg",
                                           }));
}

TEST_F(RasterTest, BitmapsMadeAfterSelectionAreDrawnAtTheirNewSize) {
  // The canvas shares its target: a bitmap remade while selected is drawn at its new size.
  ASSERT_TRUE(frame_.CreateCompatible(screen_, 8, 8));
  UsePen(kWhiteNumber, 1);
  UseBrush(kWhiteNumber);
  EXPECT_TRUE(canvas_.Rectangle(-100, -100, 1000, 1000, true));
  // The box reaches far past the old and new sizes, so 64 = 8 * 8 shows that clipping uses the
  // bitmap's present size.
  EXPECT_EQ(ExtentOf(frame_, kWhite).count, 64);
  WDisplayCanvas detached;
  // A failed CreateCompatible also drops the old pixels: the 8 x 8 bitmap is empty afterwards. The
  // canvas still has it selected, so the next drawing call fails.
  EXPECT_FALSE(frame_.CreateCompatible(detached, 8, 8));
  EXPECT_TRUE(frame_.IsEmpty());
  EXPECT_FALSE(canvas_.Rectangle(0, 0, 4, 4, true));
}

}  // namespace
