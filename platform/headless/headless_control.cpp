// The tests' reset of the whole platform over the headless backend, and their view of the
// controls, which live on the portable side.

#include "platform/core/WMessageLoop.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/headless_internal.h"
#include "platform/windows/WControl.h"
#include "platform/windows/internal/window_registry.h"

namespace headless {

// Each service keeps its state in a static of its own, so one left out of this list would carry
// its state from one test into the next.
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
  internal::ResetControllers();
}

// The records are copies in the order of the form's children. An unknown window gives an empty
// list, just like a form without controls.
std::vector<ControlRecord> Controls(int window) {
  std::vector<ControlRecord> controls;
  const WForm* form = WWindowRegistry::Find(window);
  if (!form) return controls;
  for (const WWindow* child : form->Children()) {
    const auto* control = dynamic_cast<const WControl*>(child);
    if (!control || !control->IsValid()) continue;
    controls.push_back({control->Kind(), control->GetName().ToUtf8(), control->GetText().ToUtf8(),
                        control->GetRect(), control->HasFocus()});
  }
  return controls;
}

// The first control whose name or text matches exactly is taken, and the click goes to its middle:
// x 10 and width 75 give 47. The click is only queued, so the control sees it when the message
// loop next takes events.
bool ClickControl(int window, std::string_view nameOrText) {
  for (const ControlRecord& control : Controls(window)) {
    if (control.name != nameOrText && control.textUtf8 != nameOrText) continue;
    ClickAt(window, control.rect.x + control.rect.w / 2, control.rect.y + control.rect.h / 2);
    return true;
  }
  return false;
}

// Only records go: the audio device setting and the controllers plugged in stay as they are.
void ForgetRecords() {
  internal::ForgetWindowRecords();
  internal::ForgetMessageBoxRecords();
  internal::ForgetAudioRecords();
  internal::ForgetRumbleRecords();
  ClearMediaCommands();
}

}  // namespace headless
