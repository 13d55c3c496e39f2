// The AskImage writer: round trips through the game's own decoder and bitmap building at every
// depth and header form, the parse against an exhaustive search (so "optimal" means smallest), the
// optimal parse against the greedy one, and the title picture the build makes.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/graphics/WBitmap.h"
#include "render/ask_image.h"
#include "tests/support/bmp_builder.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed decode is recorded as a test failure, but the function still returns an empty buffer.
// Callers therefore run on to their own comparison instead of dereferencing an empty optional.
Bytes DecodeOrDie(const Bytes& file) {
  AskImageStatus status = AskImageStatus::kOk;
  std::optional<WBuffer> decoded = DecodeAskImage(file.data(), file.size(), &status);
  EXPECT_TRUE(decoded) << DescribeAskImageStatus(status);
  return decoded ? *decoded : Bytes{};
}

TEST(AskEncoderTest, TheFormatsOwnExampleIsTheSmallestFileOfItsData) {
  const std::string text = "ABCABCABCABCX";
  const Bytes data(text.begin(), text.end());
  // Four bytes of length (13, low byte first) and the raw ABC come to 7. The nine bytes from
  // position 3 are one copy at distance 3, 17 bits, and X is a literal of 9 bits. These 26 bits
  // round up to 4 bytes, so the file has 11.
  EXPECT_EQ(*askimage::Encode(data), (Bytes{0x0D, 0x00, 0x00, 0x00, 0x41, 0x42, 0x43, 0x01, 0x02, 0x60, 0x58}));
}

TEST(AskEncoderTest, ThreeBytesMakeASevenByteFileAndFewerCannotBeStored) {
  // With three bytes nothing is left to parse, so the file is just the length and the raw bytes.
  // This is the constant 7 in SmallestSize.
  EXPECT_EQ(*askimage::Encode(Bytes{'x', 'y', 'z'}), (Bytes{3, 0, 0, 0, 'x', 'y', 'z'}));
  // The format stores its first three bytes raw, so shorter input has no valid file and Encode
  // returns an empty optional.
  EXPECT_FALSE(askimage::Encode(Bytes{'x', 'y'}));
  EXPECT_FALSE(askimage::Encode(Bytes{}));
}

struct RoundTripCase {
  const char* name;
  TestPicture picture;
  BmpForm form;
};
// GoogleTest finds this overload by argument lookup; without it a failing case would be printed as
// raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

std::vector<RoundTripCase> RoundTripCases() {
  // The odd widths leave rows that do not fill whole 4-byte units, except at 32 bits, so the row
  // padding is exercised too: 83 pixels at 24 bits are 249 bytes, padded to 252.
  const TestPicture two = PatternPicture(61, 37, 2, 11), sixteen = PatternPicture(53, 41, 16, 12),
                    many = PatternPicture(97, 71, 230, 13), smooth = GradientPicture(83, 59, 14);
  return {
      {"Bits1", two, {.bitsPerPixel = 1}},
      {"Bits1NoFileHeader", two, {.bitsPerPixel = 1, .fileHeader = false}},
      {"Bits4", sixteen, {.bitsPerPixel = 4}},
      {"Bits4CoreHeader", sixteen, {.bitsPerPixel = 4, .coreHeader = true}},
      {"Bits8", many, {.bitsPerPixel = 8}},
      {"Bits8NoFileHeader", many, {.bitsPerPixel = 8, .fileHeader = false}},
      {"Bits8CoreHeaderNoFileHeader", many, {.bitsPerPixel = 8, .fileHeader = false, .coreHeader = true}},
      {"Bits16", sixteen, {.bitsPerPixel = 16}},
      {"Bits24", smooth, {.bitsPerPixel = 24}},
      {"Bits24NoFileHeader", smooth, {.bitsPerPixel = 24, .fileHeader = false}},
      {"Bits24TopDown", many, {.bitsPerPixel = 24, .topDown = true}},
      {"Bits32", smooth, {.bitsPerPixel = 32}},
      {"Bits32NoFileHeaderTopDown", sixteen, {.bitsPerPixel = 32, .fileHeader = false, .topDown = true}},
  };
}

class AskRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(AskRoundTrip, EncodeThenDecodeGivesTheBitmapBackAndItsPicture) {
  const RoundTripCase& c = GetParam();
  const Bytes bmp = BuildBmp(c.picture, c.form);
  const Bytes optimal = *askimage::Encode(bmp);
  const Bytes greedy = *askimage::Encode(bmp, askimage::Parse::kGreedy);
  // Only the sizes of the two parses may differ; both files must decode to the same bytes.
  EXPECT_LE(optimal.size(), greedy.size());
  EXPECT_EQ(DecodeOrDie(greedy), bmp);
  const Bytes decoded = DecodeOrDie(optimal);
  ASSERT_EQ(decoded, bmp);

  WBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromPacked(decoded));
  ASSERT_EQ(bitmap.Width(), c.picture.width);
  ASSERT_EQ(bitmap.Height(), c.picture.height);
  // Five bits keep 32 of 256 levels, about 8 apart, so a channel may shift by that much. The other
  // depths must match exactly.
  const int tolerance = c.form.bitsPerPixel == 16 ? 8 : 0;  // 5-6-5 is widened by SDL's rounding
  for (int y = 0; y < c.picture.height; ++y) {
    for (int x = 0; x < c.picture.width; ++x) {
      const WPixel got = bitmap.At(x, y), want = c.picture.At(x, y);
      // Compares the three colour bytes one by one; the top byte of the pixel is left out.
      for (int shift : {0, 8, 16}) {
        ASSERT_NEAR(static_cast<int>(got >> shift & 0xFF), static_cast<int>(want >> shift & 0xFF), tolerance)
            << x << "," << y;
      }
    }
  }
}

// The case names become parts of test names, so they may hold only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Ask, AskRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest copy at every position, by trying every distance.
std::vector<std::size_t> LongestByExhaustiveSearch(const Bytes& data) {
  std::vector<std::size_t> longest(data.size(), 0);
  // Starts at 3 because the first three bytes are stored raw and cannot be part of a copy.
  for (std::size_t i = 3; i < data.size(); ++i) {
    // A copy is at most 18 bytes long and may not run past the end of the data.
    const std::size_t limit = std::min<std::size_t>(18, data.size() - i);
    for (std::size_t d = 1; d <= std::min<std::size_t>(4096, i); ++d) {
      // The source may overlap the bytes being matched: in a run of equal bytes, distance 1 still
      // gives a length of 18, as each byte repeats the one before it.
      std::size_t length = 0;
      while (length < limit && data[i + length] == data[i - d + length]) ++length;
      longest[i] = std::max(longest[i], length);
    }
    // Copies under 3 bytes cannot be written, so they count as no match.
    if (longest[i] < 3) longest[i] = 0;
  }
  return longest;
}

// The smallest file size any parse can reach, from the longest copies: 9 or 17 bits an item.
std::size_t SmallestSize(const Bytes& data, const std::vector<std::size_t>& longest) {
  // rest[i] is the fewest bits that can store the data from i to the end. It is filled backwards
  // because every choice at i leads to a later position; the entry past the end stays 0.
  std::vector<std::uint64_t> rest(data.size() + 1, 0);
  for (std::size_t i = data.size(); i-- > 3;) {
    rest[i] = 9 + rest[i + 1];
    // Each shorter length is tried as well, since the start of a valid copy is itself a valid copy
    // and stopping early may open a better one next. This is why the longest length alone is
    // enough input.
    for (std::size_t l = 3; l <= longest[i]; ++l) rest[i] = std::min(rest[i], 17 + rest[i + l]);
  }
  // Rounds the bits up to whole bytes and adds the 7 fixed ones: 26 bits give 33 / 8 = 4, so 11
  // bytes.
  return 7 + static_cast<std::size_t>((rest[3] + 7) / 8);
}

