/*
 * Edits one line of code page 932 bytes through a caret and an anchor; the selection is what lies
 * between them. Keys and typed text change the bytes through one replace step, after which the
 * caret's blink restarts and the box is redrawn. Positions are found by walking characters from
 * the start, because a byte by itself does not tell whether it leads or trails. A composition
 * stays apart from the text and is merged only into the view that painting, scrolling and the
 * caret's rectangle share.
 */
#include "platform/windows/WTextBox.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/WCanvas.h"
#include "platform/windows/WInput.h"

namespace {

// The length of the character at `i`: two for a lead byte with a byte after it, else one.
int CharLength(const std::string& bytes, int i) {
  return IsCp932LeadByte(static_cast<unsigned char>(bytes[i])) &&
                 i + 1 < static_cast<int>(bytes.size())
             ? 2
             : 1;
}

bool IsControlCharacter(unsigned char b) { return b < 0x20 || b == 0x7F; }

// Floor division, for centring a text taller than its box.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

constexpr int kBorder = 1;
constexpr int kMargin = 1;  // between the border and the text
constexpr int kTextLeft = kBorder + kMargin;

}  // namespace

void WTextBox::SetText(const WString& text) {
  text_ = text;
  // Old offsets could lie past the new text or inside one of its characters, so they are all reset
  // with it.
  caret_ = anchor_ = 0;
  composition_ = WString();
  compositionCaret_ = 0;
  scroll_ = 0;
  Invalidate();
}

// A negative limit becomes 0, which means no limit. Text already longer than the limit is kept.
void WTextBox::SetTextLimit(int bytes) { limit_ = std::max(0, bytes); }

void WTextBox::SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }

void WTextBox::SetSelection(int anchor, int caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
  Edited();
}

int WTextBox::SelectionStart() const { return std::min(anchor_, caret_); }
int WTextBox::SelectionEnd() const { return std::max(anchor_, caret_); }

// Clamps the position to the text, then walks to the last character start not past it. With a
// single-byte character followed by a double-byte one, position 2 is inside the second and becomes
// 1.
int WTextBox::Snap(int position) const {
  const std::string& bytes = text_.Bytes();
  const int size = static_cast<int>(bytes.size());
  position = std::clamp(position, 0, size);
  // Characters are found from the start: a trail byte may have the value of a lead byte.
  int at = 0;
  while (at < size) {
    const int next = at + CharLength(bytes, at);
    if (next > position) break;
    at = next;
  }
  return position == size ? size : at;
}

// Walking from the start is the way to find the character before the position, since the byte
// before it may be a trail byte. At 0 the result is 0.
int WTextBox::Previous(int position) const {
  const std::string& bytes = text_.Bytes();
  int at = 0, previous = 0;
  while (at < position) {
    previous = at;
    at += CharLength(bytes, at);
  }
  return previous;
}

int WTextBox::Next(int position) const {
  const int size = static_cast<int>(text_.size());
  return position >= size ? size : position + CharLength(text_.Bytes(), position);
}

// Both ends must be character edges with start not past end. The caret lands after the inserted
// bytes with no selection; the caller must still call Edited() to redraw.
void WTextBox::Replace(int start, int end, const std::string& bytes) {
  std::string text = text_.Bytes();
  text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), bytes);
  text_ = WString(std::move(text));
  caret_ = anchor_ = start + static_cast<int>(bytes.size());
}

void WTextBox::Edited() {
  RestartBlink();
  Invalidate();
}

void WTextBox::RestartBlink() {
  // The handler is added once, because this runs at each edit and a second handler would flip the
  // caret twice per expiry.
  if (!blinkHandler_) {
    blinkHandler_ = true;
    blink_.AddEventHandlers({{WEventID::Timer, [this](WObject&, WEventData&) {
                                // Without the focus the timer is not started again, so the
                                // blinking ends here.
                                if (!ShowsFocus()) return false;
                                caretOn_ = !caretOn_;
                                blink_.Start(kCaretBlinkMs);
                                Invalidate();
                                return false;
                              }}});
  }
  caretOn_ = true;
  if (ShowsFocus()) {
    blink_.Start(kCaretBlinkMs);
  } else {
    blink_.Stop();
  }
}

