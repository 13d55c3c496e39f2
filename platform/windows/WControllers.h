#pragma once
// Game controllers, as SDL's game controller layer presents them: every pad in the standard
// layout (WControllerButton, WEvent.h), whatever its make, through SDL's mapping database and the
// mappings the player adds in SDL_GAMECONTROLLERCONFIG.
//
// All the controllers plugged in act together as one: a button is down while any of them holds
// it, and goes up when the last lets go. A controller pulled out lets go of everything it held at
// that moment. The left stick presses the d-pad's four buttons, each axis on its own, so that a
// diagonal presses two: a direction goes down once the stick is pushed half of its travel that
// way (kStickPress) and up only when it comes back under kStickRelease, so that a stick held near
// the threshold does not chatter. The d-pad and the stick pressing the same direction are one
// button. Triggers and the right stick press nothing.
//
// Where the buttons go. A button's ControllerDown goes to the form that has the keyboard, the
// window the player is looking at (with none, to the oldest form shown without an owner: SDL
// reports controllers while no window of the program has the keyboard only when the player has
// asked it to, and then the main window is the one meant); its ControllerUp goes to the same form.
// A form that loses the keyboard is sent a ControllerUp for every button it heard go down and not
// up, before its LostFocus, as it is sent key-ups for the keys still held; the buttons still held
// then go down nowhere else until pressed again.
//
// Dialog keys. A form whose ControllerDown and ControllerUp handlers leave the event unhandled
// (every form but one that plays with the controller) takes its buttons as dialog keys, which go
// down and up with the button through the form's own key path, as typed: the d-pad moves the
// focus, Down and Right to the next control (Tab), Up and Left to the one before (Shift+Tab); A
// presses the focused button (Space), or, where the focus is on no button, the default button
// (Return); Start is Return, which the form takes as from the keyboard (the focused button, or the
// default one). The other buttons do nothing there.

#include <cstdint>

// The stick's thresholds, in the axis's units (its travel is 32767 either way).
constexpr int kStickPress = 16384;    // half of the travel
constexpr int kStickRelease = 12288;  // three eighths: the hysteresis is an eighth of the travel

// How many controllers are plugged in and open now.
int WControllerCount();

// A rumble of every controller that has motors: the low- and high-frequency motors at strengths
// from 0 to 65535, for `durationMs`. One under way is replaced; one without motors does nothing.
void WRumbleControllers(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                        std::uint32_t durationMs);
