/*
 * Merges the events of separate controllers into one pad and turns its changes into form events.
 * Deliver updates the record of one device, then Settle joins the records, compares the result
 * with the last one and sends a down or an up for each button that differs. The heardBy table ties
 * an up to the form that got the down, even when the keyboard has moved since.
 * WForm::ControllerEvent is the far end: what a form's handlers leave becomes a key press or
 * release. The functions share one HubState.
 */
#include "platform/windows/WControllers.h"

#include <array>
#include <bitset>
#include <map>
#include <vector>

#include "platform/backend/controllers.h"
#include "platform/windows/WControl.h"
#include "platform/windows/WInput.h"
#include "platform/windows/internal/controllers.h"
#include "platform/windows/internal/window_registry.h"

namespace {

using Buttons = std::bitset<kControllerButtonCount>;

constexpr std::size_t Bit(WControllerButton button) { return static_cast<std::size_t>(button); }

struct Device {
  Buttons buttons;  // as the controller reports them
  Buttons stick;    // the d-pad's buttons its left stick holds down
};

struct HubState {
  std::map<backend::ControllerId, Device> devices;
  Buttons held;  // what all of them hold together
  // The form each held button's ControllerDown went to, 0 for none.
  std::array<backend::WindowHandle, kControllerButtonCount> heardBy{};
};

HubState& State() {
  static HubState state;
  return state;
}

// One axis of the stick: `negative` and `positive` are its two directions, each pressed past
// kStickPress and let go under kStickRelease.
void MoveStick(Buttons& stick, int value, WControllerButton negative, WControllerButton positive) {
  // Between the two thresholds neither branch runs and the button keeps its state: a push of 17000
  // sets it, 13000 leaves it set, 12000 clears it.
  const auto follow = [&](WControllerButton direction, int push) {
    if (push >= kStickPress) {
      stick.set(Bit(direction));
    } else if (push < kStickRelease) {
      stick.reset(Bit(direction));
    }
  };
  // Negating the value lets one rule serve both directions: -20000 is a push of 20000 one way, and
  // of -20000 the other way, which clears the opposite button.
  follow(negative, -value);
  follow(positive, value);
}

// The form is looked up at the moment of sending, because a handler run for an earlier change may
// have destroyed it; the event is then dropped.
void Send(backend::WindowHandle handle, WEventID id, std::size_t button) {
  WForm* form = WWindowRegistry::Find(handle);
  if (!form) return;
  WEventData event{id};
  event.controllerButton = static_cast<WControllerButton>(button);
  WWindowRegistry::ControllerEvent(*form, event);
}

// Brings the pad's buttons up to what the controllers hold now. The state is settled before any
// handler runs, so a handler that waits in a loop of its own (a message box) finds it whole.
void Settle() {
  HubState& state = State();
  Buttons now;
  for (const auto& [id, device] : state.devices) now |= device.buttons | device.stick;
  // Only buttons whose merged state differs remain. If two pads hold A and one lets go, A is in
  // both sets and nothing is sent.
  const Buttons changed = now ^ state.held;
  state.held = now;
  struct Change {
    backend::WindowHandle form;
    WEventID id;
    std::size_t button;
  };
  // Collected first and sent last; the entries hold handles, not pointers, since forms may go away
  // while the handlers run.
  std::vector<Change> changes;
  for (std::size_t button = 0; button < changed.size(); ++button) {
    if (!changed[button]) continue;
    if (now[button]) {
      const WForm* form = WWindowRegistry::KeyboardForm();
      state.heardBy[button] = WWindowRegistry::HandleOf(form);
      changes.push_back({state.heardBy[button], WEventID::ControllerDown, button});
    } else {
      changes.push_back({state.heardBy[button], WEventID::ControllerUp, button});
      // Cleared before any handler runs, so a form that loses the keyboard during this batch is
      // not sent a second up for the button.
      state.heardBy[button] = 0;
    }
  }
  for (const Change& change : changes) Send(change.form, change.id, change.button);
}

}  // namespace

