// Text drawn on a canvas: where the text box lies for each alignment, what opaque and transparent
// modes paint, clipping at the bitmap's edges, and the cases that draw nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/text/WDrawText.h"
#include "tests/support/platform_support.h"

namespace {

constexpr WPixel kUntouched = 0x123456;  // no standard colour: shows every pixel text writes
constexpr int kWidth = 480, kHeight = 640;

const char* const kHelpFont = "16.ＭＳ Ｐゴシック.Bold.CharSet=128";

// Each test starts on a fresh frame filled with kUntouched and a canvas already drawing into it,
// so a test draws through canvas_ and reads the result straight out of frame_.
class TextTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(display_.AttachScreen());
    ASSERT_TRUE(frame_.CreateCompatible(display_, kWidth, kHeight));
    std::fill(frame_.Pixels(), frame_.Pixels() + kWidth * kHeight, kUntouched);
    ASSERT_TRUE(canvas_.CreateCompatible(display_));
    ASSERT_TRUE(canvas_.SelectBitmap(frame_));
  }

  // A failed Create is only an EXPECT because gtest's ASSERT macros return without a value and so
  // cannot stand in a function that returns one. The test goes on with the font it got.
  static WFont Font(const char* utf8Spec) {
    WFont font;
    EXPECT_TRUE(font.Create(WString::FromUtf8(utf8Spec)));
    return font;
  }

  std::vector<WPixel> Pixels() const { return {frame_.Pixels(), frame_.Pixels() + kWidth * kHeight}; }

  // The frame the pixel rules give for `text` with its box's top-left corner at (left, top):
  // the box in `back` when given, then every glyph pixel in `ink`, all clipped to the frame.
  // Worked out in 64 bits, so that boxes at the ends of the int range have their true place.
  static std::vector<WPixel> Expected(const WFont& font, const WString& text, std::int64_t left,
                                      std::int64_t top, WPixel ink, std::optional<WPixel> back) {
    std::vector<WPixel> pixels(kWidth * kHeight, kUntouched);
    // Takes 64-bit coordinates and drops whatever lies off the frame before an index is formed.
    // With left at INT_MAX - 5, left + 6 is simply a large number here, where an int would
    // overflow.
    const auto put = [&](std::int64_t x, std::int64_t y, WPixel color) {
      if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels[y * kWidth + x] = color;
    };
    // The box goes down before the glyphs: in the other order it would paint over the ink.
    if (back) {
      for (std::int64_t y = top; y < top + font.CellHeight(); ++y)
        for (std::int64_t x = left; x < left + font.TextWidth(text); ++x) put(x, y, *back);
    }
    // A glyph's column is the text's left edge plus its pen position plus its own left offset; its
    // row is the box's top plus its own top offset. Only glyphs are drawn, so the result holds for
    // fonts without underline or strike-out, such as kHelpFont.
    for (const WFont::Placed& p : font.Layout(text)) {
      const WGlyph& g = *p.glyph;
      for (int row = 0; row < g.height; ++row)
        for (int col = 0; col < g.width; ++col)
          if (g.coverage[row * g.width + col]) put(left + p.penX + g.left + col, top + g.top + row, ink);
    }
    return pixels;
  }

  // Members are destroyed in reverse order, so the canvas goes first, then the bitmap selected
  // into it, then the display both were created from.
  WDisplayCanvas display_;
  WBitmap frame_;
  WCanvas canvas_;
};

// The meaning of x depends on align: the box's left edge for Left, its middle for Center. In both,
// y is the box's top.
struct Placement {
  const char* name;
  const char* text;
  WTextAlign align;
  WBackMode mode;
  int x, y;
};

