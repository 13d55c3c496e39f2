#pragma once
// What the SDL backend's services share. Internal to platform/sdl/.
//
// SDL is started lazily: the events subsystem on the first wait, video on the first window, audio
// on the first sound, the game controllers on the first wait with time to spare. A program that
// never opens a window (a benchmark, a tool) therefore needs no display. SDL installs no signal handlers, so SIGINT and SIGTERM end the process as usual.

#include <SDL.h>

#include <string>

#include "platform/backend/events.h"

namespace sdl {

// Sets the hints every subsystem needs before SDL starts; the first call does it.
void SetHints();
// Starts the events subsystem once; false when it cannot start (then no event ever comes).
bool EnsureEvents();
// Whether the video subsystem is up (a window has been made).
bool VideoReady();
// The SDL window behind a handle, or nullptr; its full-screen view while that is on.
SDL_Window* WindowOf(backend::WindowHandle handle);
// Handles a window event: repaints exposed windows, turns a close into a close request (true).
bool TranslateWindowEvent(const SDL_Event& event, backend::Event& out);
// The handle of the window with SDL id `windowId` (the window or its full-screen view), or 0.
backend::WindowHandle HandleOfWindowId(Uint32 windowId);
// Whether the window has switched text input on (typed text and compositions go to it).
bool TakesText(backend::WindowHandle handle);
// Keys the platform answers itself (Alt+Enter switches the full-screen view, sdl_view_key.h):
// true when the event is taken and the portable code must not see it.
bool TakeWindowKey(const SDL_KeyboardEvent& key);
// The message loop found no event waiting and is about to wait: the frames handed over since the
// last wait reach the screen now (sdl_present.h). Whether any did.
bool ShowWaitingFrames();
// After SDL_RENDER_DEVICE_RESET: every renderer and texture is remade and the frames shown again.
void RenderersLost();
// The audio device could not be opened: standard error says so, with the remedy, once a run;
// `alsaSaid` is the last message of ALSA's library during the attempt, or empty.
void ReportNoAudioDevice(const char* why, const std::string& alsaSaid);
// ALSA's library messages (sdl_alsa.cpp): held back from now on, while the audio device opens.
void HoldAlsaMessages();
// The end of the opening: the messages held are printed when it `opened` the device and dropped
// otherwise; returns the last one (empty when there was none).
std::string ReleaseAlsaMessages(bool opened);
// Why no window system was reached, for the message of a failed start: what X11 answers for the
// display the environment names (SDL keeps nothing of its own X11 attempt when it goes on to the
// next driver), and whether Wayland was named at all.
std::string DescribeDisplays();
// Video has just started: what was asked of it before (the screen saver) is applied.
void VideoStarted();
// The message loop's wait has `spareMicros` before its deadline (negative: no deadline): the
// game controller layer starts now if it has not yet and the time allows; true when it did, and
// its announcements of the controllers present are queued.
bool StartControllersIfIdle(std::int64_t spareMicros);
// A game controller's event: opens an announced controller, closes one pulled out, and turns
// SDL's events into the backend's (true); false for events the portable code does not see.
bool TranslateControllerEvent(const SDL_Event& event, backend::Event& out);

}  // namespace sdl
