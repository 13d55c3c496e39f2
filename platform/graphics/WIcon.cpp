#include "platform/graphics/WIcon.h"

bool WIcon::Load(WResourceID id) {
  image_ = WFindIconImage(id);
  if (!image_) return false;
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const bool transparent = image_->mask[i] != 0;
    colors_[i] = transparent ? 0 : kIconPalette[image_->color[i] & 0x0F];
    keep_[i] = transparent ? 0xFFFFFFFFu : 0;
  }
  return true;
}
