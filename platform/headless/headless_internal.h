#pragma once
// What the headless backend's services share. Internal to platform/headless/.

#include <cstdint>

#include "platform/backend/windows.h"

namespace headless::internal {

// Each service back to its fresh state; headless::Reset calls them all.
void ResetClock(std::int64_t startMicros);
void ResetEvents();
void ResetWindows();
void ResetInput();
void ResetMessageBoxes();
void ResetAudio();
void ResetMedia();
void ResetDisplays();

// Whether the audio device exists (headless::SetAudioDevice): media devices open only then.
bool AudioDevicePresent();

// What headless::ForgetRecords lets go of, service by service.
void ForgetWindowRecords();
void ForgetMessageBoxRecords();
void ForgetAudioRecords();

// The window injected events go to: the first top-level window still alive, or 0.
backend::WindowHandle MainHandle();

}  // namespace headless::internal
