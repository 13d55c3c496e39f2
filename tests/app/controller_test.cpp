// The real program played with a game controller on the headless backend: each button acts as the
// key it stands for, with the default keys and with keys bound anew, through pause, the quit
// question and the key configuration alike; a key held on the keyboard and on a controller is one
// key; a controller pulled out lets go at once; B is Shift for the restart, alone or not at all;
// the rumble comes with the ship's explosion while the effects are on; the high-score window
// takes A and Start as its OK; and a game recorded with a controller plays back the same.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/resources.h"
#include "platform/core/WMessageLoop.h"
#include "platform/windows/WInput.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "tests/support/test_support.h"

namespace {

using Button = WControllerButton;

constexpr int kPad = 1;

void PadDown(Button button) {
  headless::PushControllerButton(kPad, button, true);
  PumpPending();
}
void PadUp(Button button) {
  headless::PushControllerButton(kPad, button, false);
  PumpPending();
}

// Runs up to `count` steps while the game runs.
void Step(int count) {
  for (int i = 0; i < count && RunNextTimer(); ++i) {
  }
}

// What the player can see of the program, and what the next step starts from.
struct Seen {
  GameWorld world;
  bool running = false;
  std::string caption;
  std::size_t boxes = 0;
  KeyBindings bindings;
  int inputMode = 0;
};

void ExpectSame(const Seen& pad, const Seen& key, const std::string& when) {
  const GameWorld &a = pad.world, &b = key.world;
  EXPECT_EQ(a.HeldKeys, b.HeldKeys) << when;
  EXPECT_EQ(a.player, b.player) << when;
  EXPECT_EQ(a.shotActive, b.shotActive) << when;
  EXPECT_EQ(a.shotPos, b.shotPos) << when;
  EXPECT_EQ(a.enemyState, b.enemyState) << when;
  EXPECT_EQ(a.score, b.score) << when;
  EXPECT_EQ(a.DeathCounter, b.DeathCounter) << when;
  EXPECT_EQ(pad.running, key.running) << when;
  EXPECT_EQ(pad.caption, key.caption) << when;
  EXPECT_EQ(pad.boxes, key.boxes) << when;
  EXPECT_EQ(pad.bindings.keys, key.bindings.keys) << when;
  EXPECT_EQ(pad.inputMode, key.inputMode) << when;
}

class ControllerProgramTest : public ProgramTest {
 protected:
  ControllerProgramTest() { startInSetUp_ = false; }

  // A fresh run of the program with these keys in WINDOW.DAT and a controller plugged in.
  void StartWith(const std::array<std::uint32_t, 5>& keys) {
    if (application_) {
      ProgramTest::TearDown();
      headless::Reset(startMillis_, ProgramResources());
    }
    KeyBindings bindings;
    bindings.keys = keys;
    WriteFileBytes("WINDOW.DAT", SettingsFileBytes(200, 20, GameOptions{}, bindings));
    StartProgram();
    headless::PushControllerAdded(kPad);
    PumpPending();
  }

