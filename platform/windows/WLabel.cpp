#include "platform/windows/WLabel.h"

#include "platform/graphics/WCanvas.h"

void WLabel::Paint(WCanvas& canvas) const {
  canvas.SetFont(TextFont());
  canvas.SetBackMode(WBackMode::Transparent);
  canvas.SetTextColor(WColor(scheme_color::kWindowText));
  canvas.DrawText(0, 0, text_);
}
