// Bitmaps: blank compatible bitmaps and packed Windows bitmaps (our check of the header forms, then
// SDL's reader), built here byte by byte, including every way such data can be short or
// inconsistent.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/WBitmap.h"
#include "platform/graphics/WCanvas.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }
void Append(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

struct InfoFields {
  std::int32_t width = 0, height = 0;
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t headerSize = 40;
  int planes = 1;
};

// A BITMAPINFOHEADER (or, with another headerSize, its first 40 bytes under that size).
Bytes InfoHeader(const InfoFields& f) {
  Bytes out;
  Put32(out, f.headerSize);
  Put32(out, static_cast<std::uint32_t>(f.width));
  Put32(out, static_cast<std::uint32_t>(f.height));
  Put16(out, f.planes);
  Put16(out, f.bitsPerPixel);
  Put32(out, f.compression);
  Put32(out, 0);     // image size: not needed for uncompressed rows
  Put32(out, 3780);  // 96 DPI in pixels per metre
  Put32(out, 3780);
  Put32(out, f.colorsUsed);
  Put32(out, 0);
  return out;
}

Bytes CoreHeader(int width, int height, int bitsPerPixel) {
  Bytes out;
  Put32(out, 12);
  Put16(out, width);
  Put16(out, height);
  Put16(out, 1);
  Put16(out, bitsPerPixel);
  return out;
}

// The 14-byte file header in front of `rest`, with the pixel rows at `pixelOffset`.
Bytes WithFileHeader(const Bytes& rest, std::uint32_t pixelOffset) {
  Bytes out = {'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(14 + rest.size()));
  Put32(out, 0);
  Put32(out, pixelOffset);
  Append(out, rest);
  return out;
}

constexpr WPixel kRed = WRgb(255, 0, 0);
constexpr WPixel kGreen = WRgb(0, 255, 0);
constexpr WPixel kBlue = WRgb(0, 0, 255);
constexpr WPixel kWhite = WRgb(255, 255, 255);
constexpr WPixel kBlack = WRgb(0, 0, 0);
constexpr WPixel kOrange = WRgb(255, 128, 0);

// 2 x 2 at 24 bits, bottom-up: the top row is red, green; the bottom row blue, white. Each row is
// six bytes and two of padding.
Bytes TwoByTwo24() {
  Bytes out = InfoHeader({.width = 2, .height = 2});
  Append(out, {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0});  // bottom row first: blue, white
  Append(out, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0});  // then the top row: red, green
  return out;
}

std::vector<WPixel> PixelsOf(const WBitmap& bitmap) {
  return {bitmap.Pixels(), bitmap.Pixels() + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height()};
}

struct DecodeCase {
  const char* name;
  Bytes data;
  int width, height;
  std::vector<WPixel> pixels;  // row 0 at the top
  // Channels of fewer than 8 bits are widened by SDL, whose rounding has changed between its
  // releases; the BMP format itself leaves it open.
  int tolerance = 0;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  const std::vector<WPixel> square = {kRed, kGreen, kBlue, kWhite};

  cases.push_back({"Bits24BottomUpWithoutFileHeader", TwoByTwo24(), 2, 2, square});
  cases.push_back({"Bits24WithFileHeader", WithFileHeader(TwoByTwo24(), 54), 2, 2, square});
  {
    // The file header's offset is what places the rows, past four bytes of filler.
    Bytes rest = InfoHeader({.width = 2, .height = 2});
    Append(rest, {0xEE, 0xEE, 0xEE, 0xEE});
    const Bytes square24 = TwoByTwo24();
    Append(rest, Bytes(square24.begin() + 40, square24.end()));
    cases.push_back({"FileHeaderOffsetIsUsed", WithFileHeader(rest, 58), 2, 2, square});
  }
  {
    Bytes top = InfoHeader({.width = 2, .height = -2});
    Append(top, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0});
    Append(top, {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0});
    cases.push_back({"Bits24TopDown", top, 2, 2, square});
  }
  {
    // Three columns: 9 bytes of pixels and 3 of padding per row.
    Bytes odd = InfoHeader({.width = 3, .height = 1});
    Append(odd, {0x00, 0x80, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA});
    cases.push_back({"Bits24RowPadding", odd, 3, 1, {kOrange, kBlack, kWhite}});
  }
  {
    // 8 bits, a 4-entry palette; 3 columns padded to 4 bytes.
    Bytes pal = InfoHeader({.width = 3, .height = 2, .bitsPerPixel = 8, .colorsUsed = 4});
    Append(pal, {0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x00});
    Append(pal, {3, 2, 0, 0});  // bottom row
    Append(pal, {0, 1, 2, 0});  // top row
    cases.push_back({"Bits8Palette", pal, 3, 2, {kRed, kGreen, kBlue, kOrange, kBlue, kRed}});
  }
  {
    // 8 bits with the full 256-entry table implied by a colour count of 0.
    Bytes full = InfoHeader({.width = 1, .height = 1, .bitsPerPixel = 8});
    for (int i = 0; i < 256; ++i) Append(full, {static_cast<std::uint8_t>(i), 0, 0, 0});
    Append(full, {77, 0, 0, 0});
    cases.push_back({"Bits8FullPalette", full, 1, 1, {WRgb(0, 0, 77)}});
  }
  {
    // 4 bits: high nibble first.
    Bytes nib = InfoHeader({.width = 3, .height = 1, .bitsPerPixel = 4, .colorsUsed = 3});
    Append(nib, {0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00});
    Append(nib, {0x21, 0x00, 0x00, 0x00});
    cases.push_back({"Bits4", nib, 3, 1, {kBlue, kGreen, kRed}});
  }
  {
    // 1 bit: nine columns cross a byte; the leftmost pixel is the top bit.
    Bytes mono = InfoHeader({.width = 9, .height = 1, .bitsPerPixel = 1});
    Append(mono, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00});
    Append(mono, {0b10100000, 0b10000000, 0x00, 0x00});
    cases.push_back({"Bits1", mono, 9, 1, {kWhite, kBlack, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}});
  }
  {
    // The core header: 16-bit sizes, always bottom-up, a palette of 3-byte entries.
    Bytes core = CoreHeader(2, 2, 8);
    for (int i = 0; i < 256; ++i) {
      const std::uint8_t b = i == 1 ? 0xFF : 0, g = i == 2 ? 0xFF : 0, r = i == 3 ? 0xFF : 0;
      Append(core, {b, g, r});
    }
    Append(core, {1, 0, 0, 0});  // bottom row: blue, black
    Append(core, {3, 2, 0, 0});  // top row: red, green
    cases.push_back({"CoreHeader8Bits", core, 2, 2, {kRed, kGreen, kBlue, kBlack}});
    cases.push_back({"CoreHeaderWithFileHeader", WithFileHeader(core, 14 + 12 + 768), 2, 2,
                     {kRed, kGreen, kBlue, kBlack}});
  }
  {
    Bytes core24 = CoreHeader(1, 1, 24);
    Append(core24, {0x00, 0x80, 0xFF, 0x00});
    cases.push_back({"CoreHeader24Bits", core24, 1, 1, {kOrange}});
  }
  {
    // 16 bits without masks: 5-5-5, each channel widened by repeating its bits.
    Bytes rgb555 = InfoHeader({.width = 4, .height = 1, .bitsPerPixel = 16});
    for (std::uint32_t v : {0x7C00u, 0x03E0u, 0x001Fu, 0xC210u}) Put16(rgb555, v);
    cases.push_back({"Bits16Rgb555", rgb555, 4, 1, {kRed, kGreen, kBlue, WRgb(132, 132, 132)}, 2});
  }
  {
    // 16 bits with 5-6-5 masks after the header.
    Bytes rgb565 = InfoHeader({.width = 3, .height = 1, .bitsPerPixel = 16, .compression = 3});
    Put32(rgb565, 0xF800);
    Put32(rgb565, 0x07E0);
    Put32(rgb565, 0x001F);
    for (std::uint32_t v : {0xF800u, 0x07E0u, 0x0400u}) Put16(rgb565, v);
    Put16(rgb565, 0);
    cases.push_back({"Bits16BitFields565", rgb565, 3, 1, {kRed, kGreen, WRgb(0, 130, 0)}, 2});
  }
  {
    // 32 bits: blue, green, red and an ignored fourth byte.
    Bytes bgrx = InfoHeader({.width = 2, .height = 1, .bitsPerPixel = 32});
    Append(bgrx, {0x00, 0x80, 0xFF, 0x7F, 0xFF, 0x00, 0x00, 0xFF});
    cases.push_back({"Bits32", bgrx, 2, 1, {kOrange, kBlue}});
  }
  {
    Bytes fields = InfoHeader({.width = 1, .height = 1, .bitsPerPixel = 32, .compression = 3});
    Put32(fields, 0x000000FF);  // red in the low byte
    Put32(fields, 0x0000FF00);
    Put32(fields, 0x00FF0000);
    Append(fields, {0xFF, 0x80, 0x00, 0x00});
    cases.push_back({"Bits32BitFields", fields, 1, 1, {kOrange}});
  }
  {
    // Run-length rows at 8 bits (red, blue): two of index 1, two of index 0, end of the bitmap.
    Bytes rle = InfoHeader({.width = 4, .height = 1, .bitsPerPixel = 8, .compression = 1, .colorsUsed = 2});
    Append(rle, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00});
    Append(rle, {2, 1, 2, 0, 0, 1});
    cases.push_back({"Bits8RunLength", rle, 4, 1, {kBlue, kBlue, kRed, kRed}});
  }
  return cases;
}

class PackedDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PackedDecoding, GivesThePixelsTopRowFirst) {
  const DecodeCase& c = GetParam();
  WBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromPacked(c.data));
  EXPECT_EQ(bitmap.Width(), c.width);
  EXPECT_EQ(bitmap.Height(), c.height);
  if (c.tolerance == 0) {
    EXPECT_EQ(PixelsOf(bitmap), c.pixels);
    return;
  }
  const std::vector<WPixel> got = PixelsOf(bitmap);
  ASSERT_EQ(got.size(), c.pixels.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>(got[i] >> shift & 0xFF), static_cast<int>(c.pixels[i] >> shift & 0xFF), c.tolerance)
          << "pixel " << i;
    }
    EXPECT_EQ(got[i] >> 24, 0u);
  }
}

// Every shorter prefix of valid data is truncated data: rejected, and nothing read beyond it.
TEST_P(PackedDecoding, RejectsEveryTruncation) {
  const DecodeCase& c = GetParam();
  for (std::size_t length = 0; length < c.data.size(); ++length) {
    const WBuffer prefix(c.data.begin(), c.data.begin() + static_cast<std::ptrdiff_t>(length));
    WBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateFromPacked(prefix)) << "length " << length;
    EXPECT_TRUE(bitmap.IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Bmp, PackedDecoding, ::testing::ValuesIn(DecodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  const char* name;
  Bytes data;
};

void PrintTo(const RejectCase& c, std::ostream* out) { *out << c.name; }

std::vector<RejectCase> RejectCases() {
  std::vector<RejectCase> cases;
  auto withRows = [](InfoFields f, std::size_t rowBytes) {
    Bytes out = InfoHeader(f);
    out.resize(out.size() + rowBytes, 0);
    return out;
  };
  cases.push_back({"Empty", {}});
  cases.push_back({"OnlyTheSignature", {'B', 'M'}});
  cases.push_back({"HeaderSize20", withRows({.width = 2, .height = 2, .headerSize = 20}, 16)});
  cases.push_back({"HeaderSize108", withRows({.width = 2, .height = 2, .headerSize = 108}, 200)});
  cases.push_back({"TruncatedRows", [] {
                     Bytes b = TwoByTwo24();
                     b.pop_back();
                     return b;
                   }()});
  cases.push_back({"OffsetPastTheEnd", WithFileHeader(TwoByTwo24(), 1000)});
  cases.push_back({"OffsetInsideTheHeader", WithFileHeader(TwoByTwo24(), 30)});
  cases.push_back({"OffsetLeavesTooFewRows", WithFileHeader(TwoByTwo24(), 58)});
  cases.push_back({"TwoBitsPerPixel", withRows({.width = 4, .height = 1, .bitsPerPixel = 2}, 4 + 16)});
  cases.push_back({"ZeroBitsPerPixel", withRows({.width = 4, .height = 1, .bitsPerPixel = 0}, 64)});
  cases.push_back({"RunLengthAt24Bits", withRows({.width = 4, .height = 1, .compression = 1}, 64)});
  cases.push_back({"BitFieldsAt24Bits", withRows({.width = 1, .height = 1, .compression = 3}, 64)});
  cases.push_back({"ScatteredMask", [] {
                     Bytes b = InfoHeader({.width = 1, .height = 1, .bitsPerPixel = 32, .compression = 3});
                     Put32(b, 0x00F0F000);
                     Put32(b, 0x0000FF00);
                     Put32(b, 0x000000FF);
                     Put32(b, 0);
                     return b;
                   }()});
  cases.push_back({"ZeroWidth", withRows({.width = 0, .height = 2}, 64)});
  cases.push_back({"ZeroHeight", withRows({.width = 2, .height = 0}, 64)});
  cases.push_back({"NegativeWidth", withRows({.width = -2, .height = 2}, 64)});
  cases.push_back({"LowestHeight", withRows({.width = 1, .height = INT32_MIN}, 64)});
  cases.push_back({"AbsurdSize", withRows({.width = 100000, .height = 100000, .bitsPerPixel = 1}, 64)});
  cases.push_back({"TooManyPixels", withRows({.width = 30000, .height = 30000, .bitsPerPixel = 1}, 64)});
  cases.push_back({"NoPlanes", withRows({.width = 2, .height = 2, .planes = 0}, 16)});
  cases.push_back({"MoreColoursThanIndexes",
                   withRows({.width = 1, .height = 1, .bitsPerPixel = 4, .colorsUsed = 17}, 17 * 4 + 4)});
  cases.push_back({"PaletteCutShort",
                   withRows({.width = 1, .height = 1, .bitsPerPixel = 8, .colorsUsed = 0}, 100)});
  // SDL refuses pixels whose index lies past the colour table; no picture saved by a paint program
  // has them, so no reader of ours stands in for it.
  cases.push_back({"Bits8IndexPastThePalette", [] {
                     Bytes b = InfoHeader({.width = 1, .height = 1, .bitsPerPixel = 8, .colorsUsed = 2});
                     Append(b, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
                     Append(b, {200, 0, 0, 0});
                     return b;
                   }()});
  cases.push_back({"EmbeddedPng", withRows({.width = 1, .height = 1, .compression = 5}, 64)});
  cases.push_back({"TopDownRunLength",
                   withRows({.width = 4, .height = -1, .bitsPerPixel = 8, .compression = 1}, 1024 + 64)});
  cases.push_back({"HugeOptionalTable",
                   withRows({.width = 1, .height = 1, .colorsUsed = 0xFFFFFFFF}, 64)});
  return cases;
}

class PackedRejection : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PackedRejection, GivesFalseAndAnEmptyBitmap) {
  WDisplayCanvas screen;
  ASSERT_TRUE(screen.AttachScreen());
  WBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatible(screen, 4, 4));  // an earlier picture does not survive
  EXPECT_FALSE(bitmap.CreateFromPacked(GetParam().data));
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bmp, PackedRejection, ::testing::ValuesIn(RejectCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompatibleBitmapTest, IsBlackAtTheAskedSizeAndNeedsAnAttachedModel) {
  WDisplayCanvas detached;
  WBitmap bitmap;
  EXPECT_FALSE(bitmap.CreateCompatible(detached, 480, 640));
  EXPECT_TRUE(bitmap.IsEmpty());

  WDisplayCanvas screen;
  ASSERT_TRUE(screen.AttachScreen());
  EXPECT_TRUE(screen.IsAttached());
  ASSERT_TRUE(bitmap.CreateCompatible(screen, 480, 640));
  EXPECT_EQ(bitmap.Width(), 480);
  EXPECT_EQ(bitmap.Height(), 640);
  EXPECT_EQ(PixelsOf(bitmap), std::vector<WPixel>(480 * 640, kBlack));

  const std::pair<int, int> badSizes[] = {{0, 10}, {10, 0}, {-1, 10}, {100000, 100000}, {INT32_MAX, 1}};
  for (auto [w, h] : badSizes) {
    EXPECT_FALSE(bitmap.CreateCompatible(screen, w, h)) << w << "x" << h;
    EXPECT_TRUE(bitmap.IsEmpty());
  }
}

TEST(CompatibleBitmapTest, DecodedTitleSizedPictureIsCopiedUnscaled) {
  // A 480 x 640 picture at 24 bits, bottom-up, as the title uses: every pixel lands in its place.
  Bytes data = InfoHeader({.width = 480, .height = 640});
  for (int fileRow = 0; fileRow < 640; ++fileRow) {
    const int y = 639 - fileRow;
    for (int x = 0; x < 480; ++x) {
      Append(data, {static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x)});
    }
  }
  WBitmap title;
  ASSERT_TRUE(title.CreateFromPacked(data));
  WDisplayCanvas screen;
  ASSERT_TRUE(screen.AttachScreen());
  WBitmap frame;
  ASSERT_TRUE(frame.CreateCompatible(screen, 480, 640));
  WCanvas canvas;
  ASSERT_TRUE(canvas.CreateCompatible(screen));
  ASSERT_TRUE(canvas.SelectBitmap(frame));
  ASSERT_TRUE(canvas.DrawBitmapScaled(title, 0, 0, 480, 640));
  canvas.Release();
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      ASSERT_EQ(frame.At(x, y), WRgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x + y)));
    }
  }
}

