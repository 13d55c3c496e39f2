/*
 * Holds the icon control's image and paints it at the corner, unless it is empty.
 */
#include "platform/windows/WIconControl.h"

#include "platform/graphics/WCanvas.h"

void WIconControl::SetIcon(const WIconImage& image) {
  icon_.Set(image);
  Invalidate();
}

void WIconControl::Paint(WCanvas& canvas) const {
  if (!icon_.IsEmpty()) canvas.DrawIcon(icon_, 0, 0);
}
