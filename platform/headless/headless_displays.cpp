#include "platform/headless/HeadlessDisplays.h"
#include "platform/windows/WDisplays.h"

namespace {

std::vector<WRect>& Displays() {
  static std::vector<WRect> displays{{0, 0, 1920, 1080}};
  return displays;
}

}  // namespace

std::vector<WRect> WDisplayBounds() { return Displays(); }

namespace headless {

void SetDisplays(std::vector<WRect> displays) { Displays() = std::move(displays); }
void ResetDisplays() { Displays() = {{0, 0, 1920, 1080}}; }

}  // namespace headless
