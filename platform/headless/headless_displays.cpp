#include "platform/backend/windows.h"
#include "platform/headless/HeadlessDisplays.h"
#include "platform/headless/headless_internal.h"

namespace {

const std::vector<WRect> kDefaultDisplays{{0, 0, 1920, 1080}};

std::vector<WRect>& Displays() {
  static std::vector<WRect> displays = kDefaultDisplays;
  return displays;
}

}  // namespace

namespace backend {

std::vector<WRect> DisplayBounds() { return Displays(); }

}  // namespace backend

namespace headless {

void SetDisplays(std::vector<WRect> displays) { Displays() = std::move(displays); }

namespace internal {
void ResetDisplays() { Displays() = kDefaultDisplays; }
}  // namespace internal

}  // namespace headless