// ---- Where a bitmap was written since a mark ----

class BitmapChangesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen_.AttachScreen());
    ASSERT_TRUE(bitmap_.CreateCompatible(screen_, 40, 30));
  }
  // What ChangesSince says, or nothing when it does not know.
  static std::optional<std::vector<WRect>> Since(const WBitmap& bitmap, const WBitmapMark& mark) {
    std::vector<WRect> rects;
    if (!bitmap.ChangesSince(mark, rects)) return std::nullopt;
    return rects;
  }
  void Paint(WBitmap& bitmap, const WRect& area, WPixel color) {
    WPixel* pixels = bitmap.PixelsWithin(area);
    const WRect inside = area.Intersect(WRect{0, 0, bitmap.Width(), bitmap.Height()});
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
      for (int x = inside.x; x < inside.x + inside.w; ++x) pixels[y * bitmap.Width() + x] = color;
    }
  }

  WDisplayCanvas screen_;
  WBitmap bitmap_;
};

TEST_F(BitmapChangesTest, GivesTheRectanglesWrittenSinceAMarkClippedToTheBitmap) {
  const WBitmapMark start = bitmap_.Mark();
  EXPECT_EQ(Since(bitmap_, start), std::vector<WRect>{});
  Paint(bitmap_, WRect{-5, 2, 10, 3}, kWhite);
  const WBitmapMark middle = bitmap_.Mark();
  Paint(bitmap_, WRect{30, 25, 20, 20}, kWhite);
  Paint(bitmap_, WRect{50, 0, 5, 5}, kWhite);  // wholly outside: nothing written, nothing noted
  EXPECT_EQ(Since(bitmap_, start), (std::vector<WRect>{{0, 2, 5, 3}, {30, 25, 10, 5}}));
  EXPECT_EQ(Since(bitmap_, middle), (std::vector<WRect>{{30, 25, 10, 5}}));
  EXPECT_EQ(Since(bitmap_, bitmap_.Mark()), std::vector<WRect>{});
}

