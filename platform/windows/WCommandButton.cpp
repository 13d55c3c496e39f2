#include "platform/windows/WCommandButton.h"

#include "platform/graphics/WCanvas.h"
#include "platform/windows/WInput.h"

namespace {

// One-pixel lines of the edges, by colour: top row and left column in `lit`, bottom row and right
// column in `dark`, of the box (x, y, w, h); the dark lines take the two far corners.
void Ring(WCanvas& canvas, int x, int y, int w, int h, int lit, int dark) {
  if (w <= 0 || h <= 0) return;
  auto fill = [&canvas](int color, int bx, int by, int bw, int bh) {
    canvas.SetPen(WPen{WColor(color), 1});
    canvas.SetBrush(WBrush{WColor(color)});
    canvas.Rectangle(bx, by, bw, bh, true);
  };
  fill(lit, x, y, w - 1, 1);
  fill(lit, x, y, 1, h - 1);
  fill(dark, x, y + h - 1, w, 1);
  fill(dark, x + w - 1, y, 1, h);
}

// A ring of dots: every other pixel along the edges of the box, starting on its corner.
void DottedRing(WCanvas& canvas, int x, int y, int w, int h, int color) {
  if (w <= 0 || h <= 0) return;
  canvas.SetPen(WPen{WColor(color), 1});
  canvas.SetBrush(WBrush{WColor(color)});
  for (int i = 0; i < w; i += 2) {
    canvas.Rectangle(x + i, y, 1, 1, true);
    canvas.Rectangle(x + i, y + h - 1, 1, 1, true);
  }
  for (int j = 0; j < h; j += 2) {
    canvas.Rectangle(x, y + j, 1, 1, true);
    canvas.Rectangle(x + w - 1, y + j, 1, 1, true);
  }
}

}  // namespace

WSize WCommandButton::FittedSize() const {
  const WFont& font = TextFont();
  return {font.TextWidth(text_) + 2 * font.AverageCharWidth(),
          font.CellHeight() + font.CellHeight() / 2};
}

void WCommandButton::Click() { CallEventHandlers(WEventID::Click); }

bool WCommandButton::ShowsDefaultLook() const {
  const WForm* form = Form();
  return HasFocus() || (form && form->DefaultButton() == this);
}

void WCommandButton::Paint(WCanvas& canvas) const {
  const int w = rect_.w, h = rect_.h;
  if (w <= 0 || h <= 0) return;
  using namespace scheme_color;
  canvas.SetPen(WPen{WColor(kButtonFace), 1});
  canvas.SetBrush(WBrush{WColor(kButtonFace)});
  canvas.Rectangle(0, 0, w, h, true);

  const bool framed = ShowsDefaultLook() || pressed_;
  int inset = 0;
  if (framed) {
    Ring(canvas, 0, 0, w, h, kWindowFrame, kWindowFrame);
    inset = 1;
  }
  if (pressed_) {
    Ring(canvas, inset, inset, w - 2 * inset, h - 2 * inset, kButtonShadow, kButtonShadow);
  } else {
    Ring(canvas, inset, inset, w - 2 * inset, h - 2 * inset, kButtonHighlight, kDarkShadow);
    Ring(canvas, inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2, kLight, kButtonShadow);
  }

  const WFont& font = TextFont();
  const int shift = pressed_ ? 1 : 0;
  canvas.SetFont(font);
  canvas.SetBackMode(WBackMode::Transparent);
  canvas.SetTextColor(WColor(kButtonText));
  canvas.DrawText((w - font.TextWidth(text_)) / 2 + shift, (h - font.CellHeight()) / 2 + shift,
                  text_);

  if (ShowsFocus()) {
    const int focusInset = framed ? 4 : 3;
    DottedRing(canvas, focusInset, focusInset, w - 2 * focusInset, h - 2 * focusInset, kButtonText);
  }
}

bool WCommandButton::KeyDown(const WEventData& event) {
  if (event.key != vk::kReturn && event.key != vk::kSpace) return false;
  Click();
  return true;
}

void WCommandButton::MouseDown(int, int) {
  pressed_ = true;
  Invalidate();
}

void WCommandButton::MouseUp(int, int, bool inside) {
  pressed_ = false;
  Invalidate();
  if (inside) Click();
}

void WCommandButton::FocusChanged() {
  if (!ShowsFocus()) pressed_ = false;
  Invalidate();
}