// Found by gtest through the type's namespace; without it a failing case would be printed as raw
// bytes.
void PrintTo(const Placement& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the one from TextTest.
class TextPlacementTest : public TextTest, public testing::WithParamInterface<Placement> {};

// White on black, as the help panel draws it: the box is the text's width by the cell height,
// left-aligned at its top-left corner or centred on its top edge (the left edge x - width / 2).
TEST_P(TextPlacementTest, PaintsExactlyTheBoxAndTheGlyphs) {
  const Placement& c = GetParam();
  const WFont font = Font(kHelpFont);
  const WString text = WString::FromUtf8(c.text);
  canvas_.SetFont(font);
  canvas_.SetTextColor(WColor(8));
  canvas_.SetBackColor(WColor(7));
  canvas_.SetBackMode(c.mode);
  canvas_.SetTextAlign(c.align);
  // Success is expected even where the box lies wholly off the frame, as in FarOutside: clipping
  // everything away is not a failure.
  ASSERT_TRUE(canvas_.DrawText(c.x, c.y, text));

  const int width = font.TextWidth(text);
  // Widened before the subtraction, since INT_MIN - width / 2 does not fit an int. The halving
  // rounds down, so a box 81 wide centred on 240 starts at 200.
  const std::int64_t left = c.align == WTextAlign::Center ? std::int64_t{c.x} - width / 2 : c.x;
  const std::optional<WPixel> back =
      c.mode == WBackMode::Opaque ? std::optional<WPixel>(kBlack) : std::nullopt;
  const std::vector<WPixel> got = Pixels();
  const std::vector<WPixel> want = Expected(font, text, left, c.y, kWhite, back);
  int wrong = 0;
  for (std::size_t i = 0; i < got.size(); ++i) wrong += got[i] != want[i];
  if (wrong) WritePpm(std::string("text_") + c.name + ".ppm", got.data(), kWidth, kHeight);
  EXPECT_EQ(wrong, 0);
  // Guards against a match between two blank frames: white must show exactly when the box overlaps
  // the frame. A new case therefore needs ink in its visible part, not just a blank edge of its
  // box.
  const bool onFrame =
      left + width > 0 && left < kWidth && std::int64_t{c.y} + font.CellHeight() > 0 && c.y < kHeight;
  EXPECT_EQ(CountPixels(got, kWidth, kWhite) > 0, onFrame);
}

// The names become test names, so they must be unique and made of letters, digits or underscores;
// they also name the image written on a failure.
INSTANTIATE_TEST_SUITE_P(
    Text, TextPlacementTest,
    testing::Values(Placement{"HelpLine", "F1    :一時停止", WTextAlign::Left, WBackMode::Opaque, 20, 20},
                    Placement{"HelpLineArrow", "↑    :上移動", WTextAlign::Left, WBackMode::Opaque, 20, 160},
                    Placement{"Transparent", "Z     :弾を撃つ", WTextAlign::Left, WBackMode::Transparent, 20, 240},
                    Placement{"CentredOpaque", "ハイスコア", WTextAlign::Center, WBackMode::Opaque, 240, 505},
                    Placement{"CentredTransparent", "Return :F1と同じ", WTextAlign::Center,
                              WBackMode::Transparent, 240, 505},
                    Placement{"ClippedTopLeft", "ESC :ゲーム終了", WTextAlign::Left, WBackMode::Opaque, -37, -9},
                    Placement{"ClippedBottomRight", "Shift :リスタート", WTextAlign::Left, WBackMode::Opaque,
                              400, 630},
                    Placement{"CentredPastLeftEdge", "本当に終了しますか？", WTextAlign::Center,
                              WBackMode::Transparent, 10, 300},
                    Placement{"FarOutside", "F7    :キーコンフィグ", WTextAlign::Left, WBackMode::Opaque, -5000,
                              9000},
                    // At the ends of the int range, where the box's edges lie beyond it.
                    Placement{"NearIntMax", "F1    :一時停止", WTextAlign::Left, WBackMode::Opaque, INT_MAX - 5,
                              20},
                    Placement{"CentredAtIntMin", "ハイスコア", WTextAlign::Center, WBackMode::Opaque, INT_MIN,
                              INT_MIN},
                    Placement{"FarBelowAtIntMax", "ハイスコア", WTextAlign::Left, WBackMode::Opaque, 20,
                              INT_MAX}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

// The box must be found from the pixels alone too, not only from the font's own measurements.
TEST_F(TextTest, OpaqueTextFillsItsCellBoxWithTheTwoColoursOnly) {
  const WFont font = Font(kHelpFont);
  canvas_.SetFont(font);
  canvas_.SetTextColor(WColor(8));
  canvas_.SetBackColor(WColor(7));
  canvas_.SetTextAlign(WTextAlign::Center);
  const WString text = WString::FromUtf8("F5    :ゲーム速度変更");
  // The back mode was not set, so this also relies on a new canvas being opaque.
  ASSERT_TRUE(canvas_.DrawText(240, 505, text));

  // The bounds start inside out, so the first painted pixel sets all four. If nothing is painted,
  // w comes out as -1 - 480 + 1 = -480 and the size checks fail.
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const WPixel p = frame_.At(x, y);
      if (p == kUntouched) continue;
      ASSERT_TRUE(p == kBlack || p == kWhite) << x << "," << y;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const int w = maxX - minX + 1, h = maxY - minY + 1;
  EXPECT_EQ(w, font.TextWidth(text));
  EXPECT_EQ(h, font.CellHeight());
  EXPECT_EQ(minX, 240 - w / 2);
  EXPECT_EQ(minY, 505);
  // Matching outer edges alone would also fit a hollow box, so no untouched pixel may remain
  // within them.
  EXPECT_EQ(CountPixels(frame_, kUntouched, minX, minY, w, h), 0) << "the box has holes";
}

TEST_F(TextTest, EveryJapaneseCharacterLeavesInk) {
  const WFont font = Font(kHelpFont);
  canvas_.SetFont(font);
  canvas_.SetTextColor(WColor(8));
  canvas_.SetBackColor(WColor(7));
  const WString text = WString::FromUtf8("一時停止");
  ASSERT_TRUE(canvas_.DrawText(20, 20, text));
  // Each character is checked in its own column, from its pen position across its advance, so one
  // missing glyph cannot hide behind its neighbours' ink.
  for (const WFont::Placed& p : font.Layout(text)) {
    EXPECT_GT(CountPixels(frame_, kWhite, 20 + p.penX, 20, p.glyph->advance, font.CellHeight()), 10);
  }
}

TEST_F(TextTest, ColoursOutsideTheTableDrawWhite) {
  const WFont font = Font(kHelpFont);
  canvas_.SetFont(font);
  canvas_.SetTextColor(WColor(0));
  canvas_.SetBackColor(WColor(99));
  const WString text = WString::FromUtf8("一時停止");
  ASSERT_TRUE(canvas_.DrawText(0, 0, text));
  // Ink and background both fall back to white, so the whole box is white and the count is simply
  // its area.
  EXPECT_EQ(CountPixels(frame_, kWhite, 0, 0, font.TextWidth(text), font.CellHeight()),
            font.TextWidth(text) * font.CellHeight());
}

TEST_F(TextTest, BoldTextIsDarkerThanNormal) {
  const WString text = WString::FromUtf8("F1    :一時停止");
  int white[2];
  const char* specs[2] = {"16.ＭＳ Ｐゴシック.CharSet=128", kHelpFont};
  // The two specs differ only in Bold. Each is drawn at the top of its own band of 100 rows, so
  // the counts do not mix as long as the cell is no taller than a band.
  for (int i = 0; i < 2; ++i) {
    // The font is a temporary, gone before DrawText runs, so this relies on the canvas keeping
    // what it needs of it.
    canvas_.SetFont(Font(specs[i]));
    canvas_.SetTextColor(WColor(8));
    canvas_.SetBackColor(WColor(7));
    ASSERT_TRUE(canvas_.DrawText(20, 100 * i, text));
    white[i] = CountPixels(frame_, kWhite, 0, 100 * i, kWidth, 100);
  }
  EXPECT_GT(white[1], white[0]);
}

TEST_F(TextTest, UnderlineAndStrikeOutAreOnePixelLinesAcrossTheText) {
  const WFont font = Font("16.ＭＳ Ｐゴシック.Underline.StrikeOut");
  canvas_.SetFont(font);
  canvas_.SetTextColor(WColor(1));
  // Without a background box, red can come only from the glyphs and the two lines.
  canvas_.SetBackMode(WBackMode::Transparent);
  const WString text = WString::FromUtf8("ハイ");
  ASSERT_TRUE(canvas_.DrawText(30, 40, text));
  const int width = font.TextWidth(text);
  EXPECT_LT(font.StrikeOutRow(), font.UnderlineRow());
  for (int row : {font.UnderlineRow(), font.StrikeOutRow()}) {
    EXPECT_EQ(CountPixels(frame_, kRed, 30, 40 + row, width, 1), width) << row;
  }
  // The columns just left and right of the text stay free of red over the full height, so the
  // lines end with the text.
  EXPECT_EQ(CountPixels(frame_, kRed, 29, 0, 1, kHeight), 0);
  EXPECT_EQ(CountPixels(frame_, kRed, 30 + width, 0, 1, kHeight), 0);
}

// One canvas goes through the states in turn, and the single count at the end covers them all: a
// pixel painted by any of the calls would show there.
TEST_F(TextTest, NothingIsDrawnWithoutAnOpenCanvasOrAValidFont) {
  const WString text = WString::FromUtf8("F1    :一時停止");
  EXPECT_FALSE(canvas_.DrawText(20, 20, text)) << "no font selected";
  canvas_.SetFont(WFont());
  EXPECT_FALSE(canvas_.DrawText(20, 20, text)) << "invalid font";

  canvas_.SetFont(Font(kHelpFont));
  EXPECT_TRUE(canvas_.DrawText(20, 20, WString())) << "an empty string draws nothing, successfully";
  canvas_.Release();
  EXPECT_FALSE(canvas_.DrawText(20, 20, text)) << "closed canvas";
  WCanvas never;
  EXPECT_FALSE(never.DrawText(20, 20, text));
  EXPECT_EQ(CountPixels(frame_, kUntouched), kWidth * kHeight);
}

TEST_F(TextTest, WDrawTextSetsTheCanvasState) {
  const WFont font = Font(kHelpFont);
  WDrawText title(canvas_);
  title.SetFont(font);
  title.SetTextColor(WColor(8));
  title.SetBackMode(WBackMode::Transparent);
  title.SetAlignment(WTextAlign::Center);
  const WString text = WString::FromUtf8("ハイスコア");
  ASSERT_TRUE(title.Draw(240, 505, text));
  // The canvas was never set directly, so colour, mode, font and alignment can only have reached
  // it through title.
  EXPECT_EQ(Pixels(), Expected(font, text, 240 - font.TextWidth(text) / 2, 505, kWhite, std::nullopt));
}

// Text at an origin with a clip (a control's label): the text drawn with its position moved by the
// origin, cut at the clip; its opaque box, underline and centring move with it.
TEST_F(TextTest, AtAnOriginWithAClipTextIsTheMovedTextCut) {
  const WFont font = Font("12.ＭＳ Ｐゴシック.Bold.Underline.CharSet=128");
  const WString text = WString::FromUtf8("ノリエ SAYAKO");
  struct Case {
    WTextAlign align;
    int originX, originY, x, y;
    WRect clip;
  };
  // The first case puts the text at 103,196 under a clip starting at row 200, which cuts its top
  // four rows. The second clips a centred text on both sides of its middle. The third has a clip
  // reaching past the frame's left and bottom edges, leaving columns 0 to 69 of rows 630 to 639.
  for (const Case& c : {Case{WTextAlign::Left, 100, 200, 3, -4, WRect{100, 200, 60, 14}},
                        Case{WTextAlign::Center, 50, 60, 0, 0, WRect{20, 55, 41, 30}},
                        Case{WTextAlign::Left, -10, 630, 0, 0, WRect{-10, 630, 80, 80}}}) {
    // Both canvases get the same settings, so origin and clip are the only difference. A failed
    // ASSERT in here leaves only the lambda, not the test.
    auto draw = [&](WCanvas& canvas, int dx, int dy) {
      canvas.SetFont(font);
      canvas.SetTextColor(WColor(8));
      canvas.SetBackColor(WColor(1));
      canvas.SetTextAlign(c.align);
      ASSERT_TRUE(canvas.DrawText(c.x + dx, c.y + dy, text));
    };
    // The cases share one frame, so the previous case's text must be wiped first.
    std::fill(frame_.Pixels(), frame_.Pixels() + kWidth * kHeight, kUntouched);
    canvas_.SetOrigin(c.originX, c.originY);
    canvas_.SetClip(c.clip);
    draw(canvas_, 0, 0);
    const std::vector<WPixel> got = Pixels();

    // The expected picture comes from a second canvas without origin or clip, because Expected
    // draws no underline and this font has one.
    WBitmap reference;
    ASSERT_TRUE(reference.CreateCompatible(display_, kWidth, kHeight));
    std::fill(reference.Pixels(), reference.Pixels() + kWidth * kHeight, kUntouched);
    WCanvas plain;
    ASSERT_TRUE(plain.CreateCompatible(display_));
    ASSERT_TRUE(plain.SelectBitmap(reference));
    draw(plain, c.originX, c.originY);

    int wrong = 0, inside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The clip is in bitmap coordinates, not relative to the origin, and its right and bottom
        // edges are exclusive: x 100 with width 60 ends at column 159.
        const bool in = x >= c.clip.x && y >= c.clip.y && x < c.clip.x + c.clip.w && y < c.clip.y + c.clip.h;
        const WPixel want = in ? reference.At(x, y) : kUntouched;
        wrong += got[y * kWidth + x] != want;
        // Counts text pixels that should survive the clip, so that a case whose clip misses the
        // text cannot pass unnoticed.
        inside += in && want != kUntouched;
      }
    }
    EXPECT_EQ(wrong, 0) << "origin " << c.originX << "," << c.originY;
    EXPECT_GT(inside, 0) << "the case shows nothing";
  }
}

}  // namespace
