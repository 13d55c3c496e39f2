/*
 * Works out a message box's buttons and answers from its button set, builds a form fitted to its
 * text, and runs a message loop until there is an answer. The form's handlers only record the
 * answer; the loop notices it and destroys the form. A scope object keeps the other enabled forms
 * disabled meanwhile. The order matters: the form is built before it is placed, because placing
 * needs its size, and it is destroyed before the others are enabled again.
 */
#include "platform/windows/WMessageBox.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/WMessageLoop.h"
#include "platform/windows/WCommandButton.h"
#include "platform/windows/WDisplays.h"
#include "platform/windows/WIconControl.h"
#include "platform/windows/WLabel.h"
#include "platform/windows/WWindow.h"
#include "platform/windows/internal/window_registry.h"

namespace {

using namespace message_button;

const std::vector<WMessageBoxButton>& ButtonSet(WMessageButtons buttons) {
  static const WMessageBoxButton kOkButton{kOk, "Ok", "OK"}, kCancelButton{kCancel, "Cancel", "キャンセル"},
      kAbortButton{kAbort, "Abort", "中止(&A)"}, kRetryButton{kRetry, "Retry", "再試行(&R)"},
      kIgnoreButton{kIgnore, "Ignore", "無視(&I)"}, kYesButton{kYes, "Yes", "はい(&Y)"},
      kNoButton{kNo, "No", "いいえ(&N)"};
  // The sets stand in the order of WMessageButtons, whose value is the index. A value past the end
  // gets the OK-only set. Being static, they outlive the reference returned.
  static const std::vector<WMessageBoxButton> kSets[] = {
      {kOkButton},
      {kOkButton, kCancelButton},
      {kAbortButton, kRetryButton, kIgnoreButton},
      {kYesButton, kNoButton, kCancelButton},
      {kYesButton, kNoButton},
      {kRetryButton, kCancelButton},
  };
  const auto index = static_cast<std::size_t>(buttons);
  return index < std::size(kSets) ? kSets[index] : kSets[0];
}

// The display a window is on: the one holding its centre, else the first.
WRect DisplayOf(const WRect& window, const std::vector<WRect>& displays) {
  for (const WRect& display : displays) {
    if (display.Contains(window.x + window.w / 2, window.y + window.h / 2)) return display;
  }
  return displays.empty() ? WRect{0, 0, 0, 0} : displays.front();
}

// The box as a form: its controls, and the answer once a button (or Esc, or the close box)
// has given one.
class MessageBoxForm : public WForm {
 public:
  explicit MessageBoxForm(const WMessageBoxRules& rules) : rules_(rules) {
    AddEventHandlers({{WEventID::Close, [this](WObject&, WEventData&) {
                         if (rules_.escapeAnswer != 0) Answer(rules_.escapeAnswer);
                         return true;  // the box closes itself once answered, below
                       }}});
  }

