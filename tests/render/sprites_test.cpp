/*
 * Checks the sprite art in three stages: the text grids, the 32 x 32 images, and the pixels that
 * drawing leaves on a 480 x 640 frame. The image tests read mask and colour through a few small
 * helpers, which the drawing tests share. A placement test draws with DrawSprite, repeats the same
 * sprites in the same order on a second, expected frame with ExpectDrawn, and then compares the
 * two with CheckFrame. That expected frame is built from the images themselves, so it proves
 * clipping and masking, while the image tests and the fixed colour probes prove the art.
 */
#include "render/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/WColor.h"
#include "render/sprite_art.h"
#include "tests/support/test_support.h"

namespace {

namespace ic = icon_color;  // palette indexes; the pixel constants of test_support are RGB

// A mask value of 0 means opaque. Both arrays run row by row, 32 pixels to a row, and nothing here
// checks the range: column 32 would read the next row's first pixel.
bool Opaque(const WIconImage& image, int c, int r) { return image.mask[r * 32 + c] == 0; }
std::uint8_t ColorAt(const WIconImage& image, int c, int r) { return image.color[r * 32 + c]; }

// An unknown id fails the test but yields an all-zero image, which reads as fully opaque in colour
// 0, so callers need no null check. It is static because a reference to it is returned.
const WIconImage& Image(int id) {
  const WIconImage* image = SpriteImage(id);
  if (!image) ADD_FAILURE() << "no image for icon " << id;
  static const WIconImage kNone{};
  return image ? *image : kNone;
}

// Inclusive column and row bounds.
struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "columns " << box.left << "-" << box.right << ", rows " << box.top << "-"
             << box.bottom;
}

// Starts inside out, so the first opaque pixel sets all four sides; an image with no opaque pixel
// comes back as columns 32 to -1.
Box OpaqueBox(const WIconImage& image) {
  Box box{32, 32, -1, -1};
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      if (!Opaque(image, c, r)) continue;
      box = {std::min(box.left, c), std::min(box.top, r), std::max(box.right, c),
             std::max(box.bottom, r)};
    }
  }
  return box;
}

// ---- The grids --------------------------------------------------------------------------------

struct GridCase {
  const char* name;
  int row;               // the row of kShipGrid replaced by `text`
  const char* text;
  bool bodyAllowed;
  bool wellFormed;
};

