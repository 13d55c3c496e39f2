// Message boxes on the platform's own controls: for each of the six button sets, the labels, the
// icon, the default button, and every way of answering (Return and Space on each focused button,
// Tab, Shift+Tab and the arrows, each mnemonic with Alt and without, Esc and the close box); then
// the box as a modal window: its owner deaf to keys and clicks, the keyboard given back after.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WMessageLoop.h"
#include "platform/core/WTimer.h"
#include "platform/windows/WCommandButton.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WMessageBox.h"
#include "platform/windows/WWindow.h"
#include "platform/windows/internal/window_registry.h"
#include "tests/support/platform_support.h"

namespace {

using namespace message_button;

// The tests put up real message boxes on a headless backend and answer them from code. Since
// WMessageBox returns once the box is answered, a test first leaves a hook or a queued answer with
// the backend, then makes the call, then checks the returned id and the backend's record of the
// box. MessageBoxSets runs its tests over the rows of kSets, mostly through Answer; ModalBoxTest
// keeps two windows of its own beside the box. The hook and the modifier keys are state of the
// backend shared between calls, so they are put back after use.
struct SetCase {
  const char* name;
  WMessageButtons buttons;
  // Index i means the same button in ids, labels and mnemonics. The mnemonic test reads mnemonics
  // up to the size of ids, so the lists must be equally long.
  std::vector<int> ids;              // left to right
  std::vector<std::string> labels;   // as the buttons' texts
  std::vector<char> mnemonics;       // 0: none
  int escapeAnswer;                  // 0: Esc and the close box are ignored
};
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

// The order of the ids matters beyond the labels: tests take the first one as a ready answer and
// the last one as the sign that the keys left the box open. A set without OK or Cancel has 0 as
// its escape answer.
const SetCase kSets[] = {
    {"Ok", WMessageButtons::Ok, {kOk}, {"OK"}, {0}, kOk},
    {"OkCancel", WMessageButtons::OkCancel, {kOk, kCancel}, {"OK", "キャンセル"}, {0, 0}, kCancel},
    {"AbortRetryIgnore", WMessageButtons::AbortRetryIgnore, {kAbort, kRetry, kIgnore},
     {"中止(&A)", "再試行(&R)", "無視(&I)"}, {'A', 'R', 'I'}, 0},
    {"YesNoCancel", WMessageButtons::YesNoCancel, {kYes, kNo, kCancel},
     {"はい(&Y)", "いいえ(&N)", "キャンセル"}, {'Y', 'N', 0}, kCancel},
    {"YesNo", WMessageButtons::YesNo, {kYes, kNo}, {"はい(&Y)", "いいえ(&N)"}, {'Y', 'N'}, 0},
    {"RetryCancel", WMessageButtons::RetryCancel, {kRetry, kCancel}, {"再試行(&R)", "キャンセル"},
     {'R', 0}, kCancel},
};

// A key pressed in the box once it shows, with the modifiers held for it.
struct Press {
  // A virtual key code; for a letter it is the capital's character code, so 'N' serves as it
  // stands.
  std::uint32_t key;
  WModifierState mods{};
};

class MessageBoxSets : public PlatformTest, public testing::WithParamInterface<SetCase> {
 protected:
  // Shows the set's box with `defaultButton`, presses `keys` in it and gives the answer; a box
  // the keys leave open is then answered by a click on its last button.
  int Answer(int defaultButton, std::vector<Press> keys, bool thenCloseBox = false) {
    // The hook runs inside the WMessageBox call below, when the box has a window to receive the
    // keys. It captures the parameters by reference, so it must be removed before this method
    // returns.
    headless::OnMessageBox([&](const headless::MessageBoxRecord& box) {
      for (const Press& press : keys) {
        headless::PushKeyDown(box.window, press.key, press.mods);
        headless::PushKeyUp(box.window, press.key);
      }
      if (thenCloseBox) headless::PushCloseRequest(box.window);
    });
    // Queued before the call, because nothing after WMessageBox runs until the box has been
    // answered. With YesNo, an ignored Esc therefore comes back as kNo.
    headless::QueueMessageBoxAnswer(GetParam().ids.back());
    const int answer = WMessageBox(nullptr, WString::FromUtf8("本文"), "Title", GetParam().buttons,
                                   WMessageIcon::Question, defaultButton, WMessageModality::Task);
    headless::OnMessageBox(nullptr);
    // A press may have held Shift or Alt; cleared here, it cannot change the meaning of the keys
    // in the next box.
    headless::SetModifiers({});
    return answer;
  }
  int Count() const { return static_cast<int>(GetParam().ids.size()); }
  // Wraps round at both ends. Count() is added first because % of a negative number stays
  // negative: with three buttons, Id(-1) is ids[2] and Id(3) is ids[6 % 3], the first. The index
  // may not go below -Count().
  int Id(int index) const { return GetParam().ids[static_cast<std::size_t>((index + Count()) % Count())]; }
};

TEST_P(MessageBoxSets, ShowTheLabelsTheIconAndTheDefaultButtonFocused) {
  const SetCase& c = GetParam();
  // Runs one step past the last button on purpose: for YesNo the defaults tried are 0, 1 and 2,
  // and 2 has to show button 0 as the default.
  for (int defaultButton = 0; defaultButton <= Count(); ++defaultButton) {
    headless::QueueMessageBoxAnswer(c.ids.front());
    WMessageBox(nullptr, "Text", "Title", c.buttons, WMessageIcon::Exclamation, defaultButton,
                WMessageModality::Task);
    const headless::MessageBoxRecord& box = headless::MessageBoxes().back();
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.labels, c.labels);
    EXPECT_EQ(box.icon, WMessageIcon::Exclamation);
    EXPECT_EQ(box.textUtf8, "Text");
    EXPECT_EQ(box.captionUtf8, "Title");
    EXPECT_EQ(box.escapeButton, c.escapeAnswer);
    EXPECT_EQ(box.defaultButton, defaultButton < Count() ? defaultButton : 0)
        << "a default past the last button is the first";
  }
}

