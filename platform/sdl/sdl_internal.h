#pragma once
// What the SDL backend's services share. Internal to platform/sdl/.
//
// SDL is started lazily: the events subsystem on the first wait, video on the first window, audio
// on the first sound. A program that never opens a window (a benchmark, a tool) therefore needs no
// display. SDL installs no signal handlers, so SIGINT and SIGTERM end the process as usual.

#include <SDL.h>

#include "platform/backend/events.h"

namespace sdl {

// Sets the hints every subsystem needs before SDL starts; the first call does it.
void SetHints();
// Starts the events subsystem once; false when it cannot start (then no event ever comes).
bool EnsureEvents();
// Whether the video subsystem is up (a window has been made).
bool VideoReady();
// The SDL window behind a handle, or nullptr.
SDL_Window* WindowOf(backend::WindowHandle handle);
// Handles a window event: repaints exposed windows, turns a close into a close request (true).
bool TranslateWindowEvent(const SDL_Event& event, backend::Event& out);
// The handle of the window with SDL id `windowId`, or 0.
backend::WindowHandle HandleOfWindowId(Uint32 windowId);

}  // namespace sdl
