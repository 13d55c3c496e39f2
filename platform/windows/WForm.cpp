// Forms: their native windows, and the routing of the backend's input to their controls.

#include <algorithm>
#include <cstdio>

#include "platform/windows/WCommandButton.h"
#include "platform/windows/WControl.h"
#include "platform/windows/WFormTemplate.h"
#include "platform/windows/WInput.h"
#include "platform/windows/internal/control_lookup.h"
#include "platform/windows/internal/controllers.h"
#include "platform/windows/internal/window_registry.h"

// Opens native windows for forms and carries input from the backend to their controls. Both ways
// of creating a form set its rectangle and caption first, because MakeNative builds the window
// from them. A key goes to the focused control's handlers, then to the control, then to the dialog
// keys; a left press captures the control under it until the release. These paths share the focus,
// capture and button pointers, which ChildGone clears when a control goes. Handlers may destroy a
// control or the form, hence the life tokens and validity checks between steps.
WForm::~WForm() = default;

bool WForm::Create(WResourceID templateId, WWindow* owner, const WFont* font) {
  const WFormTemplate* form = WFindFormTemplate(templateId);
  if (!form) {
    std::fprintf(stderr, "cannot create a window: no window template %d\n", templateId.id);
    return false;
  }
  rect_ = form->rect;
  text_ = form->caption;
  if (font) SetFont(*font);
  WFormStyle style;
  style.visible = false;  // a template's form is shown by its creator, once it is built
  style.toolWindow = form->toolWindow;
  style.sizingBorder = form->sizingBorder;
  style.systemMenu = form->systemMenu;
  style.minimizeBox = form->minimizeBox;
  style.maximizeBox = form->maximizeBox;
  if (!MakeNative(style, form->iconId, owner)) return false;
  CallEventHandlers(WEventID::Create);
  // A Create handler may already have closed the form, so validity is asked afresh.
  return IsValid();
}

bool WForm::Create(WWindow* owner, const WRect& outer, const WString& caption,
                   const WFormStyle& style) {
  rect_ = outer;
  rect_.w = std::max(0, rect_.w);
  rect_.h = std::max(0, rect_.h);
  text_ = caption;
  if (!MakeNative(style, 0, owner)) return false;
  CallEventHandlers(WEventID::Create);
  // Shown only after the Create handlers have run, so that the window appears with what they
  // built.
  if (style.visible && IsValid()) Show();
  return IsValid();
}

bool WForm::MakeNative(const WFormStyle& style, int iconId, WWindow* owner) {
  backend::WindowDesc desc;
  desc.captionUtf8 = text_.ToUtf8();
  desc.outerX = rect_.x;
  desc.outerY = rect_.y;
  // The rectangle is the outer one, so the frame's share is taken off; a form smaller than its
  // frame gets a client size of 0, not a negative one.
  desc.clientWidth = std::max(0, rect_.w - kNonClientWidth);
  desc.clientHeight = std::max(0, rect_.h - kNonClientHeight);
  desc.toolWindow = style.toolWindow;
  desc.sizingBorder = style.sizingBorder;
  desc.closeBox = style.systemMenu;
  desc.minimizeBox = style.minimizeBox;
  desc.maximizeBox = style.maximizeBox;
  desc.topmost = style.topmost;
  desc.modal = style.modal;
  desc.owner = WWindowRegistry::HandleOf(owner);
  desc.icon = iconId ? WFindIconImage(WResourceID{iconId}) : nullptr;
  // A window without an icon of its own shows its owner's, else the program's: the icon of the
  // first window that has one.
  if (!desc.icon && desc.owner) {
    if (const WForm* ownerForm = WWindowRegistry::Find(desc.owner)) desc.icon = ownerForm->native_->icon;
  }
  for (const WForm* form : WWindowRegistry::All()) {
    if (desc.icon) break;
    desc.icon = form->native_->icon;
  }

  createError_.clear();
  const backend::WindowHandle handle = backend::CreateWindow(desc, createError_);
  // On failure the form is not registered and createError_ holds the reason.
  if (!handle) {
    if (createError_.empty()) createError_ = "the window system gave no reason";
    // A message box says so itself, with its text.
    if (!style.modal) std::fprintf(stderr, "cannot create a window: %s\n", createError_.c_str());
    return false;
  }
  native_ = std::make_unique<Native>();
  native_->handle = handle;
  native_->owner = desc.owner;
  native_->icon = desc.icon;
  // Registered only once native_ is set, because the icon search above reads native_ of the
  // registered forms.
  WWindowRegistry::Add(handle, *this);
  return true;
}

void WForm::SetFullScreenView(bool on) {
  if (IsValid() && native_->handle) backend::SetFullScreenView(native_->handle, on);
}

bool WForm::IsFullScreenView() const {
  return IsValid() && native_->handle && backend::IsFullScreenView(native_->handle);
}