TEST_P(MessageBoxSets, ReturnAndSpacePressTheFocusedButton) {
  for (int focused = 0; focused < Count(); ++focused) {
    EXPECT_EQ(Answer(focused, {{vk::kReturn}}), Id(focused)) << "Return on button " << focused;
    EXPECT_EQ(Answer(focused, {{vk::kSpace}}), Id(focused)) << "Space on button " << focused;
  }
}

// The second key presses whatever button the first one moved to, so the answer tells where the
// focus went. In YesNo, Tab from button 1 expects Id(2), which wraps to Yes. The single button of
// the Ok set is its own neighbour in both directions.
TEST_P(MessageBoxSets, TabShiftTabAndTheArrowsMoveTheFocusRoundTheButtons) {
  const WModifierState shift{.shift = true};
  for (int from = 0; from < Count(); ++from) {
    EXPECT_EQ(Answer(from, {{vk::kTab}, {vk::kReturn}}), Id(from + 1)) << "Tab from " << from;
    EXPECT_EQ(Answer(from, {{vk::kTab, shift}, {vk::kReturn}}), Id(from - 1)) << "Shift+Tab";
    EXPECT_EQ(Answer(from, {{vk::kRight}, {vk::kSpace}}), Id(from + 1)) << "Right from " << from;
    EXPECT_EQ(Answer(from, {{vk::kDown}, {vk::kSpace}}), Id(from + 1)) << "Down from " << from;
    EXPECT_EQ(Answer(from, {{vk::kLeft}, {vk::kSpace}}), Id(from - 1)) << "Left from " << from;
    EXPECT_EQ(Answer(from, {{vk::kUp}, {vk::kSpace}}), Id(from - 1)) << "Up from " << from;
  }
}

TEST_P(MessageBoxSets, EachMnemonicPressesItsButtonWithAltOrWithout) {
  const SetCase& c = GetParam();
  for (int i = 0; i < Count(); ++i) {
    // Buttons without a mnemonic are skipped, so the Ok and OkCancel sets get just the check with
    // the unused letter at the end.
    if (!c.mnemonics[i]) continue;
    const auto key = static_cast<std::uint32_t>(c.mnemonics[i]);
    // From the other end of the set, so that the focus does not answer for the letter.
    const int from = Count() - 1 - i;
    EXPECT_EQ(Answer(from, {{key}}), c.ids[i]) << c.mnemonics[i];
    EXPECT_EQ(Answer(from, {{key, WModifierState{.alt = true}}}), c.ids[i]) << "Alt+" << c.mnemonics[i];
  }
  // A letter that is no mnemonic of the box does nothing.
  EXPECT_EQ(Answer(0, {{'Q'}}), c.ids.back());
}

// For YesNoCancel both ways expect kCancel. For YesNo the escape answer is 0, so the expected
// value is the queued kNo.
TEST_P(MessageBoxSets, EscAndTheCloseBoxAnswerCancelOrOkOnlyWhereTheSetHasThem) {
  const SetCase& c = GetParam();
  // Ignored, they leave the box to the click on its last button.
  const int expected = c.escapeAnswer ? c.escapeAnswer : c.ids.back();
  EXPECT_EQ(Answer(0, {{vk::kEscape}}), expected) << "Esc";
  EXPECT_EQ(Answer(0, {}, true), expected) << "the close box";
  // This fixture's tests create no window of their own, so a window still alive here would be a
  // box left behind.
  EXPECT_EQ(headless::LiveWindows().size(), 0u) << "every box went";
}