// Each text replaces one row of an otherwise valid grid. The last two cases share the same row and
// differ in bodyAllowed, so that flag alone decides whether the B mark passes.
const GridCase kGridCases[] = {
    {"Unchanged", 0, nullptr, false, true},
    {"ShortRow", 5, "...............................", false, false},
    {"LongRow", 31, ".................................", false, false},
    {"MissingRow", 31, "", false, false},
    {"UnknownCharacter", 16, "WKWWWWLWWWWWWWWWWWWWWWWWWLWWWWXW", false, false},
    {"LowerCaseLetter", 16, "WKWWWWLWWWWWWWWWWWWWWWWWWLWWWWkW", false, false},
    {"BodyMarkInFixedGrid", 16, "WKWWWWLWWWWWWWWWBWWWWWWWWLWWWWKW", false, false},
    {"BodyMarkWhereAllowed", 16, "WKWWWWLWWWWWWWWWBWWWWWWWWLWWWWKW", true, true},
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class SpriteGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(SpriteGridTest, MalformedGridsAreRejected) {
  const GridCase& test = GetParam();
  SpriteGrid grid = kShipGrid;
  // A null text puts the row's own characters back, which shows that the base grid is accepted and
  // that the other refusals come from the replaced row.
  std::string row = test.text ? test.text : std::string(grid[test.row]);
  grid[test.row] = row;
  EXPECT_EQ(SpriteGridProblem(grid, test.bodyAllowed) == nullptr, test.wellFormed)
      << (SpriteGridProblem(grid, test.bodyAllowed) ? SpriteGridProblem(grid, test.bodyAllowed)
                                                    : "accepted");
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteGridTest, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteGridTest, TheProgramsGridsAreWellFormed) {
  EXPECT_EQ(SpriteGridProblem(kCreatureGrid, true), nullptr);
  EXPECT_EQ(SpriteGridProblem(kShipGrid, false), nullptr);
  EXPECT_EQ(SpriteGridProblem(kKindFourGrid, false), nullptr);
}

// ---- The images -------------------------------------------------------------------------------

struct ImageCase {
  int id;
  Box box;
};

constexpr Box kCreatureBox{2, 1, 29, 27};
const ImageCase kImageCases[] = {
    {100, kCreatureBox}, {101, {0, 0, 31, 31}}, {102, kCreatureBox}, {103, kCreatureBox},
    {104, kCreatureBox}, {105, kCreatureBox},   {106, {1, 7, 31, 25}}, {107, kCreatureBox},
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << "icon " << c.id << ", " << c.box; }

class SpriteImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(SpriteImageTest, OpaquePixelsFillExactlyTheirBox) {
  EXPECT_EQ(OpaqueBox(Image(GetParam().id)), GetParam().box);
}

TEST_P(SpriteImageTest, OnlySpriteColoursAndColourZeroUnderTheMask) {
  const WIconImage& image = Image(GetParam().id);
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      const std::uint8_t mask = image.mask[r * 32 + c], color = ColorAt(image, c, r);
      ASSERT_LE(mask, 1) << "column " << c << ", row " << r;
      if (mask == 1) {
        ASSERT_EQ(color, 0) << "transparent pixel with a colour at column " << c << ", row " << r;
        continue;
      }
      const std::uint8_t allowed[] = {ic::kBlack, ic::kLightGrey, ic::kWhite, ic::kRed,
                                      ic::kGreen, ic::kYellow, ic::kCyan};
      ASSERT_NE(std::find(std::begin(allowed), std::end(allowed), color), std::end(allowed))
          << "colour " << int{color} << " at column " << c << ", row " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Icons, SpriteImageTest, ::testing::ValuesIn(kImageCases),
                         [](const auto& info) { return "Icon" + std::to_string(info.param.id); });

TEST(SpriteImageTest, NoImageOutsideTheProgramsIcons) {
  for (int id : {-101, 0, 1, 99, 108, 1000}) EXPECT_EQ(SpriteImage(id), nullptr) << id;
}

TEST(CreatureTest, KindsDifferOnlyInBodyColour) {
  struct Kind {
    int id;
    std::uint8_t body;
  };
  const Kind kinds[] = {{102, ic::kCyan},  {103, ic::kRed},       {104, ic::kYellow},
                       {105, ic::kGreen}, {107, ic::kLightGrey}};
  // Counts the pixels that differ between kinds. If the kinds were all alike, the loop below could
  // pass without testing a body colour, so the total must exceed 14 * 7 - 8 = 90.
  int bodyPixels = 0;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      const WIconImage& first = Image(kinds[0].id);
      bool same = true;
      // The five body colours differ, so an opaque body pixel cannot count as the same: at column
      // 15, row 10 icon 102 is cyan and 103 red. A detail pixel that is wrong in one kind alone is
      // not the same either, and fails the body colour check.
      for (const Kind& kind : kinds) {
        const WIconImage& image = Image(kind.id);
        same = same && Opaque(image, c, r) == Opaque(first, c, r) &&
               ColorAt(image, c, r) == ColorAt(first, c, r);
      }
      if (same) {
        // Everything but the body is the same black and white detail in every kind.
        if (Opaque(first, c, r)) {
          EXPECT_TRUE(ColorAt(first, c, r) == ic::kBlack || ColorAt(first, c, r) == ic::kWhite)
              << "column " << c << ", row " << r;
        }
        continue;
      }
      ++bodyPixels;
      for (const Kind& kind : kinds) {
        const WIconImage& image = Image(kind.id);
        EXPECT_TRUE(Opaque(image, c, r) && ColorAt(image, c, r) == kind.body)
            << "icon " << kind.id << ", column " << c << ", row " << r;
      }
    }
  }
  // The head alone (14 x 7, less the eyes) is drawn in the body colour.
  EXPECT_GT(bodyPixels, 14 * 7 - 8);
  EXPECT_NE(ColorAt(Image(102), 15, 10), ColorAt(Image(103), 15, 10)) << "the head";
}

TEST(CreatureTest, ProgramIconIsKindFive) {
  EXPECT_EQ(Image(100).color, Image(107).color);
  EXPECT_EQ(Image(100).mask, Image(107).mask);
}

