// WINDOW.DAT: its bytes on disk, the reading rules over short, damaged and hand-made files, and a
// key bound to Return surviving a restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/WFiles.h"
#include "records/settings.h"

namespace {

using namespace std::string_literals;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The file the defaults make. Players' files hold these bytes: they must never change.
const std::vector<std::uint8_t> kDefaultWindowDat = {0x32, 0x30, 0x30, 0x20, 0x32, 0x30,
                                                     0x20, 0x01, 0x01, 0x01, 0x0D, 0x0A,
                                                     0x26, 0x28, 0x25, 0x27, 0x5A};

StoredSettings Stored(int left, int top, std::uint8_t sound = 1, std::uint8_t music = 1,
                      std::uint8_t flash = 1, std::uint8_t interval = 10,
                      std::array<std::uint8_t, 5> keys = {38, 40, 37, 39, 90}) {
  return StoredSettings{left, top, sound, music, flash, interval, keys};
}

void ExpectSame(const StoredSettings& got, const StoredSettings& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.soundEffects, want.soundEffects);
  EXPECT_EQ(got.music, want.music);
  EXPECT_EQ(got.screenFlash, want.screenFlash);
  EXPECT_EQ(got.tickInterval, want.tickInterval);
  EXPECT_EQ(got.keys, want.keys);
}

TEST(SettingsFile, TheDefaultsMakeThe17BytesAndReadBackAsTheDefaults) {
  const std::vector<std::uint8_t> file = SettingsFileBytes(200, 20, GameOptions{}, KeyBindings{});
  EXPECT_EQ(file, kDefaultWindowDat);
  ExpectSame(SettingsFromFileBytes(file), StoredSettings{});
}

struct WriteCase {
  const char* name;
  int left, top;
  GameOptions options;
  std::array<std::uint32_t, 5> keys;
  std::string file;
};

class SettingsWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(SettingsWriteTest, WritesTheFormatWithItsLineEnds) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(SettingsFileBytes(c.left, c.top, c.options, KeyBindings{c.keys}), Bytes(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWriteTest,
    testing::Values(
        // Switches as 1 or 0 whatever nonzero value they hold; the interval as its byte.
        WriteCase{"SwitchesOffAndASlowerInterval", -5, 0, GameOptions{0, 0, 0, 50},
                  {38, 40, 37, 39, 90}, "-5 0 \x00\x00\x00\x32&(%'Z"s},
        WriteCase{"NonzeroSwitchesAsOne", 200, 20, GameOptions{2, 7, 255, 20},
                  {38, 40, 37, 39, 90}, "200 20 \x01\x01\x01\x14&(%'Z"s},
        // The position is written in full; only reading cuts it to 16 bits.
        WriteCase{"PositionBeyond16Bits", 70000, -40000, GameOptions{}, {38, 40, 37, 39, 90},
                  "70000 -40000 \x01\x01\x01\x0D\x0A&(%'Z"s},
        // Keys as their low 8 bits; Return as its own byte 0x0D, no translation; a 0x0A key
        // byte as 0x0D 0x0A like any other.
        WriteCase{"KeysAsLowBytes", 1, 2, GameOptions{1, 1, 1, 10}, {13, 0x10A, 0x1A5, 32, 13},
                  "1 2 \x01\x01\x01\x0D\x0A\x0D\x0D\x0A\xA5 \x0D"s}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  std::string file;
  StoredSettings want;
};

class SettingsReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTest, ReadsTheValuesUpToTheFirstThatFails) {
  ExpectSame(SettingsFromFileBytes(Bytes(GetParam().file)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    testing::Values(
        ReadCase{"Empty", "", Stored(200, 20)},
        ReadCase{"OnlyThePosition", "-35 7", Stored(-35, 7)},
        ReadCase{"EndsAfterTwoSwitches", "10 20 \x00\x01"s, Stored(10, 20, 0, 1)},
        ReadCase{"FirstNumberDamaged", "x200 20 \x00\x00\x00\x14&(%'Z"s, Stored(200, 20)},
        ReadCase{"SecondNumberDamaged", "15 y \x00\x00\x00\x14&(%'Z"s, Stored(15, 20)},
        ReadCase{"SignWithoutDigits", "- 20 \x00\x00\x00\x14&(%'Z"s, Stored(200, 20)},
        ReadCase{"PlusSigns", "+300 +40 \x00"s, Stored(300, 40, 0)},
        // Only the low 16 bits of a position count, as a signed value.
        ReadCase{"PositionsBeyond16Bits", "70000 -32769 \x01"s, Stored(4464, 32767)},
        ReadCase{"PositionsWrapToMinusOneAndZero", "65535 65536 \x01"s, Stored(-1, 0)},
        ReadCase{"PositionBeyond32Bits", "4294967496 20 \x01"s, Stored(200, 20)},
        // White space of any kind, or none, before each number and the switches.
        ReadCase{"AnyWhiteSpace", "\t 300\r\n\v\f40\n\n  \x00\x01\x00\x14&(%'Z"s,
                 Stored(300, 40, 0, 1, 0, 20)},
        ReadCase{"NoSpaceBeforeTheSwitches", "300 40\x00\x01\x00\x14&(%'Z"s,
                 Stored(300, 40, 0, 1, 0, 20)},
        // The interval 10 with a bare line feed reads as with 0x0D 0x0A.
        ReadCase{"BareLineFeed", "200 20 \x01\x01\x01\x0A&(%'Z"s, Stored(200, 20)},
        ReadCase{"Byte1AEndsTheFile", "200 20 \x01\x00\x1A\x00\x14&(%'Z"s, Stored(200, 20, 1, 0)},
        // Each "%c" takes its byte raw: switch bytes other than 0 and 1, white space as a key.
        ReadCase{"RawSwitchBytes", "200 20 \x02\x02\x31\x0A  \x09 \x0B"s,
                 Stored(200, 20, 2, 2, 0x31, 10, {32, 32, 9, 32, 11})},
        ReadCase{"Interval0", "200 20 \x01\x01\x01\x00&(%'Z"s, Stored(200, 20, 1, 1, 1, 0)},
        ReadCase{"Interval246", "200 20 \x01\x01\x01\xF6&(%'Z"s, Stored(200, 20, 1, 1, 1, 246)},
        ReadCase{"BytesAfterTheLastKeyIgnored", "200 20 \x01\x01\x01\x0D\x0A&(%'Zmore"s,
                 Stored(200, 20)},
        // A key bound to Return is a lone 0x0D: kept, so the later keys keep their places.
        ReadCase{"ReturnAsUp", "200 20 \x01\x01\x01\x0D\x0A\x0D(%'Z"s,
                 Stored(200, 20, 1, 1, 1, 10, {13, 40, 37, 39, 90})},
        ReadCase{"ReturnAsShotAtTheEnd", "200 20 \x01\x01\x01\x0D\x0A&(%'\x0D"s,
                 Stored(200, 20, 1, 1, 1, 10, {38, 40, 37, 39, 13})},
        ReadCase{"ReturnBeforeALineFeedByte", "200 20 \x01\x01\x01\x0D\x0A\x0D\x0D\x0A%'\x0D"s,
                 Stored(200, 20, 1, 1, 1, 10, {13, 10, 37, 39, 13})}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the writer makes reads back as it was: every key and interval byte but 0x1A, which ends
// a text file (no key has code 26 and the speed key never makes 26 ms).
TEST(SettingsFile, EveryByteButTheEndOfFileMarkReadsBackAsWritten) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x1A) continue;
    const auto byte = static_cast<std::uint8_t>(b);
    for (const int position : {-32768, -1, 0, 200, 32767}) {
      const KeyBindings keys{{byte, byte, byte, byte, byte}};
      const StoredSettings got = SettingsFromFileBytes(
          SettingsFileBytes(position, -position - 1, GameOptions{1, 0, 1, byte}, keys));
      ExpectSame(got,
                 Stored(position, -position - 1, 0, 1, 1, byte, {byte, byte, byte, byte, byte}));
      if (testing::Test::HasFailure()) {
        ADD_FAILURE() << "byte " << b << ", position " << position;
        return;
      }
    }
  }
}

TEST(SettingsFile, AnIntervalOf26EndsTheFileAndLeavesTheDefaults) {
  const std::vector<std::uint8_t> file =
      SettingsFileBytes(100, 50, GameOptions{1, 0, 0, 26}, KeyBindings{{1, 2, 3, 4, 5}});
  ExpectSame(SettingsFromFileBytes(file), Stored(100, 50, 0, 1, 0));
}

// LoadSettings applies what it read: the interval and keys as they are, music and flash on for the
// byte 0x01 alone, the sound-effects byte handed on as it is.
struct ApplyCase {
  const char* name;
  std::string file;
  bool exists;
  GameOptions wantOptions;  // soundEffectsOn stays 1: the start-up sequence decides it
  std::array<std::uint32_t, 5> wantKeys;
  std::uint8_t wantStoredSound;
};

class LoadSettingsTest : public testing::TestWithParam<ApplyCase> {
 protected:
  void SetUp() override { WSetFileSystem(&files_); }
  void TearDown() override { WSetFileSystem(nullptr); }
  WMemoryFileSystem files_;
};

TEST_P(LoadSettingsTest, AppliesTheStoredValues) {
  const ApplyCase& c = GetParam();
  if (c.exists) files_.files["WINDOW.DAT"] = Bytes(c.file);
  GameOptions options{0, 0, 0, 99};
  KeyBindings bindings{{0x1FF, 0x1FF, 0x1FF, 0x1FF, 0x1FF}};
  const StoredSettings stored = LoadSettings(options, bindings);
  EXPECT_EQ(options.musicOn, c.wantOptions.musicOn);
  EXPECT_EQ(options.soundEffectsOn, c.wantOptions.soundEffectsOn);
  EXPECT_EQ(options.screenFlashOn, c.wantOptions.screenFlashOn);
  EXPECT_EQ(options.tickInterval, c.wantOptions.tickInterval);
  EXPECT_EQ(bindings.keys, c.wantKeys);
  EXPECT_EQ(stored.soundEffects, c.wantStoredSound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadSettingsTest,
    testing::Values(
        ApplyCase{"NoFile", "", false, GameOptions{1, 1, 1, 10}, {38, 40, 37, 39, 90}, 1},
        ApplyCase{"OnlyThePosition", "1 2", true, GameOptions{1, 1, 1, 10}, {38, 40, 37, 39, 90},
                  1},
        ApplyCase{"AllOff", "1 2 \x00\x00\x00\x28\x57\x53\x41\x44\x20"s, true,
                  GameOptions{0, 1, 0, 40}, {'W', 'S', 'A', 'D', ' '}, 0},
        // 0x02 is off for music and flash, on for the effects (when BAKUON.wav opens).
        ApplyCase{"Byte02", "1 2 \x02\x02\x02\x0A&(%'Z"s, true, GameOptions{0, 1, 0, 10},
                  {38, 40, 37, 39, 90}, 2},
        ApplyCase{"DigitOneIsOff", "1 2 \x31\x31\x31\x0A&(%'Z"s, true, GameOptions{0, 1, 0, 10},
                  {38, 40, 37, 39, 90}, 0x31},
        ApplyCase{"FlashOnlyOn", "1 2 \x00\xFF\x01\x00\x00\xFF"s, true, GameOptions{0, 1, 1, 0},
                  {0, 255, 37, 39, 90}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
