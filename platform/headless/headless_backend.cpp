// The headless backend: a virtual clock that stands still inside handlers and jumps to the next
// deadline when the loop waits, events that tests inject, and windows that are only records.

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/HeadlessMedia.h"

namespace {

struct PendingEvent {
  backend::EventKind kind;
  std::uint32_t virtualKey;
};

// Reset assigns a fresh value over this whole struct, so a new field is covered by it as long as
// it has its default here.
struct HeadlessState {
  std::int64_t clockMicros = 0;
  std::deque<PendingEvent> events;
  WModifierState modifiers;
  std::deque<int> answers;
  std::deque<headless::MessageBoxRecord> boxes;
  std::deque<headless::WindowRecord> windows;  // a deque: records keep their place as windows come
  std::deque<std::string> sounds;
  bool failWindows = false;
  bool audioDevice = true;
};

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

// Handles count from 1 and index the deque as handle - 1: handle 3 is windows[2]. Records
// therefore stay in place after their window is destroyed, and later calls still write to them.
// Handle 0, a negative one or one past the end gives null, on which the callers do nothing.
headless::WindowRecord* Record(backend::WindowHandle handle) {
  auto& windows = State().windows;
  if (handle < 1 || handle > static_cast<int>(windows.size())) return nullptr;
  return &windows[handle - 1];
}

// The deque is in creation order, so this is the oldest window still alive: with windows 1 and 2,
// destroying 1 makes 2 the main one. 0 when none is left.
backend::WindowHandle MainHandle() {
  for (const auto& window : State().windows) {
    if (window.alive) return window.handle;
  }
  return 0;
}

// The rows are indexed by the numeric value of `buttons`, so their order must follow the enum's.
// `defaultButton` is a position in the row, counted from 0 and clamped to it: in {3, 4, 5}, 1
// gives 4, 7 gives 5 and -1 gives 3.
int DefaultAnswer(WMessageButtons buttons, int defaultButton) {
  static const std::vector<int> kButtons[] = {
      {1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2},
  };
  const auto& set = kButtons[static_cast<int>(buttons)];
  return set[std::clamp(defaultButton, 0, static_cast<int>(set.size()) - 1)];
}

}  // namespace

