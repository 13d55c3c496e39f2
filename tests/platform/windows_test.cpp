// The window contract on the headless backend: events that name their window, the keyboard focus,
// owners, mouse presses, typed text and text input switched with the focus, and the tests' view of
// the live windows and their controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WMessageLoop.h"
#include "platform/windows/WCommandButton.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WLabel.h"
#include "platform/windows/WTextBox.h"
#include "platform/windows/WWindow.h"
#include "platform/windows/internal/window_registry.h"
#include "tests/support/platform_support.h"

namespace {

// Every event an object raises, as short words, in order.
struct Log {
  std::vector<std::string> lines;
  void Watch(WObject& object, const std::string& name) {
    auto add = [this, name](WEventID id, std::string what, bool withKey = false, bool withPoint = false) {
      return WEventEntry{id, [this, name, what, withKey, withPoint](WObject&, WEventData& event) {
                           std::string line = name + " " + what;
                           if (withKey) line += " " + std::to_string(event.key);
                           if (withKey && (event.modifiers & kModifierShift)) line += "+shift";
                           if (withPoint) line += " " + std::to_string(event.x) + "," + std::to_string(event.y);
                           lines.push_back(line);
                           return false;
                         }};
    };
    object.AddEventHandlers({add(WEventID::KeyDown, "down", true), add(WEventID::KeyUp, "up", true),
                             add(WEventID::MouseDown, "press", false, true),
                             add(WEventID::MouseUp, "release", false, true),
                             add(WEventID::GotFocus, "focus"), add(WEventID::LostFocus, "blur"),
                             add(WEventID::Destroy, "destroy"), add(WEventID::Click, "click")});
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

WFormStyle PlainStyle() {
  WFormStyle style;
  style.sizingBorder = false;
  style.minimizeBox = style.maximizeBox = false;
  return style;
}

int HandleOf(const WWindow& window) { return WWindowRegistry::HandleOf(&window); }

class WindowsTest : public PlatformTest {
 protected:
  // A main window A and a second window B owned by it, both shown; B has the focus when asked.
  void MakeWindows(bool ownedByA = true) {
    a_ = std::make_unique<WForm>();
    ASSERT_TRUE(a_->Create(nullptr, WRect{100, 50, 200, 150}, "A", PlainStyle()));
    b_ = std::make_unique<WForm>();
    ASSERT_TRUE(b_->Create(ownedByA ? a_.get() : nullptr, WRect{170, 120, 160, 110}, "B", PlainStyle()));
    a_handle_ = HandleOf(*a_);
    b_handle_ = HandleOf(*b_);
    ASSERT_NE(a_handle_, 0);
    ASSERT_NE(b_handle_, 0);
    log_.Watch(*a_, "A");
    log_.Watch(*b_, "B");
  }

  std::unique_ptr<WForm> a_, b_;
  int a_handle_ = 0, b_handle_ = 0;
  Log log_;
};

TEST_F(WindowsTest, EachEventReachesTheWindowItNames) {
  MakeWindows(false);
  PumpPending();
  log_.Take();
  headless::PushKeyDown(a_handle_, 37);
  headless::PushKeyDown(b_handle_, 39);
  headless::PushKeyUp(b_handle_, 39);
  headless::PushMouseDown(b_handle_, 7, 9, headless::MouseButton::Right);
  headless::PushMouseUp(b_handle_, 8, 10, headless::MouseButton::Right);
  headless::PushKeyDown(40);  // the main window's helper: the first window still alive
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"A down 37", "B down 39", "B up 39", "B press 7,9",
                                                   "B release 8,10", "A down 40"}));

  headless::PushCloseRequest(b_handle_);
  PumpPending();
  EXPECT_FALSE(b_->IsValid());
  EXPECT_TRUE(a_->IsValid());
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"B destroy"}));
  headless::PushKeyDown(b_handle_, 13);  // a window gone: dropped
  PumpPending();
  EXPECT_TRUE(log_.Take().empty());
}

