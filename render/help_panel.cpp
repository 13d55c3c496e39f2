/*
 * Converts the UTF-8 help lines once, on first use, and paints them from top to bottom on the
 * caller's canvas over a fresh panel box.
 */
#include "render/help_panel.h"

#include "render/frame.h"

namespace {

constexpr const char* kHelpLines[] = {
    "F1    :一時停止",
    "F2    :ＢＧＭのＯＮ ＯＦＦ",
    "F3    :効果音のＯＮ ＯＦＦ",
    "F4    :ハイスコア",
    "F5    :ゲーム速度変更",
    "F6    :画面フラッシュのＯＮ ＯＦＦ",
    "F7    :キーコンフィグ",
    "↑    :上移動",
    "↓    :下移動",
    "←    :左移動",
    "→    :右移動",
    "Z     :弾を撃つ",
    "Return :F1と同じ",
    "Shift :リスタート",
    "ESC :ゲーム終了",
};

}  // namespace

const std::vector<WString>& HelpPanelLines() {
  static const auto lines = [] {
    std::vector<WString> converted;
    for (const char* line : kHelpLines) converted.push_back(WString::FromUtf8(line));
    return converted;
  }();
  return lines;
}

void DrawHelpPanel(WCanvas& canvas) {
  // Has to come first: it fills the area the lines stand on and sets the font and colours they are
  // drawn with.
  DrawPanelBox(canvas, 10, 10, 350, 330);
  int y = 20;
  for (const WString& line : HelpPanelLines()) {
    canvas.DrawText(20, y, line);
    y += 20;
  }
}