// Only asks for the keyboard; the active flag changes when FocusEvent is called.
bool WForm::Activate() {
  if (!IsShown() || !native_->handle) return false;
  backend::FocusWindow(native_->handle);
  return true;
}

bool WForm::IsActive() const { return IsValid() && native_->active; }

WWindow* WForm::GetOwner() const {
  return IsValid() ? WWindowRegistry::Find(native_->owner) : nullptr;
}

// Drops the form's pointers to a child that is going away. Text input is updated once the focus is
// cleared, or it would stay on with no control to receive it.
void WForm::ChildGone(WWindow& child) {
  if (static_cast<WWindow*>(focus_) == &child) {
    focus_ = nullptr;
    UpdateTextInput();
  }
  if (static_cast<WWindow*>(capture_) == &child) capture_ = nullptr;
  if (static_cast<WWindow*>(defaultButton_) == &child) defaultButton_ = nullptr;
  if (static_cast<WWindow*>(cancelButton_) == &child) cancelButton_ = nullptr;
}

// The focus pointer moves before either control is told, so their callbacks already see the new
// state. Setting the control that has the focus sends no events.
void WForm::SetFocusedControl(WControl* control) {
  if (control == focus_) return;
  WControl* previous = focus_;
  focus_ = control;
  if (previous) {
    previous->FocusChanged();
    previous->CallEventHandlers(WEventID::LostFocus);
  }
  // Reads focus_ again instead of the argument, because the LostFocus handler may have moved the
  // focus or removed the control.
  if (focus_) {
    focus_->FocusChanged();
    focus_->CallEventHandlers(WEventID::GotFocus);
  }
  UpdateTextInput();
  Repaint();
}

// Text input is on only while the form is active and its focused control takes typed text. The
// backend hears of it only when that answer changes.
void WForm::UpdateTextInput() {
  if (!IsValid() || !native_->handle) return;
  const bool wanted = native_->active && focus_ && focus_->IsValid() && focus_->TakesTypedText();
  if (wanted == native_->textInput) return;
  native_->textInput = wanted;
  WRect caret;
  if (wanted) {
    caret = focus_->CaretRect();
    // From the control's coordinates to the form's: a caret at x 4 in a control whose left is 100
    // is at 104.
    caret.x += focus_->GetLeft();
    caret.y += focus_->GetTop();
  }
  backend::SetTextInput(native_->handle, wanted, caret);
}

void WForm::SetEnabled(bool enabled) {
  if (!IsValid()) return;
  native_->enabled = enabled;
  if (!enabled && capture_) {
    WControl* control = capture_;
    capture_ = nullptr;
    // Ends a press under way as a release outside the control, so that it does not count as a
    // click.
    control->MouseUp(-1, -1, false);
  }
}

bool WForm::IsEnabled() const { return !IsValid() || native_->enabled; }

// True for a repeat whose first press this form did not record. With Space held while the form
// takes the keyboard, its repeats are held over; once let go and pressed again, it is recorded and
// its repeats pass.
bool WForm::HeldOver(const WEventData& event) {
  if (event.id != WEventID::KeyDown) return false;
  if (!event.repeat) {
    keysPressedHere_.insert(event.key);
    return false;
  }
  return !keysPressedHere_.contains(event.key);
}

void WForm::KeyEvent(const WEventData& event) {
  textAfterHeldOverKey_ = false;
  if (event.id == WEventID::KeyUp) keysPressedHere_.erase(event.key);
  WEventData data = event;
  WControl* control = focus_ && focus_->IsValid() ? focus_ : nullptr;
  // With no focused control the form's own handlers get the key, repeats included, before the
  // held-over test.
  if (!control) {
    CallEventHandlers(data);
    return;
  }
  // A dialog answers new presses only: the repeats of a key that was already held when the form
  // took the keyboard (the game's fire key, held through the death that opened the window) are
  // neither keys nor text to it.
  if (HeldOver(event)) {
    textAfterHeldOverKey_ = true;
    return;
  }
  // Taken before the handlers run, since they may destroy the control that would be given the key
  // next.
  const auto life = control->LifeToken();
  if (control->CallEventHandlers(data) || life.expired()) return;
  const bool used = event.id == WEventID::KeyDown ? control->KeyDown(event) : control->KeyUp(event);
  if (!used && event.id == WEventID::KeyDown) DialogKey(event);
}

