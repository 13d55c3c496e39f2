// The tests' reset of the whole headless backend.

#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace headless {

void Reset(std::int64_t startMillis) {
  internal::ResetClock(startMillis * 1000);
  internal::ResetEvents();
  internal::ResetWindows();
  internal::ResetInput();
  internal::ResetMessageBoxes();
  internal::ResetAudio();
}

}  // namespace headless
