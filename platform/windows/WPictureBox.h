#pragma once
// The picture box: shows one bitmap, unscaled, at its top-left corner.

#include "platform/windows/WControl.h"

class WPictureBox : public WControl {
 public:
  // Creates control `controlId` of template `templateId` as a child of `parent`.
  bool Create(WWindow& parent, WResourceID templateId, int controlId, const WFont* font = nullptr);
  // Shares the bitmap (no copy; it must outlive the picture box or be replaced) and repaints the
  // parent at once, before returning. The bitmap is drawn unscaled at the box's top-left corner.
  void SetBitmap(const WBitmap* bitmap);

  WControlKind Kind() const override { return WControlKind::PictureBox; }

 protected:
  void Paint(WCanvas& canvas) const override;
  const WBitmap* CoveringBitmap(const WRect& client) const override;

 private:
  const WBitmap* bitmap_ = nullptr;
};
