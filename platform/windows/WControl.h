#pragma once
// Controls: the small widgets a form draws in its client area. Each has the same few operations,
// whatever its kind: measure the size that fits its text, paint itself through a canvas whose
// origin is its top-left corner and whose clip is its rectangle, take a key while it has its
// form's focus, take a mouse press and its release. The form (WWindow.h) routes the backend's
// events to them; no control knows where its window's pixels start.
//
// Fonts. A control draws in its own font when it has been given one, else in its parent's, else
// in the default control font, "9.ＭＳ Ｐゴシック.CharSet=128": the proportional Japanese gothic
// that dialogs of the game's own platform use, resolved like every font string (IPA P Gothic where
// that face is absent).
//
// Colours are numbers of the system colour scheme (WColor.h: scheme_color): dialog text in the
// window-text colour on the form's background, buttons in the 3-D face colours, text boxes in the
// window colours.

#include "platform/windows/WFormTemplate.h"
#include "platform/windows/WWindow.h"

struct WSize {
  int w = 0, h = 0;
  friend bool operator==(const WSize&, const WSize&) = default;
};

// The font of controls that have none of their own, nor a parent with one.
const WFont& WDefaultControlFont();

class WControl : public WWindow {
 public:
  // Makes the control on `parent` (a form), empty, at (0, 0) with no size, and visible.
  bool Create(WWindow& parent);

  virtual WControlKind Kind() const = 0;
  // The size that fits the text in the control's font (the measure); FitToText takes it.
  virtual WSize FittedSize() const;
  bool FitToText();
  // The font the control draws with (see above).
  const WFont& TextFont() const;

  void SetText(const WString& text) override;

  virtual bool TakesFocus() const { return false; }
  virtual bool TakesTypedText() const { return false; }
  // Makes this control its form's focused control; false when it does not take the focus.
  bool SetFocus();
  bool HasFocus() const;
  // Whether the focus shows: the control has its form's focus and the form has the keyboard.
  bool ShowsFocus() const;
  WForm* Form() const;

 protected:
  friend class WForm;
  // Input, in the control's own coordinates; the form calls these.
  // A key while the control has the focus; true when the control used it.
  virtual bool KeyDown(const WEventData& event);
  virtual bool KeyUp(const WEventData& event);
  virtual void TypedText(const WString& text);
  virtual void Composition(const WString& text, int cursor);
  virtual void MouseDown(int x, int y);
  // `inside`: the button was let go over the control.
  virtual void MouseUp(int x, int y, bool inside);
  // The control gained or lost its form's focus, or the form the keyboard.
  virtual void FocusChanged();
  // Where the caret stands, for placing an input method's candidates (own coordinates).
  virtual WRect CaretRect() const;
  // Repaints the form the control is on.
  void Invalidate();
};
