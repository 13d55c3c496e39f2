// Where the 480 x 640 frame lands in the pixels a window or a full-screen view offers: the largest
// whole-number scale that fits, centred, and a proportional fit only when no whole number does.
// The rectangles are written out, not computed the way the code computes them; so is the copy
// at a whole scale into the output.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/windows/WFrameScale.h"

namespace {

struct ScaleCase {
  const char* name;
  int outputWidth, outputHeight;
  WRect expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class FrameScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(FrameScaleTest, LargestWholeScaleCentred) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(WFrameScaleRect(480, 640, c.outputWidth, c.outputHeight), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frame480x640, FrameScaleTest,
    testing::Values(
        // The window itself on an ordinary display: the frame as it is, the whole client.
        ScaleCase{"Window", 480, 640, {0, 0, 480, 640}},
        // A window on a display of twice the density: every frame pixel a 2 x 2 square.
        ScaleCase{"WindowAtDensity2", 960, 1280, {0, 0, 960, 1280}},
        ScaleCase{"WindowAtDensity3", 1440, 1920, {0, 0, 1440, 1920}},
        // Full HD is 1080 high: 640 fits once; 1.69 is no whole number.
        ScaleCase{"FullHd1920x1080", 1920, 1080, {720, 220, 480, 640}},
        ScaleCase{"Qhd2560x1440", 2560, 1440, {800, 80, 960, 1280}},
        ScaleCase{"Uhd3840x2160", 3840, 2160, {1200, 120, 1440, 1920}},
        // The height limits on landscape screens, the width on portrait ones.
        ScaleCase{"Portrait1080x1920", 1080, 1920, {60, 320, 960, 1280}},
        ScaleCase{"Xvfb1920x1400", 1920, 1400, {480, 60, 960, 1280}},
        // A density of 1.5 (fractional scaling): still whole pixels, at scale 1.
        ScaleCase{"WindowAtDensity1_5", 720, 960, {120, 160, 480, 640}},
        // No whole number fits: fitted without distortion, the other side to the nearest pixel.
        ScaleCase{"Small400x500", 400, 500, {12, 0, 375, 500}},
        ScaleCase{"Small300x800", 300, 800, {0, 200, 300, 400}},
        ScaleCase{"Small479x640", 479, 640, {0, 0, 479, 639}},
        ScaleCase{"Sliver1x1000", 1, 1000, {0, 499, 1, 1}},
        ScaleCase{"NoPixels", 0, 0, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A frame of another size scales the same way (a form of its own size, a degenerate frame).
TEST(FrameScale, AnyFrameSize) {
  EXPECT_EQ(WFrameScaleRect(100, 100, 350, 250), (WRect{75, 25, 200, 200}));
  EXPECT_EQ(WFrameScaleRect(3, 2, 5, 5), (WRect{1, 1, 3, 2}));
  EXPECT_EQ(WFrameScaleRect(0, 640, 1920, 1080), (WRect{}));
  // Sides of tens of thousands do not overflow the proportional fit.
  EXPECT_EQ(WFrameScaleRect(60000, 40000, 30000, 30000), (WRect{0, 5000, 30000, 20000}));
}

static_assert(WFrameScaleRect(480, 640, 2560, 1440) == WRect{800, 80, 960, 1280});

// The copy at a whole scale: every frame pixel a scale x scale square of the output at the place
// given, on rows longer than the frame's, and nothing written outside the squares.
TEST(FrameScaleCopy, EveryPixelBecomesASquareAndNothingElseIsTouched) {
  constexpr int kWidth = 3, kHeight = 2, kPitch = 11, kRows = 8;
  const std::vector<std::uint32_t> frame = {1, 2, 3, 4, 5, 6};
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    constexpr std::uint32_t kUntouched = 0xDEADBEEF;
    std::vector<std::uint32_t> out(kPitch * kRows, kUntouched);
    const int atX = 1, atY = 1;
    WFrameScaleCopy(frame.data(), kWidth, kHeight, scale, out.data() + atY * kPitch + atX, kPitch);
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        const int fx = (x - atX) / scale, fy = (y - atY) / scale;
        const bool inside = x >= atX && y >= atY && fx < kWidth && fy < kHeight;
        EXPECT_EQ(out[y * kPitch + x], inside ? frame[fy * kWidth + fx] : kUntouched)
            << "at " << x << "," << y;
      }
    }
  }
}

}  // namespace

// A rectangle of a larger frame, copied at scale 2 by its own row length.
TEST(FrameScaleCopy, ARectangleOfAFrameByTheFramesRowLength) {
  const std::vector<std::uint32_t> frame = {1, 2, 3, 4,  //
                                            5, 6, 7, 8,  //
                                            9, 10, 11, 12};
  std::vector<std::uint32_t> out(4 * 4, 0);
  WFrameScaleCopy(frame.data() + 4 + 1, 4, 2, 2, 2, out.data(), 4);  // columns 1-2 of rows 1-2
  EXPECT_EQ(out, (std::vector<std::uint32_t>{6, 6, 7, 7, 6, 6, 7, 7, 10, 10, 11, 11, 10, 10, 11, 11}));
}

// The changed rectangles of a frame as whole 16 x 16 tiles in few rectangles: rows of tiles in
// runs, equal runs one below the other joined, cut at the frame's edges.
TEST(FrameChangedTiles, TilesInRunsJoinedDownwardsAndCutAtTheEdges) {
  struct Case {
    const char* name;
    std::vector<WRect> changed;
    std::vector<WRect> tiles;
  };
  const Case cases[] = {
      {"Nothing", {}, {}},
      {"OutsideTheFrame", {{500, 10, 4, 4}, {-20, -20, 10, 10}}, {}},
      {"OnePixel", {{17, 33, 1, 1}}, {{16, 32, 16, 16}}},
      {"AcrossTileEdges", {{10, 10, 10, 10}}, {{0, 0, 32, 32}}},
      {"TwoApartInARow", {{0, 0, 4, 4}, {40, 2, 4, 4}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
      // A run below a different one starts a rectangle of its own; an equal one grows it.
      {"EqualRunsJoin", {{0, 0, 20, 40}, {64, 40, 8, 8}}, {{0, 0, 32, 48}, {64, 32, 16, 16}}},
      {"CutAtTheFramesEdges", {{470, 630, 30, 30}}, {{464, 624, 16, 16}}},
      {"OverlappingOnce", {{0, 0, 8, 8}, {4, 4, 8, 8}}, {{0, 0, 16, 16}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WFrameChangedTiles(c.changed, 480, 640), c.tiles) << c.name;
  }
}

TEST(FrameChangedTiles, MostOfTheFrameIsTheWholeFrame) {
  EXPECT_EQ(WFrameChangedTiles({{0, 0, 480, 480}}, 480, 640), (std::vector<WRect>{{0, 0, 480, 640}}));
  EXPECT_EQ(WFrameChangedTiles({{0, 0, 480, 400}}, 480, 640).size(), 1u);
  EXPECT_EQ(WFrameChangedTiles({{0, 0, 480, 400}}, 480, 640)[0], (WRect{0, 0, 480, 400}));
}
