#pragma once
// The event system: every library object carries tables of (event, handler) pairs. The handlers of
// one event run newest first, and the first that reports the event as handled ends the dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class WEventID {
  Start,    // application: before the message loop
  Run,      // application: runs the message loop
  End,      // application: after the message loop
  Create,   // window: raised while its native window is being created
  Close,    // window: a close request (close box, system menu, posted close)
  Destroy,  // window: raised while it is being destroyed
  KeyDown,  // window: a key went down (or repeats); WEventData::key is its virtual-key code
  KeyUp,    // window: a key went up
  Timer,    // timer: one expiry; the timer is already disarmed
  Click,    // command button: clicked
  MouseDown,    // window: a mouse button went down at WEventData::x, y (client pixels)
  MouseUp,      // window: a mouse button went up
  TextInput,    // control: text typed or committed by an input method, WEventData::text
  Composition,  // control: an input method's text being composed (empty: composition over)
  GotFocus,     // form: it has the keyboard now; control: it became its form's focused control
  LostFocus,    // form: it lost the keyboard; control: another control took its form's focus
  ControllerDown,  // form: a game controller's button went down, WEventData::controllerButton
  ControllerUp,    // form: it went up
};

// Modifier keys held with a key event, as bits of WEventData::modifiers.
constexpr unsigned kModifierShift = 1, kModifierCtrl = 2, kModifierAlt = 4;

enum class WMouseButton { Left, Middle, Right };

// A game controller's buttons and axes as SDL's game controller layer names them, in its order:
// the positions of the usual pad whatever the make (A south, B east, X west, Y north).
enum class WControllerButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
};
constexpr int kControllerButtonCount = 15;
enum class WControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct WEventData {
  WEventID id;
  std::uint32_t key = 0;   // KeyDown, KeyUp: the virtual-key code
  unsigned modifiers = 0;  // KeyDown, KeyUp: kModifier... bits
  bool repeat = false;     // KeyDown: an auto-repeat of a key already down
  int x = 0, y = 0;        // MouseDown, MouseUp: in the client pixels of the object raising it
  WMouseButton button = WMouseButton::Left;
  std::string text;        // TextInput, Composition: code page 932 bytes
  int cursor = 0;          // Composition: the caret, in characters from the start of the text
  WControllerButton controllerButton = WControllerButton::A;  // ControllerDown, ControllerUp
};

class WObject;
// Returns true when it handled the event, which ends the dispatch.
using WEventHandler = std::function<bool(WObject& source, WEventData& event)>;

struct WEventEntry {
  WEventID id;
  WEventHandler handler;
};
using WEventTable = std::vector<WEventEntry>;

class WObject {
 public:
  WObject() = default;
  WObject(const WObject&) = delete;
  WObject& operator=(const WObject&) = delete;
  virtual ~WObject();

  // Attaches a table; its handlers run before those of every table attached earlier.
  // Returns a handle for RemoveEventHandlers.
  int AddEventHandlers(WEventTable table);
  // Detaches a table. Safe inside a dispatch: a detached handler is not called any more.
  void RemoveEventHandlers(int handle);

  // Runs the handlers of `event.id`, newest first, until one reports handled; returns whether one did.
  bool CallEventHandlers(WEventData& event);
  bool CallEventHandlers(WEventID id) {
    WEventData event{id};
    return CallEventHandlers(event);
  }

  // Expires when the object is deleted: code that raised an event can tell whether a handler
  // deleted the object before touching it again.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  struct Entry {
    int handle;
    WEventID id;
    WEventHandler handler;
    bool detached = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;  // oldest first
  int nextHandle_ = 1;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
