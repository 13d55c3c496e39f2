/*
 * Turns a palette icon into the AND and OR pixel arrays used for drawing.
 */
#include "platform/graphics/WIcon.h"

bool WIcon::Load(WResourceID id) {
  const WIconImage* image = WFindIconImage(id);
  if (!image) {
    image_ = nullptr;
    return false;
  }
  Set(*image);
  return true;
}

void WIcon::Set(const WIconImage& image) {
  image_ = &image;
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const bool transparent = image_->mask[i] != 0;
    // Only the low four bits index the palette: 0x1F gives 15, white.
    colors_[i] = transparent ? 0 : kIconPalette[image_->color[i] & 0x0F];
    keep_[i] = transparent ? 0xFFFFFFFFu : 0;
  }
}
