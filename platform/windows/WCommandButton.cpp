/*
 * Draws a push button and turns keys and mouse presses into its click event. ShownText resolves
 * the ampersands, and FittedSize, Mnemonic and Paint all start from its result, so the measured,
 * matched and drawn texts agree. The mouse handlers keep the held state in pressed_, which Paint
 * reads, whereas a key clicks without changing it. As a click handler may delete the button, no
 * method may touch the object after calling Click.
 */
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
  // The lit lines stop one pixel short, leaving the top right and bottom left corners to the dark
  // ones: in a box 10 wide, the lit row covers columns 0 to 8.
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

WCommandButton::Shown WCommandButton::ShownText() const {
  const std::string& bytes = text_.Bytes();
  Shown shown;
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // A double-byte character is copied whole, since its second byte may itself lie in the
    // lead-byte range and would be misread if tested alone.
    if (IsCp932LeadByte(byte) && i + 1 < bytes.size()) {
      text.append(bytes, i, 2);
      ++i;
    } else if (byte == '&' && i + 1 < bytes.size()) {
      if (bytes[i + 1] == '&') {
        text += '&';
        ++i;
      } else if (shown.mnemonicAt < 0) {
        shown.mnemonicAt = static_cast<int>(text.size());  // the next character, underlined
      }
    } else {
      text += bytes[i];
    }
  }
  shown.text = WString(std::move(text));
  return shown;
}

char WCommandButton::Mnemonic() const {
  const Shown shown = ShownText();
  if (shown.mnemonicAt < 0) return 0;
  // Lead bytes start at 0x81, so a marked double-byte character is underlined but yields 0 here.
  const auto c = static_cast<unsigned char>(shown.text.Bytes()[shown.mnemonicAt]);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<char>(c);
  return 0;
}

WSize WCommandButton::FittedSize() const {
  const WFont& font = TextFont();
  return {font.TextWidth(ShownText().text) + 2 * font.AverageCharWidth(),
          font.CellHeight() + font.CellHeight() / 2};
}

void WCommandButton::Click() { CallEventHandlers(WEventID::Click); }

bool WCommandButton::ShowsDefaultLook() const {
  const WForm* form = Form();
  if (HasFocus()) return true;
  if (!form || form->DefaultButton() != this) return false;
  // The cast gives null both for no focused control and for one that is not a command button; in
  // either case the default button keeps its frame.
  return dynamic_cast<const WCommandButton*>(form->FocusedControl()) == nullptr;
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
    // Both rings move in by one pixel when the frame is drawn. On a tiny button the inner size can
    // fall to zero or less, and Ring then draws nothing.
    Ring(canvas, inset, inset, w - 2 * inset, h - 2 * inset, kButtonHighlight, kDarkShadow);
    Ring(canvas, inset + 1, inset + 1, w - 2 * inset - 2, h - 2 * inset - 2, kLight, kButtonShadow);
  }

  const WFont& font = TextFont();
  const int shift = pressed_ ? 1 : 0;
  const Shown shown = ShownText();
  // Text wider than the button gives a negative left edge, so it overhangs both sides.
  const int left = (w - font.TextWidth(shown.text)) / 2 + shift;
  const int top = (h - font.CellHeight()) / 2 + shift;
  canvas.SetFont(font);
  canvas.SetBackMode(WBackMode::Transparent);
  canvas.SetTextColor(WColor(kButtonText));
  canvas.DrawText(left, top, shown.text);
  if (shown.mnemonicAt >= 0) {
    const std::string& bytes = shown.text.Bytes();
    const auto at = static_cast<std::size_t>(shown.mnemonicAt);
    const std::size_t length =
        IsCp932LeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
    // The width of the text before the mark gives the start of the underline; a double-byte
    // character is measured with both of its bytes.
    const int x = left + font.TextWidth(WString(bytes.substr(0, at)));
    const int width = font.TextWidth(WString(bytes.substr(at, length)));
    canvas.SetPen(WPen{WColor(kButtonText), 1});
    canvas.SetBrush(WBrush{WColor(kButtonText)});
    canvas.Rectangle(x, top + font.UnderlineRow(), width, 1, true);
  }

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
  // State and repaint request are settled before Click, after which the button may be gone.
  pressed_ = false;
  Invalidate();
  if (inside) Click();
}

void WCommandButton::FocusChanged() {
  // Once the focus is no longer shown, the button must not stay drawn as held down.
  if (!ShowsFocus()) pressed_ = false;
  Invalidate();
}
