// Game controllers through the platform, from the backend's events (injected on the headless
// backend) to the forms: the left stick's dead zone and hysteresis, several controllers as one
// pad, a controller pulled out, the form that hears a button, the dialog keys of a form that does
// not take its buttons, and the rumble.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/WCommandButton.h"
#include "platform/windows/WControllers.h"
#include "platform/windows/WTextBox.h"
#include "platform/windows/internal/window_registry.h"
#include "tests/support/platform_support.h"

namespace {

using Button = WControllerButton;
using Axis = WControllerAxis;

// A form that takes the buttons it hears, noting each as "+name" going down and "-name" going up.
class ListeningForm {
 public:
  explicit ListeningForm(int x = 0) {
    WFormStyle style;
    EXPECT_TRUE(form.Create(nullptr, WRect{x, 0, 205, 145}, "pad", style));
    form.AddEventHandlers({
        {WEventID::ControllerDown, [this](WObject&, WEventData& e) { return Note('+', e); }},
        {WEventID::ControllerUp, [this](WObject&, WEventData& e) { return Note('-', e); }},
        {WEventID::LostFocus,
         [this](WObject&, WEventData&) {
           heard.push_back("lost focus");
           return false;
         }},
    });
  }
  int Handle() const { return WWindowRegistry::HandleOf(&form); }
  // The buttons down as this form heard them.
  std::set<Button> Held() const { return held; }
  std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

  WForm form;
  std::vector<std::string> heard;
  std::set<Button> held;

 private:
  bool Note(char sign, const WEventData& event) {
    static const char* const kNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "LStick",
                                         "RStick", "LShoulder", "RShoulder", "Up", "Down", "Left",
                                         "Right"};
    heard.push_back(sign + std::string(kNames[static_cast<int>(event.controllerButton)]));
    if (sign == '+') {
      EXPECT_TRUE(held.insert(event.controllerButton).second) << "down twice: " << heard.back();
    } else {
      EXPECT_EQ(held.erase(event.controllerButton), 1u) << "up without down: " << heard.back();
    }
    return true;
  }
};

class ControllersTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    pad_.emplace();
    PumpPending();
    ASSERT_TRUE(pad_->form.IsActive());
  }
  static void Press(int device, Button button, bool down) {
    headless::PushControllerButton(device, button, down);
    PumpPending();
  }
  static void Tilt(int device, Axis axis, int value) {
    headless::PushControllerAxis(device, axis, value);
    PumpPending();
  }
  static void Plug(int device, bool rumble = true) {
    headless::PushControllerAdded(device, rumble);
    PumpPending();
  }
  static void Pull(int device) {
    headless::PushControllerRemoved(device);
    PumpPending();
  }

  std::optional<ListeningForm> pad_;  // made after the platform's reset
};

struct StickStep {
  Axis axis;
  int value;
  std::set<Button> held;  // after the step
};

// One stick through a row of positions: a direction goes down at half of the travel and up under
// three eighths of it, each axis on its own.
TEST_F(ControllersTest, TheLeftStickPressesTheDpadPastHalfItsTravelAndLetsGoUnderThreeEighths) {
  const StickStep steps[] = {
      {Axis::LeftX, 16383, {}},
      {Axis::LeftX, 16384, {Button::DpadRight}},
      {Axis::LeftX, 12288, {Button::DpadRight}},  // the hysteresis holds it
      {Axis::LeftX, 12287, {}},
      {Axis::LeftX, 16000, {}},                   // climbing back, not yet half
      {Axis::LeftX, -16383, {}},
      {Axis::LeftX, -16384, {Button::DpadLeft}},
      {Axis::LeftX, -12288, {Button::DpadLeft}},
      {Axis::LeftX, -12287, {}},
      {Axis::LeftX, -32768, {Button::DpadLeft}},
      {Axis::LeftX, 32767, {Button::DpadRight}},  // straight across: one up, the other down
      {Axis::LeftY, -23170, {Button::DpadRight, Button::DpadUp}},  // a diagonal gives both
      {Axis::LeftY, 23170, {Button::DpadRight, Button::DpadDown}},
      {Axis::RightX, -32768, {Button::DpadRight, Button::DpadDown}},  // the right stick: nothing
      {Axis::LeftTrigger, 32767, {Button::DpadRight, Button::DpadDown}},
      {Axis::LeftY, 0, {Button::DpadRight}},
      {Axis::LeftX, 0, {}},
  };
  Plug(3);
  for (const StickStep& step : steps) {
    Tilt(3, step.axis, step.value);
    EXPECT_EQ(pad_->Held(), step.held) << "axis " << static_cast<int>(step.axis) << " at " << step.value;
  }
}

TEST_F(ControllersTest, SeveralControllersAreOnePadAndTheStickAndDpadOneDirection) {
  Plug(1);
  Plug(2);
  EXPECT_EQ(WControllerCount(), 2);
  Press(1, Button::A, true);
  Press(2, Button::A, true);
  Press(1, Button::A, false);
  EXPECT_EQ(pad_->TakeHeard(), (std::vector<std::string>{"+A"}));
  Press(2, Button::A, false);
  EXPECT_EQ(pad_->TakeHeard(), (std::vector<std::string>{"-A"}));

  Press(1, Button::DpadRight, true);
  Tilt(2, Axis::LeftX, 30000);
  Tilt(1, Axis::LeftX, 30000);
  Press(1, Button::DpadRight, false);
  Tilt(2, Axis::LeftX, 0);
  EXPECT_EQ(pad_->TakeHeard(), (std::vector<std::string>{"+Right"}));
  Tilt(1, Axis::LeftX, 0);
  EXPECT_EQ(pad_->TakeHeard(), (std::vector<std::string>{"-Right"}));
}