namespace backend {

std::int64_t NowMicros() { return State().clockMicros; }

// A queued event wins over the deadline, even one already past, and leaves the clock alone. A
// negative deadline means a wait without end; with nothing queued nothing could end it, so the
// answer is Idle.
WaitResult WaitEvent(std::int64_t deadline, Event& out) {
  auto& state = State();
  if (!state.events.empty()) {
    const PendingEvent next = state.events.front();
    state.events.pop_front();
    // The window is looked up at delivery, not when the test pushed the event, so an event may be
    // queued before its window exists.
    out = Event{next.kind, MainHandle(), next.virtualKey};
    return WaitResult::GotEvent;
  }
  if (deadline < 0) return WaitResult::Idle;
  // The clock never runs back: at 5000 with a deadline of 3000 it stays at 5000, and the wait
  // still times out.
  state.clockMicros = std::max(state.clockMicros, deadline);
  return WaitResult::Timeout;
}

WindowHandle CreateWindow(const WindowDesc& desc, std::string& error) {
  auto& state = State();
  if (state.failWindows) {
    error = "no display (headless backend told to fail)";
    return 0;
  }
  headless::WindowRecord window;
  // Destroyed windows keep their records and so still count here, which means no handle is given
  // twice before a Reset.
  window.handle = static_cast<int>(state.windows.size()) + 1;
  window.alive = true;
  window.toolWindow = desc.toolWindow;
  window.sizingBorder = desc.sizingBorder;
  window.hasIcon = desc.icon != nullptr;
  window.outerX = desc.outerX;
  window.outerY = desc.outerY;
  window.clientWidth = desc.clientWidth;
  window.clientHeight = desc.clientHeight;
  window.captionUtf8 = desc.captionUtf8;
  state.windows.push_back(window);
  return window.handle;
}

void DestroyWindow(WindowHandle handle) {
  if (auto* window = Record(handle)) window->alive = false;
}

void ShowWindow(WindowHandle handle) {
  if (auto* window = Record(handle)) window->shown = true;
}

// The history holds each call's text, repeats included, but not the caption the window was created
// with.
void SetCaption(WindowHandle handle, const std::string& utf8) {
  if (auto* window = Record(handle)) {
    window->captionUtf8 = utf8;
    window->captionHistory.push_back(utf8);
  }
}

void SetClientSize(WindowHandle handle, int width, int height) {
  if (auto* window = Record(handle)) {
    window->clientWidth = width;
    window->clientHeight = height;
  }
}

void SetOuterPosition(WindowHandle handle, int x, int y) {
  if (auto* window = Record(handle)) {
    window->outerX = x;
    window->outerY = y;
  }
}

// For an unknown handle x and y keep the values the caller gave them.
void GetOuterPosition(WindowHandle handle, int& x, int& y) {
  if (auto* window = Record(handle)) {
    x = window->outerX;
    y = window->outerY;
  }
}

void Present(WindowHandle handle, const std::uint32_t* pixels, int width, int height) {
  if (auto* window = Record(handle)) {
    // The pixels are copied, so the caller may reuse its buffer. It must hold width * height
    // values with no gap between rows; the cast makes the product a size_t before it can overflow
    // an int.
    window->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    ++window->presentCount;
  }
}

WModifierState QueryModifiers() { return State().modifiers; }

// The box is recorded before its answer is chosen. Scripted answers are used up in order and
// returned as given; once they run out, the default button answers.
int MessageBox(WindowHandle, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton) {
  auto& state = State();
  state.boxes.push_back({textUtf8, captionUtf8, buttons, icon, defaultButton});
  if (state.answers.empty()) return DefaultAnswer(buttons, defaultButton);
  const int answer = state.answers.front();
  state.answers.pop_front();
  return answer;
}

bool PlaySoundFile(const std::string& fileName) {
  auto& state = State();
  if (!state.audioDevice) return false;
  state.sounds.push_back(fileName);
  return true;
}

}  // namespace backend

namespace headless {

void Reset(std::int64_t startMillis) {
  State() = HeadlessState{};
  State().clockMicros = startMillis * 1000;
  ResetMedia();
}

std::int64_t ClockMicros() { return State().clockMicros; }

void AdvanceClockTo(std::int64_t micros) {
  State().clockMicros = std::max(State().clockMicros, micros);
}

void PushKeyDown(std::uint32_t virtualKey) {
  State().events.push_back({backend::EventKind::KeyDown, virtualKey});
}
void PushKeyUp(std::uint32_t virtualKey) {
  State().events.push_back({backend::EventKind::KeyUp, virtualKey});
}
void PushCloseRequest() { State().events.push_back({backend::EventKind::CloseRequest, 0}); }
bool HasPendingEvents() { return !State().events.empty(); }

void SetModifiers(const WModifierState& state) { State().modifiers = state; }

void QueueMessageBoxAnswer(int buttonNumber) { State().answers.push_back(buttonNumber); }
const std::deque<MessageBoxRecord>& MessageBoxes() { return State().boxes; }

// The first window created since Reset, even when it has been destroyed, whereas MainHandle skips
// dead ones.
const WindowRecord* MainWindow() {
  return State().windows.empty() ? nullptr : &State().windows.front();
}
const std::deque<WindowRecord>& Windows() { return State().windows; }

void FailWindowCreation(bool fail) { State().failWindows = fail; }

const std::deque<std::string>& SoundsPlayed() { return State().sounds; }
void SetAudioDevice(bool present) { State().audioDevice = present; }
bool AudioDevicePresent() { return State().audioDevice; }

}  // namespace headless