  bool Build(WWindow* owner, const WString& text, const WString& caption, WMessageIcon icon) {
    WFormStyle style;
    style.visible = false;
    style.sizingBorder = false;
    style.minimizeBox = false;
    style.maximizeBox = false;
    style.topmost = true;
    style.modal = true;
    // Created hidden and without a size, since the size follows from the controls laid out below.
    if (!Create(owner, WRect{0, 0, 0, 0}, caption, style)) return false;
    SetBackColor(WColor(scheme_color::kButtonFace));

    const WIconImage* image = WMessageIconImage(icon);
    int textLeft = kMessageMargin, bodyBottom = kMessageMargin;
    if (image) {
      // Indexed by the icon's value, so the names must keep the order of WMessageIcon.
      static const char* const kIconNames[] = {"", "Information", "Question", "Exclamation", "Stop"};
      icon_.Create(*this);
      icon_.SetName(WString(kIconNames[static_cast<int>(icon)]));
      icon_.SetIcon(*image);
      icon_.FitToText();
      icon_.SetLeft(kMessageMargin);
      icon_.SetTop(kMessageMargin);
      textLeft += icon_.GetWidth() + kMessageMargin;
      bodyBottom += icon_.GetHeight();
    }
    text_.Create(*this);
    text_.SetName(WString("Text"));
    // The wrap width and the text both decide the fitted size, so they are set before fitting.
    text_.SetWrapWidth(kMessageTextWidth);
    text_.SetText(text);
    text_.FitToText();
    text_.SetLeft(textLeft);
    // Beside the icon, a text shorter than it stands in its middle.
    const int textTop = image && text_.GetHeight() < icon_.GetHeight()
                            ? kMessageMargin + (icon_.GetHeight() - text_.GetHeight()) / 2
                            : kMessageMargin;
    text_.SetTop(textTop);
    // The taller of icon and text decides where the body ends. A 32-pixel icon with a 12-pixel
    // text puts the text at 12 + 10 = 22, ending at 34, while the icon ends at 44, which stands.
    bodyBottom = std::max(bodyBottom, textTop + text_.GetHeight());

    const int count = static_cast<int>(rules_.buttons.size());
    int buttonWidth = kMessageButtonWidth;
    for (const WMessageBoxButton& entry : rules_.buttons) {
      auto button = std::make_unique<WCommandButton>();
      button->Create(*this);
      button->SetName(WString(entry.name));
      button->SetText(WString::FromUtf8(entry.label));
      // The widest label sets the width of the whole row, so the buttons can be placed only after
      // this loop has measured each of them.
      buttonWidth = std::max(buttonWidth, button->FittedSize().w);
      const int id = entry.id;
      button->AddEventHandlers({{WEventID::Click, [this, id](WObject&, WEventData&) {
                                   Answer(id);
                                   return true;
                                 }}});
      if (id == rules_.escapeAnswer) SetCancelButton(button.get());
      buttons_.push_back(std::move(button));
    }
    const int rowWidth = count * buttonWidth + (count - 1) * kMessageButtonGap;
    // Two buttons 75 wide make a row of 156, which needs 180 with its margins. A text 100 wide
    // beside a 32-pixel icon needs 56 + 100 + 12 = 168, so the client area is 180 wide and the row
    // starts at 12.
    const int clientWidth =
        std::max(textLeft + text_.GetWidth() + kMessageMargin, rowWidth + 2 * kMessageMargin);
    const int buttonTop = bodyBottom + kMessageMargin + 4;
    int x = (clientWidth - rowWidth) / 2;
    for (auto& button : buttons_) {
      button->SetLeft(x);
      button->SetTop(buttonTop);
      button->SetWidth(buttonWidth);
      button->SetHeight(kMessageButtonHeight);
      x += buttonWidth + kMessageButtonGap;
    }
    // The index is in range because WMessageBoxRulesFor() replaces one outside the set with 0, and
    // no set is empty.
    WCommandButton& first = *buttons_[static_cast<std::size_t>(rules_.defaultIndex)];
    SetDefaultButton(&first);
    first.SetFocus();
    // The layout above is in client coordinates, so the frame's share is added to get the form's
    // own size.
    SetWidth(clientWidth + kNonClientWidth);
    SetHeight(buttonTop + kMessageButtonHeight + kMessageMargin + kNonClientHeight);
    return true;
  }

  // Centred over the owner on the owner's display, or on the first display.
  void Place(const WWindow* owner) {
    const std::vector<WRect> displays = WDisplayBounds();
    // An empty rectangle has its centre at (0, 0), so without an owner the display holding that
    // point is taken, else the first one listed.
    const WRect over = owner ? owner->GetRect() : DisplayOf(WRect{}, displays);
    const WRect display = DisplayOf(over, displays);
    int left = over.x + (over.w - GetWidth()) / 2, top = over.y + (over.h - GetHeight()) / 2;
    if (!display.IsEmpty()) {
      // On a display from 0 to 640 a box 200 wide is held between 0 and 440. The inner maximum
      // keeps the upper bound from falling below the lower, which std::clamp requires; a box wider
      // than the display then starts at its left edge.
      left = std::clamp(left, display.x, std::max(display.x, display.x + display.w - GetWidth()));
      top = std::clamp(top, display.y, std::max(display.y, display.y + display.h - GetHeight()));
    }
    SetLeft(left);
    SetTop(top);
  }

  int Answered() const { return answer_; }

 private:
  void Answer(int id) {
    // The first answer stands. Zero can mean "not answered yet" because the button numbers start
    // at 1.
    if (answer_ == 0) answer_ = id;
  }

