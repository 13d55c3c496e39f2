// The sound-file probe in a temporary working folder, the sound-effect key and the explosion's
// play-sound call on the headless backend.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/world.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/windows/WInput.h"
#include "sound/sound.h"
#include "tests/support/test_support.h"

namespace {

// One combination of file and saved switch, with the switch value the probe must return for it.
struct ProbeCase {
  const char* name;
  bool filePresent;
  // The switch as a raw byte, not limited to 0 and 1: 0x80 also means on and comes back as 1.
  std::uint8_t saved;
  std::uint8_t on;
};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

// Both conditions are needed: a missing file forces the effects off, and a present file does not
// turn on a switch that was saved as off.
TEST_P(ProbeTest, EffectsAreOnWhenTheFileOpensAndTheSavedSwitchIsNotZero) {
  const ProbeCase& c = GetParam();
  // The folder must exist before the file is written, so that BAKUON.wav lands in it and one case
  // cannot see the file of another.
  TempWorkingDir folder;
  if (c.filePresent) std::ofstream("BAKUON.wav") << "any bytes: the probe only opens the file";
  EXPECT_EQ(SoundFileProbe(c.saved), c.on);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeTest,
    ::testing::Values(ProbeCase{"PresentSavedOn", true, 1, 1},
                      ProbeCase{"PresentSavedAnyNonZero", true, 0x80, 1},
                      ProbeCase{"PresentSavedOffStaysOff", true, 0, 0},
                      ProbeCase{"MissingSavedOn", false, 1, 0},
                      ProbeCase{"MissingSavedOff", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using SoundKeyTest = ProgramTest;

// With the file absent, a key that probed again would leave the switch at 0 on the first press, so
// reaching 1 proves a plain inversion.
TEST_F(SoundKeyTest, F3InvertsTheSwitchAndSaysSoWithoutTouchingTheFile) {
  ASSERT_FALSE(std::filesystem::exists("BAKUON.wav")) << "the key must not probe again";
  game().options.soundEffectsOn = 0;
  Press(vk::kF3);
  EXPECT_EQ(game().options.soundEffectsOn, 1);
  EXPECT_EQ(window().captionUtf8, "効果音 ON");
  Press(vk::kF3);
  EXPECT_EQ(game().options.soundEffectsOn, 0);
  EXPECT_EQ(window().captionUtf8, "効果音 OFF");
}

class EffectsProgramTest : public ProgramTest {
 protected:
  EffectsProgramTest() { startInSetUp_ = false; }  // each case starts the program itself
  // An enemy falls onto the ship: one explosion sound while the effects are on.
  void Collide() {
    // Clearing DeathCounter first makes a non-zero value after the tick proof of a new hit, and
    // lets a test collide twice. The enemy starts 16 above the ship and reaches it within that one
    // tick.
    GameWorld& world = game().world;
    world.DeathCounter = 0;
    world.enemyState[0] = EnemyState(1, 4);
    world.enemyPos[0].Set(world.player.X(), world.player.Y() - 16);
    RunTicks(1);
    ASSERT_NE(world.DeathCounter, 0) << "the enemy missed the ship";
  }
};

TEST_F(EffectsProgramTest, WithoutTheFileTheEffectsStartOffAndF3CanStillSwitchThemOn) {
  StartProgram();
  EXPECT_EQ(game().options.soundEffectsOn, 0);
  EXPECT_EQ(window().captionUtf8, "Sorakage") << "nothing is said about the missing file";
  Press(vk::kReturn);
  Collide();
  EXPECT_TRUE(headless::SoundsPlayed().empty());
  // Start-up has already logged its music commands, so the size is compared rather than expecting
  // an empty log.
  const std::size_t commands = headless::MediaCommands().size();
  Press(vk::kF3);
  EXPECT_EQ(window().captionUtf8, "効果音 ON");
  EXPECT_EQ(headless::MediaCommands().size(), commands) << "F3 sends no media command";
  // The same collision as before now makes one sound, so the switch alone decides, not the
  // presence of the file.
  Collide();
  ASSERT_EQ(headless::SoundsPlayed().size(), 1u) << "the call is made for the missing file";
  EXPECT_EQ(headless::SoundsPlayed()[0], "BAKUON.wav");
}

TEST_F(EffectsProgramTest, WithTheFileTheEffectsStartOnAndF3SwitchesThemOff) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // start-up probes for it.
  std::ofstream("BAKUON.wav") << "RIFF";
  StartProgram();
  EXPECT_EQ(game().options.soundEffectsOn, 1);
  Press(vk::kF3);
  EXPECT_EQ(window().captionUtf8, "効果音 OFF");
  EXPECT_EQ(game().options.soundEffectsOn, 0);
}

}  // namespace
