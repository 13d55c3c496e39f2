// The SDL backend's game controllers, through SDL's game controller layer: SDL's own mapping
// database, with whatever the player adds in SDL_GAMECONTROLLERCONFIG (SDL reads it as the layer
// starts). Every controller SDL announces is opened, and closed when it is pulled out.
//
// The layer is started the first time the message loop waits with time to spare, not at start-up:
// starting it looks through the system's input devices (a few milliseconds without any), and the
// title screen is then already up. Controllers present at that moment are announced by SDL as if
// plugged in then.

#include <SDL.h>

#include <map>

#include "platform/backend/controllers.h"
#include "platform/sdl/sdl_internal.h"

namespace {

static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == kControllerButtonCount &&
                  static_cast<int>(WControllerButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "our buttons are SDL's first fifteen, in its order");
static_assert(static_cast<int>(WControllerAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
              "our axes are SDL's, in its order");

struct ControllersState {
  bool started = false;
  std::map<SDL_JoystickID, SDL_GameController*> open;  // by SDL's instance id, our device number
};

ControllersState& State() {
  static ControllersState state;
  return state;
}

bool Opened(SDL_JoystickID id) { return State().open.count(id) != 0; }

// SDL_CONTROLLERDEVICEADDED names a device index; the controller, once open, its instance id.
bool Open(int deviceIndex, backend::Event& out) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return false;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (id < 0 || Opened(id)) {
    // Announced twice (SDL may, for a controller present as the layer starts): SDL counted a
    // second opening, which one closing takes back.
    SDL_GameControllerClose(controller);
    return false;
  }
  State().open[id] = controller;
  out = backend::Event{backend::EventKind::ControllerAdded};
  out.device = id;
  return true;
}

bool Close(SDL_JoystickID id, backend::Event& out) {
  const auto found = State().open.find(id);
  if (found == State().open.end()) return false;
  SDL_GameControllerClose(found->second);
  State().open.erase(found);
  out = backend::Event{backend::EventKind::ControllerRemoved};
  out.device = id;
  return true;
}

}  // namespace

namespace sdl {

bool StartControllersIfIdle(std::int64_t spareMicros) {
  // Starting takes a few milliseconds: never when a timer is due sooner.
  constexpr std::int64_t kEnoughMicros = 8000;
  ControllersState& state = State();
  if (state.started || (spareMicros >= 0 && spareMicros < kEnoughMicros)) return false;
  state.started = true;
  // A: the south button, B: the east one, on every make; a Nintendo pad's labels say otherwise.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // A failure leaves the game without controllers, as on a machine without any.
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool TranslateControllerEvent(const SDL_Event& event, backend::Event& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      return Open(event.cdevice.which, out);
    case SDL_CONTROLLERDEVICEREMOVED:
      return Close(event.cdevice.which, out);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The paddles, the touchpad's click and the like have no place on the standard pad.
      if (!Opened(event.cbutton.which) || event.cbutton.button >= kControllerButtonCount) return false;
      out = backend::Event{event.type == SDL_CONTROLLERBUTTONDOWN
                               ? backend::EventKind::ControllerButtonDown
                               : backend::EventKind::ControllerButtonUp};
      out.device = event.cbutton.which;
      out.controllerButton = static_cast<WControllerButton>(event.cbutton.button);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (!Opened(event.caxis.which) || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return false;
      out = backend::Event{backend::EventKind::ControllerAxis};
      out.device = event.caxis.which;
      out.axis = static_cast<WControllerAxis>(event.caxis.axis);
      out.axisValue = event.caxis.value;
      return true;
    default:
      return false;
  }
}

}  // namespace sdl

namespace backend {

void RumbleControllers(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                       std::uint32_t durationMs) {
  for (const auto& [id, controller] : State().open) {
    if (SDL_GameControllerHasRumble(controller)) {
      SDL_GameControllerRumble(controller, lowFrequency, highFrequency, durationMs);
    }
  }
}

}  // namespace backend