TEST_F(WindowsTest, TheFocusFollowsTheShownWindowAndTheHeldKeysAreReleasedFirst) {
  a_ = std::make_unique<WForm>();
  ASSERT_TRUE(a_->Create(nullptr, WRect{100, 50, 200, 150}, "A", PlainStyle()));
  a_handle_ = HandleOf(*a_);
  log_.Watch(*a_, "A");
  EXPECT_EQ(headless::FocusedWindow(), a_handle_) << "a window shown takes the focus";
  EXPECT_FALSE(a_->IsActive()) << "a form learns of it from the event";
  PumpPending();
  EXPECT_TRUE(a_->IsActive());
  headless::PushKeyDown(a_handle_, 38);
  headless::PushKeyDown(a_handle_, 90);
  headless::PushKeyUp(a_handle_, 90);
  PumpPending();
  log_.Take();

  b_ = std::make_unique<WForm>();
  ASSERT_TRUE(b_->Create(a_.get(), WRect{170, 120, 160, 110}, "B", PlainStyle()));
  b_handle_ = HandleOf(*b_);
  log_.Watch(*b_, "B");
  EXPECT_EQ(headless::FocusedWindow(), b_handle_);
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"A up 38", "A blur", "B focus"}))
      << "the key still down goes up in the window that had it";
  EXPECT_FALSE(a_->IsActive());
  EXPECT_TRUE(b_->IsActive());

  // The user clicks into A: the focus moves before the press arrives.
  headless::PushMouseDown(a_handle_, 3, 4, headless::MouseButton::Right);
  headless::PushMouseUp(a_handle_, 3, 4, headless::MouseButton::Right);
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"B blur", "A focus", "A press 3,4", "A release 3,4"}));
}

TEST_F(WindowsTest, AnOwnedWindowIsRecordedGoesWithItsOwnerAndGivesTheFocusBack) {
  MakeWindows();
  const headless::WindowRecord& b = *headless::Window(b_handle_);
  EXPECT_EQ(b.owner, a_handle_);
  EXPECT_EQ(headless::Window(a_handle_)->owner, 0);
  EXPECT_FALSE(b.sizingBorder);
  EXPECT_FALSE(b.minimizeBox);
  EXPECT_FALSE(b.maximizeBox);
  EXPECT_TRUE(b.closeBox);
  PumpPending();
  log_.Take();

  // Closed while it has the focus, the owned window hands it back to its owner.
  headless::PushCloseRequest(b_handle_);
  PumpPending();
  EXPECT_FALSE(b.alive);
  EXPECT_EQ(headless::FocusedWindow(), a_handle_);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"B destroy", "A focus"}));

  // Destroying an owner destroys what it owns first.
  auto c = std::make_unique<WForm>();
  ASSERT_TRUE(c->Create(a_.get(), WRect{0, 0, 50, 50}, "C", PlainStyle()));
  log_.Watch(*c, "C");
  PumpPending();
  log_.Take();
  a_->Destroy();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"C destroy", "A destroy"}));
  EXPECT_FALSE(c->IsValid());
  EXPECT_EQ(headless::LiveWindows().size(), 0u);
}

// A form with a label, a text box and a button, for the control cases.
class FormWithControls : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    MakeWindows();
    label_.Create(*b_);
    label_.SetName("label_1");
    label_.SetText("Name");
    label_.FitToText();
    box_.Create(*b_);
    box_.SetName("textb_1");
    box_.SetLeft(10);
    box_.SetTop(20);
    box_.SetWidth(80);
    box_.SetHeight(18);
    button_.Create(*b_);
    button_.SetName("cb_1");
    button_.SetText(" OK ");
    button_.FitToText();
    button_.SetLeft(30);
    button_.SetTop(50);
    b_->SetDefaultButton(&button_);
    log_.Watch(button_, "OK");
    PumpPending();
    log_.Take();
  }

  WLabel label_;
  WTextBox box_;
  WCommandButton button_;
};

TEST_F(FormWithControls, TestsListTheLiveWindowsAndReadTheControls) {
  std::vector<int> live;
  for (const headless::WindowRecord* record : headless::LiveWindows()) live.push_back(record->handle);
  EXPECT_EQ(live, (std::vector<int>{a_handle_, b_handle_}));

  const std::vector<headless::ControlRecord> controls = headless::Controls(b_handle_);
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0].kind, WControlKind::Label);
  EXPECT_EQ(controls[0].name, "label_1");
  EXPECT_EQ(controls[0].textUtf8, "Name");
  EXPECT_EQ(controls[1].kind, WControlKind::TextBox);
  EXPECT_EQ(controls[1].rect, (WRect{10, 20, 80, 18}));
  EXPECT_TRUE(controls[1].focused) << "gaining the keyboard, the form focuses its first stop";
  EXPECT_EQ(controls[2].kind, WControlKind::CommandButton);
  EXPECT_EQ(controls[2].textUtf8, " OK ");
  EXPECT_FALSE(controls[2].focused);
  EXPECT_TRUE(headless::Controls(a_handle_).empty());
  EXPECT_TRUE(headless::Controls(999).empty());
}

