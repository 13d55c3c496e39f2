// The explosion sound and the sound-file probe: the program looks for BAKUON.wav in its working
// folder once, at start-up. Each case starts the real program in a fresh temporary folder, with
// the file or without it, and plays until the first explosions.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/windows/WInput.h"
#include "tests/support/test_support.h"

namespace {

struct SoundFileCase {
  const char* name;
  bool filePresent;
  bool pressF3;    // the sound-effect key, once, on the title screen
  bool effectsOn;  // the switch afterwards, and whether the explosions make the play-sound call
};

void PrintTo(const SoundFileCase& c, std::ostream* out) { *out << c.name; }

class ExplosionSoundTest : public ProgramTest, public testing::WithParamInterface<SoundFileCase> {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "sorakage-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    if (GetParam().filePresent) {
      std::ofstream("BAKUON.wav", std::ios::binary) << "RIFF";  // the probe only opens it
    }
    startMillis_ = 2500;
    ProgramTest::SetUp();
  }

  void TearDown() override {
    if (application_) ProgramTest::TearDown();
    std::filesystem::current_path(previous_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  std::filesystem::path previous_, folder_;
};

TEST_P(ExplosionSoundTest, TheProbeAtStartUpDecidesWhetherExplosionsPlayTheFile) {
  const SoundFileCase& c = GetParam();
  EXPECT_EQ(game().options.soundEffectsOn, c.filePresent ? 1 : 0) << "after the probe";
  if (c.pressF3) Press(vk::kF3);
  EXPECT_EQ(game().options.soundEffectsOn, c.effectsOn ? 1 : 0);

  // Fire from the start: enemies are hit, explode and set others off, and the ship is destroyed.
  Press(vk::kReturn);
  KeyDown('Z');
  RunTicks(120);
  ASSERT_GT(game().world.score, 0u) << "no enemy was destroyed: the case shows nothing";
  ASSERT_NE(game().world.DeathCounter, 0) << "the ship was not destroyed: the case shows less";

  const std::deque<std::string>& played = headless::SoundsPlayed();
  if (c.effectsOn) {
    EXPECT_FALSE(played.empty());
    EXPECT_EQ(std::count(played.begin(), played.end(), "BAKUON.wav"), static_cast<long>(played.size()))
        << "only the explosion sound, named by its file";
  } else {
    EXPECT_TRUE(played.empty()) << played.size() << " sounds played with the effects off";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionSoundTest,
    testing::Values(SoundFileCase{"present", true, false, true},
                    SoundFileCase{"missing", false, false, false},
                    SoundFileCase{"present_switched_off", true, true, false},
                    // The file is not looked for again: each explosion names the missing file.
                    SoundFileCase{"missing_switched_on", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
