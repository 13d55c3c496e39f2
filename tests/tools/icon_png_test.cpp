/*
 * Checks that the program's icon is scaled and written correctly as a PNG. ScaleIcon enlarges the
 * 32 x 32 icon and EncodePng packs the result; Decode then takes the file apart with its own chunk
 * walk and zlib, so the encoder is not checked against itself. PixelAt and IconPixel bring the
 * scaled image and the source to the same four RGBA bytes for comparison. The IconFile cases write
 * real files into a temporary folder made and removed around each test.
 */
#include "tools/icon/icon_png.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/WColor.h"
#include "render/sprites.h"

namespace {

const WIconImage& ProgramIcon() {
  const WIconImage* icon = SpriteImage(kProgramIconId);
  // ADD_FAILURE records the fault without leaving the function, so a reference must still be
  // returned; the static empty icon outlives the call.
  if (!icon) ADD_FAILURE() << "no program icon";
  static const WIconImage kNone{};
  return icon ? *icon : kNone;
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Each byte is widened to 32 unsigned bits before its shift, because a byte of 0x80 or more
  // shifted by 24 would not fit a signed int. The caller makes sure that four bytes are there.
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// A reader for what the encoder writes (8-bit RGBA, filter None), checking every chunk's CRC,
// so that a fault in the file's framing shows here and not only in a desktop's icon cache.
struct DecodedPng {
  std::vector<std::string> chunks;
  std::array<std::uint8_t, 13> header{};
  RgbaImage image;
};

::testing::AssertionResult Decode(const std::vector<std::uint8_t>& png, DecodedPng& out) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin()))
    return ::testing::AssertionFailure() << "no PNG signature";
  std::vector<std::uint8_t> packed;
  std::size_t at = 8;
  // A chunk without data takes 12 bytes: length, type and CRC, four each.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32(png, at);
    if (at + 12 + length > png.size()) return ::testing::AssertionFailure() << "chunk overruns";
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the type and the data but not the length field, hence the start at 4 and the
    // 4 extra bytes.
    const uLong crc = crc32(0L, png.data() + at + 4, 4 + length);
    if (crc != BigEndian32(png, at + 8 + length))
      return ::testing::AssertionFailure() << "bad CRC in " << type;
    const auto data = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
    if (type == "IHDR" && length == 13) std::copy(data, data + 13, out.header.begin());
    // A PNG may split one compressed stream over several IDAT chunks, so they are joined before
    // inflating.
    if (type == "IDAT") packed.insert(packed.end(), data, data + length);
    out.chunks.push_back(type);
    at += 12 + length;
  }
  if (at != png.size()) return ::testing::AssertionFailure() << "bytes after the last chunk";
  const std::vector<std::uint8_t> h(out.header.begin(), out.header.end());
  out.image.width = static_cast<int>(BigEndian32(h, 0));
  out.image.height = static_cast<int>(BigEndian32(h, 4));
  const std::size_t rowBytes = static_cast<std::size_t>(out.image.width) * 4;
  // Every row starts with one filter byte: at 48 pixels a row is 1 + 192 = 193 bytes, and the
  // image 48 x 193 = 9264.
  std::vector<std::uint8_t> raw((rowBytes + 1) * out.image.height);
  // Goes in as the room available and comes back as the bytes written, so the comparison below
  // also catches data that is too short.
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK ||
      rawSize != raw.size())
    return ::testing::AssertionFailure() << "image data does not inflate to the image's size";
  for (int y = 0; y < out.image.height; ++y) {
    const auto row = raw.begin() + static_cast<std::ptrdiff_t>((rowBytes + 1) * y);
    if (*row != 0) return ::testing::AssertionFailure() << "row " << y << " is filtered";
    out.image.rgba.insert(out.image.rgba.end(), row + 1,
                          row + 1 + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return ::testing::AssertionSuccess();
}

std::array<std::uint8_t, 4> PixelAt(const RgbaImage& image, int x, int y) {
  const auto at = image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4;
  return {at[0], at[1], at[2], at[3]};
}

std::array<std::uint8_t, 4> IconPixel(const WIconImage& icon, int c, int r) {
  const std::size_t i = static_cast<std::size_t>(r) * 32 + c;
  // A set mask means transparent, and the colour is zeroed as well, so every transparent pixel
  // compares equal whatever its palette index.
  if (icon.mask[i]) return {0, 0, 0, 0};
  const WPixel p = kIconPalette[icon.color[i]];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p), 0xFF};
}

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, FileIsAnRgbaPngThatDecodesToTheScaledIcon) {
  const int size = GetParam();
  const RgbaImage scaled = ScaleIcon(ProgramIcon(), size);
  DecodedPng png;
  ASSERT_TRUE(Decode(EncodePng(scaled), png));
  EXPECT_EQ(png.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_EQ(png.image.width, size);
  EXPECT_EQ(png.image.height, size);
  // 8 bits per sample, colour type 6 (RGBA), deflate, filter set 0, not interlaced.
  EXPECT_EQ(std::vector<int>(png.header.begin() + 8, png.header.end()),
            (std::vector<int>{8, 6, 0, 0, 0}));
  EXPECT_EQ(png.image.rgba, scaled.rgba);
}

// Nearest pixel, no smoothing: only the icon's own colours, fully opaque or fully transparent,
// every icon pixel visible at the middle of its scaled area, and the opaque box scaled with it.
TEST_P(IconSize, ScalingRepeatsIconPixelsWithoutBlending) {
  const int size = GetParam();
  const WIconImage& icon = ProgramIcon();
  const RgbaImage scaled = ScaleIcon(icon, size);
  ASSERT_EQ(scaled.rgba.size(), static_cast<std::size_t>(size) * size * 4);

  std::set<std::array<std::uint8_t, 4>> iconColours;
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c) iconColours.insert(IconPixel(icon, c, r));
  // The box starts inside out, so the first opaque pixel sets all four edges.
  int left = size, top = size, right = -1, bottom = -1;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto pixel = PixelAt(scaled, x, y);
      ASSERT_TRUE(iconColours.count(pixel)) << "blended pixel at " << x << "," << y;
      if (pixel[3] == 0xFF) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
    }
  }
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      // The middle of icon column c is (c + 1/2) * size / 32, written without fractions. At size
      // 48, column 1 covers 1.5 to 3 and is probed at 3 * 48 / 64 = 2.
      const int x = (2 * c + 1) * size / 64, y = (2 * r + 1) * size / 64;
      ASSERT_EQ(PixelAt(scaled, x, y), IconPixel(icon, c, r)) << "icon pixel " << c << "," << r;
    }
  }
  // The creature's opaque pixels lie in columns 2-29, rows 1-27 of the icon.
  EXPECT_EQ(left, 2 * size / 32);
  EXPECT_EQ(right, 30 * size / 32 - 1);
  EXPECT_EQ(top, 1 * size / 32);
  EXPECT_EQ(bottom, 28 * size / 32 - 1);
}

