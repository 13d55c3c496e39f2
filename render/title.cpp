/*
 * Paints the title screen back to front: a black ground, the scaled picture over it, then the
 * prompt.
 */
#include "render/title.h"

#include <optional>

#include "platform/graphics/WColor.h"
#include "platform/text/WDrawText.h"
#include "render/ask_image.h"
#include "render/frame.h"

namespace {

bool DrawTitlePicture(WCanvas& canvas) {
  const std::optional<WBuffer> decoded = LoadAskImage(kTitleFileName);
  if (!decoded) return false;
  WBitmap picture;
  // The && skips the drawing when the bitmap could not be built, so either failure returns false.
  return picture.CreateFromPacked(*decoded) &&
         canvas.DrawBitmapScaled(picture, 0, 0, kFrameBitmapWidth, kFrameBitmapHeight);
}

}  // namespace

void DrawTitleScreen(WCanvas& canvas, const std::function<void()>& cannotOpenTitle) {
  canvas.SetPen(WPen{WColor(standard_color::kBlack), 1});
  canvas.SetBrush(SolidBrush(standard_color::kBlack));
  canvas.Rectangle(0, 0, kFrameBitmapWidth, kFrameBitmapHeight, true);

  // An empty callback is skipped, so a failed picture then goes unreported and the prompt still
  // follows.
  if (!DrawTitlePicture(canvas) && cannotOpenTitle) cannotOpenTitle();

  WDrawText title(canvas);
  title.SetTextColor(WColor(standard_color::kWhite));
  title.SetBackMode(WBackMode::Transparent);
  title.SetAlignment(WTextAlign::Center);
  title.SetFont(PanelFont());
  title.Draw(240, 505, "Hit Return Key");
}
