// Random and mutated input through the title picture's whole path: the AskImage decoder, then the
// bitmap built from what it gives. Nothing may crash or touch memory outside its buffers (the
// sanitizer pass runs this too), the decoder must agree with the one-byte-at-a-time reading on
// every input, and a bitmap that is built must be whole. Seeded, so every run tries the same cases.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/graphics/WBitmap.h"
#include "render/ask_image.h"
#include "tests/support/ask_streams.h"
#include "tests/support/bmp_builder.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using ask_streams::Bytes;

std::vector<Bytes> SeedBitmaps() {
  std::vector<Bytes> seeds;
  const TestPicture two = PatternPicture(19, 7, 2, 1), sixteen = PatternPicture(13, 9, 16, 2),
                    many = PatternPicture(11, 6, 200, 3), smooth = GradientPicture(9, 5, 4);
  for (bool fileHeader : {true, false}) {
    seeds.push_back(BuildBmp(two, {.bitsPerPixel = 1, .fileHeader = fileHeader}));
    seeds.push_back(BuildBmp(sixteen, {.bitsPerPixel = 4, .fileHeader = fileHeader, .coreHeader = true}));
    seeds.push_back(BuildBmp(many, {.bitsPerPixel = 8, .fileHeader = fileHeader}));
    seeds.push_back(BuildBmp(sixteen, {.bitsPerPixel = 16, .fileHeader = fileHeader}));
    seeds.push_back(BuildBmp(smooth, {.bitsPerPixel = 24, .fileHeader = fileHeader, .topDown = true}));
    seeds.push_back(BuildBmp(smooth, {.bitsPerPixel = 32, .fileHeader = fileHeader}));
  }
  // Large enough for the decoder's unchecked middle stretch to run under the mutations too.
  seeds.push_back(BuildBmp(PatternPicture(64, 48, 40, 5), {.bitsPerPixel = 24}));
  // Run-length rows at 8 bits: a run of 5 of index 1, 3 literal pixels, end of line; end of bitmap.
  Bytes rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0};
  const std::uint8_t info[40] = {40, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  rle.insert(rle.end(), info, info + 40);
  rle.insert(rle.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
  rle.insert(rle.end(), {5, 1, 0, 3, 0, 1, 0, 0, 0, 0, 8, 1, 0, 1});
  seeds.push_back(rle);
  return seeds;
}

void Mutate(Bytes& bytes, std::mt19937& random) {
  const int mutations = 1 + static_cast<int>(random() % 4);
  for (int m = 0; m < mutations; ++m) {
    const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
    switch (random() % 8) {
      case 0:
        if (!bytes.empty()) bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!bytes.empty()) bytes[at] = static_cast<std::uint8_t>(random());
        break;
      case 2: {
        static const std::uint8_t kEdges[] = {0x00, 0x01, 0x0F, 0x10, 0x7F, 0x80, 0xF0, 0xFF};
        if (!bytes.empty()) bytes[at] = kEdges[random() % 8];
        break;
      }
      case 3: bytes.resize(at); break;
      case 4: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
      case 5:
        if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      case 6: {  // a small change of one of the first 64 bytes: sizes, offsets and header fields
        if (bytes.empty()) break;
        const std::size_t head = random() % std::min<std::size_t>(bytes.size(), 64);
        bytes[head] = static_cast<std::uint8_t>(bytes[head] + static_cast<int>(random() % 5) - 2);
        break;
      }
      default: {  // a repeated stretch, as a damaged copy might leave
        if (bytes.size() < 4) break;
        const std::size_t length = 1 + random() % std::min<std::size_t>(bytes.size() - at, 32);
        const Bytes stretch(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), stretch.begin(), stretch.end());
        break;
      }
    }
  }
}

// Holds the bytes in a buffer of exactly their size, so that AddressSanitizer sees any overrun.
struct Exact {
  explicit Exact(const Bytes& bytes) : size(bytes.size()), data(new std::uint8_t[std::max<std::size_t>(size, 1)]) {
    std::copy(bytes.begin(), bytes.end(), data.get());
  }
  std::size_t size;
  std::unique_ptr<std::uint8_t[]> data;
};

void ExpectWholeOrEmpty(const WBitmap& bitmap, bool built) {
  if (built) {
    ASSERT_GT(bitmap.Width(), 0);
    ASSERT_GT(bitmap.Height(), 0);
    // Every pixel readable and in the 0x00RRGGBB form.
    std::uint32_t all = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) all |= bitmap.At(x, y);
    }
    ASSERT_EQ(all >> 24, 0u);
  } else {
    ASSERT_TRUE(bitmap.IsEmpty());
  }
}

TEST(AskFuzzTest, MutatedTitleFilesDecodeAsTheFormatSaysOrNotAtAll) {
  std::vector<Bytes> files;
  for (const Bytes& bmp : SeedBitmaps()) {
    files.push_back(*askimage::Encode(bmp));
    files.push_back(*askimage::Encode(bmp, askimage::Parse::kGreedy));
  }
  std::mt19937 random(0xA5C1);
  int decodedCount = 0, builtCount = 0;
  for (int round = 0; round < 10000; ++round) {
    Bytes file = files[random() % files.size()];
    Mutate(file, random);
    const Exact exact(file);
    const std::optional<WBuffer> decoded = DecodeAskImage(exact.data.get(), exact.size);
    ASSERT_EQ(decoded, ask_streams::ReferenceDecode(file)) << "round " << round;
    if (!decoded) continue;
    ++decodedCount;
    WBitmap bitmap;
    const bool built = bitmap.CreateFromPacked(*decoded);
    builtCount += built;
    ExpectWholeOrEmpty(bitmap, built);
  }
  // The mutations must leave enough well-formed files to reach the bitmap building.
  EXPECT_GT(decodedCount, 800);
  EXPECT_GT(builtCount, 200);
}

TEST(AskFuzzTest, MutatedBitmapsAreBuiltWholeOrRefused) {
  const std::vector<Bytes> seeds = SeedBitmaps();
  std::mt19937 random(0xB17);
  int built = 0;
  for (int round = 0; round < 10000; ++round) {
    Bytes bmp = seeds[random() % seeds.size()];
    Mutate(bmp, random);
    WBitmap bitmap;
    const bool made = bitmap.CreateFromPacked(bmp);
    built += made;
    ExpectWholeOrEmpty(bitmap, made);
  }
  EXPECT_GT(built, 400);
}

TEST(AskFuzzTest, RandomBytesAreRefusedSafely) {
  std::mt19937 random(0xC0FFEE);
  for (int round = 0; round < 5000; ++round) {
    Bytes bytes(random() % 80);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % (round % 2 ? 256 : 4));
    if (bytes.size() >= 4 && round % 3 == 0) {  // a plausible decoded size
      bytes[0] = static_cast<std::uint8_t>(random() % 64);
      bytes[1] = bytes[2] = bytes[3] = 0;
    }
    const Exact exact(bytes);
    const std::optional<WBuffer> decoded = DecodeAskImage(exact.data.get(), exact.size);
    ASSERT_EQ(decoded, ask_streams::ReferenceDecode(bytes)) << "round " << round;
    WBitmap bitmap;
    ExpectWholeOrEmpty(bitmap, bitmap.CreateFromPacked(decoded ? *decoded : bytes));
  }
}

}  // namespace