TEST(ShipTest, DiscFillsTheSquareAndLeavesTheCornersTransparent) {
  const WIconImage& ship = Image(101);
  for (int r = 0; r < 32; ++r) {
    int first = -1, last = -1, count = 0;
    for (int c = 0; c < 32; ++c) {
      // Columns 0 to 31 have their middle at 15.5. The ring between 15.0 and 16.5 is left open, so
      // the art may round its edge: column 0, row 15 is 15.51 away and may be either, the corner
      // at 21.9 must be clear.
      const double distance = std::hypot(c - 15.5, r - 15.5);
      if (distance <= 15.0) {
        EXPECT_TRUE(Opaque(ship, c, r)) << "column " << c << ", row " << r;
      }
      if (distance >= 16.5) {
        EXPECT_FALSE(Opaque(ship, c, r)) << "column " << c << ", row " << r;
      }
      if (!Opaque(ship, c, r)) continue;
      if (first < 0) first = c;
      last = c;
      ++count;
    }
    // Each row of a disc is one unbroken run centred on the square.
    EXPECT_EQ(count, last - first + 1) << "row " << r;
    // A run from column 10 to 21 has 12 pixels and is centred, as 10 = 31 - 21. An empty row fails
    // the check above, with a count of 0 against -1 - (-1) + 1 = 1.
    EXPECT_EQ(first, 31 - last) << "row " << r;
  }
}

TEST(KindFourTest, BarStandsApartFromTheOval) {
  const WIconImage& kind4 = Image(106);
  for (int r = 0; r < 32; ++r) EXPECT_FALSE(Opaque(kind4, 27, r)) << "row " << r;
  WIconImage bar{};
  // Keeps only columns 28 to 31 and marks the rest transparent, so OpaqueBox measures the bar
  // without the oval.
  for (int i = 0; i < 32 * 32; ++i) bar.mask[i] = (i % 32 >= 28) ? kind4.mask[i] : 1;
  EXPECT_EQ(OpaqueBox(bar), (Box{28, 9, 31, 23}));
}

// ---- Drawing ----------------------------------------------------------------------------------

// Every frame pixel starts different from its neighbours and from every palette colour, so that
// a pixel written in the wrong place, or written where it should have been left, shows.
WPixel Background(int x, int y) { return WRgb(x % 251, y % 241, 77); }