// 48 is the one size that is not a multiple of 32, so there icon pixels cannot all get equal
// areas.
INSTANTIATE_TEST_SUITE_P(ThemeSizes, IconSize, ::testing::Values(32, 48, 64, 128, 256));

TEST(IconScale, WholeNumberScalesMakeSquareBlocks) {
  const WIconImage& icon = ProgramIcon();
  for (int k : {1, 2, 4, 8}) {
    const RgbaImage scaled = ScaleIcon(icon, 32 * k);
    for (int y = 0; y < 32 * k; ++y)
      for (int x = 0; x < 32 * k; ++x)
        ASSERT_EQ(PixelAt(scaled, x, y), IconPixel(icon, x / k, y / k))
            << k << "x at " << x << "," << y;
  }
}

class IconFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/icon_png_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(IconFile, WritesTheEncodedIcon) {
  const std::string path = dir_ / "icon.png";
  ASSERT_EQ(WriteProgramIconPng(path, 48), std::nullopt);
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes, EncodePng(ScaleIcon(ProgramIcon(), 48)));
}

TEST_F(IconFile, AnUnwritablePathIsReportedAndLeavesNoFile) {
  // The parent folder is never created, so opening fails even for a user whom file permissions
  // would not stop.
  const std::filesystem::path path = dir_ / "missing" / "icon.png";
  const auto problem = WriteProgramIconPng(path, 32);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(path.string()), std::string::npos) << *problem;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
