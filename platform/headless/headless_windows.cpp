// The headless backend's windows: records of what a window system would show, kept in creation
// order and never moved, so that a test may hold on to one.

#include <cstring>
#include <deque>
#include <vector>

#include "platform/backend/windows.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/headless_internal.h"

namespace {

// All the state of this backend's windows. A window's handle is its place in the deque plus one,
// so records must not be removed one by one: a destroyed window stays, marked as not alive.
struct WindowsState {
  std::deque<headless::WindowRecord> windows;  // a deque: records keep their place as windows come
  bool failCreation = false;
  bool recordLoop = false;
  std::vector<headless::LoopRecord> loop;
  // Virtual time, in microseconds, that bringing one frame to the screen takes.
  std::int64_t showMicros = 0;
};

WindowsState& State() {
  static WindowsState state;
  return state;
}

// Handle 1 is windows[0]. Handles below 1 or beyond the last window give null, but a destroyed
// window is still found, so callers that care must test alive themselves.
headless::WindowRecord* Record(backend::WindowHandle handle) {
  auto& windows = State().windows;
  if (handle < 1 || handle > static_cast<int>(windows.size())) return nullptr;
  return &windows[handle - 1];
}

// Adds a step with the virtual time at which it is called, so Show calls it after moving the
// clock: the stamp is the end of the show.
void Note(headless::LoopStep step, backend::WindowHandle window) {
  if (State().recordLoop) State().loop.push_back({step, window, headless::ClockMicros()});
}

// The waiting frame reaches the "screen", taking the time a show is set to take.
void Show(headless::WindowRecord& window) {
  window.frameWaiting = false;
  headless::AdvanceClockTo(headless::ClockMicros() + State().showMicros);
  ++window.shownCount;
  Note(headless::LoopStep::FrameShown, window.handle);
}

}  // namespace

namespace headless::internal {

// Shows the waiting frames in creation order, one after the other. With a show time of 5000, two
// waiting windows move the clock by 10000 before the wait is noted.
void ShowWaitingFrames() {
  for (auto& window : State().windows) {
    if (window.frameWaiting) Show(window);
  }
  Note(headless::LoopStep::Wait, 0);
}

}  // namespace headless::internal

