#pragma once
// A one-line text box: code page 932 text the user edits, in a font of its own.
//
// The text is held as bytes and edited by whole characters: a double-byte character (a lead byte
// and the byte after it) is never split by the caret, the selection, a deletion or the limit.
// Positions are byte offsets from the start, always on a character's first byte (or the end).
//
// Editing, while the box has the focus:
// - typed text (the backend's text input, already in code page 932 with what the code page cannot
//   hold refused) replaces the selection or goes in at the caret, character by character: a
//   control character is refused, and so is a character that would take the text over its limit,
//   where a double-byte character counts two; the characters after a refused one are still tried.
//   When every character is refused nothing changes, the selection included;
// - Backspace and Delete remove the selection, or the whole character before or after the caret;
// - Left and Right move the caret by one character, Home and End to the start and the end; with
//   Shift they stretch the selection from where it was anchored, without it they end the
//   selection (Left and Right at its near edge);
// - Ctrl+A selects the whole text;
// - Return, Tab and Esc are left to the form (the default button, the next control).
// An input method's composition is shown at the caret in place of the selection, underlined (at
// the font's underline row, or on the last row inside the border when that row falls below it),
// with its own caret; editing keys wait while it lasts; its committed text arrives as typed text.
// The composition is dropped when the box loses the focus.
//
// The limit holds for what the user types; SetText puts in any text whole, as the window system
// the game was made for does.
//
// The look: a sunken one-pixel border (button shadow along the top and left, button highlight
// along the bottom and right) around the window colour, the text in the window-text colour 1
// pixel inside the border and centred on its height (a text taller than the box loses rows evenly
// at the top and the bottom, rounding to the bottom), the selection in the highlight colours while
// the box shows the focus, and a caret of one pixel by the font's cell height. The text scrolls
// sideways by as little as keeps the caret in view.
//
// The caret blinks while the box shows the focus, kCaretBlinkMs shown and as long hidden (the
// system's default blink), on a timer of the box's own that runs only then. Every edit and caret
// move shows it again and starts its blink anew, so it stays shown while the user types.

#include "platform/core/WTimer.h"
#include "platform/windows/WControl.h"

constexpr unsigned kCaretBlinkMs = 530;

class WTextBox : public WControl {
 public:
  WControlKind Kind() const override { return WControlKind::TextBox; }
  bool TakesFocus() const override { return true; }
  bool TakesTypedText() const override { return true; }

  // Replaces the text whole (the limit does not apply), the caret at the start, no selection.
  void SetText(const WString& text) override;
  // The most bytes the user can type in; 0 for no limit.
  void SetTextLimit(int bytes);
  int TextLimit() const { return limit_; }

  void SelectAll();
  // Selects from `anchor` to `caret` (byte offsets, each moved back to a character's start).
  void SetSelection(int anchor, int caret);
  int Caret() const { return caret_; }
  int SelectionStart() const;
  int SelectionEnd() const;
  const WString& CompositionText() const { return composition_; }
  // Whether the caret is drawn now (it shows the focus, in the shown half of its blink).
  bool CaretShown() const { return ShowsFocus() && caretOn_; }

 protected:
  void Paint(WCanvas& canvas) const override;
  bool KeyDown(const WEventData& event) override;
  void TypedText(const WString& text) override;
  void Composition(const WString& text, int cursor) override;
  void MouseDown(int x, int y) override;
  void FocusChanged() override;
  WRect CaretRect() const override;

 private:
  int Previous(int position) const;
  int Next(int position) const;
  int Snap(int position) const;
  void Replace(int start, int end, const std::string& bytes);
  void Edited();
  // The text as shown: the composition in place of the selection while it lasts.
  struct Shown {
    std::string before, composed, after;
    int caret;  // bytes into before + composed + after
  };
  Shown ShownText() const;
  int TextTop() const;
  // The scroll that keeps the caret in view, remembered from one painting to the next.
  int Scroll() const;
  // Shows the caret and starts its blink from the beginning, or stops it without the focus.
  void RestartBlink();

  WTimer blink_;
  bool caretOn_ = true;
  bool blinkHandler_ = false;

  int limit_ = 0;
  int caret_ = 0, anchor_ = 0;
  WString composition_;
  int compositionCaret_ = 0;  // bytes into the composition
  mutable int scroll_ = 0;
};
