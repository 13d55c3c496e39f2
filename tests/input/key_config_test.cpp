// The key configuration on the real main window: the panel pixel for pixel after every step, the
// five captures from the title screen, keys that lose their fixed meaning, F7 over the help panel,
// and what key-ups and held flags do during the sequence.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/WColor.h"
#include "platform/windows/WInput.h"
#include "render/frame.h"
#include "render/key_config_panel.h"
#include "tests/support/test_support.h"

namespace {

using Keys = std::array<std::uint32_t, 5>;
using Held = std::array<std::uint8_t, 5>;
using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kKeyA = 'A', kKeyX = 'X';

class KeyConfigTest : public ProgramTest {
 protected:
  // Message boxes since start-up (which may have shown "Cannot Open Title").
  std::size_t NewBoxes() const { return headless::MessageBoxes().size() - boxesAtStart_; }
  void SetUp() override {
    ProgramTest::SetUp();
    boxesAtStart_ = headless::MessageBoxes().size();
  }
  std::size_t boxesAtStart_ = 0;

  Pixels Frame() {
    const WBitmap& frame = state().frame.FrameBitmap;
    return Pixels(frame.Pixels(), frame.Pixels() + kFrameBitmapWidth * kFrameBitmapHeight);
  }
  // Paints the whole frame red, so that the panel's own black can be told from the title's.
  void PaintFrameRed() {
    WCanvas& canvas = state().frame.Open();
    canvas.SetPen(WPen{WColor(standard_color::kRed), 1});
    canvas.SetBrush(SolidBrush(standard_color::kRed));
    canvas.Rectangle(0, 0, kFrameBitmapWidth, kFrameBitmapHeight, true);
    state().frame.Close();
  }
  void PressAll(const Keys& keys) {
    for (const std::uint32_t key : keys) Press(key);
  }
};

std::string Hex(const WString& text) {
  std::string hex;
  for (const unsigned char byte : text.Bytes()) {
    static const char kDigits[] = "0123456789abcdef";
    if (!hex.empty()) hex += ' ';
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

TEST(KeyConfigTexts, AreTheFixedCodePage932Strings) {
  EXPECT_EQ(Hex(KeyConfigTitle()), "83 4c 81 5b 83 52 83 93 83 74 83 42 83 4f");  // キーコンフィグ
  const std::vector<std::string> items = {
      "8f e3 88 da 93 ae",        // 上移動
      "89 ba 88 da 93 ae",        // 下移動
      "8d b6 88 da 93 ae",        // 左移動
      "89 45 88 da 93 ae",        // 右移動
      "83 56 83 87 83 62 83 67",  // ショット
  };
  ASSERT_EQ(KeyConfigItemTexts().size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(Hex(KeyConfigItemTexts()[i]), items[i]);
}

// The panel after F7 and `steps` captured keys (0 to 4), checked pixel by pixel against the order
// in which its parts are drawn: the rectangle, the title, item 1 highlighted, items 2 to 5 normal,
// then per step item n normal and item n + 1 highlighted. Each text stands on a box of its
// background colour, one cell high and as wide as the text; where boxes overlap (the cell is
// taller than the 20-pixel line pitch) the later one is on top. Inside its box a text's ink is
// that of the same string drawn alone at (0, 0), so every pixel has exactly one right colour.
class KeyConfigPanelTest : public KeyConfigTest, public testing::WithParamInterface<int> {};

struct TextBox {
  int x, y, w, h;
  bool highlighted;
  int part;  // 0 the title, 1 to 5 the items
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

const WString& PartText(int part) {
  return part == 0 ? KeyConfigTitle() : KeyConfigItemTexts()[part - 1];
}

std::vector<TextBox> BoxesInDrawingOrder(int steps) {
  const WFont& font = PanelFont();
  auto box = [&](int part, int x, int y, bool highlighted) {
    return TextBox{x, y, font.TextWidth(PartText(part)), font.CellHeight(), highlighted, part};
  };
  std::vector<TextBox> boxes = {box(0, 20, 20, false), box(1, 40, 60, true)};
  for (int n = 2; n <= 5; ++n) boxes.push_back(box(n, 40, 40 + 20 * n, false));
  for (int n = 1; n <= steps; ++n) {
    boxes.push_back(box(n, 40, 40 + 20 * n, false));
    boxes.push_back(box(n + 1, 40, 60 + 20 * n, true));
  }
  return boxes;
}

// Which pixels of the text's box are ink: the string drawn white on black at (0, 0) of a scratch
// frame.
const std::vector<bool>& InkOf(int part) {
  static std::array<std::vector<bool>, 6> inks;
  std::vector<bool>& ink = inks[part];
  if (!ink.empty()) return ink;
  FrameSurface scratch;
  EXPECT_TRUE(scratch.CreateOffscreen());
  WCanvas& canvas = scratch.Open();
  canvas.SetTextColor(WColor(standard_color::kWhite));
  canvas.SetBackColor(WColor(standard_color::kBlack));
  canvas.SetFont(PanelFont());
  canvas.DrawText(0, 0, PartText(part));
  scratch.Close();
  const int w = PanelFont().TextWidth(PartText(part)), h = PanelFont().CellHeight();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) ink.push_back(scratch.FrameBitmap.At(x, y) == kWhite);
  }
  return ink;
}

TEST_P(KeyConfigPanelTest, IsDrawnExactlyAfterEachStep) {
  const int steps = GetParam();
  PaintFrameRed();
  const Pixels before = Frame();
  Press(vk::kF7);
  for (int n = 0; n < steps; ++n) Press(kKeyA + n);
  ASSERT_EQ(game().InputMode, steps + 1);

  const Pixels frame = Frame();
  EXPECT_EQ(window().pixels, frame) << "the panel is shown";
  const std::vector<TextBox> boxes = BoxesInDrawingOrder(steps);
  std::array<int, 6> inkSeen{};
  int wrong = 0;
  for (int y = 0; y < kFrameBitmapHeight; ++y) {
    for (int x = 0; x < kFrameBitmapWidth; ++x) {
      // The rectangle (10, 10, 150, 160) covers columns 10-159 and rows 10-169; the 5-pixel pen
      // is centred on that edge: columns 8-12 and 157-161, rows 8-12 and 167-171.
      const bool outside = x < 8 || x > 161 || y < 8 || y > 171;
      const bool inside = x >= 13 && x <= 156 && y >= 13 && y <= 166;
      std::uint32_t expected = kBlack;
      if (outside) {
        expected = before[y * kFrameBitmapWidth + x];
      } else if (!inside) {
        expected = kWhite;
      } else {
        const TextBox* owner = nullptr;
        for (const TextBox& box : boxes) {
          if (box.Contains(x, y)) owner = &box;
        }
        if (owner) {
          const bool ink = InkOf(owner->part)[(y - owner->y) * owner->w + (x - owner->x)];
          inkSeen[owner->part] += ink;
          if (owner->highlighted) {
            expected = ink ? kLightGrey : kWhite;
          } else {
            expected = ink ? kWhite : kBlack;
          }
        }
      }
      const std::uint32_t pixel = frame[y * kFrameBitmapWidth + x];
      if (pixel != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel << ", not "
                      << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  for (int part = 0; part < 6; ++part) EXPECT_GT(inkSeen[part], 40) << "no text in part " << part;
}

// Each step changes the two items and nothing else, and an item redrawn in the other colours keeps
// its glyphs exactly: the white glyph pixels of the normal item are the light grey ones it had
// when highlighted. The fifth key draws nothing and shows nothing.
TEST_P(KeyConfigPanelTest, AStepRedrawsOnlyTheTwoItemsThatChange) {
  const int step = GetParam() + 1;  // 1 to 5
  Press(vk::kF7);
  for (int n = 1; n < step; ++n) Press(kKeyA + n);
  const Pixels before = Frame();
  const int presents = window().presentCount;
  Press(kKeyX);
  const Pixels after = Frame();
  if (step == 5) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(window().presentCount, presents);
    return;
  }
  EXPECT_EQ(window().presentCount, presents + 1);
  const int h = PanelFont().CellHeight();
  const int w = PanelFont().TextWidth(KeyConfigItemTexts()[step - 1]);
  const int w2 = PanelFont().TextWidth(KeyConfigItemTexts()[step]);
  const int top = 40 + 20 * step;
  for (int y = 0; y < kFrameBitmapHeight; ++y) {
    for (int x = 0; x < kFrameBitmapWidth; ++x) {
      const int i = y * kFrameBitmapWidth + x;
      const bool inItem = x >= 40 && x < 40 + w && y >= top && y < top + h;
      const bool inNext = x >= 40 && x < 40 + w2 && y >= top + 20 && y < top + 20 + h;
      if (!inItem && !inNext) {
        ASSERT_EQ(after[i], before[i]) << x << "," << y;
      }
      // Rows no other item's box reaches: the old highlight's glyphs become the new white ones.
      if (inItem && y >= top + h - 20 && y < top + 20) {
        EXPECT_EQ(before[i] == kLightGrey, after[i] == kWhite) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyConfigPanelTest, testing::Range(0, 5));

TEST_F(KeyConfigTest, FromTheTitleScreenFiveKeysBindTheActionsAndStartTheGame) {
  Press(vk::kF7);
  EXPECT_EQ(game().InputMode, 1);
  EXPECT_FALSE(TimerArmed());
  const Keys keys = {'W', 'S', 'A', 'D', vk::kSpace};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(game().InputMode, n + 1);
    EXPECT_FALSE(TimerArmed()) << "the game stands still during the sequence";
    Press(keys[n]);
  }
  EXPECT_EQ(game().InputMode, 0);
  EXPECT_EQ(game().bindings.keys, keys);
  EXPECT_EQ(window().captionUtf8, "Sorakage") << "the caption is not touched";
  ASSERT_TRUE(TimerArmed());
  const std::int64_t startedAt = headless::ClockMicros();
  RunTicks(1);
  EXPECT_EQ(headless::ClockMicros() - startedAt, 10'000) << "started with the tick interval";
  EXPECT_EQ(window().captionUtf8, "SCORE :0");

  KeyDown(vk::kSpace);
  KeyDown(vk::kUp);  // no longer bound
  EXPECT_EQ(game().world.HeldKeys, (Held{0, 0, 0, 0, 1}));
}

TEST_F(KeyConfigTest, F7StopsARunningGame) {
  Press(vk::kReturn);
  RunTicks(3);
  Press(vk::kF7);
  EXPECT_FALSE(TimerArmed());
  EXPECT_FALSE(RunNextTimer());
}

// Keys that have a fixed meaning, or are bound already, are captured like any other; once bound
// they lose their fixed meaning and only set their action's flag (the first action they are bound
// to).
struct BindingCase {
  const char* name;
  Keys keys;
  std::uint32_t probe;
  Held held;
};
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }

class KeyConfigBindingTest : public KeyConfigTest,
                             public testing::WithParamInterface<BindingCase> {};

TEST_P(KeyConfigBindingTest, IsStoredAsItComesAndLosesItsFixedMeaning) {
  const BindingCase& c = GetParam();
  Press(vk::kF7);
  PressAll(c.keys);
  EXPECT_EQ(game().bindings.keys, c.keys);
  EXPECT_EQ(game().InputMode, 0);
  ASSERT_TRUE(TimerArmed());
  EXPECT_EQ(NewBoxes(), 0u) << "Esc in the sequence asks nothing";
  RunTicks(1);

  const int presents = window().presentCount;
  KeyDown(c.probe);
  EXPECT_EQ(game().world.HeldKeys, c.held);
  EXPECT_TRUE(TimerArmed()) << "not paused";
  EXPECT_EQ(game().InputMode, 0) << "no new configuration";
  EXPECT_EQ(window().presentCount, presents) << "no panel drawn";
  EXPECT_EQ(NewBoxes(), 0u) << "no quit question";
  EXPECT_EQ(window().captionUtf8, "SCORE :0") << "no option message";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyConfigBindingTest,
    testing::Values(
        BindingCase{"EscAsUp", {vk::kEscape, 40, 37, 39, 90}, vk::kEscape, {1, 0, 0, 0, 0}},
        BindingCase{"ReturnAsShot", {38, 40, 37, 39, vk::kReturn}, vk::kReturn, {0, 0, 0, 0, 1}},
        BindingCase{"F1AsLeft", {38, 40, vk::kF1, 39, 90}, vk::kF1, {0, 0, 1, 0, 0}},
        BindingCase{"F7AsRight", {38, 40, 37, vk::kF7, 90}, vk::kF7, {0, 0, 0, 1, 0}},
        BindingCase{"F6AsDown", {38, vk::kF6, 37, 39, 90}, vk::kF6, {0, 1, 0, 0, 0}},
        BindingCase{"ShiftAsShot", {38, 40, 37, 39, vk::kShift}, vk::kShift, {0, 0, 0, 0, 1}},
        BindingCase{"SameKeyFiveTimes", {kKeyX, kKeyX, kKeyX, kKeyX, kKeyX}, kKeyX,
                    {1, 0, 0, 0, 0}},
        BindingCase{"AlreadyBoundKey", {90, 40, 37, 39, 90}, 90, {1, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

TEST_F(KeyConfigTest, OverTheHelpPanelThePartsOutsideTheNewRectangleStay) {
  Press(vk::kReturn);
  RunTicks(2);
  Press(vk::kReturn);  // paused over the help panel
  const Pixels help = Frame();
  Press(vk::kF7);
  const Pixels frame = Frame();
  int changedOutside = 0, changedInside = 0;
  for (int y = 0; y < kFrameBitmapHeight; ++y) {
    for (int x = 0; x < kFrameBitmapWidth; ++x) {
      const int i = y * kFrameBitmapWidth + x;
      const bool outside = x < 8 || x > 161 || y < 8 || y > 171;
      (outside ? changedOutside : changedInside) += frame[i] != help[i];
    }
  }
  EXPECT_EQ(changedOutside, 0);
  EXPECT_GT(changedInside, 0);
  EXPECT_EQ(CountPixels(state().frame.FrameBitmap, kWhite, 357, 8, 5, 334), 5 * 334)
      << "the help panel's right border stays";
  EXPECT_EQ(window().pixels, frame);

  PressAll({38, 40, 37, 39, 90});
  RunTicks(1);
  EXPECT_LT(CountPixels(state().frame.FrameBitmap, kWhite, 357, 8, 5, 334), 5 * 334)
      << "the first game step covers both panels";
}

// Held flags survive the sequence; key-downs in it set none; key-ups are matched against the
// bindings as they stand at that moment.
TEST_F(KeyConfigTest, KeyUpsInTheSequenceUseTheBindingsAsTheyStand) {
  Press(vk::kReturn);
  KeyDown(vk::kUp);
  KeyDown(90);
  ASSERT_EQ(game().world.HeldKeys, (Held{1, 0, 0, 0, 1}));
  Press(vk::kF7);
  EXPECT_EQ(game().world.HeldKeys, (Held{1, 0, 0, 0, 1})) << "not cleared";

  KeyDown(kKeyX);  // up is now X
  KeyUp(vk::kUp);
  EXPECT_EQ(game().world.HeldKeys[kHeldUp], 1) << "38 is bound to nothing now";
  KeyUp(kKeyX);
  EXPECT_EQ(game().world.HeldKeys[kHeldUp], 0);

  KeyDown(vk::kLeft);  // still bound to left, but captured as down
  EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 0);
  EXPECT_EQ(game().bindings.keys[kHeldDown], vk::kLeft);
  KeyUp(90);
  EXPECT_EQ(game().world.HeldKeys, (Held{0, 0, 0, 0, 0}));
  EXPECT_EQ(game().InputMode, 3);
}

// The close box during the sequence asks the quit question; after No the timer runs again with
// InputMode unchanged, so the game plays while the next keys still go to the capture.
TEST_F(KeyConfigTest, ADeclinedCloseRunsTheGameAndTheCaptureGoesOn) {
  Press(vk::kF7);
  Press(kKeyA);
  headless::QueueMessageBoxAnswer(7);  // No
  headless::PushCloseRequest();
  PumpPending();
  ASSERT_EQ(NewBoxes(), 1u);
  EXPECT_EQ(headless::MessageBoxes().back().textUtf8, "本当に終了しますか？");
  EXPECT_TRUE(form().IsValid());
  EXPECT_TRUE(TimerArmed());
  EXPECT_EQ(game().InputMode, 2);

  RunTicks(2);
  EXPECT_EQ(window().captionUtf8, "SCORE :0");
  EXPECT_EQ(game().InputMode, 2);
  KeyDown(vk::kLeft);  // bound to left, but captured as down: no flag
  EXPECT_EQ(game().world.HeldKeys, (Held{}));
  KeyUp(vk::kLeft);
  for (const std::uint32_t key : {'B', 'C', 'D'}) Press(key);
  EXPECT_EQ(game().InputMode, 0);
  EXPECT_EQ(game().bindings.keys, (Keys{kKeyA, vk::kLeft, 'B', 'C', 'D'}));
  EXPECT_TRUE(TimerArmed());
  RunTicks(1);
}

}  // namespace