// The row's name becomes part of the test's name, so it must be unique in kSets and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryButtonSet, MessageBoxSets, testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

WFormStyle PlainStyle() {
  WFormStyle style;
  style.sizingBorder = false;
  style.minimizeBox = style.maximizeBox = false;
  return style;
}

class ModalBoxTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(owner_.Create(nullptr, WRect{300, 200, 485, 665}, "Owner", PlainStyle()));
    ASSERT_TRUE(tool_.Create(&owner_, WRect{370, 270, 150, 100}, "Tool", PlainStyle()));
    button_.Create(tool_);
    button_.SetText(" OK ");
    button_.FitToText();
    tool_.SetDefaultButton(&button_);
    // Makes a handler that counts its calls in the given member. The counter is held by reference,
    // so it has to be one that lives as long as the fixture, not a local of SetUp.
    auto count = [](int& counter) {
      return [&counter](WObject&, WEventData&) {
        ++counter;
        return false;
      };
    };
    owner_.AddEventHandlers({{WEventID::KeyDown, count(ownerKeys_)},
                             {WEventID::MouseDown, count(ownerClicks_)},
                             {WEventID::Close, count(ownerCloses_)}});
    button_.AddEventHandlers({{WEventID::Click, count(toolClicks_)}});
    // Deals with the events that creating the windows left waiting, so that a test starts from a
    // quiet queue.
    PumpPending();
  }
  int Handle(const WWindow& window) const { return WWindowRegistry::HandleOf(&window); }

  // Members are destroyed in reverse order: the button goes before the tool window it sits in, and
  // the tool window before its owner.
  WForm owner_, tool_;
  WCommandButton button_;
  int ownerKeys_ = 0, ownerClicks_ = 0, ownerCloses_ = 0, toolClicks_ = 0;
};

TEST_F(ModalBoxTest, TheOtherWindowsTakeNoKeysClicksOrClosesWhileTheBoxShows) {
  headless::OnMessageBox([&](const headless::MessageBoxRecord& box) {
    for (const int window : {Handle(owner_), Handle(tool_)}) {
      headless::PushKeyDown(window, vk::kReturn);
      headless::PushKeyUp(window, vk::kReturn);
      headless::PushKeyDown(window, 'A');
      headless::ClickAt(window, 20, 20);
      headless::PushCloseRequest(window);
    }
    // A click gave the owner the keyboard: the box takes it straight back, and answers keys.
    headless::PushKeyDown(box.window, 'N');
  });
  // The default is Yes and the hook's last key is N, so kNo also shows that no Return meant for
  // the other windows reached the box.
  const int answer = WMessageBox(&owner_, "Text", "Title", WMessageButtons::YesNo,
                                 WMessageIcon::Question, 0, WMessageModality::Task);
  headless::OnMessageBox(nullptr);
  EXPECT_EQ(answer, kNo);
  EXPECT_EQ(ownerKeys_, 0);
  EXPECT_EQ(ownerClicks_, 0);
  EXPECT_EQ(ownerCloses_, 0);
  EXPECT_EQ(toolClicks_, 0) << "the owner's other owned windows are shut out as well";
  EXPECT_TRUE(owner_.IsValid());
  EXPECT_TRUE(tool_.IsValid());

  // Afterwards both take input again.
  headless::PushKeyDown(Handle(owner_), 'A');
  PumpPending();
  // Exactly 1: the keys pushed while the box was up were dropped, not kept back and delivered now.
  EXPECT_EQ(ownerKeys_, 1);
}

TEST_F(ModalBoxTest, TheWindowThatHadTheKeyboardGetsItBack) {
  // The box is owned by owner_ in both rounds, so the second one shows that the keyboard returns
  // to the window that had it, not simply to the box's owner.
  for (WForm* before : {&owner_, &tool_}) {
    headless::FocusWindow(Handle(*before));
    PumpPending();
    ASSERT_TRUE(before->IsActive());
    // Stays 0 if the hook never runs, which the check after the box would catch.
    int focusDuringBox = 0;
    headless::OnMessageBox([&](const headless::MessageBoxRecord& box) { focusDuringBox = box.window; });
    WMessageBox(&owner_, "Text", "Title", WMessageButtons::Ok, WMessageIcon::None, 0,
                WMessageModality::Task);
    headless::OnMessageBox(nullptr);
    PumpPending();
    EXPECT_NE(focusDuringBox, 0);
    EXPECT_EQ(headless::FocusedWindow(), Handle(*before));
    EXPECT_TRUE(before->IsActive());
    EXPECT_TRUE(owner_.IsEnabled());
    EXPECT_TRUE(tool_.IsEnabled());
  }
}

