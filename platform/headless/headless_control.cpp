// The tests' reset of the whole platform over the headless backend.

#include "platform/core/WMessageLoop.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/headless_internal.h"
#include "platform/windows/internal/window_registry.h"

namespace headless {

void Reset(std::int64_t startMillis, const WResourceTable& resources) {
  WResetMessageLoop();
  WWindowRegistry::ForgetAll();
  WRegisterResources(resources);
  internal::ResetClock(startMillis * 1000);
  internal::ResetEvents();
  internal::ResetWindows();
  internal::ResetInput();
  internal::ResetMessageBoxes();
  internal::ResetAudio();
  internal::ResetMedia();
  internal::ResetDisplays();
}

void ForgetRecords() {
  internal::ForgetWindowRecords();
  internal::ForgetMessageBoxRecords();
  internal::ForgetAudioRecords();
  ClearMediaCommands();
}

}  // namespace headless
