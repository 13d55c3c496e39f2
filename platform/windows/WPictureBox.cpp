/*
 * Sets up a picture box from a form template's entry and paints a bitmap that it borrows from the
 * caller.
 */
#include "platform/windows/WPictureBox.h"

#include "platform/graphics/WCanvas.h"
#include "platform/windows/internal/window_registry.h"

bool WPictureBox::Create(WWindow& parent, WResourceID templateId, int controlId,
                         const WFont* font) {
  const WFormTemplate* form = WFindFormTemplate(templateId);
  const WControlTemplate* control = form ? form->FindControl(controlId) : nullptr;
  // Checked before anything is changed, so a refused call leaves the box as it was.
  if (!control || control->kind != WControlKind::PictureBox || !parent.IsValid()) return false;
  rect_ = control->rect;
  if (font) SetFont(*font);
  native_ = std::make_unique<Native>();
  native_->shown = control->visible;
  // Registered last, when the rectangle, font and visibility are already in place.
  WWindowRegistry::AddChild(parent, *this);
  return true;
}

void WPictureBox::SetBitmap(const WBitmap* bitmap) {
  bitmap_ = bitmap;
  Repaint();
}

void WPictureBox::Paint(WCanvas& canvas) const {
  // Unscaled at the box's corner; the canvas clips it to the box.
  if (bitmap_ && !bitmap_->IsEmpty()) {
    canvas.DrawBitmapScaled(*bitmap_, 0, 0, bitmap_->Width(), bitmap_->Height());
  }
}

// Gives the bitmap only when the box and the bitmap both match the client area exactly; otherwise
// null.
const WBitmap* WPictureBox::CoveringBitmap(const WRect& client) const {
  const bool covers =
      bitmap_ && rect_ == client && bitmap_->Width() == client.w && bitmap_->Height() == client.h;
  return covers ? bitmap_ : nullptr;
}
