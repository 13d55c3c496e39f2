// Alt+Enter as the platform takes it: sequences of SDL key events and what becomes of each, the
// game's share (Pass) written out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_view_key.h"

namespace {

using Action = sdlkeys::ViewKeyFilter::Action;
constexpr Action P = Action::Pass, T = Action::Take, S = Action::Switch;

struct Key {
  bool down;
  SDL_Scancode scancode;
  Uint16 mod = KMOD_NONE;
  bool repeat = false;
};

SDL_KeyboardEvent Event(const Key& key) {
  SDL_KeyboardEvent event{};
  event.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
  event.state = key.down ? SDL_PRESSED : SDL_RELEASED;
  event.repeat = key.repeat ? 1 : 0;
  event.keysym.scancode = key.scancode;
  event.keysym.mod = key.mod;
  return event;
}

struct SequenceCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<Action> expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ViewKeyTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(ViewKeyTest, TakesAltEnterWholeAndNothingElse) {
  sdlkeys::ViewKeyFilter filter;
  std::vector<Action> got;
  for (const Key& key : GetParam().keys) got.push_back(filter.Filter(Event(key)));
  EXPECT_EQ(got, GetParam().expected);
}

constexpr SDL_Scancode kReturn = SDL_SCANCODE_RETURN, kKeypadEnter = SDL_SCANCODE_KP_ENTER,
                       kAlt = SDL_SCANCODE_LALT, kZ = SDL_SCANCODE_Z;

INSTANTIATE_TEST_SUITE_P(
    Sequences, ViewKeyTest,
    testing::Values(
        SequenceCase{"PlainReturnIsTheGames",
                     {{true, kReturn}, {true, kReturn, KMOD_NONE, true}, {false, kReturn}},
                     {P, P, P}},
        // Alt's own events pass; the Enter between them is the platform's, its release too.
        SequenceCase{"AltEnterSwitchesOnceAndIsTakenWhole",
                     {{true, kAlt, KMOD_LALT},
                      {true, kReturn, KMOD_LALT},
                      {true, kReturn, KMOD_LALT, true},
                      {true, kReturn, KMOD_LALT, true},
                      {false, kReturn, KMOD_LALT},
                      {false, kAlt}},
                     {P, S, T, T, T, P}},
        SequenceCase{"RightAltAndKeypadEnterCount",
                     {{true, kKeypadEnter, KMOD_RALT}, {false, kKeypadEnter, KMOD_RALT}},
                     {S, T}},
        // Alt let go before Enter: the repeats and the release still belong to the press.
        SequenceCase{"AltReleasedFirst",
                     {{true, kReturn, KMOD_LALT},
                      {true, kReturn, KMOD_NONE, true},
                      {false, kReturn}},
                     {S, T, T}},
        // Enter held first, then Alt: the game had the press, so it keeps the rest.
        SequenceCase{"EnterBeforeAltStaysTheGames",
                     {{true, kReturn},
                      {true, kReturn, KMOD_LALT, true},
                      {false, kReturn, KMOD_LALT}},
                     {P, P, P}},
        SequenceCase{"CtrlAltEnterIsAltGrOrTheDesktops",
                     {{true, kReturn, KMOD_LALT | KMOD_LCTRL}, {false, kReturn, KMOD_LALT}},
                     {P, P}},
        SequenceCase{"LogoAltEnterIsTheDesktops",
                     {{true, kReturn, KMOD_LALT | KMOD_LGUI}, {false, kReturn}},
                     {P, P}},
        SequenceCase{"ShiftAltEnterSwitches",
                     {{true, kReturn, KMOD_LALT | KMOD_LSHIFT}, {false, kReturn}},
                     {S, T}},
        SequenceCase{"OtherKeysWithAltAreTheGames",
                     {{true, kZ, KMOD_LALT}, {false, kZ, KMOD_LALT}},
                     {P, P}},
        // Each Enter key keeps its own press: the keypad's release is the game's after a plain
        // keypad press, whatever Return did meanwhile.
        SequenceCase{"EachEnterKeyOnItsOwn",
                     {{true, kKeypadEnter},
                      {true, kReturn, KMOD_LALT},
                      {false, kKeypadEnter, KMOD_LALT},
                      {false, kReturn, KMOD_LALT}},
                     {P, S, P, T}},
        // Two presses, two switches (there and back); a release without a press passes.
        SequenceCase{"TwiceSwitchesTwice",
                     {{false, kReturn},
                      {true, kReturn, KMOD_LALT},
                      {false, kReturn, KMOD_LALT},
                      {true, kReturn, KMOD_LALT},
                      {false, kReturn, KMOD_LALT},
                      {true, kReturn},
                      {false, kReturn}},
                     {P, S, T, S, T, P, P}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

}  // namespace
