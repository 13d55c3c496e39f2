/*
 * Paints the whole panel once, then lets the caller repaint single items to move the highlight
 * without clearing the box. The strings are converted on first use and kept.
 */
#include "render/key_config_panel.h"

#include "platform/graphics/WColor.h"
#include "render/frame.h"

namespace {

constexpr const char* kItemTexts[kKeyConfigItemCount] = {
    "上移動", "下移動", "左移動", "右移動", "ショット",
};

// Items count from 1: item 1 gives 60, below the title at 20.
constexpr int ItemY(int item) { return 40 + 20 * item; }

}  // namespace

const WString& KeyConfigTitle() {
  static const WString title = WString::FromUtf8("キーコンフィグ");
  return title;
}

const std::vector<WString>& KeyConfigItemTexts() {
  static const auto texts = [] {
    std::vector<WString> converted;
    for (const char* text : kItemTexts) converted.push_back(WString::FromUtf8(text));
    return converted;
  }();
  return texts;
}

void DrawKeyConfigPanel(WCanvas& canvas) {
  DrawPanelBox(canvas, 10, 10, 150, 160);
  canvas.DrawText(20, 20, KeyConfigTitle());
  DrawKeyConfigItem(canvas, 1, true);
  for (int item = 2; item <= kKeyConfigItemCount; ++item) DrawKeyConfigItem(canvas, item, false);
}

void DrawKeyConfigItem(WCanvas& canvas, int item, bool highlighted) {
  // Guards the index below, where item 0 would give -1 and item 6 would pass the five texts.
  if (item < 1 || item > kKeyConfigItemCount) return;
  // Set on every call, since an item may be drawn alone on a canvas just opened in its default
  // state, without DrawPanelBox before it.
  canvas.SetFont(PanelFont());
  canvas.SetTextColor(WColor(highlighted ? standard_color::kLightGrey : standard_color::kWhite));
  canvas.SetBackColor(WColor(highlighted ? standard_color::kWhite : standard_color::kBlack));
  canvas.DrawText(40, ItemY(item), KeyConfigItemTexts()[item - 1]);
}