bool WTextBox::KeyDown(const WEventData& event) {
  const std::uint32_t key = event.key;
  // Tested before the composition, so these three keys reach the form even while the input method
  // composes.
  if (key == vk::kReturn || key == vk::kTab || key == vk::kEscape) return false;
  // The input method has the keys while it composes.
  if (!composition_.empty()) return true;
  const bool shift = (event.modifiers & kModifierShift) != 0;
  const bool ctrl = (event.modifiers & kModifierCtrl) != 0;
  const int start = SelectionStart(), end = SelectionEnd();
  const int size = static_cast<int>(text_.size());
  auto moveTo = [&](int caret) {
    caret_ = caret;
    // With Shift the anchor stays and the selection stretches; without it the anchor follows and
    // the selection ends.
    if (!shift) anchor_ = caret;
    Edited();
  };
  switch (key) {
    case vk::kLeft:
      // With bytes 2 to 5 selected and no Shift, Left goes to 2 and Right to 5, wherever the caret
      // was. Otherwise the caret moves by one character.
      moveTo(!shift && start != end ? start : Previous(caret_));
      return true;
    case vk::kRight:
      moveTo(!shift && start != end ? end : Next(caret_));
      return true;
    case vk::kHome:
      moveTo(0);
      return true;
    case vk::kEnd:
      moveTo(size);
      return true;
    case vk::kBack:
      if (start != end) {
        Replace(start, end, {});
      } else if (caret_ > 0) {
        Replace(Previous(caret_), caret_, {});
      }
      Edited();
      return true;
    case vk::kDelete:
      if (start != end) {
        Replace(start, end, {});
      } else if (caret_ < size) {
        Replace(caret_, Next(caret_), {});
      }
      Edited();
      return true;
    case 'A':
      // Without Ctrl the key is left unhandled here; letters enter the text through TypedText().
      if (!ctrl) return false;
      SelectAll();
      return true;
    default:
      return false;
  }
}

void WTextBox::TypedText(const WString& text) {
  // Committed text arrives here, so the composition it came from is finished and must not be shown
  // beside it.
  composition_ = WString();
  compositionCaret_ = 0;
  const int start = SelectionStart(), end = SelectionEnd();
  // The selection counts as free room because it will be replaced: a limit of 10 with 8 bytes of
  // text, 3 of them selected, leaves 5. Room can be negative after SetText() put in a longer text,
  // and then every character is refused.
  int room = limit_ > 0 ? limit_ - (static_cast<int>(text_.size()) - (end - start))
                        : std::numeric_limits<int>::max();
  const std::string& typed = text.Bytes();
  std::string accepted;
  for (int i = 0; i < static_cast<int>(typed.size());) {
    const int length = CharLength(typed, i);
    // A lead byte of length 1 is the last byte typed, with no partner; let in, it would pair with
    // the byte after the caret. With room for one byte, a double-byte character is refused but a
    // single-byte one after it still fits.
    const bool refused =
        (length == 1 && IsControlCharacter(static_cast<unsigned char>(typed[i]))) ||
        (length == 1 && IsCp932LeadByte(static_cast<unsigned char>(typed[i]))) || length > room;
    if (!refused) {
      accepted.append(typed, static_cast<std::size_t>(i), static_cast<std::size_t>(length));
      room -= length;
    }
    i += length;
  }
  if (!accepted.empty()) Replace(start, end, accepted);
  Edited();
}

void WTextBox::Composition(const WString& text, int cursor) {
  composition_ = text;
  // The caret counts characters; it stands on the byte where its character starts.
  const std::string& bytes = composition_.Bytes();
  int at = 0;
  // With two double-byte characters, cursor 1 gives byte 2. A cursor past the end stops at the
  // end, and one below zero gives 0.
  for (int n = 0; n < cursor && at < static_cast<int>(bytes.size()); ++n)
    at += CharLength(bytes, at);
  compositionCaret_ = std::min(at, static_cast<int>(bytes.size()));
  Edited();
}