TEST_F(ControllersTest, APulledOutControllerLetsGoOfWhatItHeldAtOnceAndIsHeardNoMore) {
  Plug(1);
  Plug(2);
  Press(1, Button::DpadUp, true);
  Tilt(1, Axis::LeftX, -32768);
  Press(1, Button::A, true);
  Press(2, Button::A, true);
  pad_->TakeHeard();
  Pull(1);
  EXPECT_EQ(pad_->Held(), (std::set<Button>{Button::A}));  // the other still holds A
  EXPECT_EQ(WControllerCount(), 1);
  Press(1, Button::Start, true);  // from a controller no longer there
  Press(7, Button::Start, true);  // from one never announced
  Tilt(7, Axis::LeftY, 32767);
  EXPECT_EQ(pad_->Held(), (std::set<Button>{Button::A}));
  Pull(2);
  EXPECT_TRUE(pad_->Held().empty());
  EXPECT_EQ(WControllerCount(), 0);
}

// Buttons follow the keyboard: down to the form that has it, up to the form that heard them go
// down, and, when the keyboard moves, up for that form before it hears it has lost it.
TEST_F(ControllersTest, AButtonGoesToTheFormWithTheKeyboardAndGoesUpThereWhenTheKeyboardMoves) {
  ListeningForm other(300);
  PumpPending();
  ASSERT_TRUE(other.form.IsActive());
  pad_->TakeHeard();
  Plug(1);
  Press(1, Button::B, true);
  headless::FocusWindow(pad_->Handle());
  PumpPending();
  EXPECT_EQ(other.TakeHeard(), (std::vector<std::string>{"+B", "-B", "lost focus"}));
  Press(1, Button::B, false);  // already let go for the form it went to
  Press(1, Button::X, true);
  EXPECT_TRUE(other.TakeHeard().empty());
  EXPECT_EQ(pad_->TakeHeard(), (std::vector<std::string>{"+X"}));
  // A form gone with a button held hears no more of it.
  pad_->form.Destroy();
  Press(1, Button::X, false);
  EXPECT_TRUE(pad_->TakeHeard().empty());
}

// A form that leaves its buttons to the platform, with three buttons and a text box, the middle
// button its default: the buttons are dialog keys.
class DialogKeysTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    WFormStyle style;
    ASSERT_TRUE(form_.Create(nullptr, WRect{0, 0, 305, 145}, "dialog", style));
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(buttons_[i].Create(form_));
      buttons_[i].SetLeft(10 + 90 * i);
      buttons_[i].SetTop(80);
      buttons_[i].SetWidth(80);
      buttons_[i].SetHeight(24);
      buttons_[i].AddEventHandlers({{WEventID::Click, [this, i](WObject&, WEventData&) {
                                       clicks_.push_back(i);
                                       return false;
                                     }}});
    }
    ASSERT_TRUE(box_.Create(form_));
    box_.SetLeft(10);
    box_.SetTop(10);
    box_.SetWidth(200);
    box_.SetHeight(24);
    form_.SetDefaultButton(&buttons_[1]);
    PumpPending();
    headless::PushControllerAdded(1);
    PumpPending();
    ASSERT_TRUE(buttons_[0].HasFocus());
  }
  static void Tap(Button button) {
    headless::PushControllerButton(1, button, true);
    headless::PushControllerButton(1, button, false);
    PumpPending();
  }
  int Focused() const {
    for (int i = 0; i < 3; ++i) {
      if (buttons_[i].HasFocus()) return i;
    }
    return box_.HasFocus() ? 3 : -1;
  }

  WForm form_;
  WCommandButton buttons_[3];
  WTextBox box_;
  std::vector<int> clicks_;
};

TEST_F(DialogKeysTest, TheDpadMovesTheFocusAPressesTheFocusedButtonAndStartTheDefault) {
  struct Step {
    Button button;
    int focused;              // after it: a button's number, 3 the text box
    std::vector<int> clicks;  // so far
  };
  const Step steps[] = {
      {Button::DpadRight, 1, {}},     {Button::DpadDown, 2, {}},     {Button::A, 2, {2}},
      {Button::DpadLeft, 1, {2}},     {Button::Start, 1, {2, 1}},    {Button::DpadUp, 0, {2, 1}},
      {Button::Start, 0, {2, 1, 0}},  // Return: the focused button
      {Button::B, 0, {2, 1, 0}},      {Button::Back, 0, {2, 1, 0}},  {Button::X, 0, {2, 1, 0}},
      {Button::DpadLeft, 3, {2, 1, 0}},                               // round to the text box
      {Button::A, 3, {2, 1, 0, 1}},   // on no button, A presses the default one
      {Button::Start, 3, {2, 1, 0, 1, 1}},
  };
  for (const Step& step : steps) {
    Tap(step.button);
    EXPECT_EQ(Focused(), step.focused) << "after button " << static_cast<int>(step.button);
    EXPECT_EQ(clicks_, step.clicks) << "after button " << static_cast<int>(step.button);
  }
}

TEST_F(ControllersTest, ARumbleGoesToEveryControllerWithMotors) {
  WRumbleControllers(0x1000, 0x2000, 300);  // none plugged in: nothing
  Plug(4);
  Plug(5, false);
  Plug(6);
  Pull(6);
  WRumbleControllers(0xC000, 0x4000, 250);
  EXPECT_EQ(headless::Rumbles(),
            (std::deque<headless::RumbleRecord>{{4, 0xC000, 0x4000, 250}}));
}

}  // namespace
