// Message boxes: the button sets, the default button, and what Return, Esc and the close box
// answer, decided in portable code and shown by the headless backend as SDL's box would take them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/WMessageBox.h"
#include "tests/support/platform_support.h"

namespace {

using namespace message_button;

struct KeyCase {
  const char* name;
  WMessageButtons buttons;
  int defaultButton;
  WMessageBoxKey key;
  int answer;  // 0: the box ignores the key
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

constexpr WMessageBoxKey kReturn = WMessageBoxKey::Return, kEsc = WMessageBoxKey::Escape,
                         kClose = WMessageBoxKey::CloseBox;

const KeyCase kKeyCases[] = {
    {"Ok_Return", WMessageButtons::Ok, 0, kReturn, kOk},
    {"Ok_Esc", WMessageButtons::Ok, 0, kEsc, kOk},
    {"Ok_Close", WMessageButtons::Ok, 0, kClose, kOk},
    {"OkCancel_Return", WMessageButtons::OkCancel, 0, kReturn, kOk},
    {"OkCancel_ReturnOnTheSecond", WMessageButtons::OkCancel, 1, kReturn, kCancel},
    {"OkCancel_Esc", WMessageButtons::OkCancel, 0, kEsc, kCancel},
    {"OkCancel_Close", WMessageButtons::OkCancel, 0, kClose, kCancel},
    {"AbortRetryIgnore_Return", WMessageButtons::AbortRetryIgnore, 0, kReturn, kAbort},
    {"AbortRetryIgnore_ReturnOnTheThird", WMessageButtons::AbortRetryIgnore, 2, kReturn, kIgnore},
    {"AbortRetryIgnore_Esc", WMessageButtons::AbortRetryIgnore, 0, kEsc, 0},
    {"AbortRetryIgnore_Close", WMessageButtons::AbortRetryIgnore, 0, kClose, 0},
    {"YesNoCancel_Return", WMessageButtons::YesNoCancel, 0, kReturn, kYes},
    {"YesNoCancel_ReturnWithAFourthDefault", WMessageButtons::YesNoCancel, 3, kReturn, kYes},
    {"YesNoCancel_Esc", WMessageButtons::YesNoCancel, 0, kEsc, kCancel},
    {"YesNoCancel_Close", WMessageButtons::YesNoCancel, 0, kClose, kCancel},
    {"YesNo_Return", WMessageButtons::YesNo, 0, kReturn, kYes},
    {"YesNo_ReturnOnTheSecond", WMessageButtons::YesNo, 1, kReturn, kNo},
    {"YesNo_ReturnWithANegativeDefault", WMessageButtons::YesNo, -1, kReturn, kYes},
    {"YesNo_Esc", WMessageButtons::YesNo, 0, kEsc, 0},
    {"YesNo_Close", WMessageButtons::YesNo, 1, kClose, 0},
    {"RetryCancel_Return", WMessageButtons::RetryCancel, 0, kReturn, kRetry},
    {"RetryCancel_Esc", WMessageButtons::RetryCancel, 0, kEsc, kCancel},
    {"RetryCancel_Close", WMessageButtons::RetryCancel, 0, kClose, kCancel},
};

class MessageBoxKeys : public PlatformTest, public testing::WithParamInterface<KeyCase> {};

int Show(const KeyCase& c) {
  return WMessageBox(nullptr, WString::FromUtf8("本文"), "Title", c.buttons, WMessageIcon::Question,
                     c.defaultButton, WMessageModality::Task);
}

// The rule itself, then the box on the backend: a key the box takes answers at once; an ignored
// Esc leaves the box waiting for the next input; an ignored close box shows the box again.
TEST_P(MessageBoxKeys, AnswerAsTheWindowSystemOfTheGameDoes) {
  const KeyCase& c = GetParam();
  const WMessageBoxRules rules = WMessageBoxRulesFor(c.buttons, c.defaultButton);
  EXPECT_EQ(WMessageBoxAnswer(rules, c.key), c.answer);

  headless::QueueMessageBoxKey(c.key);
  if (c.answer != 0) {
    EXPECT_EQ(Show(c), c.answer);
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    return;
  }
  headless::QueueMessageBoxAnswer(rules.buttons.back().id);
  EXPECT_EQ(Show(c), rules.buttons.back().id) << "the box stays until a button answers it";
  EXPECT_EQ(headless::MessageBoxes().size(), c.key == kClose ? 2u : 1u)
      << "closed by its close box, the box is shown again";
}

INSTANTIATE_TEST_SUITE_P(EveryButtonSet, MessageBoxKeys, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using MessageBoxTest = PlatformTest;

TEST_F(MessageBoxTest, TheBackendIsGivenTheLabelsTheReturnButtonAndTheEscButton) {
  WMessageBox(nullptr, "Text", "Title", WMessageButtons::YesNoCancel, WMessageIcon::Exclamation, 1,
              WMessageModality::Task);
  WMessageBox(nullptr, "Text", "Title", WMessageButtons::YesNo, WMessageIcon::Question, 0,
              WMessageModality::Task);
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  const headless::MessageBoxRecord& first = headless::MessageBoxes()[0];
  EXPECT_EQ(first.labels, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  EXPECT_EQ(first.buttons, WMessageButtons::YesNoCancel);
  EXPECT_EQ(first.defaultButton, 1);
  EXPECT_EQ(first.escapeButton, kCancel);
  EXPECT_EQ(first.icon, WMessageIcon::Exclamation);
  const headless::MessageBoxRecord& second = headless::MessageBoxes()[1];
  EXPECT_EQ(second.labels, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(second.escapeButton, 0) << "Esc does nothing on a Yes/No box";
}

TEST_F(MessageBoxTest, ABoxThatCannotBeShownSaysSoAndAnswersItsDefaultButton) {
  headless::FailMessageBoxes("no display to show it on");
  testing::internal::CaptureStderr();
  const int answer = WMessageBox(nullptr, WString::FromUtf8("本当に終了しますか？"),
                                 WString::FromUtf8("確認"), WMessageButtons::YesNo,
                                 WMessageIcon::Question, 1, WMessageModality::Task);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, kNo);
  EXPECT_NE(said.find("本当に終了しますか？"), std::string::npos) << said;
  EXPECT_NE(said.find("確認"), std::string::npos) << said;
  EXPECT_NE(said.find("no display to show it on"), std::string::npos) << said;
  EXPECT_NE(said.find("answers No"), std::string::npos) << said;
}

TEST_F(MessageBoxTest, AnswersOutsideTheButtonNumbersCountAsOther) {
  for (const int raw : {10, 11, -7, 1000}) {
    headless::QueueMessageBoxAnswer(raw);
    EXPECT_EQ(WMessageBox(nullptr, "T", "C", WMessageButtons::Ok, WMessageIcon::None, 0,
                          WMessageModality::Task),
              kOther)
        << raw;
  }
}

}  // namespace
