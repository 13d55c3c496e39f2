#pragma once
// Test control of the headless backend: a virtual clock that jumps to the next timer expiry,
// injected events and modifier state, game controllers plugged in and pulled out, captured
// windows, captions and frames, their controls read and pressed, scripted message-box answers and
// a record of the sounds played and the rumbles asked for. Only tests and tools include this.
//
// The headless window system behaves as a desktop with a click-to-focus window manager: a window
// shown with activation (the main window, a high-score window) takes the keyboard focus; a mouse
// button pressed in a window that lacks the focus gives it the focus first; the window losing the
// focus is first sent a key-up for every key still held (as SDL does), then FocusLost, and the
// window gaining it FocusGained. Focus events are queued behind the events already waiting, as a
// real window system delivers them. Typed text and compositions reach a window only while it has
// switched text input on; otherwise they are dropped, as SDL sends none.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WEvent.h"
#include "platform/graphics/WResource.h"
#include "platform/windows/WFormTemplate.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WMessageBox.h"

// The keys a test presses in a message box by name (QueueMessageBoxKey).
enum class WMessageBoxKey { Return, Escape, CloseBox };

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

// Where an injected event goes: a window by its handle (WindowRecord::handle), or one of these,
// resolved when the message loop takes the event.
constexpr int kMainWindow = -1;     // the first top-level window still alive
constexpr int kFocusedWindow = -2;  // the window with the keyboard focus (none: dropped)

enum class MouseButton { Left, Middle, Right };

// Events delivered in order by the message loop at the current clock. Key events carry the Shift,
// Ctrl and Alt of the modifier state (SetModifiers) at the moment they are delivered; mouse
// buttons going down and up change that state's buttons, as the real pointer would.
void PushKeyDown(int window, std::uint32_t virtualKey);
void PushKeyUp(int window, std::uint32_t virtualKey);
// An auto-repeat of a key held down (the key-down a held key sends again and again).
void PushKeyRepeat(int window, std::uint32_t virtualKey);
// A key pressed with `held` the modifier state from its delivery on (Shift+Tab, Alt+Y).
void PushKeyDown(int window, std::uint32_t virtualKey, const WModifierState& held);
void PushCloseRequest(int window);
void PushMouseDown(int window, int x, int y, MouseButton button = MouseButton::Left);
void PushMouseUp(int window, int x, int y, MouseButton button = MouseButton::Left);
// Text committed by the keyboard or an input method, as UTF-8.
void PushText(int window, std::string utf8);
// An input method's composition in progress (`cursor` in characters); empty text ends it.
void PushComposition(int window, std::string utf8, int cursor);
// The same for the main window, as the game's own tests speak of it.
void PushKeyDown(std::uint32_t virtualKey);
void PushKeyUp(std::uint32_t virtualKey);
void PushCloseRequest();
bool HasPendingEvents();

void SetModifiers(const WModifierState& state);

// Game controllers, delivered in order with the other events as the backend reports them
// (backend/events.h): one plugged in as `device` (with motors or without), pulled out, a button
// and an axis (-32768 to 32767) of it. Events of a device not plugged in are delivered as they
// come, for a test to show that the portable side ignores them.
void PushControllerAdded(int device, bool rumble = true);
void PushControllerRemoved(int device);
void PushControllerButton(int device, WControllerButton button, bool down);
void PushControllerAxis(int device, WControllerAxis axis, int value);

// One controller's rumble, as asked of the backend; one record a controller with motors.
struct RumbleRecord {
  int device;
  std::uint16_t lowFrequency, highFrequency;
  std::uint32_t durationMs;
  friend bool operator==(const RumbleRecord&, const RumbleRecord&) = default;
};
const std::deque<RumbleRecord>& Rumbles();

// The window with the keyboard focus, 0 for none.
int FocusedWindow();
// The user gives `window` the focus (a click on its frame, a window-manager key); ignored for a
// window that is not shown.
void FocusWindow(int window);

