// The AskImage decoder: the format's own examples and edges, every kind of damage, agreement with a
// one-byte-at-a-time reading on random streams, and loading from files.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "render/ask_image.h"
#include "tests/support/ask_streams.h"

namespace {

using namespace ask_streams;

// One byte per character; nothing is repeated.
Bytes Repeat(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct GoodCase {
  const char* name;
  Bytes file;
  Bytes decoded;
};
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  // Traced: 0D 00 00 00 is the decoded size 13, lowest byte first, and 41 42 43 are stored as they
  // are. Bit 0 of the flag byte 0x01 marks the first item as a copy, the clear bit 1 the second as
  // a literal. 02 60 means distance 2 + 1 = 3 and length 6 + 3 = 9, and 58 is X, so 3 + 9 + 1 = 13
  // bytes come out.
  cases.push_back({"TheFormatsOwnExample",
                   {0x0D, 0x00, 0x00, 0x00, 0x41, 0x42, 0x43, 0x01, 0x02, 0x60, 0x58},
                   Repeat("ABCABCABCABCX")});
  cases.push_back({"SevenBytesAreTheStoredBytes", {3, 0, 0, 0, 'x', 'y', 'z'}, Repeat("xyz")});
  cases.push_back({"DistanceOneLength18RepeatsTheThirdByte", Pack(21, {'a', 'b', 'c'}, {Copy(1, 18)}),
                   Repeat("abc" + std::string(18, 'c'))});
  cases.push_back({"CopyReachingBackToTheFirstByte", Pack(6, {'a', 'b', 'c'}, {Copy(3, 3)}), Repeat("abcabc")});
  // Only c and d lie within distance 2, so the eight bytes are that pair four times, the last
  // three pairs taken from the copy's own output: 4 + 8 = 12.
  cases.push_back({"OverlappingCopyRepeatsAPattern", Pack(12, {'a', 'b', 'c'}, {Literal('d'), Copy(2, 8)}),
                   Repeat("abcdcdcdcdcd")});
  // The last group holds one literal; its flag byte marks the seven missing items as copies.
  cases.push_back({"LastGroupOfOneItemIgnoresTheOtherFlagBits",
                   Pack(4, {'a', 'b', 'c'}, {Literal('d')}, 0xFE), Repeat("abcd")});
  // Literals d to k use up the first group of eight, which leaves the copy alone in a second
  // group. By then 3 + 8 = 11 bytes are out, so distance 11 reaches the first one.
  cases.push_back({"LastGroupOfOneCopy", Pack(14, {'a', 'b', 'c'}, {Literal('d'), Literal('e'), Literal('f'),
                                                                    Literal('g'), Literal('h'), Literal('i'),
                                                                    Literal('j'), Literal('k'), Copy(11, 3)},
                                              0xFE),
                   Repeat("abcdefghijkabc")});
  cases.push_back({"AFullGroupOfLiteralsEndsTheFile",
                   Pack(11, {'a', 'b', 'c'}, {Literal('1'), Literal('2'), Literal('3'), Literal('4'),
                                              Literal('5'), Literal('6'), Literal('7'), Literal('8')}),
                   Repeat("abc12345678")});
  // Copies around the decoder's fast paths: distance equal to the length, just below and at 18.
  cases.push_back({"DistanceEqualToLength", Pack(9, {'a', 'b', 'c'}, {Copy(3, 3), Copy(6, 3)}), Repeat("abcabcabc")});
  {
    std::string seventeen = "abcdefghijklmnopq";
    std::vector<Item> items;
    for (std::size_t i = 3; i < seventeen.size(); ++i) items.push_back(Literal(static_cast<std::uint8_t>(seventeen[i])));
    items.push_back(Copy(17, 18));  // overlaps its own output by one byte
    items.push_back(Copy(18, 18));
    // Seventeen bytes copied from 17 back repeat the whole string; the eighteenth reads the copy's
    // own first byte, a. That makes 17 + 17 + 1 = 35 bytes.
    std::string expected = seventeen + seventeen + "a";
    expected += expected.substr(expected.size() - 18);
    cases.push_back({"Distances17And18AtLength18",
                     Pack(static_cast<std::uint32_t>(expected.size()), {'a', 'b', 'c'}, items), Repeat(expected)});
  }
  {
    // b1 = b2 = 0xFF: distance 4096, length 18, from the very first byte.
    Bytes data(4096 + 18);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < 4096; ++i) data[i] = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i < 18; ++i) data[4096 + i] = data[i];
    std::vector<Item> items;
    for (std::size_t i = 3; i < 4096; ++i) items.push_back(Literal(data[i]));
    items.push_back(Copy(4096, 18));
    Bytes file = Pack(static_cast<std::uint32_t>(data.size()), {data[0], data[1], data[2]}, items);
    // The copy is the last item, so its two bytes end the file. Both must be 0xFF, or the case
    // would no longer cover the largest distance and length together.
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xFF);
    cases.push_back({"Distance4096Length18", file, data});
  }
  return cases;
}