std::vector<std::pair<std::string, Bytes>> ParseInputs() {
  std::vector<std::pair<std::string, Bytes>> inputs;
  // The fixed seed makes the inputs the same on every run, so a failure can be repeated.
  std::mt19937 random(99);
  // Small alphabets give many competing short copies, while 256 values give hardly any.
  for (unsigned alphabet : {2u, 3u, 5u, 256u}) {
    Bytes data(2500 + alphabet);
    for (auto& b : data) b = static_cast<std::uint8_t>(random() % alphabet);
    inputs.emplace_back("random over " + std::to_string(alphabet), data);
  }
  {
    // Matches only at distance 4096 and 4097 (the latter out of reach): a block, noise, the block.
    Bytes data(9000);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i < 40; ++i) data[4100 + i] = data[4 + i];  // distance 4096
    // A finder that looked one byte too far back would find these copies and report lengths that
    // the exhaustive search does not have.
    for (std::size_t i = 0; i < 40; ++i) data[8300 + i] = data[4203 + i];  // distance 4097
    inputs.emplace_back("window edge", data);
  }
  {
    // Everything repeats at exactly the window's reach, the farthest copy there is.
    Bytes data(2 * 4096 + 50);
    for (std::size_t i = 0; i < 4096; ++i) data[i] = static_cast<std::uint8_t>(random());
    for (std::size_t i = 4096; i < data.size(); ++i) data[i] = data[i - 4096];
    inputs.emplace_back("period 4096", data);
  }
  {
    // Runs, repeats of every period up to 40 and copies cut just short of 18 bytes.
    Bytes data;
    for (int period = 1; period <= 40; ++period) {
      for (int k = 0; k < 60; ++k) data.push_back(static_cast<std::uint8_t>('a' + (k % period)));
      // The same 17 letters come back each round, 78 bytes apart, and the differing byte after
      // them stops the copy one short of the limit of 18.
      for (int k = 0; k < 17; ++k) data.push_back(static_cast<std::uint8_t>('A' + k));
      data.push_back(static_cast<std::uint8_t>(period));
    }
    inputs.emplace_back("periods", data);
  }
  inputs.emplace_back("4-bit pattern", BuildBmp(PatternPicture(40, 30, 16, 3), {.bitsPerPixel = 4}));
  inputs.emplace_back("24-bit gradient", BuildBmp(GradientPicture(30, 20, 4), {.bitsPerPixel = 24}));
  return inputs;
}

TEST(AskEncoderTest, FindsTheLongestCopyEverywhereAndWritesTheSmallestFile) {
  for (const auto& [name, data] : ParseInputs()) {
    SCOPED_TRACE(name);
    const std::vector<std::size_t> longest = LongestByExhaustiveSearch(data);
    const std::vector<askimage::Match> matches = askimage::FindLongestMatches(data);
    for (std::size_t i = 3; i < data.size(); ++i) {
      ASSERT_EQ(matches[i].length, longest[i]) << "at " << i;
      if (longest[i] == 0) continue;
      // Several distances can give the same longest length, so the finder's choice is checked by
      // comparing the bytes it points at, not against one expected distance.
      const std::size_t d = matches[i].distance;
      ASSERT_GE(d, 1u);
      ASSERT_LE(d, std::min<std::size_t>(4096, i));
      for (std::size_t k = 0; k < longest[i]; ++k) ASSERT_EQ(data[i + k], data[i - d + k]) << "at " << i;
    }
    const Bytes optimal = *askimage::Encode(data);
    EXPECT_EQ(optimal.size(), SmallestSize(data, longest));
    EXPECT_EQ(DecodeOrDie(optimal), data);
  }
}

TEST(AskEncoderTest, TheOptimalParseIsNeverLargerThanTheGreedyOne) {
  std::size_t smaller = 0;
  for (const auto& [name, data] : ParseInputs()) {
    const Bytes optimal = *askimage::Encode(data);
    const Bytes greedy = *askimage::Encode(data, askimage::Parse::kGreedy);
    EXPECT_LE(optimal.size(), greedy.size()) << name;
    EXPECT_EQ(DecodeOrDie(greedy), data) << name;
    // Counts the inputs where the greedy parse really loses; equal sizes alone would not show that
    // the optimal parse does anything.
    smaller += optimal.size() < greedy.size();
  }
  EXPECT_GE(smaller, 3u) << "the greedy parse is beaten on data with many short repeats";
}

// The Title.ask the build put in the run folder: the game's decoder and bitmap building read it as
// a 480 x 640 picture, and the lane of the title line is dark enough for white letters to stand
// out.
TEST(BuiltTitlePictureTest, IsA480By640PictureWithADarkTitleLane) {
  // The macro is a string literal, joined to the file name at compile time.
  const std::optional<WBuffer> decoded = LoadAskImage(SORAKAGE_RUN_DIR "/Title.ask");
  ASSERT_TRUE(decoded);
  WBitmap picture;
  ASSERT_TRUE(picture.CreateFromPacked(*decoded));
  ASSERT_EQ(picture.Width(), 480);
  ASSERT_EQ(picture.Height(), 640);
  int brightest = 0, lit = 0;
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const WPixel p = picture.At(x, y);
      // Takes the strongest channel rather than an average, so a pure blue counts as 255 and not
      // as dark.
      const int level = std::max({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                                  static_cast<int>(p & 0xFF)});
      // The title lane is rows 500 to 529, across the full width.
      if (y >= 500 && y < 530) brightest = std::max(brightest, level);
      lit += level > 128;
    }
  }
  EXPECT_LT(brightest, 64);
  EXPECT_GT(lit, 5000) << "the name, the stars and the sprites";
}

}  // namespace