// A message box as it opened, read from its window and controls (WMessageBox.h).
struct MessageBoxRecord {
  int window = 0;  // its window's handle
  std::string textUtf8, captionUtf8;
  WMessageButtons buttons = WMessageButtons::Ok;
  WMessageIcon icon = WMessageIcon::None;
  int defaultButton = 0;            // the button focused as it opened, from 0
  int escapeButton = 0;             // the number of the button Esc presses, 0 when Esc is ignored
  std::vector<std::string> labels;  // left to right, as the buttons' texts ("&" before mnemonics)
};
// What the user does to the message boxes, one input each time a box waits with no event left,
// in order: a click on a button by its number (ignored by a box without that button), or Return,
// Esc or the close box; with none left, the user presses Return once nothing else can happen (no
// event waits, no timer is armed). A box that ignores an input (an Esc, a close box) waits for
// the next.
void QueueMessageBoxAnswer(int buttonNumber);
void QueueMessageBoxKey(WMessageBoxKey key);
// While `reason` is not empty, no box can be shown (its window cannot be made), for that reason.
void FailMessageBoxes(std::string reason);
const std::deque<MessageBoxRecord>& MessageBoxes();
// Called as each box opens, before it is answered: the moment to look at what the program has
// done before asking. Reset removes it.
void OnMessageBox(std::function<void(const MessageBoxRecord&)> observer);

struct WindowRecord {
  int handle = 0;
  int owner = 0;  // the owner's handle, 0 for none
  bool alive = false, shown = false;
  bool toolWindow = false, sizingBorder = false, hasIcon = false;
  bool closeBox = true, minimizeBox = true, maximizeBox = true, topmost = false;
  bool modal = false;  // a message box
  bool textInput = false;  // typed text switched on
  WRect textInputCaret;    // where the composition's candidates would be placed
  int outerX = 0, outerY = 0;  // as the "window manager" reports it
  int clientWidth = 0, clientHeight = 0;
  std::string captionUtf8;
  std::vector<std::string> captionHistory;  // every caption the window was given, oldest first
  std::vector<std::uint32_t> pixels;        // the last client area handed over
  int pixelsWidth = 0;                      // its width
  int presentCount = 0;                     // client areas handed over
  // Of those, the ones whose changed rectangles alone were copied (onto the one before, as a
  // window system's copy of them would): any rectangle left out shows in `pixels`.
  int changedOnlyCount = 0;
  // As on the SDL backend, a frame handed over reaches the screen when the message loop next finds
  // no event waiting, before it waits, or when the next frame is handed over first.
  bool frameWaiting = false;  // handed over, not shown yet
  int shownCount = 0;         // frames that reached the screen
  bool fullScreenView = false;
};
// The loop's work around frames, in order, for the tests of its order: a frame handed over, a
// frame shown, the loop about to wait (or to run a timer already due), each at the clock then.
enum class LoopStep { FrameHandedOver, FrameShown, Wait };
struct LoopRecord {
  LoopStep step;
  int window;  // 0 for Wait
  std::int64_t micros;
};
// Recording is off after Reset, so that long runs gather nothing; ForgetRecords empties it.
void RecordLoop(bool on);
const std::vector<LoopRecord>& LoopRecords();
// How long showing one frame takes on the virtual clock (0 after Reset), as a slow window system
// would take it.
void SetShowMicros(std::int64_t micros);

// The first top-level window created since Reset (alive or not), or nullptr. Records are never
// moved: a pointer or reference to one stays valid until the next Reset.
const WindowRecord* MainWindow();
const std::deque<WindowRecord>& Windows();
// The windows still alive, oldest first.
std::vector<const WindowRecord*> LiveWindows();
// The record of a window by its handle, or nullptr.
const WindowRecord* Window(int handle);

// A control of a window as the window layer holds it: controls have no window of their own, so
// this is read from the portable side, in the order they were made.
struct ControlRecord {
  WControlKind kind;
  std::string name;      // as given by SetName
  std::string textUtf8;  // its text (a text box: what it holds, without a composition)
  WRect rect;            // in the window's client pixels
  bool focused = false;  // the window's focused control (whether or not the window has the focus)
};
std::vector<ControlRecord> Controls(int window);
// Presses the left mouse button at a client point and releases it there: a click, through the
// message loop like any other input.
void ClickAt(int window, int x, int y);
// Clicks the middle of the live control whose name or text (UTF-8) is `nameOrText`; false, and
// nothing queued, when the window has none.
bool ClickControl(int window, std::string_view nameOrText);

// Makes the next window creations fail, as without a display.
void FailWindowCreation(bool fail);

// Sound files started, oldest first; whether an audio device exists (for sounds and media alike).
const std::deque<std::string>& SoundsPlayed();
void SetAudioDevice(bool present);

// Lets go of what the records have gathered so far: the sounds played, the rumbles, the media
// commands, the message boxes shown, every window's caption history and a destroyed window's last picture. Each window keeps its
// record (pointers to it stay valid) and its current caption and state. For long runs, whose
// records would otherwise grow with their length.
void ForgetRecords();

}  // namespace headless