namespace backend {

WindowHandle CreateWindow(const WindowDesc& desc, std::string& error) {
  auto& state = State();
  if (state.failCreation) {
    error = "no display (headless backend told to fail)";
    return 0;
  }
  // The scripted message box failure touches modal windows alone; other windows are still created.
  if (desc.modal && !headless::internal::MessageBoxFailure().empty()) {
    error = headless::internal::MessageBoxFailure();
    return 0;
  }
  headless::WindowRecord window;
  // Taken before the record is added: with two windows in the deque the new handle is 3, which
  // Record turns back into index 2.
  window.handle = static_cast<int>(state.windows.size()) + 1;
  window.owner = desc.owner;
  window.alive = true;
  window.toolWindow = desc.toolWindow;
  window.sizingBorder = desc.sizingBorder;
  window.closeBox = desc.closeBox;
  window.minimizeBox = desc.minimizeBox;
  window.maximizeBox = desc.maximizeBox;
  window.topmost = desc.topmost;
  window.modal = desc.modal;
  window.hasIcon = desc.icon != nullptr;
  window.outerX = desc.outerX;
  window.outerY = desc.outerY;
  window.clientWidth = desc.clientWidth;
  window.clientHeight = desc.clientHeight;
  window.captionUtf8 = desc.captionUtf8;
  state.windows.push_back(window);
  return window.handle;
}

// Marks the record dead but keeps it readable. A second call for the same window does nothing.
void DestroyWindow(WindowHandle handle) {
  auto* window = Record(handle);
  if (!window || !window->alive) return;
  // Cleared before the focus moves on, so that IsShown already answers no for this window.
  window->alive = false;
  window->textInput = false;
  if (headless::internal::Focus() == handle) {
    headless::internal::ForgetFocus(handle);
    // The focus goes back to the owner if that is alive and shown, otherwise to no window.
    headless::internal::SetFocus(headless::internal::IsShown(window->owner) ? window->owner : 0);
  }
}

void ShowWindow(WindowHandle handle, bool activate) {
  auto* window = Record(handle);
  if (!window || !window->alive) return;
  const bool first = !window->shown;
  // Must be set before MessageBoxShown, whose observer may look at the window's record.
  window->shown = true;
  // The first show of a modal window is handled as a message box, which describes its controls at
  // this moment and takes the focus whatever activate says. Later shows take the ordinary path.
  if (window->modal && first) {
    headless::internal::MessageBoxShown(handle);
  } else if (activate) {
    headless::internal::SetFocus(handle);
  }
}

void FocusWindow(WindowHandle handle) { headless::internal::SetFocus(handle); }

void SetTextInput(WindowHandle handle, bool on, const WRect& caret) {
  if (auto* window = Record(handle)) {
    // A destroyed window cannot be given text input again.
    window->textInput = on && window->alive;
    window->textInputCaret = caret;
  }
}

void SetCaption(WindowHandle handle, const std::string& utf8) {
  if (auto* window = Record(handle)) {
    window->captionUtf8 = utf8;
    // Holds the captions set after creation; the one from the window's description is not in it.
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

// For an unknown handle x and y keep the values the caller put in them.
void GetOuterPosition(WindowHandle handle, int& x, int& y) {
  if (auto* window = Record(handle)) {
    x = window->outerX;
    y = window->outerY;
  }
}

// The pixels are copied at once, whatever hold comes with them: the tests read what a window
// was handed as soon as it was.
void Present(WindowHandle handle, const std::uint32_t* pixels, int width, int height,
             const std::vector<WRect>* changed, std::shared_ptr<const void>) {
  if (auto* window = Record(handle)) {
    // Copied with memcpy, not assign: under AddressSanitizer the memmove that assign comes down to
    // is a byte loop, which made this copy of every frame most of a sanitized run's time.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Show must also run before frameWaiting is set again below, or two frames handed over in a
    // row would count as one shown.
    if (window->frameWaiting) Show(*window);  // the frame before reaches the screen first
    // Copying just the changed areas needs an earlier frame of the same shape. The width is
    // compared as well as the count, since 200 by 100 and 100 by 200 hold equally many pixels. A
    // first frame finds no pixels stored and is copied whole.
    if (changed && window->pixelsWidth == width && window->pixels.size() == count) {
      for (const WRect& rect : *changed) {
        const WRect area = rect.Intersect(WRect{0, 0, width, height});
        for (int y = area.y; y < area.y + area.h; ++y) {
          // Both buffers hold whole frames with the same row length, so one offset serves both: x
          // 10 in row 2 of a 640 wide frame is 1290.
          const std::size_t at = static_cast<std::size_t>(y) * width + area.x;
          std::memcpy(window->pixels.data() + at, pixels + at, area.w * sizeof *pixels);
        }
      }
      ++window->changedOnlyCount;
    } else {
      window->pixels.resize(count);
      // An empty frame skips the copy, as memcpy must not be handed null pointers even for zero
      // bytes.
      if (count) std::memcpy(window->pixels.data(), pixels, count * sizeof *pixels);
    }
    window->pixelsWidth = width;
    ++window->presentCount;
    window->frameWaiting = true;
    Note(headless::LoopStep::FrameHandedOver, handle);
  }
}

void SetFullScreenView(WindowHandle handle, bool on) {
  if (auto* window = Record(handle)) window->fullScreenView = on;
}

bool IsFullScreenView(WindowHandle handle) {
  const auto* window = Record(handle);
  // The flag may outlive the window, so a destroyed one answers no here.
  return window && window->alive && window->fullScreenView;
}

}  // namespace backend

namespace headless {

// The window created first, even when it has been destroyed; MainHandle instead looks for the
// first one still alive.
const WindowRecord* MainWindow() {
  return State().windows.empty() ? nullptr : &State().windows.front();
}
const std::deque<WindowRecord>& Windows() { return State().windows; }

// The pointers stay good while further windows are created, until ResetWindows throws the records
// away.
std::vector<const WindowRecord*> LiveWindows() {
  std::vector<const WindowRecord*> live;
  for (const WindowRecord& window : State().windows) {
    if (window.alive) live.push_back(&window);
  }
  return live;
}

const WindowRecord* Window(int handle) { return Record(handle); }

void FailWindowCreation(bool fail) { State().failCreation = fail; }

backend::WindowHandle internal::MainHandle() {
  for (const auto& window : State().windows) {
    if (window.alive) return window.handle;
  }
  return 0;
}

bool internal::IsShown(backend::WindowHandle handle) {
  const WindowRecord* window = Record(handle);
  return window && window->alive && window->shown;
}

bool internal::TakesText(backend::WindowHandle handle) {
  const WindowRecord* window = Record(handle);
  return window && window->alive && window->textInput;
}

// Ends the life of all records, so pointers to them must be dropped first. Handles start again at
// 1, and the failure, recording and show time settings go back to their defaults.
void internal::ResetWindows() { State() = WindowsState{}; }

void RecordLoop(bool on) { State().recordLoop = on; }
const std::vector<LoopRecord>& LoopRecords() { return State().loop; }
void SetShowMicros(std::int64_t micros) { State().showMicros = micros; }

// Drops what has piled up but keeps the records, so that handles keep their meaning.
void internal::ForgetWindowRecords() {
  State().loop.clear();
  for (WindowRecord& window : State().windows) {
    window.captionHistory.clear();
    // Swapping with an empty vector gives the memory back, which clear would not do. Live windows
    // keep their pixels, as a later present may replace only parts of them.
    if (!window.alive) std::vector<std::uint32_t>().swap(window.pixels);
  }
}

}  // namespace headless
