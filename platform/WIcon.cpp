/*
 * Looks up an icon's image by number; a failed load drops the earlier one.
 */
#include "platform/WIcon.h"

bool WIcon::Load(WResourceID id) {
  image_ = WFindIconImage(id);
  return image_ != nullptr;
}
