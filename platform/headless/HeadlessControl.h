#pragma once
// Test control of the headless backend: a virtual clock that jumps to the next timer expiry,
// injected events and modifier state, captured windows, captions and frames, scripted message-box
// answers and a record of the sounds played. Only tests and tools include this.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/WResource.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WMessageBox.h"

namespace headless {

// The one reset of the whole platform, for the start of each test case, run and benchmark: the
// message loop without posted messages, armed timers or a received quit; every window forgotten
// (a window object still alive counts as destroyed and no longer reaches the backend); the backend
// fresh, with its clock at `startMillis`, no events, no records; and `resources` registered as the
// program's (none by default).
void Reset(std::int64_t startMillis = 0, const WResourceTable& resources = {});

std::int64_t ClockMicros();
// Moves the clock forward (never back) without dispatching anything.
void AdvanceClockTo(std::int64_t micros);

// Events for the main window (the first top-level window still alive), delivered in order by the
// message loop at the current clock.
void PushKeyDown(std::uint32_t virtualKey);
void PushKeyUp(std::uint32_t virtualKey);
void PushCloseRequest();
bool HasPendingEvents();

void SetModifiers(const WModifierState& state);

struct MessageBoxRecord {
  std::string textUtf8, captionUtf8;
  WMessageButtons buttons;
  WMessageIcon icon;
  int defaultButton;
};
// Answers for the next message boxes, in order; without one a box answers its default button.
void QueueMessageBoxAnswer(int buttonNumber);
const std::deque<MessageBoxRecord>& MessageBoxes();
// Called as each box opens, before it is answered: the moment to look at what the program has
// done before asking. Reset removes it.
void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer);

struct WindowRecord {
  int handle = 0;
  bool alive = false, shown = false;
  bool toolWindow = false, sizingBorder = false, hasIcon = false;
  int outerX = 0, outerY = 0;  // as the "window manager" reports it
  int clientWidth = 0, clientHeight = 0;
  std::string captionUtf8;
  std::vector<std::string> captionHistory;  // every caption the window was given, oldest first
  std::vector<std::uint32_t> pixels;        // the last presented client area
  int presentCount = 0;
  bool fullScreenView = false;
};
// The first top-level window created since Reset (alive or not), or nullptr. Records are never
// moved: a pointer or reference to one stays valid until the next Reset.
const WindowRecord* MainWindow();
const std::deque<WindowRecord>& Windows();

// Makes the next window creations fail, as without a display.
void FailWindowCreation(bool fail);

// Sound files started, oldest first; whether an audio device exists (for sounds and media alike).
const std::deque<std::string>& SoundsPlayed();
void SetAudioDevice(bool present);

// Lets go of what the records have gathered so far: the sounds played, the media commands, the
// message boxes shown, every window's caption history and a destroyed window's last picture. Each window keeps its
// record (pointers to it stay valid) and its current caption and state. For long runs, whose
// records would otherwise grow with their length.
void ForgetRecords();

}  // namespace headless