  Seen Look() {
    return {game().world, TimerArmed(), window().captionUtf8, headless::MessageBoxes().size(),
            game().bindings, game().InputMode};
  }
};

struct StandsForCase {
  const char* name;
  std::array<std::uint32_t, 5> keys;  // up, down, left, right, shot
  Button button;
  std::uint32_t key;
  bool configuring;  // the button comes while F7's key configuration waits for a key
};
void PrintTo(const StandsForCase& c, std::ostream* out) { *out << c.name; }

class StandsForKey : public ControllerProgramTest,
                     public testing::WithParamInterface<StandsForCase> {
 protected:
  // The same play twice, the input once from the controller and once from the keyboard; what
  // the player sees while it is down and after it is up.
  std::array<Seen, 2> Play(bool withController) {
    const StandsForCase& c = GetParam();
    StartWith(c.keys);
    Press(vk::kF1);  // F1 starts the game whatever Return is bound to
    Step(3);
    if (c.configuring) Press(vk::kF7);
    headless::QueueMessageBoxAnswer(7);  // a quit question is answered No
    withController ? PadDown(c.button) : KeyDown(c.key);
    Step(4);
    const Seen down = Look();
    withController ? PadUp(c.button) : KeyUp(c.key);
    Step(3);
    return {down, Look()};
  }
};

TEST_P(StandsForKey, AndActsExactlyAsThatKey) {
  const std::array<Seen, 2> pad = Play(true);
  const std::array<Seen, 2> key = Play(false);
  ExpectSame(pad[0], key[0], "while held");
  ExpectSame(pad[1], key[1], "after it went up");
}

constexpr std::array<std::uint32_t, 5> kDefault{38, 40, 37, 39, 90};
constexpr std::array<std::uint32_t, 5> kWasdSpace{87, 83, 65, 68, 32};
// Esc to go up and Return to shoot: those keys lose their own meaning, and so do Back and Start.
constexpr std::array<std::uint32_t, 5> kEscReturn{27, 40, 37, 39, 13};

INSTANTIATE_TEST_SUITE_P(
    Buttons, StandsForKey,
    testing::Values(
        StandsForCase{"DpadUp", kDefault, Button::DpadUp, 38, false},
        StandsForCase{"DpadDown", kDefault, Button::DpadDown, 40, false},
        StandsForCase{"DpadLeft", kDefault, Button::DpadLeft, 37, false},
        StandsForCase{"DpadRight", kDefault, Button::DpadRight, 39, false},
        StandsForCase{"A", kDefault, Button::A, 90, false},
        StandsForCase{"StartPauses", kDefault, Button::Start, vk::kReturn, false},
        StandsForCase{"BackAsksToQuit", kDefault, Button::Back, vk::kEscape, false},
        StandsForCase{"ReboundUp", kWasdSpace, Button::DpadUp, 87, false},
        StandsForCase{"ReboundDown", kWasdSpace, Button::DpadDown, 83, false},
        StandsForCase{"ReboundLeft", kWasdSpace, Button::DpadLeft, 65, false},
        StandsForCase{"ReboundRight", kWasdSpace, Button::DpadRight, 68, false},
        StandsForCase{"ReboundA", kWasdSpace, Button::A, 32, false},
        StandsForCase{"StartWithReturnAsTheShot", kEscReturn, Button::Start, vk::kReturn, false},
        StandsForCase{"BackWithEscAsUp", kEscReturn, Button::Back, vk::kEscape, false},
        StandsForCase{"AWithReturnAsTheShot", kEscReturn, Button::A, vk::kReturn, false},
        StandsForCase{"ACapturedByTheKeyConfiguration", kWasdSpace, Button::A, 32, true},
        StandsForCase{"StartCapturedByTheKeyConfiguration", kDefault, Button::Start, vk::kReturn, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerProgramTest, TheStickPastHalfItsTravelIsTheRightKey) {
  StartWith(kDefault);
  Press(vk::kReturn);
  Step(2);
  const int x = game().world.player.X();
  headless::PushControllerAxis(kPad, WControllerAxis::LeftX, 20000);
  PumpPending();
  Step(3);
  EXPECT_EQ(game().world.HeldKeys[kHeldRight], 1);
  EXPECT_EQ(game().world.player.X(), x + 3 * 16);
}

// One key, held from two places: it goes up when the last lets go, whichever that is.
TEST_F(ControllerProgramTest, AKeyHeldOnTheKeyboardAndTheControllerGoesUpWithTheLast) {
  StartWith(kDefault);
  Press(vk::kReturn);
  Step(2);
  auto shot = [this] { return game().world.HeldKeys[kHeldShot]; };

  KeyDown(90);
  PadDown(Button::A);
  KeyUp(90);
  EXPECT_EQ(shot(), 1) << "the controller still holds it";
  PadUp(Button::A);
  EXPECT_EQ(shot(), 0);

  PadDown(Button::A);
  KeyDown(90);
  PadUp(Button::A);
  EXPECT_EQ(shot(), 1) << "the keyboard still holds it";
  KeyUp(90);
  EXPECT_EQ(shot(), 0);

  // The d-pad and the stick are one button already; with the keyboard's arrow, one key.
  KeyDown(vk::kLeft);
  PadDown(Button::DpadLeft);
  headless::PushControllerAxis(kPad, WControllerAxis::LeftX, -30000);
  PadUp(Button::DpadLeft);
  KeyUp(vk::kLeft);
  EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 1) << "the stick still holds it";
  headless::PushControllerAxis(kPad, WControllerAxis::LeftX, 0);
  PumpPending();
  EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 0);
}

TEST_F(ControllerProgramTest, AControllerPulledOutLetsGoOfADirectionAndTheShotAtOnce) {
  StartWith(kDefault);
  Press(vk::kReturn);
  Step(2);
  PadDown(Button::DpadRight);
  PadDown(Button::A);
  Step(2);
  ASSERT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{0, 0, 0, 1, 1}));
  headless::PushControllerRemoved(kPad);
  PumpPending();
  EXPECT_EQ(game().world.HeldKeys, (std::array<std::uint8_t, 5>{}));
  const PackedPoint ship = game().world.player;
  Step(3);
  EXPECT_EQ(game().world.player, ship);
}

