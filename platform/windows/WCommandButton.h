#pragma once
// A command button: its text centred on a raised 3-D face. A click (the left button pressed on it
// and let go over it), or Return or Space while it has the focus, presses it: ClickEvent.
//
// Mnemonics. An ampersand in the text marks the character after it as the button's mnemonic: it
// is shown underlined and the ampersand is not shown; "&&" shows one ampersand. The form presses
// the button when its mnemonic is typed (WWindow.h), a letter matched in either case.
//
// Fitted to its text (as shown), it is the text's width plus two average character widths of its
// font, and the font's cell height plus half of it (rounded down).
//
// The look, in the colours of the scheme (WColor.h): the face in the button-face colour; a raised
// edge of two rings, the outer lit (button highlight) along the top and left and dark (3-D dark
// shadow) along the bottom and right, the inner 3-D light and button shadow the same way. The
// default look, for the focused button, and for its form's default button while the focus is on
// no other button, adds a one-pixel ring of the window-frame colour around the edge. Held down, the button is flat: the frame ring, a
// ring of button shadow inside it, and the text one pixel right and down. While it shows the
// focus, a dotted ring of the button-text colour runs 3 pixels inside its edge (4 with the frame).

#include "platform/windows/WControl.h"

class WCommandButton : public WControl {
 public:
  WControlKind Kind() const override { return WControlKind::CommandButton; }
  WSize FittedSize() const override;
  bool TakesFocus() const override { return true; }

  // Presses the button: raises its ClickEvent (whose handlers may delete it).
  void Click();
  // The mnemonic, an upper-case letter or a digit; 0 for none.
  char Mnemonic() const;
  bool IsPressed() const { return pressed_; }

 protected:
  void Paint(WCanvas& canvas) const override;
  bool KeyDown(const WEventData& event) override;
  void MouseDown(int x, int y) override;
  void MouseUp(int x, int y, bool inside) override;
  void FocusChanged() override;

 private:
  bool ShowsDefaultLook() const;
  // The text as shown, and the byte offset in it of the underlined character (-1: none).
  struct Shown {
    WString text;
    int mnemonicAt = -1;
  };
  Shown ShownText() const;
  bool pressed_ = false;
};