// Wherever the history cannot vouch for every pixel, it says so.
TEST_F(BitmapChangesTest, DoesNotKnowAfterAnUnsaidWriteNorForAnotherBitmap) {
  const WBitmapMark start = bitmap_.Mark();
  bitmap_.Pixels()[0] = kWhite;  // writes that say nothing of where
  EXPECT_EQ(Since(bitmap_, start), std::nullopt);
  const WBitmapMark afterward = bitmap_.Mark();
  EXPECT_EQ(Since(bitmap_, afterward), std::vector<WRect>{});

  WBitmap other;
  ASSERT_TRUE(other.CreateCompatible(screen_, 40, 30));
  EXPECT_EQ(Since(other, afterward), std::nullopt) << "a mark of another bitmap";

  // A copy is another bitmap, whichever way it is made, and so is a bitmap made anew.
  WBitmap copied(bitmap_);
  EXPECT_EQ(Since(copied, afterward), std::nullopt);
  other = bitmap_;
  EXPECT_EQ(Since(other, afterward), std::nullopt);
  WBitmap moved(std::move(copied));
  const WBitmapMark ofMoved = moved.Mark();
  EXPECT_EQ(Since(moved, ofMoved), std::vector<WRect>{});
  EXPECT_TRUE(copied.IsEmpty());  // NOLINT(bugprone-use-after-move): what a move leaves
  EXPECT_EQ(Since(copied, ofMoved), std::nullopt);
  ASSERT_TRUE(bitmap_.CreateCompatible(screen_, 40, 30));
  EXPECT_EQ(Since(bitmap_, afterward), std::nullopt);
}