class AskDecoding : public ::testing::TestWithParam<GoodCase> {};

// The status starts at an error value, so kOk afterwards must have come from the decoder.
// ReferenceDecode is held to the same written-out answers, which makes it worth comparing against
// on other inputs.
TEST_P(AskDecoding, GivesExactlyTheDecodedBytes) {
  AskImageStatus status = AskImageStatus::kCannotOpen;
  const std::optional<WBuffer> decoded = DecodeAskImage(GetParam().file.data(), GetParam().file.size(), &status);
  ASSERT_TRUE(decoded) << DescribeAskImageStatus(status);
  EXPECT_EQ(status, AskImageStatus::kOk);
  EXPECT_EQ(*decoded, GetParam().decoded);
  EXPECT_EQ(ReferenceDecode(GetParam().file), GetParam().decoded);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Ask, AskDecoding, ::testing::ValuesIn(GoodCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
  const char* name;
  Bytes file;
  AskImageStatus status;
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::vector<DamageCase> DamageCases() {
  using S = AskImageStatus;
  const std::uint8_t abc[3] = {'a', 'b', 'c'};
  std::vector<DamageCase> cases;
  cases.push_back({"Empty", {}, S::kStoredBytesCutOff});
  cases.push_back({"StoredBytesCutOff", {3, 0, 0, 0, 'a', 'b'}, S::kStoredBytesCutOff});
  // The exact status counts, and with it the order of the decoder's checks: the stored bytes also
  // exceed a size of zero, yet this must not be reported as kPastDecodedSize.
  cases.push_back({"DecodedSizeZero", {0, 0, 0, 0, 'a', 'b', 'c', 0, 'd'}, S::kNoDecodedBytes});
  cases.push_back({"DecodedSizeTwoCannotHoldTheStoredBytes", {2, 0, 0, 0, 'a', 'b', 'c'}, S::kPastDecodedSize});
  cases.push_back({"CopyBeforeTheFirstByte", Pack(6, abc, {Copy(4, 3)}), S::kCopyBeforeStart});
  cases.push_back({"FarCopyBeforeTheFirstByte", Pack(22, abc, {Literal('d'), Copy(4096, 18)}), S::kCopyBeforeStart});
  cases.push_back({"LiteralPastTheDecodedSize", Pack(4, abc, {Literal('d'), Literal('e')}), S::kPastDecodedSize});
  cases.push_back({"CopyPastTheDecodedSize", Pack(5, abc, {Copy(3, 3)}), S::kPastDecodedSize});
  cases.push_back({"ItemsAfterSevenBytesOfSizeThree", Pack(3, abc, {Literal('d')}), S::kPastDecodedSize});
  // All 11 bytes are out after the eight literals, yet a further flag byte promises an item that
  // is not there. A complete output alone does not make a file readable.
  cases.push_back({"FlagByteWithNoItem", [&] {
                     std::vector<Item> eight(8, Literal('d'));
                     Bytes b = Pack(11, abc, eight);
                     b.push_back(0x00);
                     return b;
                   }(), S::kItemCutOff});
  cases.push_back({"CopyMissingItsSecondByte", [&] {
                     Bytes b = Pack(7, abc, {Literal('d'), Copy(1, 3)});
                     b.pop_back();
                     return b;
                   }(), S::kItemCutOff});
  cases.push_back({"ItemsEndBeforeTheDecodedSize", Pack(8, abc, {Literal('d'), Literal('e')}), S::kShortOfDecodedSize});
  cases.push_back({"SevenBytesOfSizeFour", {4, 0, 0, 0, 'a', 'b', 'c'}, S::kShortOfDecodedSize});
  // More than nine bytes out per byte in: refused before the 4 GiB would be reserved.
  cases.push_back({"DecodedSizeNoInputCouldMake", Pack(0xFFFFFFFFu, abc, {Copy(1, 18)}), S::kShortOfDecodedSize});
  return cases;
}

class AskDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AskDamage, IsUnreadable) {
  const Bytes& file = GetParam().file;
  AskImageStatus status = AskImageStatus::kOk;
  // A copy of exactly the file's size, so that AddressSanitizer sees any read past its end.
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[std::max<std::size_t>(file.size(), 1)]);
  std::copy(file.begin(), file.end(), exact.get());
  EXPECT_FALSE(DecodeAskImage(exact.get(), file.size(), &status));
  EXPECT_EQ(status, GetParam().status) << DescribeAskImageStatus(status);
  EXPECT_FALSE(ReferenceDecode(file));
}

