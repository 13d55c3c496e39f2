// The real program on the SDL backend without a display (SDL's dummy video driver), played with
// SDL's virtual game controller plugged in while it runs: Start starts the game, A fires, the
// d-pad moves the ship, Start pauses, B restarts a dead ship; the controller's motors are asked
// for a rumble at the ship's explosion while the sound effects are on, and not while they are off.
//
// The dummy driver gives no window the keyboard, and SDL then drops a controller's presses unless
// allowed to deliver them in the background, which these cases allow. Each case runs in its own
// process (ctest) and folder, with SDL fresh.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/application.h"
#include "app/form1.h"
#include "app/resources.h"
#include "platform/core/WClock.h"
#include "platform/core/WMessageLoop.h"
#include "platform/windows/WControllers.h"

#ifndef SORAKAGE_RUN_DIR
#error "SORAKAGE_RUN_DIR names the run folder with the title picture"
#endif

namespace {

int rumbles = 0;  // the virtual controller's rumbles asked for (not the stops SDL sends after)

int Rumble(void*, Uint16 low, Uint16 high) {
  if (low != 0 || high != 0) ++rumbles;
  return 0;
}

class SdlControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() / ("sorakage-pad-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    std::filesystem::copy_file(SORAKAGE_RUN_DIR "/Title.ask", "Title.ask");
    RegisterProgramResources();
    application_.CallEventHandlers(WEventID::Start);
    ASSERT_NE(application_.MainForm(), nullptr);
    // The first wait with time to spare starts the controllers; the pad comes in after that.
    ASSERT_TRUE(RunUntil([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }));
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    desc.Rumble = Rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    padId_ = SDL_JoystickInstanceID(pad_);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    ASSERT_TRUE(RunUntil([] { return WControllerCount() == 1; })) << "the pad was not opened";
  }

  void TearDown() override {
    // Pulled out: the program closes it.
    if (pad_) {
      SDL_JoystickClose(pad_);
      for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == padId_) SDL_JoystickDetachVirtual(i);
      }
      EXPECT_TRUE(RunUntil([] { return WControllerCount() == 0; })) << "the pad was not closed";
    }
    application_.CallEventHandlers(WEventID::End);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // Runs the message loop, in real time, until `done` or `limitMs` have passed.
  static bool RunUntil(const std::function<bool()>& done, int limitMs = 2000) {
    const std::int64_t end = WClockMicros() + limitMs * std::int64_t{1000};
    while (!done()) {
      if (WClockMicros() > end) return false;
      WProcessNextMessage(WClockMicros() + 5'000);
    }
    return true;
  }
  void Set(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0), 0) << SDL_GetError();
  }

  Form1& form() { return *application_.MainForm(); }
  GameWorld& world() { return application_.State().game.world; }
  bool Running() { return form().timer_1()->IsArmed(); }

  std::filesystem::path previous_, folder_;
  ApplicationClass application_;
  SDL_Joystick* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
};

TEST_F(SdlControllerTest, StartStartsAFiresTheDpadMovesAndStartPauses) {
  ASSERT_FALSE(Running()) << "the title screen waits";
  Set(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(RunUntil([this] { return Running(); })) << "Start did not start the game";
  Set(SDL_CONTROLLER_BUTTON_START, false);

  Set(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(RunUntil([this] {
    return std::any_of(world().shotActive.begin(), world().shotActive.end(), [](auto a) { return a; });
  })) << "A did not fire";
  Set(SDL_CONTROLLER_BUTTON_A, false);

  const int x = world().player.X();
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_TRUE(RunUntil([&] { return world().player.X() > x; })) << "the d-pad did not move the ship";
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  ASSERT_TRUE(RunUntil([this] { return world().HeldKeys[kHeldRight] == 0; }));

  Set(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(RunUntil([this] { return !Running(); })) << "Start did not pause";
  Set(SDL_CONTROLLER_BUTTON_START, false);
}

TEST_F(SdlControllerTest, TheShipsExplosionRumblesWithTheEffectsOnAndNotWithThemOff) {
  Game& game = application_.State().game;
  Set(SDL_CONTROLLER_BUTTON_START, true);
  ASSERT_TRUE(RunUntil([this] { return Running(); }));
  Set(SDL_CONTROLLER_BUTTON_START, false);
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    game.options.soundEffectsOn = effects ? 1 : 0;
    const int before = rumbles;
    // A big explosion right on the ship: the next step destroys it.
    world().enemyState[0] = EnemyState(2, 5);
    world().enemyPos[0] = world().player;
    ASSERT_TRUE(RunUntil([this] { return world().DeathCounter != 0; }));
    EXPECT_EQ(rumbles - before, effects ? 1 : 0);
    // B, Shift alone: a new game.
    Set(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_TRUE(RunUntil([this] { return world().DeathCounter == 0; })) << "B did not restart";
    Set(SDL_CONTROLLER_BUTTON_B, false);
    RunUntil([] { return false; }, 100);  // B's release comes in
  }
}

}  // namespace