struct RestartCase {
  const char* name;
  WModifierState keyboard;  // the modifiers held on the keyboard (and the mouse)
  bool b;                   // B held on the controller
  bool restarts;
};
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class BAsShift : public ControllerProgramTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(BAsShift, RestartsOnlyAsShiftHeldAlone) {
  const RestartCase& c = GetParam();
  StartWith(kDefault);
  Press(vk::kReturn);
  Step(2);
  game().world.DeathCounter = 5;  // exploding, far from the restart by itself
  headless::SetModifiers(c.keyboard);
  if (c.b) PadDown(Button::B);
  Step(1);
  EXPECT_EQ(game().world.DeathCounter, c.restarts ? 0 : 6);
  // Let go, B is no Shift any more.
  if (c.b) PadUp(Button::B);
  headless::SetModifiers({});
  game().world.DeathCounter = 5;
  Step(1);
  EXPECT_EQ(game().world.DeathCounter, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, BAsShift,
    testing::Values(RestartCase{"BAlone", {}, true, true},
                    RestartCase{"Nothing", {}, false, false},
                    RestartCase{"BWithCtrl", {.ctrl = true}, true, false},
                    RestartCase{"BWithAlt", {.alt = true}, true, false},
                    RestartCase{"BWithTheLeftMouseButton", {.leftButton = true}, true, false},
                    RestartCase{"BWithShift", {.shift = true}, true, true},
                    RestartCase{"ShiftWithCtrl", {.shift = true, .ctrl = true}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Firing from the start destroys enemies, which explode with the sound, and soon the ship: only
// the ship's explosion rumbles, and only with the effects on.
TEST_F(ControllerProgramTest, TheShipsExplosionRumblesWhileTheEffectsAreOn) {
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    StartWith(kDefault);
    headless::PushControllerAdded(2, false);  // one without motors
    PumpPending();
    ASSERT_EQ(game().options.soundEffectsOn, 0) << "no BAKUON.wav here";
    if (effects) Press(vk::kF3);
    Press(vk::kReturn);
    PadDown(Button::A);
    for (int i = 0; i < 200 && game().world.DeathCounter == 0; ++i) Step(1);
    ASSERT_NE(game().world.DeathCounter, 0) << "the ship was not destroyed: the case shows nothing";
    if (effects) {
      ASSERT_GT(headless::SoundsPlayed().size(), 1u) << "no enemy exploded before the ship";
      EXPECT_EQ(headless::Rumbles(), (std::deque<headless::RumbleRecord>{{kPad, 0xC000, 0x4000, 250}}));
    } else {
      EXPECT_TRUE(headless::Rumbles().empty());
    }
  }
}

// The high-score window has the keyboard, so it hears the controller; its OK takes A and Start.
TEST_F(ControllerProgramTest, TheHighScoreWindowTakesAAndStartAsItsOk) {
  for (const Button button : {Button::A, Button::Start}) {
    SCOPED_TRACE(button == Button::A ? "A" : "Start");
    StartWith(kDefault);
    Press(vk::kReturn);
    Step(2);
    game().world.score = 1000;
    PadDown(Button::DpadLeft);  // held while the ship dies: the main window lets go of it
    KillPlayer(game());
    PumpPending();
    ASSERT_TRUE(form().HighScoreWindowOpen());
    EXPECT_EQ(game().world.HeldKeys[kHeldLeft], 0);
    headless::PushText(headless::kFocusedWindow, "Pad");
    PadDown(button);
    PadUp(button);
    PadUp(Button::DpadLeft);
    EXPECT_FALSE(form().HighScoreWindowOpen());
    EXPECT_EQ(std::string(state().highScores.entries[0].name.data()), "Pad");

    Press(vk::kF4);  // for viewing: OK has the focus
    ASSERT_TRUE(form().HighScoreWindowOpen());
    PadDown(button);
    EXPECT_FALSE(form().HighScoreWindowOpen());
    PadUp(button);
    EXPECT_TRUE(TimerArmed()) << "the main window did not hear the button as Return";
  }
}

// A game played with the controller, recorded, and played back in a later run: every step's world
// and caption and the last frame are the same, and the demo keeps the controller's buttons.
TEST_F(ControllerProgramTest, AGameRecordedWithTheControllerPlaysBackTheSame) {
  DemoRecorder recorder;
  input_ = &recorder;
  StartWith(kDefault);
  struct Run {
    std::vector<GameWorld> worlds;
    std::vector<std::string> captions;
  } recorded, played;
  auto note = [this](Run& run) {
    run.worlds.push_back(game().world);
    run.captions.push_back(window().captionUtf8);
  };
  PadDown(Button::Start);
  PadUp(Button::Start);
  PadDown(Button::A);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(RunNextTimer());
    note(recorded);
  }
  headless::PushControllerAxis(kPad, WControllerAxis::LeftY, -32768);
  PumpPending();
  for (int i = 0; i < 200 && game().world.DeathCounter == 0; ++i) {
    ASSERT_TRUE(RunNextTimer());
    note(recorded);
  }
  ASSERT_NE(game().world.DeathCounter, 0) << "the ship was not destroyed";
  if (form().HighScoreWindowOpen()) {
    PadDown(Button::Start);  // the window's OK
    PadUp(Button::Start);
  }
  PadDown(Button::B);  // a new game at once
  ASSERT_TRUE(RunNextTimer());
  note(recorded);
  EXPECT_EQ(game().world.DeathCounter, 0);
  PadUp(Button::B);
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(RunNextTimer());
    note(recorded);
  }
  PadDown(Button::Start);  // pause
  PadUp(Button::Start);
  const std::vector<std::uint32_t> lastFrame = window().pixels;
  headless::QueueMessageBoxAnswer(6);
  PadDown(Button::Back);
  ASSERT_FALSE(window().alive);

  const Demo demo = recorder.Recording();
  const std::string text = WriteDemo(demo);
  for (const char* line : {" pad down start\n", " pad down a\n", " pad down up\n", " pad down b\n",
                           " pad up b\n", " pad down back\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " is not in\n" << text;
  }

  DemoPlayer player(demo);
  std::remove("WINDOW.DAT");
  input_ = &player;
  ProgramTest::TearDown();
  headless::Reset(startMillis_ + 777, ProgramResources());
  StartProgram();
  while (RunNextTimer()) note(played);
  EXPECT_EQ(player.Error(), "");
  EXPECT_TRUE(player.Finished());
  ASSERT_EQ(played.worlds.size(), recorded.worlds.size());
  for (std::size_t i = 0; i < played.worlds.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    ExpectSame(Seen{played.worlds[i]}, Seen{recorded.worlds[i]}, "played back");
    EXPECT_EQ(played.captions[i], recorded.captions[i]);
  }
  EXPECT_EQ(window().pixels, lastFrame) << "the last frame (the help panel over the game)";
}

}  // namespace
