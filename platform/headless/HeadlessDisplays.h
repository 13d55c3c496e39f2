#pragma once
// Test control of the headless backend's displays: one 1920 x 1080 display at 0, 0 after a Reset.

#include <vector>

#include "platform/graphics/WResource.h"

namespace headless {

void SetDisplays(std::vector<WRect> displays);

}  // namespace headless
