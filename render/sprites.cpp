#include "render/sprites.h"

#include "render/sprite_art.h"

namespace {

constexpr int kIconCount = 8;  // 100 to 107

// Built once, on first use, from the grids; the game only ever reads them. The ship and kind 4
// have no body-colour pixels, so the colour given for them is never used.
std::array<WIconImage, kIconCount> BuildImages() {
  using namespace icon_color;
  return {
      SpriteFromGrid(kCreatureGrid, kLightGrey),  // 100, program icon: the same image as 107
      SpriteFromGrid(kShipGrid, kBlack),          // 101
      SpriteFromGrid(kCreatureGrid, kCyan),       // 102, kind 0
      SpriteFromGrid(kCreatureGrid, kRed),        // 103, kind 1
      SpriteFromGrid(kCreatureGrid, kYellow),     // 104, kind 2
      SpriteFromGrid(kCreatureGrid, kGreen),      // 105, kind 3
      SpriteFromGrid(kKindFourGrid, kBlack),      // 106, kind 4
      SpriteFromGrid(kCreatureGrid, kLightGrey),  // 107, kind 5
  };
}

}  // namespace

const WIconImage* SpriteImage(int id) {
  static const std::array<WIconImage, kIconCount> images = BuildImages();
  if (id < kProgramIconId || id >= kProgramIconId + kIconCount) return nullptr;
  return &images[static_cast<std::size_t>(id - kProgramIconId)];
}

// The canvas's icon drawing is exactly the sprite rule: clipped at the frame's edges, the frame
// kept under mask 1, the palette colour under mask 0, and nothing for an empty icon.
void DrawSprite(WCanvas& canvas, const WIcon& sprite, int x, int y) {
  canvas.DrawIcon(sprite, x, y);
}