void WTextBox::MouseDown(int x, int) {
  if (!composition_.empty()) return;
  // The caret goes to the character edge nearest the point.
  const WFont& font = TextFont();
  // Undoes the offset used in painting, turning the box's x into a distance from the start of the
  // text.
  const int target = x - kTextLeft + Scroll();
  const std::string& bytes = text_.Bytes();
  int best = 0, bestDistance = std::abs(target);
  for (int at = 0; at < static_cast<int>(bytes.size());) {
    at += CharLength(bytes, at);
    const int distance = std::abs(font.TextWidth(WString(bytes.substr(0, at))) - target);
    // With characters 8 wide, a target of 3 is nearest to edge 0 and a target of 5 to edge 8. A
    // tie keeps the earlier edge, as only a smaller distance wins.
    if (distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
  }
  caret_ = anchor_ = best;
  Edited();
}

void WTextBox::FocusChanged() {
  if (!HasFocus()) {
    composition_ = WString();
    compositionCaret_ = 0;
  }
  RestartBlink();
  Invalidate();
}

// The selected bytes are left out of the view while composing but stay in the text, so dropping
// the composition brings them back.
WTextBox::Shown WTextBox::ShownText() const {
  const std::string& bytes = text_.Bytes();
  if (composition_.empty()) return {bytes, {}, {}, caret_};
  const int start = SelectionStart(), end = SelectionEnd();
  return {bytes.substr(0, start), composition_.Bytes(), bytes.substr(end),
          start + compositionCaret_};
}

int WTextBox::TextTop() const {
  // A box 20 high with a 12-pixel cell puts the text at 1 + 3 = 4. In a box 11 high, -3 halves
  // down to -2 and the text starts at -1.
  return kBorder + HalfDown(rect_.h - 2 * kBorder - TextFont().CellHeight());
}

int WTextBox::Scroll() const {
  const WFont& font = TextFont();
  const Shown shown = ShownText();
  const std::string all = shown.before + shown.composed + shown.after;
  const int caretX = font.TextWidth(WString(all.substr(0, static_cast<std::size_t>(shown.caret))));
  const int totalWidth = font.TextWidth(WString(all));
  const int view = std::max(1, rect_.w - 2 * kTextLeft);
  // A box 104 wide has a view of 100. A caret at 120 with no scroll gives 120 - 99 = 21, which
  // puts it in the last column. If the text then shrinks to 90, the step below brings the scroll
  // back to 0.
  if (caretX - scroll_ > view - 1) scroll_ = caretX - (view - 1);
  if (caretX < scroll_) scroll_ = caretX;
  // No more empty room after the end of the text than the caret needs.
  if (scroll_ > 0 && totalWidth - scroll_ < view - 1)
    scroll_ = std::max(0, totalWidth - (view - 1));
  return scroll_;
}

WRect WTextBox::CaretRect() const {
  const Shown shown = ShownText();
  const std::string all = shown.before + shown.composed + shown.after;
  const int x = kTextLeft - Scroll() +
                TextFont().TextWidth(WString(all.substr(0, static_cast<std::size_t>(shown.caret))));
  return {x, TextTop(), 1, TextFont().CellHeight()};
}

void WTextBox::Paint(WCanvas& canvas) const {
  const int w = rect_.w, h = rect_.h;
  if (w <= 0 || h <= 0) return;
  using namespace scheme_color;
  auto block = [&canvas](int color, int x, int y, int bw, int bh) {
    canvas.SetPen(WPen{WColor(color), 1});
    canvas.SetBrush(WBrush{WColor(color)});
    canvas.Rectangle(x, y, bw, bh, true);
  };
  block(kWindow, 0, 0, w, h);
  block(kButtonShadow, 0, 0, w - 1, 1);
  block(kButtonShadow, 0, 0, 1, h - 1);
  // Drawn after the shadow lines and at full length, so the highlight takes the top-right and
  // bottom-left corners.
  block(kButtonHighlight, 0, h - 1, w, 1);
  block(kButtonHighlight, w - 1, 0, 1, h);

  // Set once the border is drawn, so that scrolled or overly tall text cannot paint over it.
  canvas.IntersectClip(WRect{kBorder, kBorder, w - 2 * kBorder, h - 2 * kBorder});
  const WFont& font = TextFont();
  canvas.SetFont(font);
  const int top = TextTop();
  int x = kTextLeft - Scroll();
  // Each call moves x on by the width it drew, so the pieces must be drawn from left to right.
  auto text = [&](const std::string& bytes, bool selected) {
    if (bytes.empty()) return;
    const WString piece(bytes);
    if (selected) {
      canvas.SetBackMode(WBackMode::Opaque);
      canvas.SetBackColor(WColor(kHighlight));
      canvas.SetTextColor(WColor(kHighlightText));
    } else {
      canvas.SetBackMode(WBackMode::Transparent);
      canvas.SetTextColor(WColor(kWindowText));
    }
    canvas.DrawText(x, top, piece);
    x += font.TextWidth(piece);
  };

  const Shown shown = ShownText();
  if (!shown.composed.empty()) {
    text(shown.before, false);
    const int composedLeft = x;
    text(shown.composed, false);
    // At the font's underline row, or the last row inside the border when that falls below it.
    const int underline = std::min(top + font.UnderlineRow(), h - kBorder - 1);
    block(kWindowText, composedLeft, underline, x - composedLeft, 1);
    text(shown.after, false);
  } else {
    const std::string& bytes = text_.Bytes();
    const int start = SelectionStart(), end = SelectionEnd();
    // Without the focus the selection is kept but painted as ordinary text.
    const bool selection = start != end && ShowsFocus();
    text(bytes.substr(0, selection ? start : bytes.size()), false);
    if (selection) {
      text(bytes.substr(start, end - start), true);
      text(bytes.substr(end), false);
    }
  }
  // Drawn last so that it lies over the text.
  if (CaretShown()) {
    const WRect caret = CaretRect();
    block(kWindowText, caret.x, caret.y, caret.w, caret.h);
  }
}