TEST_F(ModalBoxTest, TheBoxIsCentredOverItsOwnerOrTheDisplayAndOwnedByAShownOwnerOnly) {
  WMessageBox(&owner_, "Text", "Title", WMessageButtons::Ok, WMessageIcon::None, 0,
              WMessageModality::Task);
  const headless::WindowRecord* box = headless::Window(headless::MessageBoxes().back().window);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->modal);
  EXPECT_EQ(box->owner, Handle(owner_));
  EXPECT_FALSE(box->minimizeBox);
  EXPECT_FALSE(box->maximizeBox);
  EXPECT_FALSE(box->sizingBorder);
  // The owner's rectangle is an outer one, so the box's frame is added to its client size before
  // centring. A box 200 wide overall would stand at 300 + 285 / 2 = 442, the half pixel dropped.
  const int outerWidth = box->clientWidth + kNonClientWidth;
  const int outerHeight = box->clientHeight + kNonClientHeight;
  EXPECT_EQ(box->outerX, 300 + (485 - outerWidth) / 2);
  EXPECT_EQ(box->outerY, 200 + (665 - outerHeight) / 2);

  WForm hidden;
  WFormStyle style = PlainStyle();
  style.visible = false;
  ASSERT_TRUE(hidden.Create(nullptr, WRect{10, 10, 100, 100}, "Hidden", style));
  WMessageBox(&hidden, "Text", "Title", WMessageButtons::Ok, WMessageIcon::None, 0,
              WMessageModality::Task);
  const headless::WindowRecord* alone = headless::Window(headless::MessageBoxes().back().window);
  EXPECT_EQ(alone->owner, 0) << "a hidden owner owns no box";
  const int width = alone->clientWidth + kNonClientWidth;
  const int height = alone->clientHeight + kNonClientHeight;
  EXPECT_EQ(alone->outerX, (1920 - width) / 2) << "centred on the display";
  EXPECT_EQ(alone->outerY, (1080 - height) / 2);
}

TEST_F(ModalBoxTest, ItsOwnLoopDeliversTimerExpiriesAndPostedMessages) {
  WTimer timer;
  int expiries = 0;
  timer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                             ++expiries;
                             // Each start gives one expiry, so the handler starts the timer again
                             // until the third: expiries at 10, 20 and 30 ms, all before the
                             // answer at 50.
                             if (expiries < 3) timer.Start(10, 1);
                             return false;
                           }}});
  timer.Start(10, 1);
  bool posted = false;
  // Nothing pumps messages between here and the box, so its own loop has to run this one.
  WPostMessage([&] { posted = true; });
  // The user answers after 50 ms.
  WTimer answer;
  answer.AddEventHandlers({{WEventID::Timer, [&](WObject&, WEventData&) {
                              // The box's handle is not known here; the key goes to whichever
                              // window has the keyboard, which is the box while it shows.
                              headless::PushKeyDown(headless::kFocusedWindow, vk::kReturn);
                              return false;
                            }}});
  answer.Start(50, 1);
  WMessageBox(&owner_, "Text", "Title", WMessageButtons::Ok, WMessageIcon::None, 0,
              WMessageModality::Task);
  EXPECT_EQ(expiries, 3);
  EXPECT_EQ(headless::ClockMicros(), 50'000);
  EXPECT_TRUE(posted);
}

TEST_F(ModalBoxTest, ABoxThatCannotBeShownSaysSoAndAnswersItsDefaultButton) {
  headless::FailMessageBoxes("no display to show it on");
  testing::internal::CaptureStderr();
  // The default is button 1, so the expected No differs from what falling back to the first button
  // would give.
  const int answer = WMessageBox(&owner_, WString::FromUtf8("本当に終了しますか？"),
                                 WString::FromUtf8("確認"), WMessageButtons::YesNo,
                                 WMessageIcon::Question, 1, WMessageModality::Task);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, kNo);
  EXPECT_NE(said.find("本当に終了しますか？"), std::string::npos) << said;
  EXPECT_NE(said.find("確認"), std::string::npos) << said;
  EXPECT_NE(said.find("no display to show it on"), std::string::npos) << said;
  EXPECT_NE(said.find("answers No"), std::string::npos) << said;
  // The owner must not stay disabled when the box meant to release it never appeared.
  EXPECT_TRUE(owner_.IsEnabled());
}

}  // namespace