  WMessageBoxRules rules_;
  WIconControl icon_;
  WLabel text_;
  // Held by pointer so that a button's address stays the same while the vector grows; the form is
  // given the Cancel button's address before the row is complete.
  std::vector<std::unique_ptr<WCommandButton>> buttons_;
  int answer_ = 0;
};

// Every other form disabled while the box shows, and enabled again after; the form that had the
// keyboard gets it back.
class ModalScope {
 public:
  // The earlier modal form is remembered so that a box opened over another box hands the role back
  // when it closes.
  explicit ModalScope(WForm& box) : previousModal_(WWindowRegistry::Modal()) {
    if (WForm* active = WWindowRegistry::ActiveForm()) {
      active_ = active->LifeToken();
      activeForm_ = active;
    }
    for (WForm* form : WWindowRegistry::All()) {
      // Forms that are already disabled are not recorded, so they stay disabled afterwards. With
      // nested boxes the inner one therefore restores the outer box, and the outer one restores
      // the rest.
      if (form == &box || !form->IsEnabled()) continue;
      form->SetEnabled(false);
      disabled_.emplace_back(form->LifeToken(), form);
    }
    WWindowRegistry::SetModal(&box);
  }
  ~ModalScope() {
    WWindowRegistry::SetModal(previousModal_);
    for (auto& [life, form] : disabled_) {
      // A form may be destroyed while the box's loop delivers messages, so its life token is
      // checked before the plain pointer is used.
      if (!life.expired()) form->SetEnabled(true);
    }
    // Comes after the forms are enabled again, so that the form getting the keyboard back can take
    // it.
    if (activeForm_ && !active_.expired() && activeForm_->IsShown()) activeForm_->Activate();
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  WForm* previousModal_;
  std::vector<std::pair<std::weak_ptr<const void>, WForm*>> disabled_;
  std::weak_ptr<const void> active_;
  WForm* activeForm_ = nullptr;
};

}  // namespace

WMessageBoxRules WMessageBoxRulesFor(WMessageButtons buttons, int defaultButton) {
  WMessageBoxRules rules;
  rules.buttons = ButtonSet(buttons);
  const int count = static_cast<int>(rules.buttons.size());
  // For a Yes/No set the valid numbers are 0 and 1; 2 or -1 selects 0, the Yes button.
  rules.defaultIndex = defaultButton >= 0 && defaultButton < count ? defaultButton : 0;
  for (const WMessageBoxButton& button : rules.buttons) {
    if (button.id == kCancel) rules.escapeAnswer = kCancel;
  }
  // A set with neither Cancel nor a lone OK keeps an escape answer of 0, which the close handler
  // ignores.
  if (count == 1 && rules.buttons[0].id == kOk) rules.escapeAnswer = kOk;
  return rules;
}

int WMessageBox(WWindow* owner, const WString& text, const WString& caption,
                WMessageButtons buttons, WMessageIcon icon, int defaultButton, WMessageModality) {
  const WMessageBoxRules rules = WMessageBoxRulesFor(buttons, defaultButton);
  WWindow* usableOwner = WWindowRegistry::OwnerHandle(owner) ? owner : nullptr;
  MessageBoxForm box(rules);
  if (!box.Build(usableOwner, text, caption, icon)) {
    std::fprintf(stderr, "message box \"%s\": %s\ncannot show the box (%s); it answers %s\n",
                 caption.ToUtf8().c_str(), text.ToUtf8().c_str(), box.CreateError().c_str(),
                 rules.buttons[rules.defaultIndex].name);
    return rules.DefaultAnswer();
  }
  box.Place(usableOwner);
  {
    const ModalScope modal(box);
    box.Show();
    // The answer is tested first, so no further message is waited for once a button has given one.
    // The loop also ends when the form is no longer valid or message processing reports false.
    while (box.Answered() == 0 && box.IsValid() && WProcessNextMessage(-1)) {
    }
    // Destroyed inside the scope, so the box is gone before the other forms are enabled and the
    // earlier one is activated.
    box.Destroy();
  }
  // The answer is a member of the box object and can still be read after its window is destroyed.
  return box.Answered() != 0 ? box.Answered() : rules.DefaultAnswer();
}