TEST_F(FormWithControls, ButtonsArePressedByAClickByNameOrTextOrPointAndByTheirKeys) {
  ASSERT_TRUE(headless::ClickControl(b_handle_, "cb_1"));
  PumpPending();
  ASSERT_TRUE(headless::ClickControl(b_handle_, " OK "));
  PumpPending();
  EXPECT_FALSE(headless::ClickControl(b_handle_, "no such control"));
  const WRect r = button_.GetRect();
  headless::ClickAt(b_handle_, r.x, r.y);                       // its top-left pixel
  headless::ClickAt(b_handle_, r.x + r.w, r.y + r.h / 2);       // one past its right edge: the form's
  PumpPending();
  const std::string beside = std::to_string(r.x + r.w) + "," + std::to_string(r.y + r.h / 2);
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OK focus", "OK click", "OK click", "OK click",
                                                   "B press " + beside, "B release " + beside}));
  EXPECT_TRUE(button_.HasFocus()) << "a click focuses the button";

  // Pressed on the button and let go beside it: no click.
  headless::PushMouseDown(b_handle_, r.x + 2, r.y + 2);
  PumpPending();
  EXPECT_TRUE(button_.IsPressed());
  headless::PushMouseUp(b_handle_, r.x + r.w + 5, r.y + 2);
  PumpPending();
  EXPECT_FALSE(button_.IsPressed());
  EXPECT_TRUE(log_.Take().empty());

  // Return and Space on the focused button press it.
  headless::PushKeyDown(b_handle_, vk::kReturn);
  headless::PushKeyDown(b_handle_, vk::kSpace);
  headless::PushKeyDown(b_handle_, 'X');
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OK down 13", "OK click", "OK down 32", "OK click",
                                                   "OK down 88"}));
}

TEST_F(FormWithControls, TabMovesTheFocusAndReturnInTheBoxPressesTheDefaultButton) {
  ASSERT_TRUE(box_.HasFocus());
  headless::PushKeyDown(b_handle_, vk::kReturn);
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OK click"}));
  headless::PushKeyDown(b_handle_, vk::kTab);
  PumpPending();
  EXPECT_TRUE(button_.HasFocus());
  headless::PushKeyDown(b_handle_, vk::kTab);
  PumpPending();
  EXPECT_TRUE(box_.HasFocus()) << "past the last stop, the first";
  headless::SetModifiers(WModifierState{.shift = true});
  headless::PushKeyDown(b_handle_, vk::kTab);
  PumpPending();
  EXPECT_TRUE(button_.HasFocus()) << "Shift+Tab goes back";
}

TEST_F(FormWithControls, TextInputIsOnOnlyWhileTheFocusedBoxHasTheKeyboard) {
  const headless::WindowRecord& b = *headless::Window(b_handle_);
  ASSERT_TRUE(box_.HasFocus());
  EXPECT_TRUE(b.textInput);
  EXPECT_EQ(b.textInputCaret.x, box_.GetLeft() + 2) << "the candidates go where the caret is";
  headless::PushText(b_handle_, "ab");
  PumpPending();
  EXPECT_EQ(box_.GetText(), WString("ab"));

  button_.SetFocus();
  EXPECT_FALSE(b.textInput) << "a button takes no text";
  headless::PushText(b_handle_, "cd");
  PumpPending();
  EXPECT_EQ(box_.GetText(), WString("ab")) << "text while input is off never arrives";

  box_.SetFocus();
  EXPECT_TRUE(b.textInput);
  headless::FocusWindow(a_handle_);
  PumpPending();
  EXPECT_FALSE(b.textInput) << "the window lost the keyboard";
  EXPECT_TRUE(box_.HasFocus()) << "its focused control stays for when it comes back";
  headless::FocusWindow(b_handle_);
  PumpPending();
  EXPECT_TRUE(b.textInput);

  box_.Destroy();
  EXPECT_FALSE(b.textInput) << "the focused box destroyed";
  EXPECT_EQ(b_->FocusedControl(), nullptr);
}

// A mnemonic presses its button from anywhere but a text box, which keeps the plain letters (and
// the arrows) for its text: there it takes Alt.
TEST_F(FormWithControls, AMnemonicPressesItsButtonWithAltInATextBoxWithoutItElsewhere) {
  button_.SetText("&Go");
  ASSERT_TRUE(box_.HasFocus());
  for (const std::uint32_t key : {std::uint32_t{'G'}, vk::kDown, vk::kRight}) {
    headless::PushKeyDown(b_handle_, key);
    headless::PushKeyUp(b_handle_, key);
  }
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{})) << "G is text in the box";
  EXPECT_TRUE(box_.HasFocus()) << "the arrows stay in the box";
  headless::PushKeyDown(b_handle_, 'G', WModifierState{.alt = true});
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OK focus", "OK click"}))
      << "as a click would, the mnemonic focuses the button and presses it";
  headless::SetModifiers({});
  button_.SetFocus();
  log_.Take();
  headless::PushKeyDown(b_handle_, 'G');
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"OK down 71", "OK click"}))
      << "on a button, G alone";
}