// The history is bounded: a mark older than what it keeps is not known, recent ones are, and a
// refill whose drawings fell out of it fills the whole bitmap.
TEST_F(BitmapChangesTest, ForgetsOnlyTheOldestWritesAndARefillStaysWhole) {
  bitmap_.Fill(kBlack);
  const WBitmapMark start = bitmap_.Mark();
  WBitmapMark recent;
  for (int i = 0; i < 10000; ++i) {
    if (i == 9990) recent = bitmap_.Mark();
    Paint(bitmap_, WRect{i % 40, (i / 40) % 30, 1, 1}, WRgb(1, 2, 3));
  }
  EXPECT_EQ(Since(bitmap_, start), std::nullopt);
  const auto last = Since(bitmap_, recent);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->size(), 10u);
  bitmap_.Fill(kBlack);
  EXPECT_EQ(PixelsOf(bitmap_), std::vector<WPixel>(40 * 30, kBlack));
}

// A fill of another colour than the last one is a fill of the whole bitmap.
TEST_F(BitmapChangesTest, AFillInAnotherColourCoversEverything) {
  bitmap_.Fill(kBlack);
  Paint(bitmap_, WRect{3, 3, 2, 2}, kWhite);
  const WBitmapMark drawn = bitmap_.Mark();
  bitmap_.Fill(kWhite);
  EXPECT_EQ(PixelsOf(bitmap_), std::vector<WPixel>(40 * 30, kWhite));
  EXPECT_EQ(Since(bitmap_, drawn), (std::vector<WRect>{{0, 0, 40, 30}}));
  const WBitmapMark white = bitmap_.Mark();
  bitmap_.Fill(kWhite);
  EXPECT_EQ(Since(bitmap_, white), std::vector<WRect>{}) << "nothing drawn since: nothing to refill";
}

