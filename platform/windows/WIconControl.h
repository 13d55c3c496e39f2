#pragma once
// An icon control: a masked 32 x 32 icon drawn at its top-left corner over the form's background,
// as a dialog shows a message box's icon. Fitted, it is the icon's size; it never takes the focus.

#include "platform/graphics/WIcon.h"
#include "platform/windows/WControl.h"

class WIconControl : public WControl {
 public:
  WControlKind Kind() const override { return WControlKind::Icon; }
  WSize FittedSize() const override { return {32, 32}; }

  // The image must outlive the control (a resource, or one of the platform's own).
  void SetIcon(const WIconImage& image);
  const WIconImage* Icon() const { return icon_.Image(); }

 protected:
  void Paint(WCanvas& canvas) const override;

 private:
  WIcon icon_;
};
