#pragma once
// A label: one line of text in the window-text colour, drawn from its top-left corner over the
// form's background and cut at its edges. Fitted to its text, it is exactly the text's width and
// its font's cell height.

#include "platform/windows/WControl.h"

class WLabel : public WControl {
 public:
  WControlKind Kind() const override { return WControlKind::Label; }

 protected:
  void Paint(WCanvas& canvas) const override;
};