// A hold keeps the pixels as they were: the bitmap's next write goes to a copy, and once the
// hold is gone the bitmap writes in place again.
TEST_F(BitmapChangesTest, AHoldKeepsThePixelsAsTheyWereWhileTheBitmapMovesOn) {
  Paint(bitmap_, WRect{0, 0, 40, 30}, kBlack);
  const WPixel* before = std::as_const(bitmap_).Pixels();
  std::shared_ptr<const void> hold = bitmap_.PixelsHold();
  Paint(bitmap_, WRect{1, 1, 2, 2}, kWhite);
  EXPECT_EQ(before[1 * 40 + 1], kBlack) << "the held pixels are unchanged";
  EXPECT_EQ(bitmap_.At(1, 1), kWhite);
  EXPECT_NE(std::as_const(bitmap_).Pixels(), before);
  WBitmap copy(bitmap_);  // copies share too, until one of them writes
  Paint(copy, WRect{1, 1, 1, 1}, kBlack);
  EXPECT_EQ(bitmap_.At(1, 1), kWhite);
  EXPECT_EQ(copy.At(1, 1), kBlack);
  hold.reset();
  const WPixel* now = std::as_const(bitmap_).Pixels();
  Paint(bitmap_, WRect{5, 5, 1, 1}, kWhite);
  EXPECT_EQ(std::as_const(bitmap_).Pixels(), now) << "no hold, no copy";
}

}  // namespace