// Returns true when the key was used. Moving the focus is tried first, then the default button,
// the cancel button and last the mnemonics.
bool WForm::DialogKey(const WEventData& event) {
  const bool shift = (event.modifiers & kModifierShift) != 0;
  // A control that takes typed text keeps the arrows and the plain letters for itself.
  const bool inText = focus_ && focus_->IsValid() && focus_->TakesTypedText();
  int step = 0;
  switch (event.key) {
    case vk::kTab: step = shift ? -1 : 1; break;
    case vk::kLeft: case vk::kUp: step = inText ? 0 : -1; break;
    case vk::kRight: case vk::kDown: step = inText ? 0 : 1; break;
    default: break;
  }
  if (step != 0) {  // the next control that takes the focus, or the one before, round the end
    const std::vector<WControl*> stops = FocusStops(*this);
    if (stops.empty()) return false;
    auto at = std::find(stops.begin(), stops.end(), focus_);
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    // Adding the count keeps the dividend from going negative: with 3 stops, one back from the
    // first is (0 - 1 + 3) % 3 = 2, the last. When the focus is on none of the stops, either
    // direction starts at the first.
    const std::ptrdiff_t index = at == stops.end() ? 0 : ((at - stops.begin()) + step + count) % count;
    SetFocusedControl(stops[static_cast<std::size_t>(index)]);
    return true;
  }
  if (event.key == vk::kReturn && defaultButton_ && defaultButton_->IsValid()) {
    defaultButton_->Click();
    return true;
  }
  if (event.key == vk::kEscape && cancelButton_ && cancelButton_->IsValid()) {
    cancelButton_->Click();
    return true;
  }
  // A letter or digit presses the button it is the mnemonic of, with Alt, or without it where the
  // focused control takes no text.
  const bool alt = (event.modifiers & kModifierAlt) != 0;
  if ((event.modifiers & kModifierCtrl) == 0 && (alt || !inText) &&
      ((event.key >= 'A' && event.key <= 'Z') || (event.key >= '0' && event.key <= '9'))) {
    for (WControl* stop : FocusStops(*this)) {
      auto* button = dynamic_cast<WCommandButton*>(stop);
      if (!button || button->Mnemonic() != static_cast<char>(event.key)) continue;
      SetFocusedControl(button);
      // Moving the focus runs handlers, which may have closed the button.
      if (button->IsValid()) button->Click();
      return true;
    }
  }
  return false;
}

void WForm::MouseEvent(const WEventData& event) {
  if (event.id == WEventID::MouseUp && capture_) {
    WControl* control = capture_;
    // Released before the control is told, because its click may close the control or start a loop
    // that brings further mouse events here.
    capture_ = nullptr;
    const WRect r = control->GetRect();
    // The release goes to the captured control wherever the pointer is. For a control at (100,
    // 50), a release at (110, 55) arrives as (10, 5) and inside.
    control->MouseUp(event.x - r.x, event.y - r.y, r.Contains(event.x, event.y));
    return;
  }
  if (event.id == WEventID::MouseDown && event.button == WMouseButton::Left) {
    if (WControl* control = ControlAt(*this, event.x, event.y)) {
      if (control->TakesFocus()) SetFocusedControl(control);
      // The focus handlers may have closed the control just pressed.
      if (!control->IsValid()) return;
      capture_ = control;
      control->MouseDown(event.x - control->GetLeft(), event.y - control->GetTop());
      return;
    }
  }
  // What no control took goes to the form's handlers, such as presses beside the controls or of
  // another button.
  WEventData data = event;
  CallEventHandlers(data);
}

void WForm::TextEvent(const WEventData& event) {
  // Drops the text that follows a held-over key, once; the next key event clears the flag as well.
  if (event.id == WEventID::TextInput && textAfterHeldOverKey_) {
    textAfterHeldOverKey_ = false;
    return;
  }
  WControl* control = focus_ && focus_->IsValid() && focus_->TakesTypedText() ? focus_ : nullptr;
  if (!control) return;
  WEventData data = event;
  const auto life = control->LifeToken();
  if (control->CallEventHandlers(data) || life.expired()) return;
  if (event.id == WEventID::TextInput) {
    control->TypedText(WString(event.text));
  } else {
    control->Composition(WString(event.text), event.cursor);
  }
}

void WForm::FocusEvent(bool gained) {
  if (!gained) {
    const auto life = LifeToken();
    // Sent while the form still counts as active, so the ups come before LostFocus. Their handlers
    // may destroy the form, which is why it is checked before going on.
    WControllerHub::FormLosesKeyboard(*this);
    if (life.expired() || !IsValid()) return;
  }
  native_->active = gained;
  // Emptied on gain and on loss, so a key held across the change counts as held over.
  keysPressedHere_.clear();
  textAfterHeldOverKey_ = false;
  if (!gained) capture_ = nullptr;
  if (gained && !focus_) {
    if (WControl* first = FirstFocusStop(*this)) {
      // Set directly instead of through SetFocusedControl, so that FocusChanged is called once,
      // below, for a new and an old focus alike.
      focus_ = first;
      first->CallEventHandlers(WEventID::GotFocus);
    }
  }
  if (focus_) focus_->FocusChanged();
  UpdateTextInput();
  const auto life = LifeToken();
  CallEventHandlers(gained ? WEventID::GotFocus : WEventID::LostFocus);
  if (!life.expired()) Repaint();
}
