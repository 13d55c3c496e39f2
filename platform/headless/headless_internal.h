#pragma once
// What the headless backend's services share. Internal to platform/headless/.

#include <cstdint>
#include <string>

#include "platform/backend/events.h"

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
void ResetControllers();

// Whether the audio device exists (headless::SetAudioDevice): media devices open only then.
bool AudioDevicePresent();

// What headless::ForgetRecords lets go of, service by service.
void ForgetWindowRecords();
void ForgetMessageBoxRecords();
void ForgetAudioRecords();
void ForgetRumbleRecords();

// The controllers plugged in, as their events are delivered.
void ControllerPlugged(int device, bool rumble);
void ControllerPulled(int device);

// The main window: the first top-level window still alive, or 0.
backend::WindowHandle MainHandle();
// Whether the window exists and is shown; whether it takes typed text now.
bool IsShown(backend::WindowHandle window);
bool TakesText(backend::WindowHandle window);

// The message loop found no event waiting and is about to wait (or run a due timer): the frames
// handed over since the last wait are shown, and the wait is recorded.
void ShowWaitingFrames();

// The keyboard focus. SetFocus moves it to a shown window (0: to none) and queues what a window
// system sends when it moves: key-ups for the keys still held and FocusLost to the window that
// had it, FocusGained to the new one; `first` puts them before every event already waiting.
backend::WindowHandle Focus();
void SetFocus(backend::WindowHandle window, bool first = false);
// A destroyed window loses the focus without an event.
void ForgetFocus(backend::WindowHandle window);

// Message boxes: a modal window has been shown (its record is taken, the test's observer called,
// the focus given to it); the box still open waits with no event left: the next scripted input
// is queued for it, or a Return when none is left and nothing else can happen (`idle`); false
// when nothing was queued. Why boxes cannot be shown (empty: they can).
void MessageBoxShown(backend::WindowHandle box);
bool FeedMessageBox(bool idle);
const std::string& MessageBoxFailure();
// Queues an event for the window it names, behind those waiting.
void PushEvent(const backend::Event& event);

// The mouse buttons of the modifier state, as injected button events move them.
void SetMouseButton(int button, bool down);

}  // namespace headless::internal
