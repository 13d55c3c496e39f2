/*
 * Stands between the main window and a game's recorder or player: window events go to the owner's
 * hooks, the timer events are counted on the way, and two converters turn inputs into script lines
 * and back.
 */
#include "app/demo_tap.h"

#include "platform/core/WMessageLoop.h"

using Kind = KeyScriptEvent::Kind;

DemoWindowTap::DemoWindowTap(InputWindow& window, Hooks hooks)
    : window_(&window), life_(window.Life()), hooks_(std::move(hooks)) {
  tap_ = std::make_shared<InputWindow::Tap>(InputWindow::Tap{
      .input = [this](const WEventData& event) { return hooks_.input(event); },
      .close = [this] { hooks_.close(); },
      .tick =
          [this] {
            // Raised before tickStarts, so a hook asking for Tick() gets this step's number. After
            // two timer events an input is booked to tick 3, and so is whatever the third step
            // reads.
            ++ticks;
            inTick = true;
            // Posted now, it runs once the game's step has returned, before anything else.
            Post([this] {
              inTick = false;
              hooks_.tickEnded();
            });
            hooks_.tickStarts();
          },
  });
  window.AddTap(tap_);
}

void DemoWindowTap::Post(std::function<void()> call) {
  // The message can outlive the tap; the weak pointer expires with it, and the call is then
  // dropped.
  WPostMessage([alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
    if (!alive.expired()) call();
  });
}

KeyScriptEvent DemoLineOf(long tick, const WEventData& input) {
  KeyScriptEvent event{tick};
  switch (input.id) {
    case WEventID::KeyDown:
    case WEventID::KeyUp:
      event.kind = input.id == WEventID::KeyDown ? Kind::Down : Kind::Up;
      event.code = input.key;
      break;
    // Whatever is not ControllerDown becomes PadUp, so callers pass only key and controller
    // events.
    default:
      event.kind = input.id == WEventID::ControllerDown ? Kind::PadDown : Kind::PadUp;
      event.button = input.controllerButton;
      break;
  }
  return event;
}

WEventData DemoInputOf(const KeyScriptEvent& line) {
  if (line.kind == Kind::Down || line.kind == Kind::Up) {
    return WEventData{line.kind == Kind::Down ? WEventID::KeyDown : WEventID::KeyUp, line.code};
  }
  WEventData input{line.kind == Kind::PadDown ? WEventID::ControllerDown : WEventID::ControllerUp};
  input.controllerButton = line.button;
  return input;
}