// The game's fire key held through the death that opens the high-score window: its repeats, and
// the text they type, are not the user's typing; a new press is, and so are its own repeats.
TEST_F(FormWithControls, AKeyHeldSinceBeforeTheWindowTookTheKeyboardTypesNothing) {
  headless::FocusWindow(a_handle_);
  headless::PushKeyDown(a_handle_, 'Z');
  PumpPending();
  headless::FocusWindow(b_handle_);  // Z still held: the main window hears it go up
  PumpPending();
  log_.Take();
  for (int i = 0; i < 3; ++i) {
    headless::PushKeyRepeat(b_handle_, 'Z');
    headless::PushText(b_handle_, "z");
  }
  headless::PushKeyRepeat(b_handle_, vk::kReturn);  // nor does a held Return press the default
  PumpPending();
  EXPECT_EQ(box_.GetText(), WString(""));
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{})) << "no key reached the window's handlers";

  headless::PushKeyUp(b_handle_, 'Z');
  headless::PushKeyDown(b_handle_, 'Z');
  headless::PushText(b_handle_, "z");
  headless::PushKeyRepeat(b_handle_, 'Z');
  headless::PushText(b_handle_, "z");
  PumpPending();
  EXPECT_EQ(box_.GetText(), WString("zz")) << "a new press types, and so does its repeat";
}

// The caret blinks 530 ms on, 530 ms off while the box shows the focus, and shows from the start
// of its blink again at every key the box takes.
TEST_F(FormWithControls, TheCaretBlinksWhileTheBoxShowsTheFocusAndStaysShownWhileTyping) {
  ASSERT_TRUE(box_.ShowsFocus());
  const std::int64_t start = headless::ClockMicros();
  auto shownAt = [&](std::int64_t ms) {  // everything due up to `ms` dispatched
    while (WProcessNextMessage(start + ms * 1000)) {
    }
    return box_.CaretShown();
  };
  EXPECT_TRUE(shownAt(0));
  EXPECT_TRUE(shownAt(529));
  EXPECT_FALSE(shownAt(530));
  EXPECT_FALSE(shownAt(1059));
  EXPECT_TRUE(shownAt(1060));
  EXPECT_FALSE(shownAt(1590));
  headless::PushText(b_handle_, "a");  // typed in the hidden half: shown at once, for 530 ms
  PumpPending();
  EXPECT_TRUE(box_.CaretShown());
  const auto& pixels = headless::Window(b_handle_)->pixels;
  const std::vector<std::uint32_t> shown = pixels;
  EXPECT_TRUE(shownAt(1590 + 529));
  EXPECT_FALSE(shownAt(1590 + 530));
  EXPECT_NE(pixels, shown) << "the hidden caret is painted away";

  headless::FocusWindow(a_handle_);
  PumpPending();
  EXPECT_FALSE(box_.CaretShown());
  EXPECT_FALSE(RunNextTimer()) << "no blink without the focus: nothing is armed";
}

TEST_F(FormWithControls, TypedTextArrivesInCodePage932AndWhatItCannotHoldIsRefused) {
  // U+1F600 and U+00E9 have no code page 932 form; the rest does.
  headless::PushText(b_handle_, "A\xF0\x9F\x98\x80\xE3\x83\x9F\xC3\xA9\xEF\xBC\xA1");  // A😀ミéＡ
  PumpPending();
  EXPECT_EQ(box_.GetText(), WString::FromUtf8("AミＡ"));
  EXPECT_EQ(box_.GetText().Bytes(), "A\x83\x7E\x82\x60");
}

TEST_F(FormWithControls, AFocusedControlDestroyedOrDeletedIsForgotten) {
  button_.SetFocus();
  auto extra = std::make_unique<WCommandButton>();
  extra->Create(*b_);
  extra->SetFocus();
  b_->SetDefaultButton(extra.get());
  extra.reset();
  log_.Take();
  EXPECT_EQ(b_->FocusedControl(), nullptr);
  EXPECT_EQ(b_->DefaultButton(), nullptr);
  headless::PushKeyDown(b_handle_, vk::kReturn);  // no default button now: the form's own handlers
  PumpPending();
  EXPECT_EQ(log_.Take(), (std::vector<std::string>{"B down 13"}));
}

}  // namespace