void WControllerHub::Deliver(const backend::Event& event) {
  HubState& state = State();
  if (event.kind == backend::EventKind::ControllerAdded) {
    // A controller announced twice keeps its record and the buttons it holds. A new one holds
    // nothing, so there is nothing to settle.
    state.devices.try_emplace(event.device);
    return;
  }
  const auto found = state.devices.find(event.device);
  if (found == state.devices.end()) return;  // nothing comes from a controller not announced
  Device& device = found->second;
  switch (event.kind) {
    case backend::EventKind::ControllerRemoved:
      // Without its record the device drops out of the union, and Settle sends ups for what no
      // other controller holds. The device reference is dead from here on.
      state.devices.erase(found);
      break;
    case backend::EventKind::ControllerButtonDown:
    case backend::EventKind::ControllerButtonUp:
      device.buttons.set(Bit(event.controllerButton),
                         event.kind == backend::EventKind::ControllerButtonDown);
      break;
    case backend::EventKind::ControllerAxis:
      if (event.axis == WControllerAxis::LeftX) {
        MoveStick(device.stick, event.axisValue, WControllerButton::DpadLeft,
                  WControllerButton::DpadRight);
      } else if (event.axis == WControllerAxis::LeftY) {
        MoveStick(device.stick, event.axisValue, WControllerButton::DpadUp,
                  WControllerButton::DpadDown);
      }
      break;
    default:
      return;
  }
  Settle();
}

// The table is cleared before the first up is sent, since handlers may come back into the hub. The
// held set stays as it is, so a button still down counts as no change and reaches no other form
// until it is pressed again.
void WControllerHub::FormLosesKeyboard(WForm& form) {
  HubState& state = State();
  const backend::WindowHandle handle = WWindowRegistry::HandleOf(&form);
  if (!handle) return;
  std::vector<std::size_t> released;
  for (std::size_t button = 0; button < state.heardBy.size(); ++button) {
    if (state.heardBy[button] != handle) continue;
    state.heardBy[button] = 0;
    released.push_back(button);
  }
  for (std::size_t button : released) Send(handle, WEventID::ControllerUp, button);
}

// No ups are sent for buttons still held, and a controller must be announced again before its
// events count.
void WControllerHub::ForgetAll() { State() = HubState{}; }

// A form's buttons: its handlers first; what they leave is a dialog key.
void WForm::ControllerEvent(const WEventData& event) {
  WEventData data = event;
  const auto life = LifeToken();
  // The token is tested before IsValid because a handler may have destroyed the form, and then no
  // member may be touched.
  if (CallEventHandlers(data) || life.expired() || !IsValid()) return;
  const auto index = static_cast<std::size_t>(event.controllerButton);
  WEventData key{event.id == WEventID::ControllerDown ? WEventID::KeyDown : WEventID::KeyUp};
  if (event.id == WEventID::ControllerDown) {
    switch (event.controllerButton) {
      case WControllerButton::DpadUp:
      case WControllerButton::DpadLeft:
        key.key = vk::kTab;
        key.modifiers = kModifierShift;
        break;
      case WControllerButton::DpadDown:
      case WControllerButton::DpadRight:
        key.key = vk::kTab;
        break;
      case WControllerButton::A: {
        const bool onButton = focus_ && focus_->IsValid() && focus_->Kind() == WControlKind::CommandButton;
        key.key = onButton ? vk::kSpace : vk::kReturn;
        break;
      }
      case WControllerButton::Start:
        key.key = vk::kReturn;
        break;
      default:
        return;
    }
    // The key is remembered so that the up matches the down. If A went down as Space on a button
    // and the focus then moved to a text box, its release is still Space, not Return.
    controllerKeys_[index] = {key.key, key.modifiers};
  } else {
    // No key went down for this button: a handler took the press, or the button has no dialog key.
    if (controllerKeys_[index].key == 0) return;
    key.key = controllerKeys_[index].key;
    key.modifiers = controllerKeys_[index].modifiers;
    controllerKeys_[index] = {};
  }
  KeyEvent(key);
}

int WControllerCount() { return static_cast<int>(State().devices.size()); }

void WRumbleControllers(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                        std::uint32_t durationMs) {
  backend::RumbleControllers(lowFrequency, highFrequency, durationMs);
}
