/*
 * Supplies what controls have in common: creation inside a parent, fitting to the text, font
 * lookup, focus, and empty input handlers for derived classes to override. Focus is not stored
 * here: SetFocus passes the control to its form, and HasFocus asks that form, so a control whose
 * parent is not a WForm never has it.
 */
#include "platform/windows/WControl.h"

#include "platform/windows/internal/window_registry.h"

const WFont& WDefaultControlFont() {
  static const WFont font(WString::FromUtf8("9.ＭＳ Ｐゴシック.CharSet=128"));
  return font;
}

bool WControl::Create(WWindow& parent) {
  // A control that already exists is refused, so it is not registered twice.
  if (!parent.IsValid() || IsValid()) return false;
  rect_ = WRect{};
  native_ = std::make_unique<Native>();
  native_->shown = true;
  WWindowRegistry::AddChild(parent, *this);
  Invalidate();
  return true;
}

WSize WControl::FittedSize() const {
  const WFont& font = TextFont();
  return {font.TextWidth(text_), font.CellHeight()};
}

bool WControl::FitToText() {
  const WSize size = FittedSize();
  return SetSize(size.w, size.h);
}

const WFont& WControl::TextFont() const {
  // The search starts at the control itself and climbs through its parents; the nearest valid font
  // wins.
  for (const WWindow* window = this; window; window = window->GetParent()) {
    if (const WFont* font = window->GetFont(); font && font->IsValid()) return *font;
  }
  return WDefaultControlFont();
}

void WControl::SetText(const WString& text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

WForm* WControl::Form() const { return dynamic_cast<WForm*>(parent_); }

bool WControl::SetFocus() {
  WForm* form = Form();
  if (!form || !IsValid() || !TakesFocus()) return false;
  form->SetFocusedControl(this);
  return true;
}

bool WControl::HasFocus() const {
  const WForm* form = Form();
  return form && form->FocusedControl() == this;
}

bool WControl::ShowsFocus() const {
  const WForm* form = Form();
  // HasFocus is true only when there is a form, so it must stay first to guard the pointer.
  return HasFocus() && form->IsActive();
}

bool WControl::KeyDown(const WEventData&) { return false; }
bool WControl::KeyUp(const WEventData&) { return false; }
void WControl::TypedText(const WString&) {}
void WControl::Composition(const WString&, int) {}
void WControl::MouseDown(int, int) {}
void WControl::MouseUp(int, int, bool) {}
void WControl::FocusChanged() {}
WRect WControl::CaretRect() const { return {}; }

void WControl::Invalidate() {
  if (parent_) parent_->Repaint();
}
