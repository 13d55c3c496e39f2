#include "render/title.h"

#include "platform/graphics/WColor.h"
#include "platform/text/WDrawText.h"
#include "platform/windows/WWindow.h"

void ShowTitleScreen(FrameSurface& frame, WPictureBox& pictureBox) {
  WCanvas& canvas = frame.Open();
  canvas.SetPen(WPen{WColor(standard_color::kBlack), 1});
  canvas.SetBrush(SolidBrush(standard_color::kBlack));
  canvas.Rectangle(0, 0, kFrameBitmapWidth, kFrameBitmapHeight, true);

  WDrawText title(canvas);
  title.SetTextColor(WColor(standard_color::kWhite));
  title.SetBackMode(WBackMode::Transparent);
  title.SetAlignment(WTextAlign::Center);
  title.SetFont(PanelFont());
  title.Draw(240, 505, "Hit Return Key");

  frame.Close();
  pictureBox.SetBitmap(&frame.FrameBitmap);
}
