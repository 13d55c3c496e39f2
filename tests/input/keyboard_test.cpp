// The key dispatcher on the real main window: bindings before fixed keys, pause and resume over
// the help panel, the speed and flash keys, key-up, repeats.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "input/keyboard.h"
#include "render/help_panel.h"
#include "platform/windows/WInput.h"
#include "tests/support/test_support.h"

namespace {

using KeyboardTest = ProgramTest;

// Turns a text into its bytes as two-digit hex separated by spaces, so a failed comparison prints
// the bytes themselves. An empty text gives an empty string.
std::string Hex(const WString& text) {
  std::string hex;
  // The bytes are taken as unsigned: a negative value shifted right would index outside the
  // sixteen digits, while 0x88 gives 8 and 8.
  for (const unsigned char byte : text.Bytes()) {
    static const char kDigits[] = "0123456789abcdef";
    if (!hex.empty()) hex += ' ';
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

TEST_F(KeyboardTest, BoundKeysSetAndClearTheirHeldFlagInBindingOrder) {
  game().bindings.keys = {38, 40, 38, 39, 90};  // 38 bound to up and to left
  // Key 38 sits in slots 0 and 2, and only the first match is taken: slot 0 goes to 1 and slot 2
  // stays 0.
  KeyDown(38);
  KeyDown(90);
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{1, 0, 0, 0, 1}));
  KeyUp(38);
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{0, 0, 0, 0, 1}));
  KeyUp(90);
  KeyUp(40);  // up without a down changes nothing
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{}));
}

TEST_F(KeyboardTest, ABoundKeyLosesItsFixedMeaning) {
  game().bindings.keys[kHeldShot] = vk::kReturn;
  KeyDown(vk::kReturn);
  EXPECT_EQ(game().world.HeldKeys[kHeldShot], 1);
  EXPECT_FALSE(TimerArmed()) << "Return bound to shot must not start the game";
  Press(vk::kF1);
  EXPECT_TRUE(TimerArmed()) << "F1 still starts it";
}

TEST_F(KeyboardTest, ReturnStartsPausesOverTheHelpPanelAndResumes) {
  Press(vk::kReturn);
  ASSERT_TRUE(TimerArmed());
  RunTicks(2);
  KeyDown(vk::kLeft);  // held flags survive a pause
  Press(vk::kReturn);
  EXPECT_FALSE(TimerArmed());

  // The panel: a black box with a 5-pixel white border centred on the edge of (10, 10, 350, 330),
  // fifteen lines of white text on black, and the last game frame around it.
  const WBitmap& frame = state().frame.FrameBitmap;
  EXPECT_EQ(CountPixels(frame, kWhite, 8, 8, 354, 5), 354 * 5) << "top border, rows 8 to 12";
  EXPECT_EQ(CountPixels(frame, kWhite, 8, 8, 5, 334), 5 * 334) << "left border, columns 8 to 12";
  EXPECT_EQ(CountPixels(frame, kWhite, 357, 8, 5, 334), 5 * 334) << "right border, columns 357 to 361";
  EXPECT_EQ(CountPixels(frame, kWhite, 8, 337, 354, 5), 354 * 5) << "bottom border, rows 337 to 341";
  // The border's outer size less 5 pixels on each side: 354 - 10 by 334 - 10. White and black
  // together must fill it, so neither a blended shade nor a leftover game pixel may be inside.
  const int inside = 344 * 324;
  EXPECT_EQ(CountPixels(frame, kWhite, 13, 13, 344, 324) + CountPixels(frame, kBlack, 13, 13, 344, 324),
            inside);
  // The lines are 20 pixels apart from y = 20, so the last one starts at 300. More than 20 white
  // pixels shows that text is there without fixing the glyph shapes.
  for (int line = 0; line < 15; ++line) {
    EXPECT_GT(CountPixels(frame, kWhite, 20, 20 + 20 * line, 330, 18), 20) << "line " << line + 1;
  }
  // The point (400, 200) lies right of the border's last column, 361, and 480 is the length of a
  // window row.
  EXPECT_EQ(window().pixels[200 * 480 + 400], frame.At(400, 200)) << "the panel was shown";
  EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 1);
  KeyUp(vk::kLeft);
  EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 0) << "a release while paused clears the flag";

  Press(vk::kReturn);
  ASSERT_TRUE(TimerArmed());
  RunTicks(1);
  EXPECT_EQ(CountPixels(frame, kWhite, 8, 8, 354, 5) < 354 * 5, true) << "the next step covers the panel";
}

