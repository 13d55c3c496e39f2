#pragma once
// A label: text in the window-text colour, drawn from its top-left corner over the form's
// background and cut at its edges. Fitted to its text, it is exactly the text's width and its
// font's cell height.
//
// With a wrap width the label holds lines: the text breaks at each line feed and wherever a line
// would grow wider than the wrap width, between words (the spaces at a break are not shown) or
// between any two characters of which one is double-byte (Japanese breaks anywhere); a word wider
// than a whole line breaks between its characters. Fitted, it is as wide as its widest line and
// one cell height for each line.

#include <vector>

#include "platform/windows/WControl.h"

class WLabel : public WControl {
 public:
  WControlKind Kind() const override { return WControlKind::Label; }
  WSize FittedSize() const override;

  // 0 (the default): one line, however long.
  void SetWrapWidth(int width);
  std::vector<WString> Lines() const;

 protected:
  void Paint(WCanvas& canvas) const override;

 private:
  int wrapWidth_ = 0;
};
