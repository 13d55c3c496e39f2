#pragma once
// The one message loop. It waits on the backend's events until the earliest armed timer expiry;
// there is no timer thread. Posted messages (close requests, quit) run after the current handler.
// Order of delivery, as in the window system the game was made for: posted messages first, then
// input events, and a due timer expiry only when neither waits (the timer message is the lowest
// of all), so no timer, however short, can shut out the keys or the close box.

#include <cstdint>
#include <functional>

// Called by the application's RunEvent handler: dispatches until the quit message, returns its code.
int WRunMessageLoop();

// Queues the quit message; the loop ends once the current handler has returned.
void WPostQuitMessage(int exitCode);

// Queues a call to run after the current handler has returned, before further events.
void WPostMessage(std::function<void()> message);

// Dispatches one posted message, backend event or timer expiry, waiting for it until the clock
// reaches `deadlineMicros` (WClockMicros scale; negative: no limit). Returns false when the
// deadline passed, the quit message came, or (headless) nothing is left that could ever happen.
bool WProcessNextMessage(std::int64_t deadlineMicros = -1);

// Whether the quit message has been dispatched, and its exit code.
bool WQuitReceived();
int WQuitExitCode();

// Forgets queued messages, armed timers and a received quit (part of the tests' platform reset).
void WResetMessageLoop();