TEST_F(KeyboardTest, TheHelpPanelLinesAreTheFixedTexts) {
  const auto& lines = HelpPanelLines();
  ASSERT_EQ(lines.size(), 15u);
  // Comparing bytes pins the encoding as well as the wording; the literals in this source are in
  // another encoding than the stored lines.
  EXPECT_EQ(Hex(lines[0]), "46 31 20 20 20 20 3a 88 ea 8e 9e 92 e2 8e 7e");       // F1    :一時停止
  EXPECT_EQ(Hex(lines[1]),
            "46 32 20 20 20 20 3a 82 61 82 66 82 6c 82 cc 82 6e 82 6d 20 82 6e 82 65 82 65");
  EXPECT_EQ(Hex(lines[7]), "81 aa 20 20 20 20 3a 8f e3 88 da 93 ae");              // ↑    :上移動
  EXPECT_EQ(Hex(lines[14]), "45 53 43 20 3a 83 51 81 5b 83 80 8f 49 97 b9");      // ESC :ゲーム終了
  EXPECT_EQ(lines[11].Bytes().substr(0, 7), "Z     :");
  EXPECT_EQ(lines[12].Bytes().substr(0, 8), "Return :");
  EXPECT_EQ(lines[13].Bytes().substr(0, 7), "Shift :");
}

TEST_F(KeyboardTest, SpeedKeyCyclesTheIntervalAndSaysSo) {
  // The first press must give 20, so the test relies on a starting interval of 10. The list runs
  // through the wrap from 50 to 10 and one step beyond.
  const std::uint8_t expected[] = {20, 30, 40, 50, 10, 20};
  for (const std::uint8_t interval : expected) {
    Press(vk::kF5);
    EXPECT_EQ(game().options.tickInterval, interval);
    EXPECT_EQ(window().captionUtf8, "Interval = " + std::to_string(interval) + " [msec]");
  }
  game().options.tickInterval = 15;  // not on the cycle: still steps by 10
  Press(vk::kF5);
  EXPECT_EQ(game().options.tickInterval, 25);
}

TEST_F(KeyboardTest, OptionKeysWhilePausedChangeTheCaptionAndLeaveThePanel) {
  Press(vk::kReturn);
  RunTicks(1);
  Press(vk::kReturn);  // paused
  // A copy, not a reference, so that the later comparison can notice a repaint.
  const std::vector<std::uint32_t> panel = window().pixels;
  Press(vk::kF6);
  EXPECT_EQ(window().captionUtf8, "画面フラッシュ OFF");
  EXPECT_EQ(game().options.screenFlashOn, 0);
  Press(vk::kF5);
  EXPECT_EQ(window().captionUtf8, "Interval = 20 [msec]");
  EXPECT_EQ(window().pixels, panel);
  EXPECT_FALSE(TimerArmed());

  // Taken while still paused: the single tick after the resume must last 20 ms, the value F5 has
  // just set.
  const std::int64_t resumedAt = headless::ClockMicros();
  Press(vk::kReturn);
  RunTicks(1);
  EXPECT_EQ(headless::ClockMicros() - resumedAt, 20'000) << "the new interval applies from the resume";
}

TEST_F(KeyboardTest, RepeatedKeyDownsAreEachActedOn) {
  KeyDown(vk::kF6);
  KeyDown(vk::kF6);  // auto-repeat: no key-up in between
  KeyDown(vk::kF6);
  EXPECT_EQ(game().options.screenFlashOn, 0);
  EXPECT_EQ(window().captionUtf8, "画面フラッシュ OFF");
  // This fourth key-down is the telling one: if repeats were dropped, the first would have
  // switched the flash off and the caption would still say OFF.
  KeyDown(vk::kF6);
  EXPECT_EQ(window().captionUtf8, "画面フラッシュ ON");
}

TEST_F(KeyboardTest, SoundEffectKeySwitchesTheEffectsAndSaysSo) {
  // Read first, so the test holds whichever way the option starts.
  const std::uint8_t before = game().options.soundEffectsOn;
  Press(vk::kF3);
  EXPECT_EQ(game().options.soundEffectsOn, before ? 0 : 1);
  EXPECT_EQ(window().captionUtf8, before ? "効果音 OFF" : "効果音 ON");
}

TEST_F(KeyboardTest, KeysWithoutAMeaningDoNothing) {
  const std::string caption = window().captionUtf8;
  // The codes include both ends of the byte range, 0 and 255, and 0x10000, which would turn into 0
  // if cut to 16 bits.
  for (const std::uint32_t key : {0u, 65u, vk::kF8, vk::kF24, 255u, 0x10000u}) Press(key);
  EXPECT_EQ(window().captionUtf8, caption);
  EXPECT_FALSE(TimerArmed());
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{}));
}

}  // namespace