class DrawSpriteTest : public HeadlessTest {
 protected:
  // The order counts: the base set-up and the screen come first, the frame and canvas are made to
  // match the display, and selecting the frame sends the canvas's drawing to it. A failed ASSERT
  // returns before the fill writes through Pixels().
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(display_.AttachScreen());
    ASSERT_TRUE(frame_.CreateCompatible(display_, 480, 640));
    ASSERT_TRUE(canvas_.CreateCompatible(display_));
    ASSERT_TRUE(canvas_.SelectBitmap(frame_));
    for (int y = 0; y < 640; ++y) {
      for (int x = 0; x < 480; ++x) frame_.Pixels()[y * 480 + x] = Background(x, y);
    }
    expected_.assign(frame_.Pixels(), frame_.Pixels() + 480 * 640);
  }

  static WIcon Sprite(int id) {
    WIcon icon;
    EXPECT_TRUE(icon.Load(WResourceID{id})) << id;
    return icon;
  }

  // The drawing rule, applied to the expected frame.
  void ExpectDrawn(int id, int x, int y) {
    const WIconImage& image = Image(id);
    for (int r = 0; r < 32; ++r) {
      for (int c = 0; c < 32; ++c) {
        // Column and row are tested apart because the index alone would wrap: x + c = 480 would
        // land in column 0 of the next row.
        const bool onFrame = x + c >= 0 && x + c < 480 && y + r >= 0 && y + r < 640;
        if (!onFrame || !Opaque(image, c, r)) continue;
        expected_[(y + r) * 480 + x + c] = kIconPalette[ColorAt(image, c, r)];
      }
    }
  }

  void CheckFrame() {
    int wrong = 0;
    for (int i = 0; i < 480 * 640; ++i) {
      if (frame_.Pixels()[i] == expected_[i]) continue;
      // Describes the first five wrong pixels and goes on counting, so one misplaced sprite does
      // not flood the log.
      if (++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << i % 480 << ", " << i / 480 << ") is " << std::hex
                      << frame_.Pixels()[i] << ", expected " << expected_[i];
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  WDisplayCanvas display_;
  WBitmap frame_;
  WCanvas canvas_;
  std::vector<WPixel> expected_;
};

struct PlacementCase {
  const char* name;
  int id, x, y;
};

// x and y place the sprite's top left corner. At x = -32 its last column falls on -1, and at y =
// 640 its first row is just below the frame, so neither may draw anything; at (470, 630) 10
// columns and 10 rows remain.
const PlacementCase kPlacements[] = {
    {"Inside", 102, 100, 200},
    {"EnemyAtLeftEdge", 103, -16, 300},    // centre x 0: the left half is dropped
    {"EnemyAtBottomEdge", 104, 200, 624},  // centre y 640: only the top 16 rows
    {"ShipAtRightEdge", 101, 464, 100},
    {"ShipAtTopEdge", 101, 50, -16},
    {"ShipInBottomRightCorner", 101, 470, 630},
    {"KindFourAtTopLeftCorner", 106, -3, -8},
    {"WhollyLeftOfTheFrame", 101, -32, 50},
    {"WhollyBelowTheFrame", 101, 50, 640},
    {"FarOutside", 105, -100000, 100000},
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class DrawSpritePlacementTest : public DrawSpriteTest,
                                public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DrawSpritePlacementTest, DrawsTheOpaquePixelsThatFallOnTheFrame) {
  const PlacementCase& test = GetParam();
  DrawSprite(canvas_, Sprite(test.id), test.x, test.y);
  ExpectDrawn(test.id, test.x, test.y);
  CheckFrame();
}

INSTANTIATE_TEST_SUITE_P(Placements, DrawSpritePlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawSpriteTest, DrawsInTheNamedColours) {
  struct Probe {
    int id, c, r;
    WPixel rgb;
  };
  // These colours are written out, not taken from SpriteImage and kIconPalette as in ExpectDrawn,
  // so a wrong image or palette shows here. The sprites pile up in one place, so each probed pixel
  // must be opaque to cover what was drawn before.
  const Probe probes[] = {
      {102, 15, 10, WRgb(0, 255, 255)},   {103, 15, 10, WRgb(255, 0, 0)},
      {104, 15, 10, WRgb(255, 255, 0)},   {105, 15, 10, WRgb(0, 255, 0)},
      {107, 15, 10, WRgb(192, 192, 192)}, {101, 15, 20, WRgb(255, 255, 255)},
      {106, 13, 18, WRgb(192, 192, 192)}, {102, 15, 20, WRgb(0, 0, 0)},  // inside the mouth
  };
  for (const Probe& probe : probes) {
    DrawSprite(canvas_, Sprite(probe.id), 200, 300);
    EXPECT_EQ(frame_.At(200 + probe.c, 300 + probe.r), probe.rgb) << "icon " << probe.id;
  }
}

TEST_F(DrawSpriteTest, EmptySpriteOrClosedCanvasDrawsNothing) {
  DrawSprite(canvas_, WIcon{}, 100, 100);
  CheckFrame();
  canvas_.Release();
  DrawSprite(canvas_, Sprite(101), 100, 100);
  CheckFrame();
}

TEST_F(DrawSpriteTest, ShipCoversAnEnemyExceptAtItsCorners) {
  DrawSprite(canvas_, Sprite(103), 200, 300);
  DrawSprite(canvas_, Sprite(101), 200, 300);
  // Same order as the drawing, since the later sprite overwrites the earlier one where both are
  // opaque.
  ExpectDrawn(103, 200, 300);
  ExpectDrawn(101, 200, 300);
  CheckFrame();

  // The enemy's antenna knobs stand in the ship's transparent corners.
  int showingThrough = 0;
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      // Adds 1 for a pixel that the ship leaves clear and the enemy fills, if the frame shows the
      // enemy's red there; the final check fails when there is no such pixel.
      showingThrough += !Opaque(Image(101), c, r) && Opaque(Image(103), c, r) &&
                        frame_.At(200 + c, 300 + r) == WRgb(255, 0, 0);
    }
  }
  EXPECT_GT(showingThrough, 0);
}

}  // namespace