INSTANTIATE_TEST_SUITE_P(Ask, AskDamage, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Random well-formed streams mixing every kind of item: the fast paths give what one byte at a
// time gives.
TEST(AskDecodingTest, AgreesWithTheOneByteReadingOnRandomStreams) {
  std::mt19937 random(2024);
  for (int round = 0; round < 300; ++round) {
    Bytes data = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                  static_cast<std::uint8_t>(random())};
    std::vector<Item> items;
    const int count = 1 + static_cast<int>(random() % 600);
    for (int k = 0; k < count; ++k) {
      const unsigned pick = random() % 4;
      if (pick == 0 || data.size() < 3) {
        items.push_back(Literal(static_cast<std::uint8_t>(random() % 4)));
        data.push_back(items.back().literal);
        continue;
      }
      // A distance may not exceed the bytes already out, nor the format's 4096. About one item in
      // four keeps to distances 1 to 20, so copies that overlap their own output stay common; the
      // other copies range over all that is allowed.
      const int maxDistance = static_cast<int>(std::min<std::size_t>(data.size(), 4096));
      const int distance = pick == 1 ? 1 + static_cast<int>(random() % std::min(maxDistance, 20))
                                     : 1 + static_cast<int>(random() % maxDistance);
      const int length = 3 + static_cast<int>(random() % 16);
      items.push_back(Copy(distance, length));
      // Grows the expected data a byte at a time and reads the size anew each turn, so an
      // overlapping copy picks up bytes it has just added.
      for (int i = 0; i < length; ++i) data.push_back(data[data.size() - distance]);
    }
    // The last argument fills the flag bits that have no item in the final group; random values
    // there must make no difference.
    const Bytes file = Pack(static_cast<std::uint32_t>(data.size()), {data[0], data[1], data[2]}, items,
                            static_cast<std::uint8_t>(random()));
    const std::optional<WBuffer> decoded = DecodeAskImage(file.data(), file.size());
    ASSERT_TRUE(decoded) << "round " << round;
    ASSERT_EQ(*decoded, data) << "round " << round;
  }
}

// Gives each test its own folder under the system's temporary directory, named after the test so
// that the tests here do not share files.
class AskFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ask_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode keeps CR and LF bytes as they are on Windows. An empty vector skips fwrite, since
  // its data pointer may be null, and still leaves a file of length zero.
  std::string Write(const char* name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(AskFileTest, LoadsAFileWholeAndInBinary) {
  // CR LF and a 0x1A byte inside: nothing is translated or taken for the end of the file.
  Bytes data(200000);
  std::mt19937 random(5);
  // Picks among six characters: CR, LF, 0x1A, NUL, a and b. The backslash of \0 ends the hex
  // escape before it, and the string's own closing NUL is index 6, out of reach of % 6.
  for (auto& b : data) b = "\r\n\x1A\0ab"[random() % 6];
  std::vector<Item> items;
  for (std::size_t i = 3; i < data.size(); ++i) items.push_back(Literal(data[i]));
  const std::string path = Write("Title.ask", Pack(static_cast<std::uint32_t>(data.size()), {data[0], data[1], data[2]}, items));
  AskImageStatus status = AskImageStatus::kCannotOpen;
  const std::optional<WBuffer> loaded = LoadAskImage(path, &status);
  ASSERT_TRUE(loaded) << DescribeAskImageStatus(status);
  EXPECT_EQ(*loaded, data);
}

// One status variable serves all four loads, so each load must overwrite what the last one left.
TEST_F(AskFileTest, MissingEmptyFolderAndDamagedFilesGiveNothing) {
  AskImageStatus status = AskImageStatus::kOk;
  EXPECT_FALSE(LoadAskImage((dir_ / "missing.ask").string(), &status));
  EXPECT_EQ(status, AskImageStatus::kCannotOpen);

  EXPECT_FALSE(LoadAskImage(Write("empty.ask", {}), &status));
  EXPECT_EQ(status, AskImageStatus::kStoredBytesCutOff);

  std::filesystem::create_directory(dir_ / "folder.ask");
  EXPECT_FALSE(LoadAskImage((dir_ / "folder.ask").string(), &status));
  EXPECT_EQ(status, AskImageStatus::kCannotRead);

  // The format's own example cut inside its copy: flag 0x01 promises two bytes and only 02 is
  // left.
  EXPECT_FALSE(LoadAskImage(Write("cut.ask", {13, 0, 0, 0, 'A', 'B', 'C', 0x01, 0x02}), &status));
  EXPECT_EQ(status, AskImageStatus::kItemCutOff);
}

}  // namespace
